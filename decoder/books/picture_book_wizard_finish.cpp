// "Finish": the wizard's lists, names, order, titles, captions and style handed to the writer of
// its mode. The writers show their notices, progress and "Done."; a written file unloads the
// wizard (and a PICS file the picture viewer), a taken name empties the name box and the step
// stays.
#include "decoder/books/picture_book_wizard.h"

#include "decoder/archives/contents_window.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/htx_writer.h"
#include "decoder/books/pics_writer.h"
#include "decoder/launcher/program.h"

namespace decoder {

bool PictureBookWizard::runWriter(books::PictureBookWizardWork work) {
    // The step panel takes no input while the writer runs; the writers repaint as they go.
    Frame1.Enabled(false);
    const WriteEnd end = work == books::PictureBookWizardWork::WriteBook ? writeBook() : writePicsFile();
    Frame1.Enabled(true);
    // The name box takes the focus only once its panel takes input again.
    if (end == WriteEnd::NameTaken) apply(steps_.nameTaken());
    if (end != WriteEnd::Written) return false;
    // A new PICS file closes the picture viewer, whose frame lists the files of the one it showed.
    if (work == books::PictureBookWizardWork::WritePicsFile) calls().closePictureViewer();
    Frame1.Visible(false);
    forms::Unload(*this);
    return true;
}

PictureBookWizard::WriteEnd PictureBookWizard::writeBook() {
    const books::PictureBookWizardView& v = steps_.view();
    books::HtxJob job;
    job.picturePaths = v.list1;
    job.titleEntries = v.list6;
    job.pageOrder = v.list5;
    job.captions = v.captions;
    job.programDir = program().session.programDir;
    job.directory = v.directory;
    job.typedName = v.nameText;
    job.password = v.passwordText;
    job.keepExtraFiles = Option2[1].Value();
    job.style = stylePanel.style();
    job.screenWidthTwips = forms::Screen::Width();
    job.screenHeightTwips = forms::Screen::Height();
    FormsArchiveDialogs dialogs;
    const books::HtxWriteOutcome outcome =
        books::writeHtxBook(job, program().session, program().zip, dialogs);
    if (outcome.result == books::HtxWriteResult::NameTaken) return WriteEnd::NameTaken;
    return outcome.result == books::HtxWriteResult::Written ? WriteEnd::Written : WriteEnd::Failed;
}

PictureBookWizard::WriteEnd PictureBookWizard::writePicsFile() {
    const books::PictureBookWizardView& v = steps_.view();
    books::PicsJob job;
    job.picturePaths = v.list1; // the writer names each picture by its path's file name
    job.variant = Check1.Value() == forms::vbChecked ? books::PicsVariant::Abc : books::PicsVariant::Xyz;
    job.directory = v.directory;
    job.typedName = v.nameText;
    job.programDir = program().session.programDir;
    const books::PicsWriteOutcome outcome = books::writePicsFile(job, *favouriteListsWindow);
    if (outcome.result == books::PicsWriteResult::NameTaken) return WriteEnd::NameTaken;
    return outcome.result == books::PicsWriteResult::Written ? WriteEnd::Written : WriteEnd::Failed;
}

} // namespace decoder
