#pragma once
// The hub's ZIP module as the main window uses it: the archive and destination set by the caller,
// listed into the main window's hidden List1 and extracted from its selected rows.
#include "platform/zip/unzip_records.h"

#include <string>

namespace hub {

// Lists state().zipSourceDir\zipFileName into List1; true when it was listed.
bool ziplist();
// Extracts the selected rows of List1 into state().zipTargetDir, which then is the current folder.
void zipextract();
// The same for every row of List1, whatever is selected: the extraction's result.
zipio::UnzipResult zipextractAll();

} // namespace hub
