// The menu holder: its menus built from the design rows, and its load.
#include "hub/shell/menu_holder.h"

#include "common/list_file.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_file_io.h"
#include "hub/shell/list_files.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/menu_design.h"

#include <exception>
#include <functional>
#include <iostream>

namespace hub {

namespace {

// Runs one step of the load; a step that fails (a stored view or sort the menus do not have, a
// list that cannot be read) leaves its items as designed, is noted on the error stream, and the
// load goes on: the menus must open whatever the files hold.
void step(const std::function<void()>& fn) {
    // Only std::exception is caught, and whatever the step changed before the throw stays changed.
    try {
        fn();
    } catch (const std::exception& e) {
        std::cerr << "torvane: a menu could not be filled: " << e.what() << '\n';
    }
}

// Item k of a dynamic array, added when the load needs more than the design-time item.
forms::Menu& element(forms::ControlArray<forms::Menu>& array, int k) {
    // With three drives, ddrv 0 comes from the design and is reused, while 1 and 2 are loaded
    // here.
    return array.exists(k) ? array[k] : array.Load(k);
}

} // namespace

MenuHolder::MenuHolder() : Form({.Caption = "frmMenus"}) {
    // Items have to exist before the wiring, which looks each one up by name and throws for one
    // that was not built.
    build();
    wireEvents();
}

// Turns a row's parent key into the owner object: the form for an empty key, a single item by its
// name, or an array element. A key that matches no name gives null.
forms::MenuOwner* MenuHolder::ownerNamed(const std::string& key) {
    if (key.empty()) return this;
    if (auto s = singles_.find(key); s != singles_.end()) return s->second.get();
    const auto open = key.find('(');
    if (open != std::string::npos) {
        auto a = arrays_.find(key.substr(0, open));
        // For "mnuBar(3)" the array is mnuBar, and stoi reads "3)" up to the bracket, giving 3.
        if (a != arrays_.end()) return &a->second->at(std::stoi(key.substr(open + 1)));
    }
    return nullptr;
}

// Creates the items in row order, each under an owner looked up among those already created, so a
// row placed before its parent would not find it.
void MenuHolder::build() {
    for (const MenuRow& row : menuHolderDesign()) {
        forms::MenuOwner* owner = ownerNamed(row.parent);
        const forms::Menu::Props props{.Caption = row.caption,
                                       .Shortcut = row.shortcut,
                                       .Checked = (row.flags & kMenuChecked) != 0,
                                       .Visible = (row.flags & kMenuHidden) == 0};
        if (row.index == kMenuNoIndex) {
            singles_[row.name] = std::make_unique<forms::Menu>(owner, props);
            continue;
        }
        auto& array = arrays_[row.name];
        if (!array) array = std::make_unique<forms::ControlArray<forms::Menu>>(owner);
        array->add(row.index, owner, {}, props);
    }
}

// Throws std::out_of_range for a name the design does not have, as items() does for an array.
forms::Menu& MenuHolder::item(const std::string& name) { return *singles_.at(name); }

forms::ControlArray<forms::Menu>& MenuHolder::items(const std::string& name) { return *arrays_.at(name); }

std::string MenuHolder::keyOf(const forms::Menu* menu) const {
    for (const auto& [name, single] : singles_)
        if (single.get() == menu) return name;
    for (const auto& [name, array] : arrays_)
        for (int i : array->indices())
            if (&array->at(i) == menu) return name + "(" + std::to_string(i) + ")";
    return {};
}

void MenuHolder::wireEvents() {
    on(Load, &MenuHolder::Form_Load);
    // An item missing from both tables, such as lsla, has no click handler.
    const std::pair<const char*, void (MenuHolder::*)()> singles[] = {
        {"ope", &MenuHolder::ope_Click},         {"opall", &MenuHolder::opall_Click},
        {"showex", &MenuHolder::showex_Click},   {"popn", &MenuHolder::popn_Click},
        {"dellsel", &MenuHolder::dellsel_Click}, {"remtool", &MenuHolder::remtool_Click},
        {"chzp", &MenuHolder::chzp_Click},       {"sqard", &MenuHolder::sqard_Click},
        {"tetr", &MenuHolder::tetr_Click},       {"abgames", &MenuHolder::abgames_Click},
    };
    for (const auto& [name, handler] : singles) on(item(name).Click, handler);
    // The arrays are bound before the load adds elements, so the binding has to reach elements
    // loaded later; the handler tells them apart by Index.
    const std::pair<const char*, void (MenuHolder::*)(int)> arrays[] = {
        {"omen", &MenuHolder::omen_Click},
        {"lastfl", &MenuHolder::lastfl_Click},
        {"ltwo", &MenuHolder::ltwo_Click},
        {"encmen", &MenuHolder::encmen_Click},
        {"decmen", &MenuHolder::decmen_Click},
        {"fmen", &MenuHolder::fmen_Click},
        {"emen", &MenuHolder::emen_Click},
        {"sor", &MenuHolder::sor_Click},
        {"fmt", &MenuHolder::fmt_Click},
        {"numen", &MenuHolder::numen_Click},
        {"nw", &MenuHolder::nw_Click},
        {"smen", &MenuHolder::smen_Click},
        {"zmen", &MenuHolder::zmen_Click},
        {"ddrv", &MenuHolder::ddrv_Click},
        {"lttwo", &MenuHolder::lttwo_Click},
        {"sorbo", &MenuHolder::sorbo_Click},
        {"iv", &MenuHolder::iv_Click},
        {"pmen", &MenuHolder::pmen_Click},
        {"lastfilm", &MenuHolder::lastfilm_Click},
        {"twod", &MenuHolder::twod_Click},
        {"wal", &MenuHolder::wal_Click},
        {"fourd", &MenuHolder::fourd_Click},
        {"avmen", &MenuHolder::avmen_Click},
        {"hmen", &MenuHolder::hmen_Click},
    };
    for (const auto& [name, handler] : arrays) on(items(name), &forms::Menu::Click, handler);
}

// Fills the menus in separate steps, so a failure in one does not keep the next from running. The
// lookups outside the steps are not guarded: smen, lastfl and lastfilm must be in the design.
void MenuHolder::Form_Load() {
    auto& smen = items("smen");
    step([&] {
        // The design leaves 5 plain and marks 6 and 7, so only a setting that differs from that
        // needs a change here.
        if (state().settings.shiftRightColumn == 1) smen[5].Checked(true);
        if (state().settings.xpThemeAdjust == 0) smen[6].Checked(false);
        if (state().autoSearch == 0) smen[7].Checked(false);
    });

    step([&] {
        auto& ddrv = items("ddrv");
        const std::vector<std::string> drives = mainWindow->driveBoxEntries();
        // Each drive gets a step of its own, so one bad entry does not stop the drives after it.
        for (int i = 0; i < static_cast<int>(drives.size()); ++i)
            step([&] { element(ddrv, i).Caption(driveItemCaption(i, drives[static_cast<std::size_t>(i)])); });
    });

    step([&] {
        const std::vector<std::string> entries = newMenuEntryList(readNewMenuItems(state().homeDir));
        auto& nw = items("nw");
        // Stops at the shorter of the two, so a long list cannot write past newMenuEntries.
        for (std::size_t k = 0; k < entries.size() && k < state().newMenuEntries.size(); ++k) {
            // Keeps the full entry under the element's index: nw_Click takes the extension from
            // here, not from the caption.
            state().newMenuEntries[k] = entries[k];
            element(nw, static_cast<int>(k)).Caption(newMenuCaption(entries[k]));
        }
    });

    step([&] {
        // Without a stored sort both menus stay unmarked; a stored 0 is a real choice, "Sort by
        // name".
        if (state().settings.sortMethod) {
            const int sort = static_cast<int>(*state().settings.sortMethod);
            items("sor")[sort].Checked(true);
            items("sorbo")[sort].Checked(true);
        }
    });
    step([&] {
        items("fmt")[state().settings.viewMode].Checked(true);
        items("iv")[state().settings.viewMode].Checked(true);
    });
    step([&] {
        item("pview").Checked(state().settings.previewPics != 0);
        item("showex").Checked(state().settings.showExtensions != 0);
    });

    // Stands outside the steps, so commands are armed even when a step above has failed. Posting
    // moves the focus to Command13, and a disabled control cannot take it.
    state().commandMailbox.armed = true;
    mainWindow->Command13.Enabled(true);

    auto& lastfl = items("lastfl");
    auto& lastfilm = items("lastfilm");
    step([&] {
        // With the designed element 0 this gives twenty places. Index 20 is left out, and 21 and
        // 22 hold the separator and the clearing item.
        for (int k = 1; k <= 19; ++k) {
            element(lastfl, k);
            element(lastfilm, k);
        }
        element(lastfl, 21).Caption("-");
        element(lastfl, 22).Caption(kClearRecentFilesCaption);
        element(lastfilm, 21).Caption("-");
        element(lastfilm, 22).Caption(kClearRecentFoldersCaption);
        // Blanks the places first, so those past the end of a short list show no text.
        for (int k = 0; k <= 19; ++k) lastfl[k].Caption("");
    });

    step([&] {
        const std::string path = state().homeDir + "\\" + kRecentFilesList;
        const std::vector<std::string> recent = common::readListItems(path);
        for (int k = 0; k < static_cast<int>(recent.size()) && k <= 19; ++k)
            lastfl[k].Caption(recentFileCaption(recent[static_cast<std::size_t>(k)]));
    });

    step([&] {
        const std::vector<std::string> programs = readLoad2Programs(state().homeDir);
        auto& ltwo = items("ltwo");
        auto& lttwo = items("lttwo");
        const int n = static_cast<int>(programs.size());
        for (int k = 0; k < n; ++k) {
            const std::string caption = load2MenuName(programs[static_cast<std::size_t>(k)]);
            element(ltwo, k).Caption(caption);
            element(lttwo, k).Caption(caption);
        }
        // The two closing items follow the last program: with three programs they are 3 and 4;
        // with none, the designed element 0 becomes the separator and 1 the add item.
        element(ltwo, n).Caption("-");
        element(lttwo, n).Caption("-");
        element(ltwo, n + 1).Caption("Add to Load2");
        element(lttwo, n + 1).Caption("Add to Load2");
    });
}

} // namespace hub
