/*
 * Holds what all controls share; SetHint dereferences the peer, so SetPeer must have run first.
 */
#include "TControl.h"

#include <utility>

namespace platform {

TControl::TControl(TControl *parent, std::string name) : parent_(parent), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::SetHint(std::string hint) {
    hint_ = std::move(hint);
    peer_->SetDescription(hint_);
}

}  // namespace platform
