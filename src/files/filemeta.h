#pragma once

// What makes a file the same file to everyone who uses it, beside its
// content: owner, group, mode, extended attributes (the ACL entries,
// security labels and capabilities among them) and the inode flags a user
// sets with chattr. The writer reads them from the file it replaces and
// gives them to the copy that takes its place, or gives back, after a write
// in place, what the system took away while writing.

#include <QByteArray>
#include <QMap>

#include <sys/types.h>

namespace trv {

struct FileMetadata {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission bits, set-id and sticky bits included
    // Every extended attribute this user can see, by name.
    QMap<QByteArray, QByteArray> attributes;
    int flags = 0; // the inode flags a copy takes over
};

// The metadata of an open file; false with errno where it cannot be read.
bool metadataOf(int fd, FileMetadata *out);

// Gives a new, still empty copy the original's inode flags (some, such as
// no copy-on-write, take only on an empty file) and takes off those it got
// from its folder. False where they cannot be given.
bool giveFlags(int copy, const FileMetadata &original);

// Gives the copy, once its content is written, the original's owner and
// group, then its attributes (the folder's default ACL taken off), then its
// mode. Writing clears set-id bits and capabilities and a new owner clears
// them again, hence this order and this moment. False where a step fails.
bool giveMetadata(int copy, const FileMetadata &original);

// Whether the copy now has exactly the original's owner, group, mode,
// attributes and inode flags.
bool hasMetadata(int copy, const FileMetadata &original);

// After a write into the file itself: gives back the mode and the
// attributes (set-id bits, a capability) the system cleared when the file
// was written, as far as this user may.
void restoreAfterWrite(int fd, const FileMetadata &was);

} // namespace trv
