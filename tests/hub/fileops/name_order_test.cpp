// Names ordered without regard to case under the user's locale: the toolkit takes the program's
// locale from the environment, and a Turkish one must not move names with a capital I (whose
// small letter is the dotless i there) ahead of every name in small letters.
#include "hub/fileops/tree_walk.h"
#include "platform/forms/list_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Turkish locale made from the system's definitions into a scratch folder (LOCPATH), as the
// machine may have none built; false when it cannot be made.
bool useTurkishLocale(const std::string& folder) {
    if (!fs::exists("/usr/share/i18n/locales/tr_TR")) return false;
    fs::create_directories(folder);
    const std::string make = "localedef -i tr_TR -f UTF-8 '" + folder + "/tr_TR.UTF-8' >/dev/null 2>&1";
    if (!fs::exists(folder + "/tr_TR.UTF-8") && std::system(make.c_str()) != 0) return false;
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
}

TEST(NameOrder, ACapitalISortsInItsPlaceUnderATurkishLocale) {
    const std::string folder = (fs::temp_directory_path() / "suite-turkish-locale").string();
    if (!useTurkishLocale(folder)) GTEST_SKIP() << "no Turkish locale could be made";
    // The locale maps I as Turkish does: the C library's own folding would misplace it.
    EXPECT_NE(std::tolower('I'), 'i');
    const std::vector<std::string> sorted = {"house", "ice", "Image.png", "in.txt", "IZ", "jam", "Kite"};
    const std::pair<const char*, std::function<bool(const std::string&, const std::string&)>> orders[] = {
        {"sorted list boxes", forms::listLess},
        {"the hub's folder walks", hub::pathLess},
    };
    for (const auto& [name, less] : orders) {
        SCOPED_TRACE(name);
        std::vector<std::string> names = {"jam", "IZ", "Kite", "in.txt", "Image.png", "house", "ice"};
        std::stable_sort(names.begin(), names.end(), less);
        EXPECT_EQ(names, sorted);
    }
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

} // namespace
