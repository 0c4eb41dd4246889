// Child windows in a frame: loading a child brings up the frame, the bar shows the active
// child's menus, ZOrder 1 sends a child back, and closing the frame unloads the children first.
#include "platform/forms/mdi_form.h"
#include "platform/forms/testing/forms_test.h"

#include <string>
#include <vector>

namespace {

// Checks how child windows live inside an MDI frame, with one frame and two children whose Load
// and Unload handlers append to a shared log. The fixture empties the log and registers a callback
// that yields the frame, so a test only loads a child and the frame follows. Order is then read
// from the log, the rest from the active form, menu bar captions and grabbed pixels. The forms sit
// in file-wide references that load on dereference, so a test for being loaded has to go through
// isLoaded().
std::vector<std::string> g_log;

class Frame : public forms::MDIForm {
public:
    Frame() : MDIForm({.Caption = "Frame", .Width = 9000, .Height = 6000, .BackColor = 0xB38D68}) {
        Load = [] { g_log.push_back("frame load"); };
        Unload = [](int&) { g_log.push_back("frame unload"); };
    }
};
forms::FormRef<Frame> frame;

class Child : public forms::Form {
public:
    explicit Child(const std::string& name, int border = forms::vbSizable)
        : Form({.Caption = name,
                .Left = 600,
                .Top = 300,
                .Width = 3000,
                .Height = 2000,
                .BorderStyle = border,
                .MDIChild = true}),
          name_(name) {
        Load = [this] { g_log.push_back(name_ + " load"); };
        Unload = [this](int& cancel) {
            g_log.push_back(name_ + " unload");
            // A non-zero cancel refuses the unload. The log entry is already written by then, so a
            // refused attempt leaves one too.
            cancel = keep ? 1 : 0;
        };
    }
    // Has to stay above the menus: members are initialised in declaration order, and the caption
    // of file reads name_.
    std::string name_;
    forms::Menu file{this, {.Caption = name_ + " file"}};
    forms::Menu open{&file, {.Caption = "Open"}};
    forms::Menu window{this, {.Caption = "Window", .WindowList = true}};
    forms::Menu tile{&window, {.Caption = "Tile"}};
    bool keep = false;
};
struct ChildA : Child {
    ChildA() : Child("a") {}
};
struct ChildB : Child {
    ChildB() : Child("b", forms::vbBSNone) {}
};
forms::FormRef<ChildA> childA;
forms::FormRef<ChildB> childB;

class Mdi : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        g_log.clear();
        // The dereference inside the callback creates the frame when none is loaded, so a child
        // loaded after the frame was closed gets a new one.
        forms::setMDIFrame([]() -> forms::MDIForm& { return *frame; });
    }
    void TearDown() override {
        forms::setMDIFrame(nullptr);
        FormsTest::TearDown();
    }
};

TEST_F(Mdi, LoadingAChildBringsUpTheFrameAndShowsTheChildInside) {
    childA.get();
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame load", "a load"}));
    // Asked before the frame is dereferenced below, since that would load a missing frame and hide
    // the failure.
    ASSERT_TRUE(frame.isLoaded());
    EXPECT_TRUE(frame->Visible());
    EXPECT_TRUE(childA->Visible());
    EXPECT_EQ(childA->parentFrame(), &*frame);
    EXPECT_EQ(frame->children(), (std::vector<forms::Form*>{&*childA}));
    // The child is drawn inside the frame, at its place in the client area.
    forms::testing::settle();
    const forms::Picture shot = forms::testing::grab(*frame);
    const int tpp = forms::Screen::TwipsPerPixelX();
    // At 15 twips a pixel the child's left edge is at 40 in the client area, so x = 10 lies beside
    // it, while x = 80 in the second check falls within its 200 pixels.
    EXPECT_EQ(forms::testing::pixel(shot, 10, 300 / tpp + 200), 0xB38D68 & 0xFFFFFF)
        << "frame colour outside";
    EXPECT_NE(forms::testing::pixel(shot, 600 / tpp + 40, 300 / tpp + 60), 0xB38D68)
        << "child covers its place";
}

TEST_F(Mdi, TheBarShowsTheActiveChildsMenusAndItsWindowList) {
    childA.get();
    EXPECT_EQ(forms::testing::menuBarCaptions(*frame), (std::vector<std::string>{"a file", "Window"}));
    childB.get();
    EXPECT_EQ(frame->ActiveForm(), &*childB);
    EXPECT_EQ(forms::testing::menuBarCaptions(*frame), (std::vector<std::string>{"b file", "Window"}));
    EXPECT_TRUE(forms::testing::menuBarCaptions(*childB).empty()) << "a child has no bar of its own";
    childA->Show();
    EXPECT_EQ(frame->ActiveForm(), &*childA);
    EXPECT_EQ(forms::testing::menuBarCaptions(*frame), (std::vector<std::string>{"a file", "Window"}));
    // The active child going leaves the other one's menus.
    ASSERT_TRUE(childA.unload());
    EXPECT_EQ(frame->ActiveForm(), &*childB);
    EXPECT_EQ(forms::testing::menuBarCaptions(*frame), (std::vector<std::string>{"b file", "Window"}));
    ASSERT_TRUE(childB.unload());
    EXPECT_TRUE(forms::testing::menuBarCaptions(*frame).empty());
}

TEST_F(Mdi, ClosingTheFrameUnloadsEachChildFirstAndAChildThatStaysKeepsIt) {
    childA.get();
    childB.get();
    childA->keep = true;
    forms::testing::pressCloseBox(*frame);
    EXPECT_TRUE(frame.isLoaded());
    EXPECT_TRUE(childA.isLoaded());
    childA->keep = false;
    // Drops what the refused close logged, so the three entries counted below are a, b and the
    // frame. Had b gone in the first attempt, there would be only two.
    g_log.clear();
    forms::testing::pressCloseBox(*frame);
    forms::testing::settle();
    EXPECT_FALSE(frame.isLoaded());
    EXPECT_FALSE(childA.isLoaded());
    EXPECT_FALSE(childB.isLoaded());
    ASSERT_EQ(g_log.size(), 3u);
    EXPECT_EQ(g_log.back(), "frame unload");
    // A child loaded again brings up a new frame.
    childB.get();
    EXPECT_TRUE(frame.isLoaded());
}

TEST_F(Mdi, ZOrderOneSendsAChildBehindAndABorderlessChildHasNoTitle) {
    childA.get();
    childB.get();
    childA->Move(0, 0);
    childB->Move(0, 0);
    forms::testing::settle();
    const forms::Picture before = forms::testing::grab(*frame);
    childB->ZOrder(1);
    forms::testing::settle();
    const forms::Picture after = forms::testing::grab(*frame);
    // b (borderless) lay on top: its client area starts at the top; a's caption strip shows once
    // b went behind.
    int differing = 0;
    // Both children have the same size and place, so column 20 runs through whichever is in front,
    // and differing rows mean the front one changed.
    for (int y = 0; y < 60; ++y)
        differing += forms::testing::pixel(before, 20, y) != forms::testing::pixel(after, 20, y) ? 1 : 0;
    EXPECT_GT(differing, 5);
    EXPECT_EQ(childB->Top(), 0);
}

} // namespace
