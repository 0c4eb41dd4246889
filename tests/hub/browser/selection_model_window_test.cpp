// The listing's one selection against a model of what the user did: seeded random sequences of
// clicks, Ctrl- and Shift-clicks, keys, right-clicks, pointer rests, view changes, sorts,
// refreshes, the five-second check and changes made by other programs, through the hub's window
// on a real folder. After each step the listing's marks, what the commands act on, the name box,
// the size text and the status line must agree; the trash prompt, Rename, the popup's Copy and
// a drag must take exactly the entries the listing shows selected. Open (its button, the popup's
// Open, Return and a double-click) opens exactly those files, each as it lies in the folder shown,
// and enters a folder among them; the merge list, the decoder, the splitter and the hyperlink
// command take what the listing shows too; in some sequences the delete prompt is answered with
// OK and exactly the file it offered, one of the selection, is gone. SELECTION_MODEL_SEED runs one
// seed alone.
#include "common/part_merge/file_splitter.h"
#include "hub/browser/item_details.h"
#include "hub/browser/listing_row.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/fileops/prompt/prompt_fields.h"
#include "hub/shell/commands.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/pending_windows.h"

#include "platform/forms/testing/drag_input.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/view_input.h"
#include "platform/system/current_dir.h"
#include "platform/system/host_names.h"
#include "platform/system/process_start.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace {

using Names = std::vector<std::string>;

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

enum class Act {
    Click,        // a plain press and release on entry `a` of the view
    CtrlClick,    // with Ctrl
    ShiftClick,   // with Shift
    Arrow,        // the down (a even) or up arrow in the list view
    Letter,       // the first letter of entry `a` typed into the list view
    RightEscape,  // the popup on entry `a` (0: an empty spot), closed with Escape
    RightDelete,  // the popup's "Delete selected file(s)", then Cancel in the prompt
    RightRename,  // the popup's "Rename selected file or folder", then Cancel
    RightCopy,    // the popup's Copy / Move to drive C:, then the window closed
    Rest,         // the pointer rests on entry `a`
    View,         // View -> view `a` (1 to 4)
    Sort,         // the details view's column `a` (1 to 4)
    Refresh,      // the "Refresh" label
    Check,        // the five-second check
    Outside,      // another program adds (a even) or deletes a file of the folder
    Drag,         // entry `a` dragged onto drive C:'s label, then the copy window closed
    DragRelisted, // as Drag, with a file added and the five-second check while it is carried
    Trash,        // the trash button, then Cancel in its prompt (OK where the sequence deletes)
    TrashDrop,    // entry `a` dragged onto the trash, its question answered No (Yes where it deletes)
    OpenButton,   // the Open picture of the toolbar strip
    OpenPopup,    // the popup's Open on entry `a`
    OpenReturn,   // Return in the view
    OpenDouble,   // a double-click on entry `a`
    Merge,        // File -> add the selection to the merge list
    Decode,       // File -> decode the selection
    Split,        // File -> split the selected file, 150 bytes a piece
    Hyperlink,    // File -> new hyperlink to C:\keep.txt
};

struct Step {
    Act act;
    int a = 0;
    std::string at = {}; // the entry of this name (as the listing names it) in place of `a`
};

// A backslash inside a host name, as the listing's text holds it.
const std::string kBackslash = "\xEE\xBD\x9C";

const char* nameOf(Act act) {
    static const char* names[] = {
        "click",        "ctrl-click",   "shift-click", "arrow",       "letter",        "right-escape",
        "right-delete", "right-rename", "right-copy",  "rest",        "view",          "sort",
        "refresh",      "check",        "outside",     "drag",        "drag-relisted", "trash",
        "trash-drop",   "open-button",  "open-popup",  "open-return", "open-double",   "merge",
        "decode",       "split",        "hyperlink"};
    return names[static_cast<int>(act)];
}

class SelectionModel : public hub_test::HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        folder = driveC + "/model";
        hub::state().settings.useRecycle = 0;
        hub::state().settings.singleClickFiles = 0;
        hub::state().settings.singleClickDirs = 0;
        hub::state().autoSearch = 1;
        installFake(hub::state().homeDir + "\\zentreluue");
        writeFile(driveC + "/keep.txt", "the hyperlinks' target");
        layOut();
        window().vuefmt(3);
        window().dirBoxGo("C:\\model");
    }

    // The folder as every sequence starts from: two folders, six files and a hyperlink. With
    // `oddNames`, in place of f2 to f6 and the hyperlink: host names holding backslashes (leading,
    // inside, trailing, one a folder's), leading and trailing dots and blanks, names a path
    // reading would take for a folder or a file in one (the folder a holds b.txt beside the file
    // a\b.txt), a folder whose name holds a backslash, and a hidden file no step may touch.
    void layOut(bool oddNames = false) {
        fs::remove_all(folder);
        added = 0;
        hyperlinks = 0;
        if (oddNames) {
            for (const char* inside : {"d1/f2.txt", "d2/keep.txt", "a/b.txt", "\\x/in.txt"})
                writeFile(folder + "/" + inside, "inside");
            for (const char* name : {"f1.txt", "\\d1", "a\\b.txt", "tail\\", "dots..", " lead.txt",
                                     "trail.txt ", "d2.", "d2 ", ".hidden"})
                writeFile(folder + "/" + name, std::string("file ") + name);
            return;
        }
        fs::create_directories(folder + "/d1");
        fs::create_directories(folder + "/d2");
        for (int i = 1; i <= 6; ++i)
            writeFile(folder + "/f" + std::to_string(i) + ".txt", std::string(100 * i, 'x'));
        // A file of a listed file's name inside a folder: Open of the folder and the file together
        // must never open this one.
        writeFile(folder + "/d1/f2.txt", "planted");
        // The hyperlinks lead out of the folder, to a file no step changes.
        writeFile(folder + "/link.hyp", "C:\\keep.txt^Link one");
    }

    // The host path of an entry of the folder as the listing names it.
    std::string hostOf(const std::string& entry) const {
        return folder + "/" +
               sys::hostNameOfText(!entry.empty() && entry[0] == '\\' ? entry.substr(1) : entry);
    }

    hub::MainWindow& f() { return window(); }
    int view() { return hub::state().settings.viewMode; }

    // ---- What the listing shows, read from its controls

    // The entries the current view shows selected, sorted.
    Names shown() {
        Names names;
        const int first = f().browser.place().firstShown;
        const int count = f().listingCount();
        switch (view()) {
        case 1:
            for (int p = 1; p <= 60 && first + p <= count; ++p)
                if (f().Label20[p].Visible() && f().Label20[p].BackStyle() == forms::vbOpaque)
                    names.push_back(f().listingName(first + p));
            break;
        case 2:
            for (int k = 0; k < 15 && first + k + 1 <= count; ++k)
                if (f().Image7[k + 1].Visible() && f().Lab[k].BackStyle() == forms::vbOpaque)
                    names.push_back(f().listingName(first + k + 1));
            break;
        default:
            for (forms::ListItem item : f().ListView1.selectedItems())
                names.push_back(f().listingName(item.Index()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static Names sorted(Names names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // The entries of the folder the window shows, on disk, as the listing names them.
    Names onDisk() {
        Names names;
        for (const auto& e : fs::directory_iterator(host(f().lblo.Text()))) {
            const std::string name = e.path().filename().string();
            if (name[0] != '.') // hidden from the listing
                names.push_back((e.is_directory() ? "\\" : "") + sys::textOfHostEntry(name));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Names listed() { return sorted(listingNames(f())); }

    // ---- Acting as the user

    // Entries of the listing a step can reach in the current view, counted from 1.
    int reachable() {
        const int count = f().listingCount();
        return view() == 2 ? std::min(count, 15) : count;
    }
    std::string entry(int a) { return f().listingName(a); }

    void press(int a, int button, int shift) {
        switch (view()) {
        case 1:
            ft::mouseDown(f().Label20[a], 30, 30, button, shift);
            ft::mouseUp(f().Label20[a], 30, 30, button);
            break;
        case 2:
            ft::mouseDown(f().Image7[a], 30, 30, button, shift);
            ft::mouseUp(f().Image7[a], 30, 30, button);
            break;
        default: ft::clickItem(f().ListView1, rowOf(a), button, shift);
        }
    }

    // The list view's row index of entry `a` (they are one numbering).
    static int rowOf(int a) { return a; }

    // A right press on entry a (0: an empty spot of the picture grid) with the popup answered so.
    // `expected`: the popup is already in the dialogs' script, with what follows it.
    void rightPress(int a, const std::string& answer, bool expected = false) {
        if (!expected) dialogs.expectPopup(answer);
        if (a != 0) {
            press(a, forms::vbRightButton, 0);
        } else {
            // The picture grid's background below its last caption.
            ft::mouseDown(f().Picture2, f().Picture2.Width() - 60, f().Picture2.Height() - 60,
                          forms::vbRightButton);
            ft::mouseUp(f().Picture2, f().Picture2.Width() - 60, f().Picture2.Height() - 60,
                        forms::vbRightButton);
        }
        ft::settle();
    }

    // The items the copy/move window holds, then the window closed.
    static Names copyWindowItems() {
        Names items;
        if (!hub::copyMoveWindow.isLoaded()) return {"<no copy window>"};
        items = hub::copyMoveWindow->items;
        hub::copyMoveUnload();
        return sorted(items);
    }

    // Closes the prompt with Cancel; the main window shows again and, as the window system
    // activates it then, lists its folder again.
    void cancelPrompt() {
        if (hub::promptDialog.isLoaded()) hub::promptDialog->Command58_Click();
        ft::settle();
        if (hub::state().refreshOnActivate == 1) f().Form_Activate();
    }

    void outsideChange(bool add) {
        if (add) {
            writeFile(folder + "/n" + std::to_string(++added) + ".txt", "new");
            return;
        }
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file() && e.path().extension() == ".txt") {
                fs::remove(e.path());
                return;
            }
    }

    // ---- The model

    // What must be selected after the step; nothing when the step's outcome is the window's to
    // choose (ranges, keys), which the invariants still check.
    std::optional<Names> expected;
    int added = 0;
    int hyperlinks = 0;
    bool deletes = false; // the delete prompt is answered with OK in this sequence
    std::string folder;
    std::size_t startsSeen = 0; // program starts recorded before the step
    long requestsSeen = 0;

    // The programs started since the last call: the fake's name and its arguments.
    std::vector<hub_test::Start> newStarts() {
        const long requests = sys::startRequests();
        std::vector<hub_test::Start> all =
            startsAfterWaiting(startsSeen + static_cast<std::size_t>(requests - requestsSeen));
        requestsSeen = requests;
        std::vector<hub_test::Start> fresh(all.begin() + std::ptrdiff_t(std::min(startsSeen, all.size())),
                                           all.end());
        startsSeen = all.size();
        return fresh;
    }

    // The file Open must hand to the desktop for entry `name` (a hyperlink: its target).
    std::string openedFileOf(const std::string& name) {
        return name.size() > 4 && name.substr(name.size() - 4) == ".hyp" ? driveC + "/keep.txt"
                                                                         : hostOf(name);
    }

    // Before an Open of `acted`: a listed file another program has deleted meanwhile is told as
    // gone, in listing order, and not opened.
    Names expectGone(const Names& acted) {
        Names gone;
        for (int n = 1; n <= f().listingCount(); ++n) {
            const std::string name = f().listingName(n);
            if (name[0] == '\\' || std::find(acted.begin(), acted.end(), name) == acted.end() ||
                fs::exists(hostOf(name)))
                continue;
            dialogs.expectMessage("Could not open C:\\model\\" + name + " because it does not exist");
            gone.push_back(name);
        }
        return gone;
    }

    // Open took exactly `acted`: each file handed to the desktop once, by its path in the folder
    // shown (none that is gone, `gone`), and the window now in C:\model or, when folders were
    // among them, in one of those.
    void checkOpened(const std::string& how, const Names& acted, const Names& gone) {
        Names want, got, folders;
        for (const std::string& name : acted) {
            if (name[0] == '\\')
                folders.push_back("C:\\model" + name);
            else if (std::find(gone.begin(), gone.end(), name) == gone.end())
                want.push_back(openedFileOf(name));
        }
        for (const hub_test::Start& start : newStarts())
            got.push_back(start.program + " " + (start.arguments.empty() ? "" : start.arguments.back()));
        for (std::string& w : want) w = "xdg-open " + w;
        if (sorted(got) != sorted(want))
            fail(how + " opened " + joined(sorted(got)) + ", the listing showed " + joined(acted));
        const std::string where = sys::CurDir();
        if (folders.empty() ? where != "C:\\model"
                            : std::find(folders.begin(), folders.end(), where) == folders.end())
            fail(how + " left the window in " + where + " for " + joined(acted));
        if (where != "C:\\model") {
            f().dirBoxGo("C:\\model");
            expected = Names{};
        }
    }

    void fail(const std::string& what) {
        failed = true;
        std::string seen;
        for (const std::string& d : dialogs.seen()) seen += "\n  " + d;
        ADD_FAILURE() << what << "\ndialogs:" << seen;
    }
    bool failed = false;

    void expectItems(const std::string& what, const Names& got, const Names& want) {
        if (got != want) fail(what + ": acted on " + joined(got) + ", the listing showed " + joined(want));
    }
    static std::string joined(const Names& names) {
        std::string text = "{";
        for (const std::string& n : names) text += (text.size() > 1 ? ", " : "") + n;
        return text + "}";
    }

    // Runs one step and checks what must hold after it.
    void run(const Step& step) {
        const Names before = shown();
        const int n = reachable();
        int a = n == 0 ? 0 : 1 + (step.a - 1) % n;
        if (!step.at.empty()) {
            const Names all = listingNames(f());
            const auto it = std::find(all.begin(), all.end(), step.at);
            if (it == all.end() || it - all.begin() >= n) {
                fail("no entry " + step.at + " to reach in the view");
                return;
            }
            a = static_cast<int>(it - all.begin()) + 1;
        }
        const std::string at = a > 0 ? entry(a) : std::string();
        expected.reset();
        switch (step.act) {
        case Act::Click:
            if (a == 0) return;
            press(a, forms::vbLeftButton, 0);
            expected = Names{at};
            break;
        case Act::CtrlClick:
            if (a == 0 || view() == 2) return;
            press(a, forms::vbLeftButton, forms::vbCtrlMask);
            break;
        case Act::ShiftClick:
            if (a == 0 || view() == 2) return;
            press(a, forms::vbLeftButton, forms::vbShiftMask);
            break;
        case Act::Arrow:
            if (view() < 3 || n == 0) return;
            ft::pressKey(f().ListView1, step.a % 2 == 0 ? kKeyDown : kKeyUp);
            break;
        case Act::Letter: {
            if (view() < 3 || a == 0) return;
            const std::string name = at[0] == '\\' ? at.substr(1) : at;
            ft::pressKey(f().ListView1, std::toupper(static_cast<unsigned char>(name[0])));
            break;
        }
        case Act::RightEscape:
        case Act::RightDelete:
        case Act::RightRename:
        case Act::RightCopy: {
            // On an entry; in the picture grid now and then on its empty background.
            const int target = view() == 2 && step.a % 3 == 0 ? 0 : a;
            if (target == 0 && view() != 2) return;
            const Names chosen = rightPressed(before, target);
            switch (step.act) {
            case Act::RightEscape:
                rightPress(target, "");
                expected = chosen;
                break;
            case Act::RightDelete:
                rightPress(target, "Delete selected file(s)");
                checkPrompt("the popup's Delete", deletable(chosen), true);
                answerDeletePrompt("the popup's Delete", deletable(chosen));
                break;
            case Act::RightRename:
                rightPress(target, "Rename selected file or folder");
                checkPrompt("the popup's Rename", chosen, false);
                cancelPrompt();
                break;
            default: {
                rightPress(target, hub::menuHolder->items("ddrv")[0].Caption());
                const Names none{"<no copy window>"};
                expectItems("the popup's Copy / Move", chosen.empty() ? none : copyWindowItems(),
                            chosen.empty() ? none : chosen);
                if (hub::copyMoveWindow.isLoaded()) hub::copyMoveUnload();
            }
            }
            break;
        }
        case Act::Rest:
            if (a == 0) return;
            if (view() == 1) ft::mouseMove(f().Label20[a], 40, 40);
            if (view() == 2) ft::mouseMove(f().Image7[a], 40, 40);
            if (view() >= 3) ft::mouseMove(f().ListView1, 200, 200);
            expected = before;
            break;
        case Act::View:
            f().vuefmt(1 + step.a % 4);
            expected = Names{};
            break;
        case Act::Sort:
            if (view() != 3) return;
            ft::clickColumnHeader(f().ListView1, 1 + step.a % 4);
            expected = before;
            break;
        case Act::Refresh:
            f().refreshLabel_Click();
            expected = Names{};
            break;
        case Act::Check: {
            const bool changed = listed() != onDisk();
            f().timer1_Timer();
            if (changed)
                expected = Names{};
            else
                expected = before;
            if (listed() != onDisk())
                fail("the five-second check left the listing " + joined(listed()) + " unlike the folder " +
                     joined(onDisk()));
            break;
        }
        case Act::Outside:
            outsideChange(step.a % 2 == 0);
            expected = before;
            break;
        case Act::Drag:
        case Act::DragRelisted: {
            // The label list's drag can be held across the check here; the list view's is
            // one motion of the test's input.
            if (a == 0 || view() == 2 || (step.act == Act::DragRelisted && view() != 1)) return;
            const bool keeps = std::find(before.begin(), before.end(), at) != before.end();
            const Names carried = keeps ? before : Names{at};
            Names items;
            const bool opened = withCopyMoveWindow(
                [&] {
                    if (view() == 1) {
                        if (step.act == Act::DragRelisted) {
                            // Pressed, then listed again while held: the drag's own press that
                            // follows is part of the drag under way.
                            ft::mouseDown(f().Label20[a], f().Label20[a].Width() / 2,
                                          f().Label20[a].Height() / 2);
                            outsideChange(true);
                            f().timer1_Timer();
                        }
                        ft::dragControl(f().Label20[a], f().Label5[0]);
                    } else {
                        ft::dragItem(f().ListView1, rowOf(a), f().Label5[0]);
                    }
                },
                [&](hub::CopyMoveWindow& c) {
                    items = c.items;
                    c.Command3_Click();
                });
            if (!opened) fail("the drag opened no copy window");
            if (opened) expectItems("the drag", sorted(items), carried);
            ft::settle();
            // The drop ends the drag: the label it landed on is not clicked as well (which on
            // the shown drive goes to its root), and the rows dragged stay selected.
            if (f().lblo.Text() != "C:\\model") fail("after the drag the window shows " + f().lblo.Text());
            if (view() >= 3) expected = carried;
            break;
        }
        case Act::Trash: {
            ft::mouseDown(f().Image1[4], 60, 60);
            ft::mouseUp(f().Image1[4], 60, 60);
            checkPrompt("the trash", deletable(before), true);
            answerDeletePrompt("the trash", deletable(before));
            break;
        }
        case Act::TrashDrop: {
            if (a == 0) return;
            if (view() == 2) {
                // No drag starts from the picture grid: nothing is asked or deleted.
                const Names was = onDisk();
                ft::dragControl(f().Image7[a], f().Image1[4]);
                ft::settle();
                if (onDisk() != was) fail("a thumbnail dragged onto the trash deleted something");
                break;
            }
            // The drag carries what the listing shows when the row pressed is one of them.
            const bool keeps = std::find(before.begin(), before.end(), at) != before.end();
            const Names carried = keeps ? before : Names{at};
            auto drop = [&] {
                if (view() == 1)
                    ft::dragControl(f().Label20[a], f().Image1[4]);
                else
                    ft::dragItem(f().ListView1, rowOf(a), f().Image1[4]);
            };
            if (!deletes) {
                dialogs.expectMessage("permanently?", forms::vbNo);
                drop();
                ft::settle();
                if (view() >= 3) expected = carried;
                break;
            }
            dialogs.expectMessage("permanently?", forms::vbYes);
            expectItems("the drop on the trash", deleteTaking(carried, drop), carried);
            break;
        }
        case Act::OpenButton: {
            if (before.empty())
                dialogs.expectMessage("You have not selected a file or directory to open yet.");
            const Names gone = expectGone(before);
            ft::mouseDown(f().Image1[1], 60, 60);
            ft::mouseUp(f().Image1[1], 60, 60);
            ft::settle();
            checkOpened("the Open button", before, gone);
            break;
        }
        case Act::OpenPopup: {
            const int target = view() == 2 && step.a % 3 == 0 ? 0 : a;
            if (target == 0 && view() != 2) return;
            const Names chosen = rightPressed(before, target);
            dialogs.expectPopup("Open");
            if (chosen.empty())
                dialogs.expectMessage("You have not selected a file or directory to open yet.");
            const Names gone = expectGone(chosen);
            rightPress(target, "Open", true);
            checkOpened("the popup's Open", chosen, gone);
            break;
        }
        case Act::OpenReturn: {
            // Return presses the default open button: several rows open together (not in the
            // picture grid, not in the small icons), else the name the box shows.
            const std::string box = f().nameBoxName();
            Names acted;
            if (view() != 4) {
                if (view() != 2 && before.size() > 1)
                    acted = before;
                else if (!box.empty() && box[0] != '*')
                    acted = {box};
            }
            // In the list views the keyboard is with the rows; in the label list with its key-watch
            // button, which a press there gives it; the picture grid takes Return in the name box,
            // where the default open button answers it.
            const Names gone = expectGone(acted);
            if (view() >= 3)
                ft::pressKeyInWindow(f().ListView1, 13);
            else if (view() == 1)
                ft::pressKey(f().Command15, 13);
            else
                ft::pressKey(f().txtOpenSave, 13);
            ft::settle();
            checkOpened("Return", acted, gone);
            break;
        }
        case Act::OpenDouble: {
            if (a == 0) return;
            const Names gone = expectGone(Names{at});
            if (view() == 1) ft::doubleClick(f().Label20[a]);
            if (view() == 2) ft::doubleClick(f().Image7[a]);
            if (view() >= 3) ft::doubleClickItem(f().ListView1, rowOf(a));
            ft::settle();
            checkOpened("a double-click", Names{at}, gone);
            break;
        }
        case Act::Merge: {
            const int had = f().List4.ListCount();
            if (before.empty()) dialogs.expectMessage("You have not selected any files yet.");
            *hub::menuHolder;
            hub::postCommand(hub::Command::AddToMergeList);
            ft::settle();
            Names listed4;
            for (int i = had; i < f().List4.ListCount(); ++i) listed4.push_back(f().List4.List(i));
            expectItems("the merge list", sorted(listed4), before);
            expected = before;
            break;
        }
        case Act::Decode: {
            *hub::menuHolder;
            hub::postCommand(hub::Command::Decode, 1);
            ft::settle();
            // One small decoder a file shown selected, each on that file; folders are no files.
            Names decoded;
            for (const hub_test::Start& start : newStarts()) {
                std::string arg = start.arguments.empty() ? "" : start.arguments.back();
                while (!arg.empty() && (arg.back() == '\\' || arg.back() == '/')) arg.pop_back();
                const std::size_t cut = arg.find_last_of("\\/");
                decoded.push_back(cut == std::string::npos ? arg : arg.substr(cut + 1));
            }
            Names want;
            for (const std::string& name : before)
                if (name[0] != '\\') want.push_back(name);
            for (Names* names : {&decoded, &want})
                for (std::string& n : *names)
                    for (char& ch : n) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            expectItems("the decoder", sorted(decoded), sorted(want));
            expected = before;
            break;
        }
        case Act::Split: {
            // The splitter takes the name the box shows, which is one of the rows selected.
            const std::string box = f().nameBoxName();
            const bool asks = !box.empty() && box[0] != '*';
            // A piece is not split again (its pieces would take its own name): Cancel there.
            const bool piece = box.find(".#") != std::string::npos;
            if (asks)
                dialogs.expectInput("Approximate size for each piece",
                                    piece ? std::nullopt : std::optional<std::string>("150"));
            *hub::menuHolder;
            hub::postCommand(hub::Command::Split);
            ft::settle();
            if (!asks || piece) break;
            if (std::find(before.begin(), before.end(), box) == before.end())
                fail("the splitter took " + box + " outside " + joined(before));
            const bool large = box[0] != '\\' && box.find(".hyp") == std::string::npos &&
                               fs::exists(hostOf(box)) && fs::file_size(hostOf(box)) > 150;
            if (large && !fs::exists(folder + "/" + part_merge::pieceName(box, 1)))
                fail("the splitter made no piece of " + box);
            break;
        }
        case Act::Hyperlink: {
            const std::string caption = "h" + std::to_string(++hyperlinks);
            dialogs.expectInput("", std::string("C:\\keep.txt"))
                .expectInput("Screen name for hyperlink", caption);
            *hub::menuHolder;
            hub::postCommand(hub::Command::NewHyperlink);
            ft::settle();
            const Names now = listed();
            if (std::find(now.begin(), now.end(), caption + ".hyp") == now.end())
                fail("the new hyperlink " + caption + ".hyp is not listed");
            break;
        }
        }
        checkAgreement();
    }

    // What a right press leaves selected: the label list and the picture grid keep their marks;
    // in the list views a row outside the selection becomes the selection.
    Names rightPressed(const Names& before, int target) {
        if (target == 0 || view() < 3) return before;
        const std::string name = entry(target);
        if (std::find(before.begin(), before.end(), name) != before.end()) return before;
        return {name};
    }

    // What the trash's prompt offers of the rows shown selected: all of them, but no folder in
    // the picture grid, which deletes none.
    Names deletable(const Names& rows) {
        if (view() != 2) return rows;
        Names files;
        for (const std::string& row : rows)
            if (row[0] != '\\') files.push_back(row);
        return files;
    }

    // The rows a delete took: the files gone from the folder and the folders handed to the kill
    // window (closed without killing), while `act` runs; the messages for the files another
    // program took away first are expected.
    Names deleteTaking(const Names& rows, const std::function<void()>& act) {
        const Names was = onDisk();
        Names folders, missing;
        for (const std::string& row : rows) {
            if (row[0] == '\\')
                folders.push_back(row);
            else if (!fs::exists(hostOf(row)))
                missing.push_back(row);
        }
        if (!missing.empty()) dialogs.expectMessage("C:\\model\\" + missing.front());
        // The kill window is waited for only where it must come (the wait outlives no window).
        Names killed;
        if (!folders.empty()) {
            const bool killWindow = withCopyMoveWindow(act, [&](hub::CopyMoveWindow& c) {
                killed = c.items;
                c.Command3_Click();
            });
            if (!killWindow) fail("no kill window came for " + joined(rows));
        } else {
            act();
        }
        ft::settle();
        if (hub::copyMoveWindow.isLoaded() && hub::copyMoveWindow->Visible()) {
            fail("a kill window came for " + joined(rows));
            hub::copyMoveUnload();
        }
        if (hub::state().refreshOnActivate == 1) f().Form_Activate();
        Names taken;
        const Names now = onDisk();
        std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(taken));
        for (const std::string& k : killed) taken.push_back(k[0] == '\\' ? k : "\\" + k);
        for (const std::string& m : missing) taken.push_back(m);
        return sorted(taken);
    }

    // The delete prompt offers exactly the rows selected; in a sequence that deletes, OK with the
    // offer in the box deletes exactly those (files at once, folders through the kill window).
    // Otherwise Cancel.
    void answerDeletePrompt(const std::string& what, const Names& selected) {
        const bool open = hub::promptDialog.isLoaded() && hub::promptDialog->Visible();
        if (!open) return;
        const hub::prompt::DeleteFields offer = hub::promptDialog->deleteOffer;
        if (sorted(offer.rows) != selected)
            fail(what + " offered " + joined(offer.rows) + " for " + joined(selected));
        if (!deletes || offer.rows.empty() || hub::promptDialog->Text2.Text() != offer.answer) {
            cancelPrompt();
            return;
        }
        const Names taken = deleteTaking(offer.rows, [] { ft::click(hub::promptDialog->Command43); });
        expectItems(what + "'s OK", taken, selected);
    }

    // The prompt opens; its rows are checked as it is answered. Rename takes one of the entries
    // selected and opens for none when nothing is.
    void checkPrompt(const std::string& what, const Names& selected, bool deleting) {
        const bool open = hub::promptDialog.isLoaded() && hub::promptDialog->Visible();
        if (selected.empty()) {
            if (deleting && open && !hub::promptDialog->deleteOffer.rows.empty())
                fail(what + " offered " + hub::promptDialog->deleteOffer.answer + " with nothing selected");
            if (!deleting && open) fail(what + " opened with nothing selected");
            return;
        }
        if (!open) {
            fail(what + " opened no prompt");
            return;
        }
        hub::PromptDialog& p = *hub::promptDialog;
        const std::string named = f().selectedName();
        if (std::find(selected.begin(), selected.end(), named) == selected.end())
            fail(what + " took " + named + " outside " + joined(selected));
        if (deleting && p.Option3.Visible() && p.Text2.Text() != p.deleteOffer.answer)
            fail(what + " put " + p.Text2.Text() + " in the box for " + p.deleteOffer.answer);
        if (!deleting && named.find(p.Text2.Text().substr(0, 2)) == std::string::npos &&
            !p.Text2.Text().empty())
            fail(what + " offered " + p.Text2.Text() + " for " + named);
    }

    // The marks, the commands' selection, the name box, the size text and the status line agree.
    void checkAgreement() {
        const Names marks = shown();
        if (expected && *expected != marks)
            fail("the listing shows " + joined(marks) + ", the user chose " + joined(*expected));
        expectItems("the commands", sorted(f().selectedEntries()), marks);
        const std::string box = f().nameBoxName();
        if (marks.empty()) {
            if (!box.empty() && box[0] != '*') fail("the name box names " + box + " with nothing selected");
        } else if (std::find(marks.begin(), marks.end(), box) == marks.end()) {
            fail("the name box names " + box + ", the listing shows " + joined(marks));
        } else if (box[0] != '\\' && box.find(".hyp") == std::string::npos && fs::exists(hostOf(box)) &&
                   f().Label2.Caption() !=
                       hub::sizeText(static_cast<std::int64_t>(fs::file_size(hostOf(box))))) {
            fail("the size text " + f().Label2.Caption() + " is not " + box + "'s");
        }
        std::int64_t folders = 0;
        std::int64_t files = 0;
        for (const std::string& name : listingNames(f())) ++(name[0] == '\\' ? folders : files);
        if (f().Label41.Caption() != hub::directoryCountText(folders) ||
            f().Label60.Caption() != hub::fileCountText(files))
            fail("the status line reads " + f().Label41.Caption() + " " + f().Label60.Caption() + " for " +
                 std::to_string(folders) + " folders and " + std::to_string(files) + " files listed");
    }

    // Runs steps until the first disagreement; the trace names the steps that led there.
    void runAll(const std::vector<Step>& steps, const std::string& name) {
        std::string trail;
        for (const Step& step : steps) {
            trail += std::string(" ") + nameOf(step.act) + "(" + std::to_string(step.a) + ")";
            SCOPED_TRACE(name + ", view " + std::to_string(view()) + ":" + trail);
            run(step);
            if (failed) return;
        }
    }
};

TEST_F(SelectionModel, NamedCasesActOnWhatTheListingShows) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool deleting = false;
        bool oddNames = false; // the folder of odd names (layOut)
    };
    const std::string& bs = kBackslash;
    // Entries of C:\model in listing order: \d1 \d2 f1.txt ... f6.txt link.hyp (f1 is 3, f5 is 7).
    const Case cases[] = {
        {"details: click f1, right-click f5, Escape; the trash and Rename take f5",
         {{Act::View, 2}, {Act::Click, 3}, {Act::RightEscape, 7}, {Act::Trash}, {Act::RightRename, 7}}},
        {"details: right-click f5, Copy / Move, then the trash",
         {{Act::View, 2}, {Act::Click, 3}, {Act::RightCopy, 7}, {Act::Trash}}},
        {"picture grid: click f2, rest on f6, right-click an empty spot, Copy / Move",
         {{Act::View, 1}, {Act::Click, 4}, {Act::Rest, 8}, {Act::RightCopy, 3}, {Act::Trash}}},
        {"the five-second check after another program's change",
         {{Act::Click, 4}, {Act::Outside, 2}, {Act::Check}}},
        {"label list: a drag", {{Act::View, 0}, {Act::Click, 4}, {Act::ShiftClick, 6}, {Act::Drag, 5}}},
        {"label list: a drag carries what it started with across the five-second check",
         {{Act::View, 0}, {Act::Click, 4}, {Act::ShiftClick, 6}, {Act::DragRelisted, 5}}},
        {"details: a drag of two rows",
         {{Act::View, 2}, {Act::Click, 4}, {Act::CtrlClick, 6}, {Act::Drag, 6}}},
        {"small icons: a drag of the selected row keeps it selected, the drive's label is not clicked",
         {{Act::View, 3}, {Act::Click, 3}, {Act::Drag, 3}, {Act::Drag, 3}, {Act::Click, 1}}},
        {"small icons: a row right-clicked, then clicked",
         {{Act::View, 3}, {Act::Click, 3}, {Act::RightEscape, 3}, {Act::Click, 3}}},
        {"details: the folder d1 clicked, f2 Ctrl-clicked, Open: f2 of this folder opens, the window enters "
         "d1",
         {{Act::View, 2}, {Act::Click, 1}, {Act::CtrlClick, 4}, {Act::OpenButton}}},
        {"label list: d2 and f1 to f3 by Shift, the popup's Open, then the hyperlink and f5 by Return",
         {{Act::View, 0},
          {Act::Click, 2},
          {Act::ShiftClick, 5},
          {Act::OpenPopup, 3},
          {Act::Click, 9},
          {Act::CtrlClick, 7},
          {Act::OpenReturn}}},
        {"details: two folders and a file to the merge list and the decoder, f6 split",
         {{Act::View, 2},
          {Act::Click, 1},
          {Act::ShiftClick, 3},
          {Act::Merge},
          {Act::Decode},
          {Act::Click, 8},
          {Act::Split}}},
        {"details: f3 deleted through the trash prompt, f4 through the popup's",
         {{Act::View, 2},
          {Act::Click, 5},
          {Act::Trash},
          {Act::Click, 5},
          {Act::RightDelete, 5},
          {Act::Hyperlink},
          {Act::OpenDouble, 1}},
         true},
        {"details: f4 clicked, f5 Shift-clicked, the popup's Delete deletes both",
         {{Act::View, 2}, {Act::Click, 6}, {Act::ShiftClick, 7}, {Act::RightDelete, 6}},
         true},
        {"details: f1 and f2 by Shift, the trash deletes both",
         {{Act::View, 2}, {Act::Click, 3}, {Act::ShiftClick, 4}, {Act::Trash}},
         true},
        {"small icons: the folder d1 and f2 by Ctrl, the trash offers both; d1 goes to the kill window",
         {{Act::View, 3}, {Act::Click, 1}, {Act::CtrlClick, 4}, {Act::Trash}},
         true},
        {"label list: f3 and f5 by Ctrl, dropped on the trash, both go",
         {{Act::View, 0}, {Act::Click, 5}, {Act::CtrlClick, 7}, {Act::TrashDrop, 5}},
         true},
        {"label list: the popup's Delete offers f3 and f5; details: two rows dropped on the trash, No keeps "
         "them",
         {{Act::View, 0},
          {Act::Click, 5},
          {Act::CtrlClick, 7},
          {Act::RightDelete, 5},
          {Act::View, 2},
          {Act::Click, 3},
          {Act::CtrlClick, 5},
          {Act::TrashDrop, 5}}},
        // Entries of the odd names' folder: \a \d1 \d2 \<backslash>x, then the files.
        {"label list: the file \\d1 dropped on the trash goes; the folder d1 and what it holds stay",
         {{Act::View, 0}, {Act::Click, 0, bs + "d1"}, {Act::TrashDrop, 0, bs + "d1"}},
         true,
         true},
        {"details: a\\b.txt, tail\\ and d2. by Ctrl, dropped on the trash; the folders a and d2 stay",
         {{Act::View, 2},
          {Act::Click, 0, "a" + bs + "b.txt"},
          {Act::CtrlClick, 0, "tail" + bs},
          {Act::CtrlClick, 0, "d2."},
          {Act::TrashDrop, 0, "d2."}},
         true,
         true},
        {"small icons: names with leading and trailing blanks and dots and the folder \\x dropped on the "
         "trash",
         {{Act::View, 3},
          {Act::Click, 0, " lead.txt"},
          {Act::CtrlClick, 0, "trail.txt "},
          {Act::CtrlClick, 0, "d2 "},
          {Act::CtrlClick, 0, "dots.."},
          {Act::CtrlClick, 0, "\\" + bs + "x"},
          {Act::TrashDrop, 0, "dots.."}},
         true,
         true},
        {"label list: the folder d1 and the file \\d1, the popup's Delete offers and deletes both",
         {{Act::View, 0},
          {Act::Click, 0, "\\d1"},
          {Act::CtrlClick, 0, bs + "d1"},
          {Act::RightDelete, 0, bs + "d1"}},
         true,
         true},
        {"details: every entry by Shift, the trash offers and deletes each",
         {{Act::View, 2}, {Act::Click, 1}, {Act::ShiftClick, 13}, {Act::Trash}},
         true,
         true},
        {"picture grid: the folder d1 is not offered and its thumbnail dragged onto the trash deletes "
         "nothing; "
         "the file \\d1 goes through the trash",
         {{Act::View, 1},
          {Act::Click, 0, "\\d1"},
          {Act::Trash},
          {Act::TrashDrop, 0, "\\d1"},
          {Act::Click, 0, bs + "d1"},
          {Act::Trash}},
         true,
         true},
    };
    for (const Case& c : cases) {
        layOut(c.oddNames);
        deletes = c.deleting;
        window().vuefmt(3);
        runAll(c.steps, c.name);
        if (failed) return;
        if (!c.oddNames) continue;
        // The kill window was cancelled: what the folders hold stays, and so does the hidden file.
        for (const char* kept : {"d1/f2.txt", "d2/keep.txt", "a/b.txt", "\\x/in.txt", ".hidden"})
            EXPECT_TRUE(fs::exists(folder + "/" + kept)) << c.name << ": " << kept << " went";
    }
}

// The sequences run in shards of twenty seeds (about a minute each), each a test of its own
// that a parallel run spreads over the machine's cores.
constexpr int kShards = 6;
constexpr int kSeedsPerShard = 20;

class RandomSequences : public SelectionModel, public ::testing::WithParamInterface<int> {};

TEST_P(RandomSequences, ActOnWhatTheListingShows) {
    const Act acts[] = {
        Act::Click,      Act::Click,     Act::CtrlClick,   Act::CtrlClick,   Act::ShiftClick,
        Act::Arrow,      Act::Letter,    Act::RightEscape, Act::RightDelete, Act::RightRename,
        Act::RightCopy,  Act::Rest,      Act::Rest,        Act::View,        Act::Sort,
        Act::Refresh,    Act::Check,     Act::Outside,     Act::Drag,        Act::DragRelisted,
        Act::Trash,      Act::TrashDrop, Act::OpenButton,  Act::OpenPopup,   Act::OpenReturn,
        Act::OpenDouble, Act::Merge,     Act::Decode,      Act::Split,       Act::Hyperlink};
    int first = 1 + GetParam() * kSeedsPerShard;
    int last = first + kSeedsPerShard;
    if (const char* one = std::getenv("SELECTION_MODEL_SEED")) {
        // One seed alone, in the first shard.
        if (GetParam() != 0) GTEST_SKIP() << "SELECTION_MODEL_SEED runs in the first shard";
        first = std::atoi(one);
        last = first + 1;
    }
    for (int seed = first; seed < last && !failed; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        std::vector<Step> steps;
        const int length = 20 + static_cast<int>(random() % 21);
        for (int i = 0; i < length; ++i)
            steps.push_back({acts[random() % std::size(acts)], 1 + static_cast<int>(random() % 12)});
        layOut();
        deletes = seed % 3 == 0;
        window().vuefmt(1 + seed % 4);
        runAll(steps, "seed " + std::to_string(seed) + (deletes ? " (deletes)" : ""));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequences, ::testing::Range(0, kShards));

} // namespace
