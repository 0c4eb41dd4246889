/*
 * Keeps one process-wide list of modal scopes: construction appends, destruction removes, so the
 * last entry is the innermost.
 */
#include "platform/forms/internal/modal_state.h"

#include <algorithm>
#include <vector>

namespace forms::detail {

namespace {
std::vector<const ModalScope*>& openScopes() {
    static std::vector<const ModalScope*> scopes;
    return scopes;
}
} // namespace

ModalScope::ModalScope(const Form* form) : form_(form) { openScopes().push_back(this); }

ModalScope::~ModalScope() {
    auto& scopes = openScopes();
    // Found by address, not popped, so a scope destroyed out of order leaves the others in place.
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

const ModalScope* innermostModal() { return openScopes().empty() ? nullptr : openScopes().back(); }

} // namespace forms::detail
