#pragma once
// What the drive, directory and file list boxes show, read from the virtual drives without any
// window: the drive entries, a folder's subdirectories and the files matching a pattern.
#include "platform/runtime/wildcard.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

// "c:" or "c: [label]" for each mapped drive, in letter order.
std::vector<std::string> driveEntries();
// Whether a drive's root can be read now (a removable drive without a medium cannot).
bool driveReady(char letter);

// The Windows path of an existing folder ("C:\" for a root, no trailing "\" otherwise), made
// absolute against the drives' current directories; "" when the folder does not exist.
std::string existingFolder(const std::string& windowsPath);

// Names of a folder's subdirectories, sorted without regard to case. Hidden ones (a leading
// ".") are left out, and so is a link that leads back to a folder on the path itself (the
// folder, one of its parents, or the host root), so walking down the lists always ends.
std::vector<std::string> subdirectories(const std::string& windowsFolder);

// Which files a file box shows, by their attributes.
struct FileFilter {
    bool Archive = true, Hidden = false, Normal = true, ReadOnly = true, System = false;
};

// The names a file box with these patterns shows (its attribute filter aside), the patterns
// read once for many names. Patterns that take ".exe" files also take executable files without
// an extension, the form programs have here: `executable` is asked only for such a name.
class FilePatternMatcher {
public:
    explicit FilePatternMatcher(const std::string& patterns);
    bool shows(const std::string& name, const std::function<bool()>& executable) const;

private:
    rt::WildcardList patterns_;
    bool asksForPrograms_;
};

// Names of the files in a folder that match a ";"-separated list of DOS patterns (without
// regard to case) and the filter, sorted without regard to case. Patterns that take ".exe"
// files also take executable files without an extension, the form programs have here.
std::vector<std::string> matchingFiles(const std::string& windowsFolder, const std::string& patterns,
                                       const FileFilter& filter);

} // namespace forms
