// suite-install-home <bindir>: lays out the suite's home on the C: drive, links the built
// programs into it under the names they are started by and copies the skins in once.
#include "platform/system/drives.h"
#include "platform/system/home_links.h"
#include "platform/system/home_skins.h"
#include "platform/system/suite_programs.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: suite-install-home <folder of the built programs>\n";
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout
            << kUsage
            << "Lays out the suite's program folder on the C: drive and links the built programs into it.\n";
        return 0;
    }
    // A folder is named as a path: a word with a leading dash is an option this tool does not know.
    if (argc != 2 || (!first.empty() && first[0] == '-')) {
        std::cerr << kUsage;
        return 2;
    }
    sys::HomeLinksResult result = sys::installHomeLinks(argv[1]);
    std::string home = sys::toHostPath(sys::suiteHomeDir());
    const sys::HomeSkinsResult skins = sys::installHomeSkins(std::string(argv[1]) + "/skins");
    if (!result.ok || !skins.ok) {
        std::cerr << "suite-install-home: could not make every link in " << home << "\n";
        return 1;
    }
    std::cout << "Program folder " << home << ":";
    for (const auto& name : result.linked) std::cout << " " << name << ".exe";
    for (const auto& name : skins.copied) std::cout << " " << name;
    std::cout << "\n";
    if (!result.missing.empty()) {
        std::cout << "Not built yet:";
        for (const auto& name : result.missing) std::cout << " " << name;
        std::cout << "\n";
    }
    return 0;
}
