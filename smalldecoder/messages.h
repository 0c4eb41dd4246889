/*
 * Holds the texts that the pipeline and the window put in message boxes. Those ending in a colon
 * and a blank are completed by the caller with a file name or path, so that ending must stay. The
 * Head and Tail pairs enclose a list of parts, and the file name follows the tail. The remaining
 * texts are shown as they stand.
 */
#pragma once
// The program's message texts.
namespace smalldecoder::messages {

// Shown for an argument that is empty or starts with neither "*" nor "&"; the program then ends.
inline constexpr const char* kOnlyFromHub =
    "    This program only works from within Karvex or Zentrel Drive. Run one of those programs and "
    "double-click on "
    "a decodable file or click on it and then press the F6 key at the top of your keyboard.";

// Asked as a Yes/No question in which Yes stops the decode, so a rewording must keep that sense.
// The header scan shows the long header line in a box of its own just before it.
inline constexpr const char* kLongFileName = "   This file has an suspiciously long file name and could "
                                             "contain virus-like code. It is recommended that you "
                                             "load this mime-encoded file into a word processor and edit the "
                                             "file name of the attachment(s) within the text "
                                             "of this MIME file ((where it says filename = )) before "
                                             "decoding this file. Would you like to quit decoding "
                                             "this? (Choosing Yes is strongly recommended).";

// Told for a yEnc file whose outcome is NameUnavailable; the loop then goes on to the next result.
inline constexpr const char* kNoOutputName = "    The decoded file could not be created in this folder under "
                                             "the name it carries, nor under a changed one: ";

// Completed with the whole path, so that the user sees which folder was searched; kNotAFile gets
// the bare name.
inline constexpr const char* kNotFound =
    "    This file cannot be found, so there is nothing to decode or encode: ";

inline constexpr const char* kNotAFile =
    "    This is not a file that can be worked on (it is a folder, a device or a pipe): ";

// Serves both ways of decoding: the library's CutShort state and a yEnc file whose trailer was not
// met.
inline constexpr const char* kCutShort = "    The encoded data breaks off before its end, so the decoded "
                                         "file is incomplete. What could be decoded is "
                                         "kept as: ";

// Told for yEnc files only, and last in its chain: a failed write, incomplete parts or an unmet
// trailer is told instead.
inline constexpr const char* kDamaged = "    The decoded file does not match the size or checksum that its "
                                        "posting gives, so it is damaged. It is kept "
                                        "as: ";

inline constexpr const char* kShortLines = "    Lines of the encoded data hold less than their length "
                                           "characters say, so the decoded file is damaged. It is kept as: ";

// Around the parts a posting lacks or holds damaged ("missing: part 2; damaged: part 3").
inline constexpr const char* kPartsTroubleHead =
    "    Parts of this posting are missing or damaged, so the decoded file is not whole (";
// Closes the bracket that the head opens, so the two must be changed together.
inline constexpr const char* kPartsTroubleTail = "). What could be decoded is kept as: ";

// Around the parts a posting gives more than once ("part 2").
inline constexpr const char* kRepeatedPartsHead = "    This posting gives some parts more than once (";
// Tested apart from the other yEnc troubles, so it can follow one of them for the same file.
inline constexpr const char* kRepeatedPartsTail =
    "): one copy of each was used and the others were passed over (a second file of the same name may be "
    "among them). Decoded as: ";

// The library's report carries no part numbers here, hence one fixed text in place of the head and
// tail used for yEnc.
inline constexpr const char* kPartsMissing =
    "    Parts of this posting are missing, doubled or out of order, so the decoded file is not whole. "
    "What could be decoded is kept as: ";

// Counts as trouble in reportTrouble although the data fork is whole, because the user has to
// learn what was left out.
inline constexpr const char* kResourceNotWritten =
    "    This BinHex file also holds a resource fork, which has no place in a file here and was not "
    "written. Its data fork was decoded whole as: ";

inline constexpr const char* kBinHexHeaderDamaged =
    "    The BinHex header (the file's name, type and lengths) fails its checksum, so the name may be "
    "wrong; the data passed its own check and was decoded whole as: ";

inline constexpr const char* kBadData =
    "    The encoded data holds characters that do not belong to it or does not add up, so the decoded "
    "file is damaged. It is kept as: ";

inline constexpr const char* kQuotedPrintable =
    "    This part is quoted-printable text, which this suite does not decode (it reads as it stands in a "
    "text editor), so no file was written for it: ";

inline constexpr const char* kNotEncoded =
    "    This attachment is not encoded (its text stands in the mail as it is), so no file was written for "
    "it: ";

// Told at the end of a run only if no other message was shown, the user did not quit and no new
// file appeared in the folder.
inline constexpr const char* kNothingDecoded =
    "    Nothing in this file could be decoded: no UUE, XXE, Base64, yEnc or BinHex data was found in it "
    "whole enough to decode, so nothing was written for: ";

// This is the text for the library's Damaged state; kDamaged, despite its name, is not used there.
inline constexpr const char* kBrokenBinHex =
    "    The BinHex data is damaged (it breaks off or fails its checksum), so this file was not written: ";

inline constexpr const char* kNotWritten =
    "    The decoded file could not be written in this folder (it may be read-only or full): ";

inline constexpr const char* kPartlyWritten =
    "    Writing the decoded file failed part-way (the disk may be full). What was written is kept as: ";

// Chosen only after an encode has failed, when the kind is BinHex and the input is longer than the
// codec's limit; other failures get kEncodeFailed.
inline constexpr const char* kTooLargeForBinHex =
    "    BinHex holds files of at most 4,294,967,295 bytes (4 GiB less one byte), so this file was not "
    "encoded: ";

inline constexpr const char* kEncodeFailed =
    "    The file could not be encoded (it could not be read, or the encoded file could not be written "
    "in this folder): ";

inline constexpr const char* kEncodeOverInput = "    The encoded file would take the name of the file being "
                                                "encoded and destroy it. Rename the file and try "
                                                "again.";

} // namespace smalldecoder::messages
