#pragma once
// Changing an archive: the three adds (the create wizard's, the picture-book wizard's and the
// chooser's) and the deletion of the archive window's selected entries. A failed change leaves
// the archive as it was and is told as "ZIP error: " and the reason.
#include "decoder/archives/extraction.h"
#include "decoder/archives/listing.h"
#include "decoder/archives/new_zip.h"

#include <string>
#include <vector>

namespace decoder {

// The create wizard's add: the files of its list (full paths; one per call from the wizard),
// stored under their bare names unless `keepPaths` (the launcher's "Keep paths" box).
zipio::ZipResult zipfromwizard(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                               bool keepPaths, ArchiveDialogs& dialogs);

// The picture-book wizard's add: the files of its first list (full paths), only when its second
// list (their names) is not empty; an empty second list makes an add of nothing.
zipio::ZipResult zipfromhtxwizard(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                                  const std::vector<std::string>& names, bool keepPaths,
                                  ArchiveDialogs& dialogs);

// What the chooser's add does after the add: the archive window's listing, its header label
// (the archive's full path in lower case) and the chooser's unload.
class ChooserAddSteps {
public:
    virtual ~ChooserAddSteps() = default;
    virtual ListingView& archiveList() = 0;
    virtual std::string archiveLabel() = 0;
    virtual void unloadChooser() = 0;
};

// The chooser's add: the selected names of the chooser's folder (never the archive itself, which
// is left out with a message), stored under their bare names, then copied into workDir, the archive listed again, its folder made current and the
// chooser unloaded.
zipio::ZipResult zipfromchooser(NewZip& zip, Session& session, const std::string& folder,
                                const std::vector<std::string>& selectedNames, ChooserAddSteps& steps,
                                ArchiveDialogs& dialogs);

// Deletes the entries of the selected rows by their names (row i is entry i, `rowNames[i]` the
// name the row shows) and lists the archive again. Nothing happens when no row is selected or
// the archive cannot be opened. An archive changed since it was listed, or whose entries no
// longer stand where the rows show them, is listed again and the user told; nothing is deleted.
void deleteentries(NewZip& zip, Session& session, const EntryRows& rows,
                   const std::vector<std::string>& rowNames, ListingView& view, ArchiveDialogs& dialogs);

// Whether the archive window's listing still holds before a change; when not, the archive is
// listed again into `view` and the user told, and the change must not go on.
[[nodiscard]] bool confirmListing(NewZip& zip, Session& session, ListingView& view, ArchiveDialogs& dialogs);

// A job: the adds between these change the archive once, written by endZipJob (a failure told).
void beginZipJob(NewZip& zip);
zipio::ZipResult endZipJob(NewZip& zip, ArchiveDialogs& dialogs);
// A job that makes a new archive: refused when its name is taken, never replacing a file that
// appears there before the write. discardZipJob ends a job without writing.
void beginNewArchiveJob(NewZip& zip);
void discardZipJob(NewZip& zip);

// The message when the chooser's add was given the archive itself, which it leaves out.
std::string selfAddText(const std::string& path);

// The question before a chooser's copy replaces files in the work folder this run did not put
// there.
std::string replaceCopiesQuestion(const std::string& folder, const std::vector<std::string>& names);

} // namespace decoder
