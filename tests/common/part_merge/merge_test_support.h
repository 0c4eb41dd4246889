#pragma once
// Small helpers of the merge tests: files in the scratch folder and what is left beside them.
#include "common/part_merge/listed_file.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <string>
#include <vector>

namespace merge_test {

class MergeTest : public suite_test::SuiteTest {
protected:
    std::string at(const std::string& name) const { return scratch + "/" + name; }
    part_merge::ListedFile listed(const std::string& name, const std::string& bytes) {
        writeFile(at(name), bytes);
        return {name, at(name)};
    }
    // Names in the scratch folder, hidden half-written files included.
    std::vector<std::string> namesHere() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(scratch))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace merge_test
