#pragma once
// The launcher window's design: every control once, by key ("Label3", "apt(1)"), with its
// container, place in twips and design properties. The form builds its controls from it.
#include "platform/forms/forms.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace decoder {

using DesignProps =
    std::variant<forms::Label::Props, forms::Image::Props, forms::PictureBox::Props,
                 forms::CommandButton::Props, forms::TextBox::Props, forms::OptionButton::Props,
                 forms::Frame::Props, forms::ListBox::Props, forms::FileListBox::Props, forms::Shape::Props,
                 forms::Line::Props, forms::Timer::Props, forms::DiskBox::Props, forms::CheckBox::Props>;

struct DesignRow {
    std::string name;
    int index = -1;        // -1: not an array element
    std::string container; // "" for the window itself
    forms::Rect place{};   // a line's x1, y1, x2, y2 in the same four fields
    DesignProps props;

    std::string key() const { return index < 0 ? name : name + "(" + std::to_string(index) + ")"; }
};

class Design {
public:
    explicit Design(std::vector<DesignRow> rows);

    const DesignRow& row(const std::string& key) const;
    const std::vector<DesignRow>& rows() const { return rows_; }

    // A control as designed, placed in its container (the one the table names).
    template <class T>
    T make(forms::Container* container, const std::string& key) const {
        const DesignRow& r = row(key);
        if constexpr (std::is_same_v<T, forms::Line>)
            return T(container, forms::LinePoints{r.place.Left, r.place.Top, r.place.Width, r.place.Height},
                     std::get<typename T::Props>(r.props));
        else
            return T(container, r.place, std::get<typename T::Props>(r.props));
    }

    // Adds every element of the named array as designed.
    template <class T>
    void fill(forms::ControlArray<T>& array, forms::Container* container, const std::string& name) const {
        for (const DesignRow& r : rows_)
            if (r.name == name && r.index >= 0)
                array.add(r.index, container, r.place, std::get<typename T::Props>(r.props));
    }

private:
    std::vector<DesignRow> rows_;
    std::map<std::string, std::size_t> byKey_;
};

// The launcher window itself and its controls.
forms::FormProps launcherForm();
const Design& launcherDesign();

// The launcher's option panel: colours of option i (1..6) at rest and under the pointer.
forms::Colour optionRestColour(int index);
forms::Colour optionHoverColour(int index);

// Sizes the window keeps (twips, client area) and the first two layouts of start-up.
inline constexpr int kLauncherWidth = 4370;
inline constexpr int kLauncherHeight = 3500;
inline constexpr int kLayoutWidth = 4180;
inline constexpr int kFirstLayoutHeight = 340;
inline constexpr int kSecondLayoutHeight = 3470;

} // namespace decoder
