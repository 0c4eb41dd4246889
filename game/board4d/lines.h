#pragma once
// The 4D window's line controls as the rules see them: addressed by (array, index), each with a
// visible flag, a width, a style and a colour (raw 32-bit, system colours kept). The window
// implements the access on its Line controls; LineTable keeps them in a plain table.
#include "game/shared/colours.h"

#include <array>
#include <cstdint>

namespace game::board4d {

enum class LineArray : std::uint8_t {
    L1,
    L2,
    L3,
    L4,
    L5,
    L6,
    L7,
    L8, // the main view, one array a cube view, lines 1-12
    M1,
    M2,
    M3,
    M4,
    M5,
    M6,
    M7,
    M8,   // the second view, the twins of the main view's lines
    Pow,  // markers beside the main view, one a position 1-32
    Slam, // markers beside the second view, 1-32
    Line1,
    Line2, // cheat diagram, 1-4 each
    A1,
    A2,
    A3,
    A4,
    A5,
    A6,
    A7,
    A8, // cheat diagram, 1-3 each
    B1,
    B2,
    B3,
    B4,
    B5,
    B6,
    B7,
    B8, // the guide triangles of the second figure, 1-3 each; no rule reads them
};
inline constexpr int kLineArrays = static_cast<int>(LineArray::B8) + 1;

struct LineRef {
    LineArray array;
    int index;
    bool operator==(const LineRef&) const = default;
};

// The main-view array of cube view k (1 to 8), and its second-view twin.
inline LineArray mainView(int view) { return static_cast<LineArray>(view - 1); }
inline LineArray secondView(int view) {
    return static_cast<LineArray>(static_cast<int>(LineArray::M1) + view - 1);
}
// The guide triangle of cube view k in the first figure (a1-a8) and in the second (b1-b8).
inline LineArray aTriangle(int view) {
    return static_cast<LineArray>(static_cast<int>(LineArray::A1) + view - 1);
}
inline LineArray bTriangle(int view) {
    return static_cast<LineArray>(static_cast<int>(LineArray::B1) + view - 1);
}
inline LineRef twin(LineRef mainLine) {
    return {static_cast<LineArray>(static_cast<int>(mainLine.array) + 8), mainLine.index};
}

enum class LineStyle : std::uint8_t { Solid = 1, Dashed = 2, Dotted = 3 };

struct LineLook {
    bool visible = true;
    int width = 1;
    LineStyle style = LineStyle::Solid;
    Colour colour = kWindowText;
    bool operator==(const LineLook&) const = default;
};

class LineAccess {
public:
    virtual ~LineAccess() = default;
    virtual LineLook look(LineRef line) const = 0;
    virtual void setVisible(LineRef line, bool visible) = 0;
    virtual void setWidth(LineRef line, int width) = 0;
    virtual void setStyle(LineRef line, LineStyle style) = 0;
    virtual void setColour(LineRef line, Colour colour) = 0;

    Colour colour(LineRef line) const { return look(line).colour; }
};

// Every line of the window in a table, as the 4D window's start-up leaves them: the views in their
// cube colours at width 1, the markers hidden and solid, the cheat lines in their own colours.
class LineTable final : public LineAccess {
public:
    LineTable();
    LineLook look(LineRef line) const override { return at(line); }
    void setVisible(LineRef line, bool visible) override { at(line).visible = visible; }
    void setWidth(LineRef line, int width) override { at(line).width = width; }
    void setStyle(LineRef line, LineStyle style) override { at(line).style = style; }
    void setColour(LineRef line, Colour colour) override { at(line).colour = colour; }

private:
    LineLook& at(LineRef line);
    const LineLook& at(LineRef line) const;
    // Room for index 0 to 32 of every array.
    std::array<std::array<LineLook, 33>, kLineArrays> lines_{};
};

} // namespace game::board4d
