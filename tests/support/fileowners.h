#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Helpers for tests of who may use a file: acting as another user, and a
// file's extended attributes (its ACL among them).
namespace testfiles {

inline bool isRoot()
{
    return ::geteuid() == 0;
}

// Whether this process may give files to other users and groups and act as
// another user, as the tests that need the superuser do: user id 0 alone
// does not say so (a container's root may lack the powers, or the ids).
inline bool maySwitchUsers()
{
    static const bool may = [] {
        if (!isRoot())
            return false;
        char name[] = "/tmp/trv-probe-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            return false;
        const bool given = ::fchown(fd, 4102, 50) == 0 && ::fchown(fd, 4103, 4103) == 0;
        ::close(fd);
        ::unlink(name);
        const gid_t group = ::getegid();
        const bool acts = ::setegid(4102) == 0 && ::setegid(group) == 0 && ::seteuid(4102) == 0 && ::seteuid(0) == 0;
        return given && acts;
    }();
    return may;
}

// The rest of a scope runs with another user's effective ids and only his
// group; the superuser's ids and groups come back at its end. Only for the
// superuser.
class ActAs
{
public:
    ActAs(uid_t uid, gid_t gid)
    {
        m_groups.resize(::getgroups(0, nullptr));
        ::getgroups(int(m_groups.size()), m_groups.data());
        if (::setgroups(1, &gid) != 0 || ::setegid(gid) != 0 || ::seteuid(uid) != 0)
            qFatal("cannot act as user %u", unsigned(uid));
    }
    ~ActAs()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(size_t(m_groups.size()), m_groups.data()) != 0)
            qFatal("cannot act as the superuser again");
    }
    ActAs(const ActAs &) = delete;
    ActAs &operator=(const ActAs &) = delete;

private:
    QList<gid_t> m_groups;
};

// Every extended attribute of a file, by name.
inline QMap<QByteArray, QByteArray> attributesOf(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    QMap<QByteArray, QByteArray> out;
    QByteArray names(65536, '\0');
    const ssize_t n = ::listxattr(p.constData(), names.data(), size_t(names.size()));
    names.truncate(std::max<ssize_t>(n, 0));
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t m = ::getxattr(p.constData(), name.constData(), value.data(), size_t(value.size()));
        value.truncate(std::max<ssize_t>(m, 0));
        out.insert(name, value);
    }
    return out;
}

inline bool setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// A POSIX ACL as the kernel keeps it in "system.posix_acl_access" or
// "system.posix_acl_default": version 2, then a (tag, permissions, id)
// entry each for the owner, one named user, the owning group, the mask and
// the others. Permissions: 4 read, 2 write, 1 execute.
struct Acl {
    quint16 owner;
    quint32 namedUser;
    quint16 named;
    quint16 group;
    quint16 mask;
    quint16 other;
};
inline QByteArray aclBytes(const Acl &acl)
{
    constexpr quint32 kNoId = 0xFFFFFFFFu;
    QByteArray blob;
    auto put = [&](quint32 value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            blob.append(char(value >> (8 * k)));
    };
    put(2, 4);
    const quint32 entries[][3] = {{0x01, acl.owner, kNoId},
                                  {0x02, acl.named, acl.namedUser},
                                  {0x04, acl.group, kNoId},
                                  {0x10, acl.mask, kNoId},
                                  {0x20, acl.other, kNoId}};
    for (const auto &e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return blob;
}

} // namespace testfiles
