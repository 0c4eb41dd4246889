#pragma once
// The rule every record of a run follows (the saves' records, the extractions' records): a run
// makes its record file locked and holds that lock for as long as the record is its own, so a
// later run settles a record only once it can take the lock. A run is never judged alive or ended
// by its process number, which the next run may well be given again.
#include <string>

namespace sys {

// Makes the file at `path` (which must not exist) and locks it, to be held while the caller lives.
// The descriptor; -1 with errno set (EEXIST when the name is taken, or when a settling run removed
// the new file before it was locked: the caller tries another name).
int createLockedRecord(const std::string& path);

// Opens and locks the record at `path` when no run holds it any more and no other run settled it
// meanwhile (it still has its name). The descriptor, the lock held until it is closed; -1 when
// the record is a live run's, gone, or no regular file.
int lockEndedRecord(const std::string& path);

} // namespace sys
