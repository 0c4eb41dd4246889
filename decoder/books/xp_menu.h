#pragma once
// Whether the launcher offers its "XP" menu, whose one item only means something on Windows XP:
// decided from the system's version record at start-up.
#include "platform/system/windows_info.h"

namespace decoder::books {

// The launcher's "XP" menu and its one check item.
class XpMenus {
public:
    virtual ~XpMenus() = default;
    virtual void showXpMenu() = 0;
    virtual void hideXpMenuAndUncheck() = 0;
};

enum class XpMenuChange { Show, HideAndUncheck, None };

// NT 5.1 shows the menu; every other NT version and the 95 family hide it and clear its check;
// an unknown platform changes nothing.
XpMenuChange xpMenuChange(const sys::OsVersionInfo& version);

// Reads the system's version record and applies the change to the menus.
void xpmenucheck(XpMenus& menus);
void xpmenucheck(const sys::OsVersionInfo& version, XpMenus& menus);

} // namespace decoder::books
