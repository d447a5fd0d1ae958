// The base of every peer: the element it draws, known to the page by its
// handle and to the backend as its neutral control's, and what every
// control's peer does alike (its place and its description).
#pragma once

#include <string>

#include "Backend.h"
#include "TControl.h"
#include "WebPage.h"

namespace platform::web {

class Peer {
public:
    // Takes over the element, which the page made: the peer's from now on.
    Peer(TControl &owner, Handle handle);
    virtual ~Peer();
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    TControl &Owner() const { return owner_; }
    Handle Node() const { return handle_; }

    // Where the element lies in the element it is placed on (a form's client).
    TRect PlacedBounds() const;
    // Moves and sizes it there.
    void Place(const TRect &bounds) const;
    // The hint as the accessible description, never as a pop-up tip.
    void Describe(const std::string &hint) const;

private:
    TControl &owner_;
    Handle handle_;
};

// A control's peer: the neutral interface, drawn by one element.
template <class Interface>
class ControlPeer : public Interface, public Peer {
public:
    using Peer::Peer;
    TRect Bounds() const override { return PlacedBounds(); }
    void SetBounds(const TRect &bounds) override { Place(bounds); }
    void SetDescription(const std::string &hint) override { Describe(hint); }
};

}  // namespace platform::web
