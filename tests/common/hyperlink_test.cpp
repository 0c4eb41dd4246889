#include "hub/shell/hyperlink.h"

#include <gtest/gtest.h>

namespace {

TEST(Hyperlink, SplitsAtTheFirstCaret) {
    struct Case {
        const char* item;
        const char* target;
        const char* caption;
    } const cases[] = {
        {"rt$\\Inbox\\^Inbox", "rt$\\Inbox\\", "Inbox"},
        {"C:\\a\\^b^c", "C:\\a\\", "b^c"},
        {"C:\\no caption\\", "C:\\no caption\\", ""},
        {"^only caption", "", "only caption"},
    };
    for (const auto& c : cases) {
        const hub::Hyperlink link = hub::splitHyperlinkItem(c.item);
        EXPECT_EQ(link.target, c.target) << c.item;
        EXPECT_EQ(link.caption, c.caption) << c.item;
    }
    EXPECT_EQ(hub::hyperlinkLine("c:\\windows\\media\\", "Media"), "c:\\windows\\media\\^Media\r\n");
}

TEST(Hyperlink, ExpandsTheMarkers) {
    const hub::MarkerBases xp{"C:\\Program Files\\Torvane 2009\\system", "C:\\Program Files\\Torvane 2009",
                              "C:\\documents and settings\\", "anna"};
    hub::MarkerBases win98 = xp;
    win98.profileRoot.clear();
    hub::MarkerBases vista = xp;
    vista.profileRoot = "C:\\users\\anna";

    struct Case {
        const hub::MarkerBases* bases;
        const char* target;
        const char* expanded;
    } const cases[] = {
        {&xp, "hd$\\toolbar1\\", "C:\\Program Files\\Torvane 2009\\system\\toolbar1\\"},
        {&xp, "rt$\\Inbox\\", "C:\\Program Files\\Torvane 2009\\Inbox\\"},
        {&xp, "!\\My Documents\\", "C:\\documents and settings\\anna\\My Documents\\"},
        {&vista, "!\\Documents\\", "C:\\users\\anna\\Documents\\"},
        {&win98, "!\\My Documents\\", "!\\My Documents\\"},
        {&xp, "c:\\windows\\media\\welcome.wav", "c:\\windows\\media\\welcome.wav"},
        {&xp, "x:\\hd$\\", "x:\\hd$\\"}, // only a leading marker counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(hub::expandHyperlinkTarget(c.target, *c.bases), c.expanded) << c.target;
}

} // namespace
