#pragma once
// The Err record: number and description of the last failed statement, for the few routines
// that branch on an error number. Statements report failure by their return value and also
// fill this record; a statement that succeeds leaves it as it was, so a routine that wants to
// branch clears it first.
#include <string>

namespace rt {

// Error numbers the runtime sets, with the numbers programs test for.
enum ErrNumber : int {
    ErrNone = 0,
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrDivisionByZero = 11,
    ErrBadFileNumber = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrFileExists = 58,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,
    ErrTooManyFiles = 67,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrRenameAcrossDrives = 74,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
};

struct ErrRecord {
    int number = ErrNone;
    std::string description;

    // Number and description back to 0 and "".
    void clear();
    // Sets the number; an empty description takes the standard text for the number.
    void raise(int errorNumber, const std::string& text = {});
};

// The process's one Err record.
ErrRecord& err();

// Standard description of an error number ("File not found"); "Application-defined or
// object-defined error" for numbers without one.
std::string errorText(int errorNumber);

// Fills err() from a host errno value for a failed statement on a file; `missing` is the
// number to use when the file or folder does not exist (53 or 76). Returns false, so callers
// can write `return failFromErrno(errno, ErrFileNotFound);`.
bool failFromErrno(int hostErrno, int missing);

// Fills err() with the number and its standard text and returns false.
bool fail(int errorNumber);

} // namespace rt
