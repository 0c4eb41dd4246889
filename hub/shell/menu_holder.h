#pragma once
// The hidden menu holder: every menu of the main window lives here as one of twelve
// top-level menus that the main window pops up by position. Its load rebuilds the dynamic items
// (drives, New items, recent files, Load2 programs), sets the check marks from the settings and
// arms the command protocol; most items post a command to the main window's dispatcher.
#include "hub/shell/commands.h"

#include "platform/forms/forms.h"

#include <map>
#include <memory>
#include <string>

namespace hub {

class MenuHolder : public forms::Form {
public:
    MenuHolder();

    // A single item, and an item array, by name.
    forms::Menu& item(const std::string& name);
    forms::ControlArray<forms::Menu>& items(const std::string& name);
    // The item's name, with its index for an array element ("lastfl(21)"); "" for none of ours.
    std::string keyOf(const forms::Menu* menu) const;

    void Form_Load();

    // ---- Items that post a command
    void ope_Click();
    void omen_Click(int Index);
    void opall_Click();
    void lastfl_Click(int Index);
    void ltwo_Click(int Index);
    void encmen_Click(int Index);
    void decmen_Click(int Index);
    void fmen_Click(int Index);
    void emen_Click(int Index);
    void showex_Click();
    void sor_Click(int Index);
    void fmt_Click(int Index);
    void numen_Click(int Index);
    void nw_Click(int Index);
    void smen_Click(int Index);
    void zmen_Click(int Index);
    void popn_Click();
    void ddrv_Click(int Index);
    void lttwo_Click(int Index);
    void dellsel_Click();
    void sorbo_Click(int Index);
    void iv_Click(int Index);
    void pmen_Click(int Index);
    void remtool_Click();
    void chzp_Click();
    void lastfilm_Click(int Index);

    // ---- Items that do their work themselves
    void twod_Click(int Index);
    void sqard_Click();
    void wal_Click(int Index);
    void tetr_Click();
    void fourd_Click(int Index);
    void abgames_Click();
    void avmen_Click(int Index);
    void hmen_Click(int Index);

    void noah(); // the level-not-included notice
    void startGame(const std::string& levelCode);

private:
    void build();
    void wireEvents();
    void sortChosen(int index);
    forms::MenuOwner* ownerNamed(const std::string& key);

    std::map<std::string, std::unique_ptr<forms::Menu>> singles_;
    std::map<std::string, std::unique_ptr<forms::ControlArray<forms::Menu>>> arrays_;
};

inline forms::FormRef<MenuHolder> menuHolder;

} // namespace hub
