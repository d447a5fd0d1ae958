// What every control and every form is: a named object with a hint, a place
// given by the system, and a parent in the hint chain.
#pragma once

#include <string>
#include <string_view>

#include "Backend.h"
#include "Geometry.h"
#include "TObject.h"

namespace platform {

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    // The name the design gave it; the form's field of that name holds it.
    const std::string &Name() const { return name_; }
    // The kind a design names: its class's kClassName ("TLabel", "TEdit", ...).
    virtual std::string_view ClassName() const = 0;
    // A control's form; null for a form.
    TControl *Parent() const { return parent_; }

    // Empty: the parent's hint counts (Hint.h).
    const std::string &Hint() const { return hint_; }
    void SetHint(std::string hint);

    // As the system has placed it (backend::TControlPeer::Bounds).
    TRect Bounds() const { return peer_->Bounds(); }
    void SetBounds(const TRect &bounds) { peer_->SetBounds(bounds); }

    // Called by the backend when the control gets or loses the focus
    // (Backend.h); a kind that cares (TEdit) overrides them.
    virtual void FocusEntered(TFocusSource /*source*/) noexcept {}
    virtual void FocusLeft(bool /*withWindow*/) noexcept {}

    // For backends and test drivers.
    backend::TControlPeer &Peer() const { return *peer_; }

protected:
    TControl(TControl *parent, std::string name);
    // Called once by each kind's constructor with the peer it owns.
    void SetPeer(backend::TControlPeer &peer) { peer_ = &peer; }

private:
    TControl *parent_;
    std::string name_;
    std::string hint_;
    backend::TControlPeer *peer_ = nullptr;
};

}  // namespace platform
