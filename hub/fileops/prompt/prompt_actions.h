#pragma once
// What the prompt dialog's OK does on disk, in the shown folder (the current directory). Each
// reports failure by its result with the reason in the runtime's Err record.
#include <string>

namespace hub::prompt {

// Makes the folder; a name that is not plain, or a folder that cannot be made, is passed over.
void makeDirectory(const std::string& folder, const std::string& name);

// Renames the file or folder oldName to newName, both in the shown folder. A new name that is
// not plain or that the listing would not show is refused (Bad file name or number); an
// existing newName is refused (File already exists); the item keeps its name.
[[nodiscard]] bool renameItem(const std::string& oldName, const std::string& newName);

// The name a failed rename's message names: the new name when it was refused or taken, else
// the item itself (gone, or not to be renamed).
std::string renameFailureSubject(const std::string& oldName, const std::string& newName);

// Deletes what the answer names. The selected file's own name deletes exactly that file, even
// when the name holds "*" or "?"; anything else is a pattern with DOS wildcards, which passes
// over hidden files and never deletes a folder.
[[nodiscard]] bool deleteFiles(const std::string& answer, const std::string& selectedFile);

// Writes the hyperlink file again with its target and the new caption, beside it and renamed
// over it, so a failure keeps the old link. A missing or empty file is reported.
[[nodiscard]] bool rewriteHyperlinkCaption(const std::string& file, const std::string& caption);

} // namespace hub::prompt
