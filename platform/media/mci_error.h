#pragma once
// The error numbers a command string can end with, and their plain English texts.
#include <string>

namespace media {

enum class MciError : unsigned {
    None = 0,
    UnknownCommand = 261,
    UnknownDevice = 263, // no device is open under that name
    AliasInUse = 289,    // the alias already names an open device
    BadKeyword = 262,    // a word the command does not take
    MissingValue = 264,  // a keyword without its value
    BadNumber = 265,     // a value that is not a whole number in range
    BadElement = 266,    // a file name holding a quote, CR, LF or NUL
    CannotLoad = 267,    // missing, damaged or unsupported media
    UnknownType = 268,   // a device type this system has no device for
    NotSupported = 270,  // the device cannot do what the command asks
    BadTimeFormat = 271,
    OutOfRange = 272,    // a position or track outside the media
    NoMedia = 273,       // no drive or no disc
    NoWindow = 274,      // the parent window handle names no window
    Timeout = 275,       // the device did not answer within the wait
    DeviceFailed = 276,  // the audio or video output refused to work
    NoPicture = 277,     // a film opened to be shown holds sound but no picture
    NoSoundOutput = 278, // no sound server takes connections
    SoundLost = 279,     // the sound server went away or stopped answering while playing
    ServerRefused = 280, // the sound server refused the connection (access denied)
    FileCut = 281,       // the file was cut short while it played
};

// The text for an error number, "" for 0 and an unknown number's own text for numbers that
// are not in the list.
std::string errorText(unsigned error);

} // namespace media
