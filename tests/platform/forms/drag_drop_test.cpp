// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Drags of controls onto controls (manual and automatic, the DragOver states on the way, the
// drop with its source) and files dropped from other programs with their virtual-drive paths.
#include "platform/forms/drag.h"
#include "platform/forms/testing/drag_input.h"
#include "platform/forms/testing/forms_test.h"

#include <string>
#include <vector>

namespace {

using namespace forms;
namespace ft = forms::testing;

class Board : public Form {
public:
    Board() : Form({.Caption = "Board", .Width = 6000, .Height = 3000})
    {
        for (auto [label, name] : {std::pair{&Source, "Source"}, {&Middle, "Middle"}, {&Target, "Target"}}) {
            label->DragOver = [this, name](Control* source, float, float, int state) {
                seen.push_back(std::string(name) + " " + std::to_string(state) + (source == &Source ? "" : " ?"));
            };
            label->DragDrop = [this, name](Control* source, float x, float y) {
                seen.push_back(std::string("drop on ") + name + (source == &Source ? " from Source" : " ?"));
                dropX = x;
                dropY = y;
            };
        }
        DragOver = [this](Control*, float, float, int state) { seen.push_back("Form " + std::to_string(state)); };
        Source.MouseUp = [this](int, int, float, float) { seen.push_back("Source up"); };
        Source.Click = [this] { seen.push_back("Source click"); };
    }
    Label Source{this, {120, 1200, 1000, 300}, {.Caption = "drag me"}};
    Label Middle{this, {1500, 1200, 1000, 300}, {.Caption = "between"}};
    Label Target{this, {4120, 1200, 1000, 300}, {.Caption = "drop here"}};
    Label Other{this, {120, 120, 1000, 300}, {.Caption = "no drops"}};
    TextBox Box{this, {3000, 2400, 2000, 300}, {}};
    ComboBox Recent{this, {120, 2400, 2000, 315}, {}};
    std::vector<std::string> seen;
    float dropX = -1, dropY = -1;
};

class DragDropTest : public ft::FormsTest {
protected:
    FormRef<Board> board;
};

TEST_F(DragDropTest, ManualDragFromLabelToLabelSeesEveryState)
{
    Board& b = *board;
    b.Show();
    int downs = 0;
    b.Source.MouseDown = [&](int, int, float, float) {
        ++downs;
        b.Source.DragIcon(stockPicture(StockPicture::File));
        b.Source.Drag(vbBeginDrag);
    };
    ft::dragControl(b.Source, b.Target);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(b.seen, (std::vector<std::string>{"Middle 0", "Middle 1", "Form 0", "Form 1", "Target 0", "drop on Target from Source",
                                                "Source up"}));
    EXPECT_NEAR(b.dropX, 500, 30); // the middle of the target, in its twips
    EXPECT_NEAR(b.dropY, 150, 30);
    // The drag is over: the next press and release are a plain click.
    b.seen.clear();
    b.Source.MouseDown = nullptr;
    ft::click(b.Source);
    EXPECT_EQ(b.seen, (std::vector<std::string>{"Source up", "Source click"}));
}

TEST_F(DragDropTest, AutomaticDragStartsOnThePressAndCancelDropsNothing)
{
    Board& b = *board;
    b.Show();
    b.Source.DragMode(vbAutomatic);
    int downs = 0;
    b.Source.MouseDown = [&](int, int, float, float) { ++downs; };
    ft::dragControl(b.Source, b.Target);
    EXPECT_EQ(downs, 0);
    ASSERT_FALSE(b.seen.empty());
    EXPECT_EQ(b.seen.back(), "drop on Target from Source"); // no press, so no release either

    // A handler that cancels the drag on entering: no drop follows.
    b.seen.clear();
    b.Target.DragOver = [&](Control* source, float, float, int state) {
        if (state == vbEnter)
            source->Drag(vbCancelDrag);
    };
    ft::dragControl(b.Source, b.Target);
    for (const std::string& s : b.seen)
        EXPECT_EQ(s.find("drop"), std::string::npos) << s;
}

TEST_F(DragDropTest, FilesFromAnotherProgramArriveAsDrivePaths)
{
    Board& b = *board;
    b.Show();
    writeFile(driveC + "/inbox/a.txt", "a");
    writeFile(scratch + "/outside b.txt", "b");
    std::vector<std::string> states, files;
    bool outside = false;
    b.Target.OLEDropMode(vbOLEDropManual);
    b.Box.OLEDropMode(vbOLEDropManual);
    b.Target.OLEDragOver = [&](DataObject& data, int&, int, int, float, float, int state) {
        states.push_back(std::to_string(state) + (data.GetFormat(vbCFFiles) ? " files" : ""));
    };
    b.Target.OLEDragDrop = [&](DataObject& data, int& effect, int, int, float, float) {
        files = data.Files();
        outside = data.fromOutside();
        effect = vbDropEffectCopy;
    };
    ASSERT_TRUE(ft::dropFiles(b.Target, {driveC + "/inbox/a.txt", scratch + "/outside b.txt"}));
    EXPECT_EQ(states, (std::vector<std::string>{"0 files", "2 files"}));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "C:\\inbox\\a.txt");
    EXPECT_EQ(files[1].substr(0, 3), "Z:\\");
    EXPECT_EQ(files[1].substr(files[1].size() - 14), "\\outside b.txt");
    EXPECT_TRUE(outside);

    // Windowed controls take drops too, on every part of them; a control that does not ask
    // for them refuses.
    int boxDrops = 0;
    b.Box.OLEDragDrop = [&](DataObject& data, int&, int, int, float, float) { boxDrops += int(data.Files().size()); };
    b.Recent.OLEDragDrop = [&](DataObject& data, int&, int, int, float, float) { boxDrops += int(data.Files().size()); };
    b.Recent.OLEDropMode(vbOLEDropManual);
    EXPECT_TRUE(ft::dropFiles(b.Box, {driveC + "/inbox/a.txt"}));
    EXPECT_TRUE(ft::dropFiles(b.Recent, {driveC + "/inbox/a.txt", driveC + "/inbox/a.txt"}));
    EXPECT_EQ(boxDrops, 3);
    EXPECT_EQ(b.Recent.Text(), "");
    int otherDrops = 0;
    b.Other.OLEDragDrop = [&](DataObject&, int&, int, int, float, float) { ++otherDrops; };
    EXPECT_FALSE(ft::dropFiles(b.Other, {driveC + "/inbox/a.txt"}));
    EXPECT_EQ(otherDrops, 0);
}

} // namespace
