#pragma once
// The program's message texts.
namespace smalldecoder::messages {

inline constexpr const char* kOnlyFromHub =
    "    This program only works from within Karvex or Zentrel Drive. Run one of those programs and double-click on "
    "a decodable file or click on it and then press the F6 key at the top of your keyboard.";

inline constexpr const char* kLongFileName =
    "   This file has an suspiciously long file name and could contain virus-like code. It is recommended that you "
    "load this mime-encoded file into a word processor and edit the file name of the attachment(s) within the text "
    "of this MIME file ((where it says filename = )) before decoding this file. Would you like to quit decoding "
    "this? (Choosing Yes is strongly recommended).";

inline constexpr const char* kNoOutputName =
    "    The decoded file could not be created in this folder under the name it carries, nor under a changed one: ";

inline constexpr const char* kEncodeOverInput =
    "    The encoded file would take the name of the file being encoded and destroy it. Rename the file and try "
    "again.";

} // namespace smalldecoder::messages
