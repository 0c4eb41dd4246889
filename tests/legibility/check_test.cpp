// The check itself on a small form built to show each finding, and the allow-list's lines.
#include "platform/forms/testing/legibility.h"

#include "platform/forms/forms.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using forms::testing::LegibilityFinding;

// Tests the legibility finder and the allow-list reader on inputs whose right answers are known.
// The form below holds three deliberate faults and three near misses, and the first test expects
// exactly three findings from it. A second form is plain but too large, and the last test reads a
// small allow-list file and asks it about several windows. Both form tests load, show and settle
// the form before looking, then unload it.
class Crowded : public forms::Form {
public:
    Crowded() : Form({.Caption = "Crowded", .Width = 6000, .Height = 4000}) {}
    // Cut: a caption two lines long in a one-line label.
    forms::Label Narrow{this, {120, 120, 900, 195}, {.Caption = "A caption far too long"}};
    // Covered: a button over the middle of a label's text.
    forms::Label Under{this, {120, 600, 3000, 195}, {.Caption = "Text that a button covers"}};
    forms::CommandButton Over{this, {600, 540, 600, 375}, {.Caption = "Go"}};
    // Run together: a caption and its value with no blank between them.
    forms::Label Name{this, {120, 1200, 1200, 195}, {.Caption = "Total size:", .AutoSize = true}};
    forms::Label Value{this, {120, 1200, 1200, 195}, {.Caption = "1,234", .BackStyle = forms::vbTransparent}};
    // Not findings: a shadow under its text, a label hidden whole under a box, a sliver.
    forms::Label Shadow{
        this, {135, 1815, 2400, 255}, {.Caption = "Title", .BackStyle = forms::vbTransparent}};
    // Same caption as Shadow, 15 twips (one pixel) up and to the left, so the two texts overlap
    // almost wholly without counting as a fault.
    forms::Label Title{this, {120, 1800, 2400, 255}, {.Caption = "Title", .BackStyle = forms::vbTransparent}};
    forms::Label Behind{this, {240, 2520, 1200, 195}, {.Caption = "Behind the box"}};
    forms::PictureBox Box{this, {120, 2400, 2400, 600}, {}};
    forms::Frame Panel{this, {3600, 2400, 1200, 1200}, {}};
    // Placed inside Panel, so its left edge of 1185 is measured from the frame: 15 of its 600
    // twips fall within the frame's 1200.
    forms::CommandButton Sliver{&Panel, {1185, 120, 600, 375}, {.Caption = "Out of sight"}};
};

class LegibilityCheck : public forms::testing::FormsTest {};

TEST_F(LegibilityCheck, FindsCutCoveredAndRunTogetherTextAndNothingElse) {
    Crowded form;
    forms::testing::loadForm(form);
    // Done after loading because Name sizes itself to its caption. The value starts 30 twips
    // before the caption's right edge: with a width of 900, at 120 + 900 - 30 = 990.
    form.Value.Left(form.Name.Left() + form.Name.Width() - 30); // no blank after the caption
    form.Show();
    forms::testing::settle();
    std::vector<std::string> found;
    for (const LegibilityFinding& f : forms::testing::legibilityFindings(form)) found.push_back(f.toString());
    // Matches only the start of a finding, so whatever follows it, such as measurements, may
    // differ.
    const auto has = [&](const std::string& start) {
        return std::any_of(found.begin(), found.end(),
                           [&](const std::string& f) { return f.starts_with(start); });
    };
    EXPECT_TRUE(has("Label \"A caption far too long\": text cut: ")) << testing::PrintToString(found);
    EXPECT_TRUE(has("Label \"Text that a button covers\": text covered by CommandButton \"Go\""));
    EXPECT_TRUE(has("Label \"Total size:\": text runs into Label \"1,234\""));
    // The exact count is what proves that Shadow, Behind and Sliver raise nothing.
    EXPECT_EQ(found.size(), 3u) << testing::PrintToString(found);
    forms::Unload(form);
}

TEST_F(LegibilityCheck, AWindowLargerThanTheSmallestScreen) {
    forms::Form big({.Caption = "Big", .Width = 1300 * 15, .Height = 600 * 15});
    forms::testing::loadForm(big);
    big.Show();
    forms::testing::settle();
    const std::vector<LegibilityFinding> found = forms::testing::legibilityFindings(big);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].control, "window");
    // The reported width is 8 pixels more than the 1300 asked for; the height is left open.
    EXPECT_TRUE(found[0].problem.starts_with("window too large: 1308 x ")) << found[0].problem;
    forms::Unload(big);
}

TEST_F(LegibilityCheck, AllowListLinesAndTheirFaces) {
    // The comment and the blank line count as neither entry nor fault; the last line has two
    // fields instead of three and becomes the fault.
    writeFile(scratch + "/allowed.txt", "# a comment\n\n"
                                        "board* | window | fills the screen\n"
                                        "dialog | Label \"Name\" | cut on purpose\n"
                                        "a line without its reason | window\n");
    const forms::testing::AllowList list = forms::testing::readAllowList(scratch + "/allowed.txt");
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.faults, std::vector<std::string>{"a line without its reason | window"});
    // A trailing star also matches nothing, so "board" passes, but the start is fixed, so "the
    // board" fails. Without a star the whole name must match.
    const struct {
        const char* window;
        const char* control;
        bool allowed;
    } cases[] = {
        {"board with a view", "window", true},   {"board", "window", true},
        {"the board", "window", false},          {"dialog", "Label \"Name\"", true},
        {"dialog two", "Label \"Name\"", false}, {"dialog", "Label \"Other\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.allows(c.window, {c.control, "any"}), c.allowed) << c.window << " " << c.control;
}

} // namespace
