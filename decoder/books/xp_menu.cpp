/*
 * Maps the system's version record to a change of the XP menu, then carries that change out
 * through the XpMenus interface.
 */
#include "decoder/books/xp_menu.h"

namespace decoder::books {

namespace {

constexpr long kPlatformNt = 2;
constexpr long kPlatformWindows9x = 1;

} // namespace

XpMenuChange xpMenuChange(const sys::OsVersionInfo& version) {
    // The platform is tested first, since the version numbers count only on NT: 5.1 shows the
    // menu, while 5.2 or 6.1 hides it.
    if (version.platformId == kPlatformNt)
        return version.majorVersion == 5 && version.minorVersion == 1 ? XpMenuChange::Show
                                                                      : XpMenuChange::HideAndUncheck;
    if (version.platformId == kPlatformWindows9x) return XpMenuChange::HideAndUncheck;
    return XpMenuChange::None;
}

void xpmenucheck(const sys::OsVersionInfo& version, XpMenus& menus) {
    switch (xpMenuChange(version)) {
    case XpMenuChange::Show: menus.showXpMenu(); break;
    case XpMenuChange::HideAndUncheck: menus.hideXpMenuAndUncheck(); break;
    case XpMenuChange::None: break;
    }
}

void xpmenucheck(XpMenus& menus) { xpmenucheck(sys::GetVersionExA(), menus); }

} // namespace decoder::books
