#pragma once
// The ZIP module's calls that read the launcher's own controls: the create wizard's add of the
// files in `List4`, and the extraction with its progress on the launcher's strip.
#include "decoder/archives/extraction.h"

#include "platform/zip/zip_library.h"

namespace decoder {

class LauncherWindow;

// Adds the full paths of `List4` to the current archive. The wizard's "Keep paths" box is never
// shown, so entries keep their bare names.
zipio::ZipResult zipfromwizard(LauncherWindow& window);

// Extracts the archive's entries, rows as `rows` lists them, with the strip showing progress.
ExtractionReport extractentries(LauncherWindow& window, EntryRows& rows);

} // namespace decoder
