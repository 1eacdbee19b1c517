// Reading and giving a file's owner, group, mode, extended attributes and
// inode flags, each through a descriptor of the file.
#include "files/filemeta.h"

#include <cerrno>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace trv {

namespace {

using Attributes = QMap<QByteArray, QByteArray>;

// One call for the size, one for the bytes; again if it grew between.
template <typename Call> bool fetch(Call call, QByteArray *into)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        into->resize(size);
        const ssize_t n = size > 0 ? call(into->data(), size_t(size)) : 0;
        if (n >= 0) {
            into->truncate(n);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// Every extended attribute of an open file that this user can see; a file
// system without them gives none. False with errno where they cannot be
// read.
bool attributesOf(int fd, Attributes *out)
{
    out->clear();
    QByteArray names;
    if (!fetch([&](char *b, size_t n) { return ::flistxattr(fd, b, n); }, &names))
        return errno == ENOTSUP;
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        if (!fetch([&](char *b, size_t n) { return ::fgetxattr(fd, name.constData(), b, n); }, &value)) {
            if (errno == ENODATA) // removed meanwhile
                continue;
            return false;
        }
        out->insert(name, value);
    }
    return true;
}

// Gives the file exactly these attributes: it may have taken others from
// its folder (a default ACL).
bool giveAttributes(int fd, const Attributes &wanted)
{
    Attributes has;
    if (!attributesOf(fd, &has))
        return false;
    for (auto it = has.cbegin(); it != has.cend(); ++it)
        if (!wanted.contains(it.key()) && ::fremovexattr(fd, it.key().constData()) != 0)
            return false;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const auto now = has.constFind(it.key());
        if ((now == has.cend() || *now != *it) &&
            ::fsetxattr(fd, it.key().constData(), it->constData(), size_t(it->size()), 0) != 0)
            return false;
    }
    return true;
}

// The inode flags (chattr) a copy takes from its original: those a user
// sets on a file and that do not stop it being written or renamed.
constexpr int kCopiedFlags =
    FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL | FS_NOCOMP_FL | FS_NOCOW_FL;

// A file's inode flags; none where its file system keeps none.
bool flagsOf(int fd, int *flags)
{
    *flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, flags) == 0 || errno == ENOTTY || errno == ENOTSUP || errno == EINVAL;
}

} // namespace

bool metadataOf(int fd, FileMetadata *out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !attributesOf(fd, &out->attributes) || !flagsOf(fd, &out->flags))
        return false;
    out->owner = st.st_uid;
    out->group = st.st_gid;
    out->mode = st.st_mode & 07777;
    out->flags &= kCopiedFlags;
    return true;
}

bool giveFlags(int copy, const FileMetadata &original)
{
    int has = 0;
    if (!flagsOf(copy, &has))
        return false;
    const int flags = (has & ~kCopiedFlags) | original.flags;
    return flags == has || ::ioctl(copy, FS_IOC_SETFLAGS, &flags) == 0;
}

bool giveMetadata(int copy, const FileMetadata &original)
{
    struct stat made {};
    if (::fstat(copy, &made) != 0)
        return false;
    // A folder with the set-group bit gives the copy its own group.
    if ((made.st_uid != original.owner || made.st_gid != original.group) &&
        ::fchown(copy, original.owner, original.group) != 0)
        return false;
    // The mode after the attributes, so that an ACL's mask stays the mask.
    return giveAttributes(copy, original.attributes) && ::fchmod(copy, original.mode) == 0;
}

bool hasMetadata(int copy, const FileMetadata &original)
{
    FileMetadata now;
    return metadataOf(copy, &now) && now.owner == original.owner && now.group == original.group &&
           now.mode == original.mode && now.attributes == original.attributes && now.flags == original.flags;
}

void restoreAfterWrite(int fd, const FileMetadata &was)
{
    FileMetadata now;
    if (!metadataOf(fd, &now))
        return;
    // Only what the system takes away is given back; whatever another
    // program set meanwhile stays.
    for (auto it = was.attributes.cbegin(); it != was.attributes.cend(); ++it)
        if (!now.attributes.contains(it.key()))
            ::fsetxattr(fd, it.key().constData(), it->constData(), size_t(it->size()), XATTR_CREATE);
    if (now.mode != was.mode && (now.mode | 06000) == (was.mode | 06000))
        ::fchmod(fd, was.mode);
}

} // namespace trv
