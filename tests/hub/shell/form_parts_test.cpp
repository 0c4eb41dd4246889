// A form composed of parts: each part makes its controls in the container it declares, and the
// form, once it stands, refuses a control made outside the container its design row names.
#include "hub/shell/design_props.h"

#include "platform/forms/testing/forms_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using hub::ControlKind;

// Both statics are built once, on the first call, so each PartsForm reads the same table. The
// second marks row gives no parent, unlike the first, which makes the array span two containers.
const hub::DesignTable& designTable() {
    static const std::vector<hub::ControlRow> rows = {
        {.name = "panel",
         .kind = ControlKind::PictureBox,
         .left = 0,
         .top = 0,
         .width = 3000,
         .height = 2000},
        {.name = "caption",
         .kind = ControlKind::Label,
         .parent = "panel",
         .left = 60,
         .top = 60,
         .width = 900,
         .height = 240,
         .caption = "Caption"},
        {.name = "marks",
         .index = 0,
         .kind = ControlKind::Label,
         .parent = "panel",
         .left = 60,
         .top = 600,
         .width = 240,
         .height = 240},
        {.name = "marks",
         .index = 1,
         .kind = ControlKind::Label,
         .left = 600,
         .top = 600,
         .width = 240,
         .height = 240},
    };
    static const hub::DesignTable designed(rows, forms::Font{});
    return designed;
}

// parts_ is declared ahead of panel because members are initialised in declaration order, and
// panel's initialiser already calls through parts_. Moving the reference below the control would
// use it before it is bound.
class PanelPart {
public:
    explicit PanelPart(hub::FormParts& parts) : parts_(parts) {}

private:
    hub::FormParts& parts_;

public:
    forms::PictureBox panel = parts_.make<forms::PictureBox>(parts_.window(), "panel");
};

// The caption is made where the part is told: on the panel as designed, or elsewhere.
class CaptionPart {
public:
    CaptionPart(hub::FormParts& parts, forms::Container* where) : parts_(parts), where_(where) {}

private:
    // These two also have to stand above the controls: caption is made through parts_ in where_,
    // and marks is handed parts_.
    hub::FormParts& parts_;
    forms::Container* where_;

public:
    forms::Label caption = parts_.make<forms::Label>(where_, "caption");
    hub::DesignedArray<forms::Label> marks{parts_, "marks"};
};

// The order of the bases is the order of construction. FormParts comes before the parts that make
// controls through it, and PanelPart before CaptionPart, because the caption may be made in panel,
// which must exist by then.
class PartsForm : public forms::Form,
                  public hub::DesignedForm,
                  private hub::FormParts,
                  public PanelPart,
                  public CaptionPart {
public:
    explicit PartsForm(bool captionOnPanel)
        : FormParts(designTable(), *this, *this), PanelPart(parts()),
          CaptionPart(parts(), captionOnPanel ? static_cast<forms::Container*>(&panel)
                                              : static_cast<forms::Container*>(this)) {
        // By the time the body runs, the controls of both parts exist. An exception here leaves
        // the constructor, so the bases already built are destroyed and no PartsForm remains.
        checkPlaces();
        fillArrays();
    }

    const hub::DesignTable& design() const override { return designTable(); }
    forms::Container* containerNamed(const std::string& key) override {
        // An empty key answers the form itself, matching a row without a parent; an unknown key
        // gives null.
        if (key.empty()) return this;
        return key == "panel" ? &panel : nullptr;
    }

private:
    hub::FormParts& parts() { return *this; }
};

using FormParts = forms::testing::FormsTest;

TEST_F(FormParts, EachControlAndArrayElementSitsInTheContainerItsRowNames) {
    PartsForm form(true);
    EXPECT_EQ(form.caption.Parent(), &form.panel);
    EXPECT_EQ(form.caption.Caption(), "Caption");
    EXPECT_EQ(form.marks[0].Parent(), &form.panel);
    EXPECT_EQ(form.marks[1].Parent(), static_cast<forms::Container*>(&form));
}

TEST_F(FormParts, AControlMadeOutsideItsDesignedContainerIsRefusedWhenTheFormStands) {
    try {
        PartsForm form(false);
        // Reached only if the constructor did not throw, which is what fails the test.
        ADD_FAILURE() << "the caption on the form was taken";
    } catch (const std::logic_error& refused) {
        EXPECT_NE(std::string(refused.what()).find("caption"), std::string::npos) << refused.what();
    }
}

} // namespace
