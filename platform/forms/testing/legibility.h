#pragma once
// Looks at a shown form as a reader would: a caption whose text does not fit its control at the
// font it is drawn with (wrapped where the control wraps), a visible control lying over another
// visible control's text, and a window larger than the smallest screen the programs are made for.
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace forms::testing {

// The smallest screen every window must fit on, frame included, in pixels.
inline constexpr int kSmallestScreenWidth = 1280;
inline constexpr int kSmallestScreenHeight = 1024;

struct LegibilityFinding {
    std::string control; // e.g. `Label "Size Compressed"`, `CommandButton at 120,480`, or `window`
    std::string problem; // what a reader meets: "text cut", "text covered by ...", "window too large"
    std::string toString() const { return control + ": " + problem; }
};

// Every finding on the form as it shows now.
std::vector<LegibilityFinding> legibilityFindings(Form& form);

// One allowance: a finding on a window's control that is known and kept, with its reason.
struct LegibilityAllowance {
    std::string window;
    std::string control;
    std::string reason;
};

// Reads allowances, one a line: `window | control | reason`; a window ending in '*' names every
// face whose name begins so. Blank lines and lines starting with '#' are skipped. A line without
// all three fields is returned in `faults`.
struct AllowList {
    std::vector<LegibilityAllowance> entries;
    std::vector<std::string> faults;
    bool allows(const std::string& window, const LegibilityFinding& f) const;
};
AllowList readAllowList(const std::string& hostPath);

} // namespace forms::testing
