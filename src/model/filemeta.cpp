#include "model/filemeta.h"

#include <QMap>

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace trv {

namespace {

// Extended attributes by name: every one of a file's that this user can
// see, ACL entries ("system.posix_acl_access") and security labels among
// them.
using Attributes = QMap<QByteArray, QByteArray>;

// Reads them through list(buffer, size) and get(name, buffer, size), the
// path or descriptor forms of listxattr and getxattr. False with errno
// where they cannot be read; a file system without them gives none.
template <typename List, typename Get> bool readAttributes(List list, Get get, Attributes *out)
{
    // One call for the size, one for the bytes; again if it grew between.
    auto fetch = [](auto call, QByteArray *into) {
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
    };
    out->clear();
    QByteArray names;
    if (!fetch(list, &names))
        return errno == ENOTSUP;
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        const auto getOne = [&](char *buffer, size_t size) { return get(name.constData(), buffer, size); };
        if (!fetch(getOne, &value)) {
            if (errno == ENODATA) // removed meanwhile
                continue;
            return false;
        }
        out->insert(name, value);
    }
    return true;
}

bool attributesOf(const QByteArray &path, Attributes *out)
{
    return readAttributes([&](char *b, size_t n) { return ::listxattr(path.constData(), b, n); },
                          [&](const char *name, char *b, size_t n) { return ::getxattr(path.constData(), name, b, n); },
                          out);
}

bool attributesOf(int fd, Attributes *out)
{
    return readAttributes([&](char *b, size_t n) { return ::flistxattr(fd, b, n); },
                          [&](const char *name, char *b, size_t n) { return ::fgetxattr(fd, name, b, n); }, out);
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

// Gives the copy the original's copied flags, also taking off those it got
// from its folder; false where they cannot be read or given.
bool giveFlags(int copy, const QByteArray &original)
{
    const int fd = ::open(original.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int wanted = 0, has = 0;
    const bool read = flagsOf(fd, &wanted) && flagsOf(copy, &has);
    ::close(fd);
    if (!read)
        return false;
    const int flags = (has & ~kCopiedFlags) | (wanted & kCopiedFlags);
    if (flags != has && ::ioctl(copy, FS_IOC_SETFLAGS, &flags) != 0)
        return false;
    return flagsOf(copy, &has) && (has & kCopiedFlags) == (wanted & kCopiedFlags);
}

} // namespace

// The owner comes first, since giving a file another owner clears its
// set-user and set-group bits and its capabilities, which the attributes
// and the mode then put back.
bool giveMetadata(int copy, const QByteArray &original, const struct stat &was)
{
    struct stat made {};
    if (::fstat(copy, &made) != 0)
        return false;
    // A folder with the set-group bit gives the copy its own group.
    if ((made.st_uid != was.st_uid || made.st_gid != was.st_gid) && ::fchown(copy, was.st_uid, was.st_gid) != 0)
        return false;
    Attributes attributes;
    if (!attributesOf(original, &attributes) || !giveAttributes(copy, attributes) || !giveFlags(copy, original))
        return false;
    if (::fchmod(copy, was.st_mode & 07777) != 0 || ::fstat(copy, &made) != 0)
        return false;
    Attributes given;
    return made.st_uid == was.st_uid && made.st_gid == was.st_gid && (made.st_mode & 07777) == (was.st_mode & 07777) &&
           attributesOf(copy, &given) && given == attributes;
}

} // namespace trv
