#pragma once
// Turns the rows of a form's design table into the toolkit's places and design properties, so
// that a form declares each control once by name and kind and takes its look from the table.
#include "hub/shell/control_design.h"

#include "platform/forms/forms.h"

#include <map>
#include <type_traits>
#include <string>
#include <vector>

namespace hub {

// The program's own picture of that name (empty when there is none).
forms::Picture artPicture(const std::string& name);

class DesignTable {
public:
    DesignTable(const std::vector<ControlRow>& rows, forms::Font formFont);

    const ControlRow& row(const std::string& key) const;
    std::vector<const ControlRow*> elements(const std::string& arrayName) const;

    forms::Rect at(const std::string& key) const { return place(row(key)); }
    static forms::Rect place(const ControlRow& r);

    forms::Label::Props label(const ControlRow& r) const;
    forms::Image::Props image(const ControlRow& r) const;
    forms::PictureBox::Props pictureBox(const ControlRow& r) const;
    forms::CommandButton::Props button(const ControlRow& r) const;
    forms::TextBox::Props textBox(const ControlRow& r) const;
    forms::CheckBox::Props checkBox(const ControlRow& r) const;
    forms::OptionButton::Props optionButton(const ControlRow& r) const;
    forms::Frame::Props frame(const ControlRow& r) const;
    forms::ListBox::Props listBox(const ControlRow& r) const;
    forms::ComboBox::Props comboBox(const ControlRow& r) const;
    forms::ScrollBar::Props scrollBar(const ControlRow& r) const;
    forms::Timer::Props timer(const ControlRow& r) const;
    forms::Shape::Props shape(const ControlRow& r) const;

    forms::Label::Props label(const std::string& key) const { return label(row(key)); }
    forms::Image::Props image(const std::string& key) const { return image(row(key)); }
    forms::PictureBox::Props pictureBox(const std::string& key) const { return pictureBox(row(key)); }
    forms::CommandButton::Props button(const std::string& key) const { return button(row(key)); }
    forms::TextBox::Props textBox(const std::string& key) const { return textBox(row(key)); }
    forms::OptionButton::Props optionButton(const std::string& key) const { return optionButton(row(key)); }
    forms::Frame::Props frame(const std::string& key) const { return frame(row(key)); }
    forms::ListBox::Props listBox(const std::string& key) const { return listBox(row(key)); }
    forms::ComboBox::Props comboBox(const std::string& key) const { return comboBox(row(key)); }
    forms::ScrollBar::Props scrollBar(const std::string& key) const { return scrollBar(row(key)); }
    forms::Timer::Props timer(const std::string& key) const { return timer(row(key)); }
    forms::Shape::Props shape(const std::string& key) const { return shape(row(key)); }

    // The design properties of a row for a control of kind T.
    template <class T>
    typename T::Props props(const ControlRow& r) const {
        if constexpr (std::is_same_v<T, forms::Label>) return label(r);
        else if constexpr (std::is_same_v<T, forms::Image>) return image(r);
        else if constexpr (std::is_same_v<T, forms::PictureBox>) return pictureBox(r);
        else if constexpr (std::is_same_v<T, forms::CommandButton>) return button(r);
        else if constexpr (std::is_same_v<T, forms::CheckBox>) return checkBox(r);
        else static_assert(sizeof(T) == 0, "no design properties for this kind");
    }

    // Adds every element of the named array as designed.
    template <class T>
    void fill(forms::ControlArray<T>& array, const std::string& name) const {
        for (const ControlRow* r : elements(name))
            array.add(r->index, place(*r), props<T>(*r));
    }

private:
    forms::Font fontOf(const ControlRow& r) const;
    const std::vector<ControlRow>& rows_;
    std::map<std::string, const ControlRow*> byKey_;
    forms::Font formFont_;
};

} // namespace hub
