#pragma once
// The create wizard's texts: captions of its option frames, its step texts (whose first eight
// characters are the wizard's state) and its messages.

namespace decoder::wizard_texts {

// ---- The first frame (`Opti`)
inline constexpr const char* kRegularZip = "Create a regular ZIP file";
inline constexpr const char* kPicsOrHtx = "Create a PICS or HTX file of pictures and/or html documents";
inline constexpr const char* kEncoded = "Create an encoded file (mim,etc.)";
inline constexpr const char* kExplainThree = "Explain to me these 3 options";
inline constexpr const char* kCancel = "Cancel";

// ---- The second frame (`Option2`), in its two faces
inline constexpr const char* kHtxOfMisc = "Make an HTX of misc. files";
inline constexpr const char* kPicsOnly = "Make a PICS file from pictures only";
inline constexpr const char* kHtxOnly = "Make an HTX file from pictures only";
inline constexpr const char* kUue = "Create a UUE encoded file";
inline constexpr const char* kMime = "Create a MIME encoded file";
inline constexpr const char* kXxe = "Create an XXEncoded file";
inline constexpr const char* kYenc = "Create a yEncoded file";

// ---- The mode (`Label2`)
inline constexpr const char* kZipMode = "Creating a new regular ZIP file";
inline constexpr const char* kHtxMode = "Creating an HTX multi-page file";

// ---- The steps (`Label4`)
inline constexpr const char* kStepOne = "Step One - Select a directory to create the new ZIP file in";
inline constexpr const char* kStepTwoZip =
    "Step Two - Type in a name for the new ZIP file you wish to create";
inline constexpr const char* kStepTwoHtx =
    "Step Two - Type in a name for the new HTX file you wish to create";
inline constexpr const char* kStepThreeZip =
    "Step Three - Select files to copy and compress into the ZIP file";
inline constexpr const char* kStepThreeHtx =
    "Step Three - Select Html files to copy and compress into the HTX file";
inline constexpr const char* kStepFourPicked = "Step Four - Copy files into the zip file and compress them.";
inline constexpr const char* kStepFourUnknown = "Step Four - I don't know what Step Four is.";
inline constexpr const char* kStepFive = "Step Five - Compressing files, please wait.";
inline constexpr const char* kDone = "Done.   ";

// ---- Buttons and the name page
inline constexpr const char* kNext = "&Next >";
inline constexpr const char* kFinish = "&Finish";
inline constexpr const char* kAddToList = "Add to this list";
inline constexpr const char* kNameLabel = "Name of file:";
inline constexpr const char* kPasswordLabel = "Password?";
inline constexpr const char* kPasswordOptional = "Password is optional, leaving it blank is o.k.";
inline constexpr const char* kPasswordNote =
    "(Note: if you choose a password you'll need to know it to open the file)";
inline constexpr const char* kFilesSuffix = " files";

// ---- Messages
inline constexpr const char* kNoNameZip = "You must create a name for the ZIP file you wish to make.";
inline constexpr const char* kNoNameHtx = "You must create a name for the HTX file you wish to make.";
inline constexpr const char* kZipInHtxMode = "If this file ends in .zip it will not be recognized as an HTX "
                                             "file, you should leave it blank or make it end "
                                             "in .htx. To create a ZIP file, click Cancel and start over "
                                             "again by clicking the top option, Make a regular "
                                             "zip file, and do not select Make an HTX file.";
inline constexpr const char* kExistsBefore = "A file called ";
inline constexpr const char* kExistsAfter =
    " already exists in this directory, type a different filename or click "
    "Cancel to start over again and choose a different directory.";
inline constexpr const char* kNothingPicked =
    "You must select files to copy and compress into a ZIP file or click Cancel to quit.";

// ---- The reader's sizing round (`BookReaderWindow`)
inline constexpr const char* kSizeReader =
    "Move & resize this window as you wish it to appear when opening it.";

// ---- The chooser's captions in the wizard's two picking modes
inline constexpr const char* kPickForZip = "Select files to copy into a new ZIP file";
inline constexpr const char* kPickForHtx = "Select .htm or .html files to copy into a new HTX file";

// The explanation boxes of "Explain to me these 3 options", (a) to (e); (c) is also the PICS
// maker's explanation.
extern const char* const kExplainOptions[5];
// The chooser's page panel: its ten explanations of "valid" and spyder hunting.
extern const char* const kPagePanelExplanations[10];
// The three boxes of the HTX frame's "Explain to me these 3 options".
extern const char* const kExplainHtxOptions[3];

} // namespace decoder::wizard_texts
