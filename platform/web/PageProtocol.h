// How the page's events reach the program's loop: page.js queues each as a
// message of one kind about one element, and hands the loop one int for it.
// This header is the one definition of both sides: the program hands the
// page its kinds by name and their packing when it starts
// (ct_application_start, ApplicationPeer.cpp).
#pragma once

#include <cstddef>
#include <iterator>

namespace platform::web {

// A run of Input messages is queued as one: the loop runs its idle step once
// a round however many wait, and a pointer moving across the page would
// otherwise queue hundreds of them between two rounds.
enum class MessageKind {
    Input = 1,        // the user did something in the page: only the idle step follows
    Click = 2,        // a button was clicked
    Language = 3,     // the browser's languages changed
    CloseBox = 4,     // a form's caption-bar box of that role was clicked
    MinimizeBox = 5,
    MaximizeBox = 6,
    Resized = 7,      // a form's client area changed its size
    FocusByKeyboard = 8,     // a control got the focus from the Tab key
    FocusByActivation = 9,   // from the form's activation, or back with the page's window
    FocusByPointer = 10,     // from a click, or any other way
    FocusLeft = 11,          // a control lost the focus within the page
    FocusLeftWithWindow = 12,  // a control lost the focus because the page's window did
};

// A message crosses as handle * kMessageKindSpan + kind; 0 is no message.
inline constexpr int kMessageKindSpan = 16;

// Every kind by the name the page knows it by, ctPage.k<Name>.
struct NamedMessageKind {
    const char *Name;
    MessageKind Kind;
};
inline constexpr NamedMessageKind kMessageKinds[] = {
    {"Input", MessageKind::Input},
    {"Click", MessageKind::Click},
    {"Language", MessageKind::Language},
    {"CloseBox", MessageKind::CloseBox},
    {"MinimizeBox", MessageKind::MinimizeBox},
    {"MaximizeBox", MessageKind::MaximizeBox},
    {"Resized", MessageKind::Resized},
    {"FocusByKeyboard", MessageKind::FocusByKeyboard},
    {"FocusByActivation", MessageKind::FocusByActivation},
    {"FocusByPointer", MessageKind::FocusByPointer},
    {"FocusLeft", MessageKind::FocusLeft},
    {"FocusLeftWithWindow", MessageKind::FocusLeftWithWindow},
};

// Each kind once, numbered from 1 in the table's order, and below the span.
constexpr bool KindsAreNumberedInOrder() {
    for (std::size_t i = 0; i < std::size(kMessageKinds); ++i)
        if (static_cast<std::size_t>(kMessageKinds[i].Kind) != i + 1) return false;
    return std::size(kMessageKinds) < static_cast<std::size_t>(kMessageKindSpan);
}
static_assert(KindsAreNumberedInOrder());
static_assert(static_cast<std::size_t>(MessageKind::FocusLeftWithWindow) == std::size(kMessageKinds),
              "a kind added to MessageKind goes into kMessageKinds too");

constexpr MessageKind KindOfMessage(int message) { return static_cast<MessageKind>(message % kMessageKindSpan); }
constexpr int HandleOfMessage(int message) { return message / kMessageKindSpan; }

}  // namespace platform::web
