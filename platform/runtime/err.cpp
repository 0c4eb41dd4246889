/*
 * Keeps one process-wide error record and translates error numbers and host errno values into it.
 * A failing statement goes through fail() or failFromErrno(), which store the number with its
 * standard text by way of raise() and hand back false, so that a caller can record and return in
 * one expression.
 */
#include "platform/runtime/err.h"

#include <cerrno>

namespace rt {

void ErrRecord::clear() {
    number = ErrNone;
    description.clear();
}

void ErrRecord::raise(int errorNumber, const std::string& text) {
    number = errorNumber;
    // Raising ErrNone without a text leaves the description empty, since its standard text is
    // empty.
    description = text.empty() ? errorText(errorNumber) : text;
}

ErrRecord& err() {
    static ErrRecord record;
    return record;
}

std::string errorText(int errorNumber) {
    switch (errorNumber) {
    case ErrNone: return {};
    case ErrInvalidCall: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrDivisionByZero: return "Division by zero";
    case ErrBadFileNumber: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrBadFileMode: return "Bad file mode";
    case ErrFileAlreadyOpen: return "File already open";
    case ErrDeviceIO: return "Device I/O error";
    case ErrFileExists: return "File already exists";
    case ErrDiskFull: return "Disk full";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrBadRecordNumber: return "Bad record number";
    case ErrTooManyFiles: return "Too many files";
    case ErrDeviceUnavailable: return "Device unavailable";
    case ErrPermissionDenied: return "Permission denied";
    case ErrRenameAcrossDrives: return "Can't rename with different drive";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
    }
}

bool fail(int errorNumber) {
    err().raise(errorNumber);
    return false;
}

bool failFromErrno(int hostErrno, int missing) {
    switch (hostErrno) {
    case ENOENT: return fail(missing);
    // Something used as a folder in the path is not one, which counts as a missing folder whatever
    // `missing` says.
    case ENOTDIR: return fail(ErrPathNotFound);
    case EEXIST:
    case ENOTEMPTY: return fail(ErrPathFileAccess);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EOPNOTSUPP: // no regular file to write into (a FIFO, a socket, a device)
    case ETXTBSY: return fail(ErrPathFileAccess);
    case EBUSY: return fail(ErrPermissionDenied);
    // A used-up quota and a file at the host's size limit count as a full disk too, since no more
    // can be written.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return fail(ErrDiskFull);
    case EMFILE:
    case ENFILE: return fail(ErrTooManyFiles);
    case EXDEV: return fail(ErrRenameAcrossDrives);
    case ENAMETOOLONG: return fail(ErrBadFileNumber);
    case EINVAL: return fail(ErrPathFileAccess);
    case ENODEV:
    case ENXIO: return fail(ErrDeviceUnavailable);
    // Any other value ends as a device error, including 0 from a call that failed without setting
    // errno.
    default: return fail(ErrDeviceIO);
    }
}

} // namespace rt
