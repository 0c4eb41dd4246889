/*
 * Holds the wording a decode shows its user, as string constants with no logic of their own. Three
 * kinds stand here: questions answered Yes or No, short remarks on a picture's type, and reports
 * on how a decode went. The reports end in a colon and a space, so that a file name can be joined
 * on, and the pairs ending in Head and Tail go round a text worked out at run time. The reports
 * differ in what became of the output, so the one chosen has to match what was done on the disk.
 */
#pragma once
// The decode's questions and messages.
namespace decoder::decode_texts {

// Yes means stop here, the opposite of the wrapper question below, where Yes means go on; the two
// answers must not be handled alike.
inline constexpr const char* kLongFileName =
    "   This file has an suspiciously long file name and could contain virus-like code. It is recommended "
    "that "
    "you load this mime-encoded file into a word processor and edit the file name of the attachment(s) "
    "within the "
    "text of this MIME file ((where it says filename = )) before decoding this file. Would you like to quit "
    "decoding this? (Choosing Yes is strongly recommended).";

// Ends in the digit 1 with no space after it, so the name joined on gets that prefix: with
// photo.jpg between head and tail the user reads 1photo.jpg.
inline constexpr const char* kWrapperQuestionHead =
    "    This file appears to be an encoded file but is named as the file it is supposed to be. What this "
    "program "
    "will do is create a new file of it called 1";
inline constexpr const char* kWrapperQuestionTail =
    " and try to decode that file instead. This way the original file will not be changed. Would you like to "
    "proceed?";

inline constexpr const char* kLooksLikeJpg = "It appears to be a Jpg file";
inline constexpr const char* kLooksLikeGif = "It appears to be a Gif file";

// What a decode could not finish; the name follows.
inline constexpr const char* kDamaged =
    "The decoded file does not match the size or checksum given with it and may be damaged: ";
// A BinHex body that broke off or failed its checksum: nothing was written for it.
inline constexpr const char* kBrokenBinHex =
    "The BinHex data is damaged (it breaks off or fails its checksum), so this file was not written: ";
// Around the parts a posting lacks or holds damaged ("missing: part 2; damaged: part 3").
inline constexpr const char* kPartsTroubleHead = "Parts of the posting are missing or damaged (";
// Starts with the bracket that closes the one opened by the head, so the list put between them
// brings no brackets of its own.
inline constexpr const char* kPartsTroubleTail = "); the decoded file is not whole: ";
inline constexpr const char* kShortLines =
    "Lines of the encoded data hold less than their length characters say; the decoded file is damaged: ";
// Around the parts a posting gives more than once ("part 2").
inline constexpr const char* kRepeatedPartsHead = "The posting gives some parts more than once (";
inline constexpr const char* kRepeatedPartsTail =
    "): one copy of each was used and the others were passed over (a second file of the same name may be "
    "among them): ";
inline constexpr const char* kPartsMissing =
    "Parts of the posting are missing, doubled or out of order; the decoded file is not whole: ";
inline constexpr const char* kResourceNotWritten =
    "This BinHex file also holds a resource fork, which has no place in a file here and was not written; "
    "its data fork was decoded whole: ";
// Here the data was written, unlike under kBrokenBinHex: the failed checksum is the header's, so
// the doubt is about the name and not the contents.
inline constexpr const char* kBinHexHeaderDamaged =
    "The BinHex header (the file's name, type and lengths) fails its checksum, so the name may be wrong; "
    "the data passed its own check and was decoded whole: ";
inline constexpr const char* kCutShort = "The encoded data ends early; the decoded file is incomplete: ";
inline constexpr const char* kBadData = "The encoded data holds characters that do not belong to it or does "
                                        "not add up; the decoded file is damaged: ";
inline constexpr const char* kQuotedPrintable =
    "This part is quoted-printable text, which this suite does not decode (it reads as it stands in a "
    "text editor), so no file was written for it: ";
inline constexpr const char* kNotEncoded =
    "This attachment is not encoded (its text stands in the mail as it is), so no file was written for it: ";
// The small decoder's words for the same trouble.
inline constexpr const char* kPartlyWritten =
    "Writing the decoded file failed part-way (the disk may be full). What was written is kept as: ";
// For a decode that leaves no file behind, where kPartlyWritten names one that is still on the
// disk.
inline constexpr const char* kNotWritten = "The decoded file could not be written: ";
inline constexpr const char* kNoOutputName = "No file could be created for the decoded data: ";

} // namespace decoder::decode_texts
