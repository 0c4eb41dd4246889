#pragma once
// Turns the rows of a form's design table into the toolkit's places and design properties, so
// that a form declares each control once by name and kind and takes its look from the table.
#include "hub/shell/control_design.h"

#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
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
        if constexpr (std::is_same_v<T, forms::Label>)
            return label(r);
        else if constexpr (std::is_same_v<T, forms::Image>)
            return image(r);
        else if constexpr (std::is_same_v<T, forms::PictureBox>)
            return pictureBox(r);
        else if constexpr (std::is_same_v<T, forms::CommandButton>)
            return button(r);
        else if constexpr (std::is_same_v<T, forms::TextBox>)
            return textBox(r);
        else if constexpr (std::is_same_v<T, forms::CheckBox>)
            return checkBox(r);
        else if constexpr (std::is_same_v<T, forms::OptionButton>)
            return optionButton(r);
        else if constexpr (std::is_same_v<T, forms::Frame>)
            return frame(r);
        else if constexpr (std::is_same_v<T, forms::ListBox>)
            return listBox(r);
        else if constexpr (std::is_same_v<T, forms::ComboBox>)
            return comboBox(r);
        else if constexpr (std::is_same_v<T, forms::HScrollBar>)
            return scrollBar(r);
        else if constexpr (std::is_same_v<T, forms::Timer>)
            return timer(r);
        else if constexpr (std::is_same_v<T, forms::Shape>)
            return shape(r);
        else
            static_assert(sizeof(T) == 0, "no design properties for this kind");
    }

    // The control the row of that key describes, made in `parent` with its designed place and
    // look. The row must be of the control's kind and name `parent` (`designedParent` is the
    // container the row names, as the form resolves it): a declaration that disagrees with the
    // table fails at once.
    template <class T>
    T make(forms::Container* parent, forms::Container* designedParent, const std::string& key) const {
        const ControlRow& r = checked(key, kindOf<T>(), parent == designedParent);
        return T(parent, place(r), props<T>(r));
    }
    // The same with the properties given by the form (controls whose look the table leaves out).
    template <class T>
    T make(forms::Container* parent, forms::Container* designedParent, const std::string& key,
           const typename T::Props& given) const {
        const ControlRow& r = checked(key, kindOf<T>(), parent == designedParent);
        return T(parent, place(r), given);
    }

    // Adds every element of the named array as designed, each to the container its row names.
    template <class T, class ContainerOf>
    void fill(forms::ControlArray<T>& array, const std::string& name, ContainerOf containerOf) const {
        for (const ControlRow* r : elements(name)) {
            checked(r->key(), kindOf<T>(), true);
            array.add(r->index, containerOf(r->parent), place(*r), props<T>(*r));
        }
    }

    template <class T>
    static ControlKind kindOf() {
        if constexpr (std::is_same_v<T, forms::Label>)
            return ControlKind::Label;
        else if constexpr (std::is_same_v<T, forms::Image>)
            return ControlKind::Image;
        else if constexpr (std::is_same_v<T, forms::PictureBox>)
            return ControlKind::PictureBox;
        else if constexpr (std::is_same_v<T, forms::CommandButton>)
            return ControlKind::CommandButton;
        else if constexpr (std::is_same_v<T, forms::TextBox>)
            return ControlKind::TextBox;
        else if constexpr (std::is_same_v<T, forms::CheckBox>)
            return ControlKind::CheckBox;
        else if constexpr (std::is_same_v<T, forms::OptionButton>)
            return ControlKind::OptionButton;
        else if constexpr (std::is_same_v<T, forms::Frame>)
            return ControlKind::Frame;
        else if constexpr (std::is_same_v<T, forms::ListBox>)
            return ControlKind::ListBox;
        else if constexpr (std::is_same_v<T, forms::ComboBox>)
            return ControlKind::ComboBox;
        else if constexpr (std::is_same_v<T, forms::HScrollBar>)
            return ControlKind::HScrollBar;
        else if constexpr (std::is_same_v<T, forms::Timer>)
            return ControlKind::Timer;
        else if constexpr (std::is_same_v<T, forms::Shape>)
            return ControlKind::Shape;
        else if constexpr (std::is_same_v<T, forms::DriveListBox>)
            return ControlKind::DriveListBox;
        else if constexpr (std::is_same_v<T, forms::DirListBox>)
            return ControlKind::DirListBox;
        else if constexpr (std::is_same_v<T, forms::FileListBox>)
            return ControlKind::FileListBox;
        else if constexpr (std::is_same_v<T, forms::ListView>)
            return ControlKind::ListView;
        else if constexpr (std::is_same_v<T, forms::ImageList>)
            return ControlKind::ImageList;
        else
            static_assert(sizeof(T) == 0, "no design kind for this control");
    }

private:
    // The row of that key, which must be of that kind and in the container declared for it.
    const ControlRow& checked(const std::string& key, ControlKind kind, bool containerAgrees) const;
    forms::Font fontOf(const ControlRow& r) const;
    const std::vector<ControlRow>& rows_;
    std::map<std::string, const ControlRow*> byKey_;
    forms::Font formFont_;
};

// A form whose controls come from its design table: single controls are made where they are
// declared; arrays are filled once every single control exists, in the order of declaration.
class DesignedForm {
public:
    virtual ~DesignedForm() = default;
    virtual const DesignTable& design() const = 0;
    // The container a design row names ("main", "Picture7(1)", "" for the form itself).
    virtual forms::Container* containerNamed(const std::string& key) = 0;

    void deferFill(std::function<void()> fill) { fills_.push_back(std::move(fill)); }

protected:
    void fillArrays() {
        for (auto& fill : fills_) fill();
        fills_.clear();
    }

private:
    std::vector<std::function<void()>> fills_;
};

// The controls of a form composed of parts. The parts are the form's bases, made before the form
// itself, so the form cannot name its containers while they are made: a part makes each control in
// the container it declares for it, and the form, once it stands, checks every place against its
// table (checkPlaces) and fills the arrays.
class FormParts {
public:
    FormParts(const DesignTable& table, DesignedForm& form, forms::Container& window)
        : table_(table), form_(form), window_(window) {}

    const DesignTable& table() const { return table_; }
    DesignedForm& form() const { return form_; }
    forms::Container* window() const { return &window_; } // the form as a container

    template <class T>
    T make(forms::Container* parent, const std::string& key) {
        placed_.emplace_back(key, parent);
        return table_.make<T>(parent, parent, key);
    }
    template <class T>
    T make(forms::Container* parent, const std::string& key, const typename T::Props& given) {
        placed_.emplace_back(key, parent);
        return table_.make<T>(parent, parent, key, given);
    }

    // Every control the parts made sits in the container its row names; throws otherwise.
    void checkPlaces() const {
        for (const auto& [key, parent] : placed_)
            if (form_.containerNamed(table_.row(key).parent) != parent)
                throw std::logic_error("control " + key + " is made outside the container its design names");
    }

private:
    const DesignTable& table_;
    DesignedForm& form_;
    forms::Container& window_;
    std::vector<std::pair<std::string, forms::Container*>> placed_;
};

// A control array declared by its name in the form's design table. Its elements go to the
// containers their rows name; elements loaded later go to the one container they all share.
template <class T>
class DesignedArray : public forms::ControlArray<T> {
public:
    DesignedArray(DesignedForm& form, const std::string& name)
        : forms::ControlArray<T>(sharedContainer(form, name)) {
        form.deferFill([this, &form, name] {
            form.design().fill(*this, name,
                               [&form](const std::string& key) { return form.containerNamed(key); });
        });
    }

    // An array of a part: its elements are added, each to its own container, when the form
    // fills its arrays (elements loaded later go beside the lowest one).
    DesignedArray(FormParts& parts, const std::string& name) {
        if (parts.table().elements(name).empty())
            throw std::logic_error("no design rows for the array " + name);
        DesignedForm& form = parts.form();
        form.deferFill([this, &form, name] {
            form.design().fill(*this, name,
                               [&form](const std::string& key) { return form.containerNamed(key); });
        });
    }

private:
    static forms::Container* sharedContainer(DesignedForm& form, const std::string& name) {
        const std::vector<const ControlRow*> rows = form.design().elements(name);
        if (rows.empty()) throw std::logic_error("no design rows for the array " + name);
        for (const ControlRow* r : rows)
            if (r->parent != rows.front()->parent) return nullptr;
        return form.containerNamed(rows.front()->parent);
    }
};

} // namespace hub
