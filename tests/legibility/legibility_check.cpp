#include "tests/legibility/legibility_check.h"

#include "platform/forms/testing/input.h"
#include "platform/forms/testing/legibility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace legibility {

namespace {

// Windows are measured on the smallest screen the programs are made for, at 96 dots an inch as
// under X, so a window that would not fit there shows its true size.
const bool kSmallestScreen = [] {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" LEGIBILITY_SCREEN, 1);
    return true;
}();

const forms::testing::AllowList& allowList() {
    static const forms::testing::AllowList list = [] {
        forms::testing::AllowList l = forms::testing::readAllowList(LEGIBILITY_ALLOW_LIST);
        for (const std::string& fault : l.faults)
            ADD_FAILURE() << "allow-list line without window, control and reason: " << fault;
        return l;
    }();
    return list;
}

// A window's name as a file name: letters, digits and '-' kept, the rest '_'.
std::string fileNameOf(const std::string& window) {
    std::string out;
    for (char c : window) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        out += keep ? c : '_';
    }
    return out + ".png";
}

} // namespace

std::string pictureFolder() {
    static const std::string folder = [] {
        std::filesystem::create_directories(LEGIBILITY_PICTURES);
        std::cout << "Pictures of the windows: " << LEGIBILITY_PICTURES << "\n";
        return std::string(LEGIBILITY_PICTURES);
    }();
    return folder;
}

void checkRetiredWindow(forms::Form& form, const std::string& window) {
    forms::testing::grabPng(form, pictureFolder() + "/" + fileNameOf(window));
    for (const forms::testing::LegibilityFinding& f : forms::testing::legibilityFindings(form)) {
        if (!allowList().allows(window, f)) ADD_FAILURE() << window << " | " << f.toString();
    }
}

void checkWindow(forms::Form& form, const std::string& window) {
    if (!form.Visible()) form.Show();
    forms::testing::settle();
    checkRetiredWindow(form, window);
}

} // namespace legibility
