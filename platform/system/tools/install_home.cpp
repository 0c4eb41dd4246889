// suite-install-home <bindir>: lays out the suite's home on the C: drive, links the built
// programs into it under the names they are started by and copies the skins in once.
#include "platform/system/drives.h"
#include "platform/system/home_links.h"
#include "platform/system/home_skins.h"
#include "platform/system/suite_programs.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: suite-install-home <folder of the built programs>\n";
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
