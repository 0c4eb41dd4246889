#pragma once
// Shape and Line: drawn on their container, no window each, so boards of hundreds of lines
// stay cheap. Colours are kept as given (system colours included) and resolved when painted.
#include "platform/forms/control.h"

namespace forms {

enum {
    vbShapeRectangle = 0,
    vbShapeSquare,
    vbShapeOval,
    vbShapeCircle,
    vbShapeRoundedRectangle,
    vbShapeRoundedSquare
};
// Border styles of shapes and lines.
enum { vbBSTransparent = 0, vbBSSolid, vbBSDash, vbBSDot, vbBSDashDot, vbBSDashDotDot, vbBSInsideSolid };

class Shape : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        int Shape = vbShapeRectangle;
        Colour BorderColor = vbWindowText;
        int BorderWidth = 1;
        int BorderStyle = vbBSSolid;
        Colour FillColor = vbBlack;
        int FillStyle = 1; // transparent
        Colour BackColor = vbWindowBackground;
        int BackStyle = 0; // transparent
        int DrawMode = 13;
        FORMS_COMMON_PROPS;
    };
    Shape(Container* parent, Rect at, const Props& props);

    Colour BorderColor() const { return p_.BorderColor; }
    void BorderColor(Colour c);
    Colour FillColor() const { return p_.FillColor; }
    void FillColor(Colour c);
    int FillStyle() const { return p_.FillStyle; }
    void FillStyle(int v);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    int BorderWidth() const { return p_.BorderWidth; }
    void BorderWidth(int v);
    Props snapshot() const;

protected:
    void paint(detail::Painter& p) override;
    bool takesMouseAt(int, int) const override { return false; }

private:
    Props p_;
};

// The end points of a line in twips, relative to its container.
struct LinePoints {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class Line : public Control {
public:
    using Place = LinePoints;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        Colour BorderColor = vbWindowText;
        int BorderWidth = 1;
        int BorderStyle = vbBSSolid;
        int DrawMode = 13;
        FORMS_COMMON_PROPS;
    };
    Line(Container* parent, LinePoints at, const Props& props);

    int X1() const { return pts_.X1; }
    int Y1() const { return pts_.Y1; }
    int X2() const { return pts_.X2; }
    int Y2() const { return pts_.Y2; }
    void X1(int v);
    void Y1(int v);
    void X2(int v);
    void Y2(int v);
    Colour BorderColor() const { return p_.BorderColor; } // as set, system colours raw
    void BorderColor(Colour c);
    int BorderWidth() const { return p_.BorderWidth; }
    void BorderWidth(int v);
    int BorderStyle() const { return p_.BorderStyle; }
    void BorderStyle(int v);
    int DrawMode() const { return p_.DrawMode; }
    void DrawMode(int v);
    Props snapshot() const;
    LinePoints place() const { return pts_; }

protected:
    void paint(detail::Painter& p) override;
    bool takesMouseAt(int, int) const override { return false; }

private:
    void placeBox();
    LinePoints pts_;
    Props p_;
};

} // namespace forms
