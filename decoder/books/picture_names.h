#pragma once
// Names of pictures inside picture files and books: plain names only (no drive, folder, ".."
// or separator), and no two pictures under one name.
#include <string>
#include <string_view>
#include <vector>

namespace decoder::books {

// True when the name is already a plain file name that stays inside any folder it is joined to.
bool isPlainName(std::string_view name);

// The names with each later one that repeats an earlier one (case ignored) numbered "~2", "~3",
// … before its extension, skipping numbers another name holds: "a.jpg", "a.jpg" give "a.jpg",
// "a~2.jpg". Names that are not plain are cut to plain names first.
std::vector<std::string> distinctPictureNames(const std::vector<std::string>& names);

// The file name of a Windows path: the text after its last "\".
std::string fileNameOfPath(const std::string& windowsPath);

// A folder and a name joined, with no "\" added after a drive root ("C:\").
std::string joinWindowsPath(const std::string& folder, const std::string& name);

} // namespace decoder::books
