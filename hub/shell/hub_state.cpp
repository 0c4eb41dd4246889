/*
 * Owns the run's one HubState: state() makes it when missing, and freshState() replaces it, ending
 * references to the old one.
 */
#include "hub/shell/hub_state.h"

#include <memory>

namespace hub {

namespace {

std::unique_ptr<HubState>& current() {
    static std::unique_ptr<HubState> run;
    return run;
}

} // namespace

HubState& state() {
    if (!current()) return freshState();
    return *current();
}

HubState& freshState() {
    current() = std::make_unique<HubState>();
    return *current();
}

} // namespace hub
