/*
 * Gives the 54 lines their names by building one table of codes and labels on first use, which the
 * lookups then share. Going from number to text is an index into it, going from code to number a
 * search through it. The order in which the table is filled is the numbering itself, so it has to
 * agree with the square and cube tables, which refer to lines by the same numbers.
 */
#include "game/board3d/notation.h"

#include "game/board3d/tables.h"

#include <array>
#include <cctype>

namespace game::board3d {
namespace {

struct LineNames {
    std::string code;
    std::string from;
    std::string to;
};

// Needs at least three characters: "fl3" gives "F-L-3". The casts to unsigned char keep toupper
// defined for negative char values.
std::string label(std::string_view point) {
    std::string text;
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(point[0])));
    text += '-';
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(point[1])));
    text += '-';
    text += point[2];
    return text;
}

// Each level's twelve lines follow one order of point pairs, levels 3, 2, 1 (lines 1-36); then
// the uprights from level 3 to 2 and from 2 to 1 (lines 37-54), upper point first.
const std::array<LineNames, kLines + 1>& names() {
    static const std::array<LineNames, kLines + 1> table = [] {
        static constexpr std::array<std::array<const char*, 2>, 12> kLevelPairs = {{
            {"fl", "ml"},
            {"ml", "bl"},
            {"fc", "mc"},
            {"mc", "bc"},
            {"fr", "mr"},
            {"mr", "br"},
            {"bc", "br"},
            {"mc", "mr"},
            {"fc", "fr"},
            {"bl", "bc"},
            {"ml", "mc"},
            {"fl", "fc"},
        }};
        static constexpr std::array<const char*, 9> kUprightPoints = {"fl", "ml", "bl", "fc", "mc",
                                                                      "bc", "fr", "mr", "br"};
        std::array<LineNames, kLines + 1> t;
        int line = 1;
        auto add = [&](const std::string& a, const std::string& b) {
            t[line++] = {a + b, label(a), label(b)};
        };
        for (const char* level : {"3", "2", "1"})
            for (const auto& pair : kLevelPairs)
                add(std::string(pair[0]) + level, std::string(pair[1]) + level);
        for (const auto& [upper, lower] : {std::pair{"3", "2"}, std::pair{"2", "1"}})
            for (const char* point : kUprightPoints)
                add(std::string(point) + upper, std::string(point) + lower);
        return t;
    }();
    return table;
}

// A number outside 1 to 54 lands on the empty entry 0, so the callers can return a reference in
// either case.
const LineNames& namesOf(int line) { return names()[line >= 1 && line <= kLines ? line : 0]; }

} // namespace

const std::string& lineCode(int line) { return namesOf(line).code; }

const std::string& fromLabel(int line) { return namesOf(line).from; }

const std::string& toLabel(int line) { return namesOf(line).to; }

// The search starts at 1, so an empty text cannot match entry 0.
std::optional<int> lineFromCode(std::string_view text) {
    for (int line = 1; line <= kLines; ++line)
        if (names()[line].code == text) return line;
    return std::nullopt;
}

// Number 7 with "F-L-3", "M-L-3" and no tag gives "7   F-L-3 to M-L-3".
std::string movesListLine(int number, const std::string& from, const std::string& to,
                          const std::string& tag) {
    return std::to_string(number) + "   " + from + " to " + to + tag;
}

} // namespace game::board3d
