// The root of the class library's objects: what a handler receives as its
// sender, and the one shape of an event handler.
#pragma once

#include <functional>

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;

protected:
    TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;
};

// A handler called with the object the event happened to.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// The handler an event has until one is bound: it does nothing, so a caller
// never checks for an empty one.
inline void NoHandler(TObject *) {}

}  // namespace platform
