/*
 * Maps error numbers to fixed English sentences, with a built text for a number it does not know.
 * The number comes in as a plain unsigned because the command calls hand it out that way;
 * mciGetErrorStringA and mciExecute both take their text from here.
 */
#include "platform/media/mci_error.h"

namespace media {

std::string errorText(unsigned error) {
    // A number that matches no case leaves the switch for the fallback after it. There is no
    // default label, so a compiler that warns of unhandled enumerators can point at a new error
    // without a text.
    switch (static_cast<MciError>(error)) {
    // Success has an empty text, which mciGetErrorStringA still counts as known: for 0 it writes
    // an empty string and returns true.
    case MciError::None: return "";
    case MciError::UnknownCommand: return "The command is not recognized.";
    case MciError::UnknownDevice: return "The device is not open or its name is not known.";
    case MciError::AliasInUse: return "The alias is already in use by an open device.";
    case MciError::BadKeyword: return "The command holds a word that it does not accept.";
    case MciError::MissingValue: return "A value the command needs is missing.";
    case MciError::BadNumber: return "A number in the command is not valid.";
    case MciError::BadElement: return "The file name holds a character that is not allowed.";
    case MciError::CannotLoad:
        return "The file cannot be played: it is missing, damaged or of a kind this device does not play.";
    case MciError::UnknownType: return "There is no device of this type.";
    case MciError::NotSupported: return "The device does not support this command.";
    case MciError::BadTimeFormat: return "The device does not support this time format.";
    case MciError::OutOfRange: return "The position or track is outside the media.";
    case MciError::NoMedia: return "There is no drive or no disc in the drive.";
    case MciError::NoWindow: return "The window given for the video does not exist.";
    case MciError::Timeout: return "The device did not answer in time.";
    case MciError::DeviceFailed: return "The sound or video output could not be used.";
    case MciError::NoPicture: return "The file holds sound but no picture.";
    case MciError::NoSoundOutput:
        return "No sound server answers: there is no sound output device to play to.";
    case MciError::SoundLost: return "The sound server stopped answering: the sound could not go on.";
    case MciError::ServerRefused:
        return "The sound server refused the connection: the sound could not be played.";
    case MciError::FileCut:
        return "The file was cut short while it played: the song ends where its data does.";
    }
    // The opening words are also a signal: mciGetErrorStringA returns false for a text that starts
    // with them, so no known error's text may start that way.
    return "Unknown media error " + std::to_string(error) + ".";
}

} // namespace media
