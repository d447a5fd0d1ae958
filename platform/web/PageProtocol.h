// How the page's events reach the program's loop: page.js queues each as a
// message of one kind about one element, and hands the loop one int for it.
// This header is the one definition of both sides: the build writes its
// kinds and its packing into page_protocol.js for page.js
// (PageProtocol.cmake reads them from here: each kind "Name = value").
#pragma once

namespace platform::web {

enum class MessageKind {
    Input = 1,        // the user did something in the page: only the idle step follows
    Click = 2,        // a button was clicked
    Language = 3,     // the browser's languages changed
    CloseBox = 4,     // a form's caption-bar box of that role was clicked
    MinimizeBox = 5,
    MaximizeBox = 6,
};

// A message crosses as handle * kMessageKindSpan + kind; 0 is no message.
inline constexpr int kMessageKindSpan = 8;

constexpr MessageKind KindOfMessage(int message) { return static_cast<MessageKind>(message % kMessageKindSpan); }
constexpr int HandleOfMessage(int message) { return message / kMessageKindSpan; }

}  // namespace platform::web
