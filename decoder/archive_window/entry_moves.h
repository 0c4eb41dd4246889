#pragma once
// The move panel's work apart from its window: where the extracted copies go, moving them there
// with their folders, and the name of a new folder typed in the panel.
#include "decoder/archives/extracted_files.h"

#include <set>
#include <string>
#include <vector>

namespace decoder {

// The folder the copies go to for the folder tree's path: the path without a trailing "\" when
// it names a drive; a path from a drive's root ("\x") on the current directory's drive; anything
// else below the current directory's drive root.
std::string moveDestination(const std::string& treePath, const std::string& currentDir);

// Moves the copies of the rows' entries that this run extracted from workDir into `destination`,
// each to the same place below it, folders made as needed. A copy that cannot move (the target
// exists, a failed copy) stays; its row name is returned. A moved copy leaves `extracted`.
std::vector<std::string> moveCopies(const std::vector<std::string>& rowNames, const std::string& workDir,
                                    const std::string& destination, ExtractedFiles& extracted);

// The message naming the files that stayed behind.
std::string leftBehindText(const std::string& workDir, const std::vector<std::string>& names);

// A typed folder name that makes one folder inside the chosen one: no separator, drive or "..".
bool isPlainFolderName(const std::string& name);
std::string notPlainFolderText(const std::string& name);

} // namespace decoder
