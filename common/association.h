#pragma once
// A file-type association: which program opens files of one extension, and which icon they
// show. The association editor fills one from its boxes; a writer puts it into the registry.
#include <optional>
#include <string>

namespace common {

struct Association {
    std::string programPath; // "C:\Program Files\x\edit.exe"
    std::string identifier;  // the program's file name ("edit.exe"): the key holding command and icon
    std::string iconPath;    // "" uses the program's own icon
    std::string extension;   // without the leading period, in any case
};

// The folder joined to a name: a drive root ("C:\") already ends in its separator.
std::string folderPrefix(const std::string& folder);

// The characters after the name's last period; none when there is no period or the only one
// ends the name. "a.tar.gz" gives "gz".
std::optional<std::string> extensionAfterLastPeriod(const std::string& name);

// An extension usable as one registry key name: not empty, and without a separator, blank,
// quote or control character that would make "." + extension a path or a different key.
bool isPlainExtension(const std::string& extension);

// The open command for a program: its path and the file, each quoted so blanks stay inside.
std::string openCommand(const std::string& programPath);

// Puts an association somewhere; each program that carries the editor can supply its own.
class AssociationWriter {
public:
    virtual ~AssociationWriter() = default;
    // True when every write succeeded; stops at the first failure and undoes nothing.
    [[nodiscard]] virtual bool write(const Association& association) = 0;
};

// Writes into the per-user registry file under the classes root: "." + extension (lower case)
// names the identifier, whose "shell\open\command" holds the open command and "DefaultIcon"
// the icon (the program itself when no icon is given).
class RegistryAssociationWriter : public AssociationWriter {
public:
    [[nodiscard]] bool write(const Association& association) override;
};

} // namespace common
