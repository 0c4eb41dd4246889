#pragma once
// The viewer's temporary files: what the PICS reader extracted into the temporary folder, listed
// by bare name on the frame. Clearing them resets the thumbnail source.
#include <string>
#include <vector>

namespace decoder::viewer {

// Sets thumbMode to 0, deletes each listed file from the temporary folder (also a single one)
// and empties the list. Only plain names inside the folder are deleted, a link as a link; a
// file that cannot be deleted stays.
void clearTempFiles(const std::string& tempFolder, std::vector<std::string>& names, int& thumbMode);

} // namespace decoder::viewer
