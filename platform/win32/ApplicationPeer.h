// The application's system side: a hidden window captioned with the title,
// which owns the forms and carries the program's taskbar entry, and the
// message loop with its idle step.
#pragma once

#include <functional>

#include "Backend.h"
#include "TApplication.h"
#include "Win32.h"

namespace platform::win32 {

class ApplicationPeer final : public backend::TApplicationPeer {
public:
    explicit ApplicationPeer(TApplication &owner);
    ~ApplicationPeer() override;
    ApplicationPeer(const ApplicationPeer &) = delete;
    ApplicationPeer &operator=(const ApplicationPeer &) = delete;

    HWND Handle() const { return handle_; }
    HICON Icon() const { return icon_; }
    TApplication &Owner() const { return owner_; }

    // Puts the taskbar entry on the screen: minimised, or without taking
    // the activation from the form.
    void ShowEntry(bool minimized);
    void Minimize();

    // One round of the loop: every waiting message, then the idle step.
    // Returns false once the loop has been told to end.
    bool ProcessMessages();

    std::string ExecutableName() const override;
    std::string LowerCase(std::string_view text) const override;
    int ScreenPixelsPerInch() const override;
    TShowRequest StartupShowRequest() const override;
    void SetIconAndTitle(const TPicture *icon, const std::string &title) override;
    void Run() override;
    void Terminate() override;
    TControl *ControlUnderPointer() const override;
    // Returns kOkPressed, or 0 when the system could not show the box.
    int ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool PreTranslate(const MSG &message);

    TApplication &owner_;
    HWND handle_ = nullptr;
    HICON icon_ = nullptr;
    bool ownIcon_ = false;
    bool terminated_ = false;
};

// The one application peer; its window owns the forms.
ApplicationPeer &TheApplicationPeer();

// The start-up request of a process started with that show command.
TShowRequest ShowRequestFromShowCommand(bool given, WORD showCommand);

}  // namespace platform::win32
