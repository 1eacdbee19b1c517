#include "model/filewrite.h"

#include "model/filemeta.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trv {

namespace {

WriteFault g_fault;

// How long a save waits for another save of the same file to finish.
constexpr std::chrono::seconds kLockWait{10};

// The system's words for an error number ("No space left on device").
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The error the injected fault fails this step with, or 0; it acts once.
int faultAt(WriteFault::Step step, int usual)
{
    if (g_fault.step != step)
        return 0;
    g_fault.step = WriteFault::Step::None;
    return g_fault.error ? g_fault.error : usual;
}

struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Writes all of bytes at offset (or, for offset < 0, at the file's
// position), going on after short writes and interruptions. *written
// counts the bytes written so far across calls, for the fault seam and so
// that a caller knows how much of a failed write took place. On failure
// errno holds the reason.
bool writeAll(int fd, QByteArrayView bytes, qint64 offset, qint64 *written)
{
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        qint64 chunk = left;
        const bool faulty = g_fault.step == WriteFault::Step::Write && *written + chunk > g_fault.afterBytes;
        if (faulty)
            chunk = std::max<qint64>(0, g_fault.afterBytes - *written);
        ssize_t n = 0;
        if (chunk > 0)
            n = offset < 0 ? ::write(fd, data, size_t(chunk)) : ::pwrite(fd, data, size_t(chunk), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        *written += n;
        data += n;
        left -= n;
        if (offset >= 0)
            offset += n;
        if (faulty && n == chunk) {
            errno = faultAt(WriteFault::Step::Write, ENOSPC);
            return false;
        }
        if (n == 0) { // nothing written of a non-empty rest: it would never end
            errno = EIO;
            return false;
        }
    }
    return true;
}

bool syncFile(int fd)
{
    if (g_fault.atSync)
        std::exchange(g_fault.atSync, nullptr)();
    if (const int failure = faultAt(WriteFault::Step::Sync, ENOSPC)) {
        errno = failure;
        return false;
    }
    return ::fsync(fd) == 0;
}

// Syncs the folder that holds the file, so that a rename in it lasts: 0, or
// the error of a sync that failed. A folder this user may not open (one he
// may add to but not read) or a file system that cannot sync a folder
// (EINVAL) is no failure: nothing is known to be lost.
int syncFolder(const QByteArray &file)
{
    if (const int failure = faultAt(WriteFault::Step::FolderSync, EIO))
        return failure;
    const int fd = ::open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const FdCloser closer{fd};
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The mode a new file gets: what the process's file mode mask lets through.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names, its symbolic links followed one by one, also when
// the last of them points at no file yet (that file is then made): 0 and
// *target, or the error (ELOOP for a loop).
int resolveLinks(QByteArray path, QByteArray *target)
{
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 && errno != ENOENT)
            return errno;
        if (!S_ISLNK(st.st_mode)) { // a file, or none yet
            *target = path;
            return 0;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (n < 0)
            return errno;
        if (n >= link.size())
            return ENAMETOOLONG;
        link.truncate(n);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return ELOOP;
}

// Takes an exclusive lock on the file at path, waiting up to kLockWait while
// another save holds one. The lock is on the file the path names once it is
// held; *locked gets the descriptor (-1 where the file cannot be opened for
// reading or its file system has no locks: it is written without one) and
// *st the file's status. False with *reason when the wait runs out.
bool lockFile(const QByteArray &path, int *locked, struct stat *st, QString *reason)
{
    const QString busy =
        QStringLiteral("Another program is saving the file at this moment; save again when it has finished.");
    auto failed = [&] {
        *reason = systemError(errno);
        return false;
    };
    *locked = -1;
    for (int tries = 0; tries < 100; ++tries) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0 && errno == EACCES)
            return ::stat(path.constData(), st) == 0 || failed();
        if (fd < 0)
            return failed();
        FdCloser closer{fd};
        const auto start = std::chrono::steady_clock::now();
        bool held = true;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                held = false;
                break;
            }
            if (g_fault.atLockWait)
                std::exchange(g_fault.atLockWait, nullptr)();
            if (std::chrono::steady_clock::now() - start > kLockWait) {
                *reason = busy;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The file may have been replaced while this waited: the lock must
        // be on the one the path names now.
        struct stat now {};
        if (::fstat(fd, st) != 0 || ::stat(path.constData(), &now) != 0)
            return failed();
        if (!held)
            return true;
        if (now.st_dev == st->st_dev && now.st_ino == st->st_ino) {
            *locked = std::exchange(closer.fd, -1);
            return true;
        }
    }
    *reason = busy; // replaced again and again while this waited
    return false;
}

} // namespace

QString notSavedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 was not saved. %2").arg(path, reason);
}

void injectWriteFault(const WriteFault &fault)
{
    g_fault = fault;
}

void clearWriteFault()
{
    g_fault = {};
}

FileReplacement::FileReplacement(const QString &path) : m_path(path) {}

FileReplacement::~FileReplacement()
{
    dropCopy();
    if (m_lock >= 0)
        ::close(m_lock);
}

void FileReplacement::dropCopy()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_copy.isEmpty())
        ::unlink(m_copy.constData());
    m_copy.clear();
}

bool FileReplacement::fail(const QString &reason, QString *error)
{
    if (error)
        *error = notSavedMessage(m_path, reason);
    return false;
}

bool FileReplacement::abandon(const QString &reason, QString *error)
{
    dropCopy();
    return fail(reason, error);
}

bool FileReplacement::open(QString *error)
{
    QByteArray path = QFile::encodeName(m_path);
    if (!path.startsWith('/'))
        path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    if (const int failure = resolveLinks(path, &m_target))
        return fail(systemError(failure), error);

    struct stat original {};
    m_exists = ::stat(m_target.constData(), &original) == 0;
    if (!m_exists && errno != ENOENT)
        return fail(systemError(errno), error);
    if (m_exists) {
        if (!S_ISREG(original.st_mode))
            return fail(QStringLiteral("It is not a regular file."), error);
        // The file's own mode bits: whether this user may write would
        // always be yes for the superuser.
        if (!(original.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            return fail(QStringLiteral("The file is read-only."), error);
        QString reason;
        if (!lockFile(m_target, &m_lock, &original, &reason))
            return fail(reason, error);
    }
    const WriteFault refused{.ownerRefused = std::exchange(g_fault.ownerRefused, false),
                             .folderRefused = std::exchange(g_fault.folderRefused, false),
                             .attributesRefused = std::exchange(g_fault.attributesRefused, false)};
    m_written = 0;

    // Another name of the same file would keep showing the old content.
    if (m_exists && original.st_nlink > 1) {
        m_inPlace = true;
        return true;
    }

    // A short name of its own: the file's name and more could be too long.
    m_copy = folderOf(m_target) + "/.trvedit-XXXXXX";
    m_fd = refused.folderRefused ? -1 : ::mkostemp(m_copy.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int failure = refused.folderRefused ? EACCES : errno;
        m_copy.clear();
        // A folder that takes no new file, while the file itself may be
        // written: the file is written in place.
        if (m_exists && (failure == EACCES || failure == EPERM || failure == ENAMETOOLONG)) {
            m_inPlace = true;
            return true;
        }
        return fail(systemError(failure), error);
    }
    if (!m_exists) {
        if (::fchmod(m_fd, newFileMode()) != 0)
            return abandon(systemError(errno), error);
        return true;
    }
    if (refused.ownerRefused || refused.attributesRefused || !giveMetadata(m_fd, m_target, original)) {
        dropCopy();
        m_inPlace = true;
    }
    return true;
}

bool FileReplacement::write(QByteArrayView bytes, QString *error)
{
    if (m_inPlace)
        return true;
    if (m_fd < 0)
        return abandon(QStringLiteral("No copy of the file is open."), error);
    if (!writeAll(m_fd, bytes, -1, &m_written))
        return abandon(systemError(errno), error);
    return true;
}

bool FileReplacement::finish(const QList<FilePatch> &patches, qint64 newSize, QString *error)
{
    if (error)
        error->clear();
    if (m_inPlace)
        return writeInPlace(patches, newSize, error);
    if (m_fd < 0)
        return abandon(QStringLiteral("No copy of the file is open."), error);
    if (!syncFile(m_fd))
        return abandon(systemError(errno), error);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return abandon(systemError(errno), error);
    int refused = faultAt(WriteFault::Step::Rename, EIO);
    if (!refused && ::rename(m_copy.constData(), m_target.constData()) != 0)
        refused = errno;
    if (refused) {
        // A file mounted over its folder's entry, or on another file system
        // than its folder, cannot be replaced by a rename; it can be written.
        if (m_exists && (refused == EBUSY || refused == EXDEV)) {
            dropCopy();
            m_inPlace = true;
            return writeInPlace(patches, newSize, error);
        }
        return abandon(systemError(refused), error);
    }
    m_copy.clear();
    if (const int failure = syncFolder(m_target); failure && error)
        *error = QStringLiteral("%1 was saved, but the system could not confirm that the change will survive a "
                                "power cut: %2")
                     .arg(m_path, systemError(failure));
    return true;
}

bool FileReplacement::writeInPlace(const QList<FilePatch> &patches, qint64 newSize, QString *error)
{
    const int fd = ::open(m_target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(systemError(errno), error);
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(systemError(errno), error);
    const qint64 oldSize = st.st_size;

    // What each patch covers now, and what a shorter length cuts off, so
    // that a failure can put them back.
    auto readAt = [&](qint64 offset, qint64 length, QByteArray *old) {
        old->resize(std::clamp<qint64>(oldSize - offset, 0, length));
        for (qint64 got = 0; got < old->size();) {
            const ssize_t n = ::pread(fd, old->data() + got, size_t(old->size() - got), off_t(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                errno = EIO; // the file ended early
            if (n <= 0)
                return false;
            got += n;
        }
        return true;
    };
    QList<QByteArray> before(patches.size());
    for (qsizetype i = 0; i < patches.size(); ++i)
        if (!readAt(patches[i].offset, patches[i].bytes.size(), &before[i]))
            return fail(systemError(errno), error);
    const bool shrinks = newSize >= 0 && newSize < oldSize;
    QByteArray cut;
    if (shrinks && !readAt(newSize, oldSize - newSize, &cut))
        return fail(systemError(errno), error);

    // Exactly what has been written, each piece with the bytes it covered,
    // and whether the length has changed; only that is put back.
    QList<FilePatch> written;
    bool resized = false;
    auto putBack = [&] {
        if (written.isEmpty() && !resized)
            return true;
        const WriteFault fault = std::exchange(g_fault, {});
        bool held = true;
        for (qsizetype i = written.size() - 1; i >= 0; --i) {
            qint64 ignored = 0;
            held = writeAll(fd, written[i].bytes, written[i].offset, &ignored) && held;
        }
        if (resized) {
            qint64 ignored = 0;
            held = ::ftruncate(fd, off_t(oldSize)) == 0 && held;
            if (shrinks)
                held = writeAll(fd, cut, newSize, &ignored) && held;
        }
        held = ::fsync(fd) == 0 && held;
        g_fault = fault;
        return held;
    };
    auto failWritten = [&](int cause) {
        const QString reason = systemError(cause);
        if (putBack())
            return fail(reason, error);
        return fail(reason + QStringLiteral(". Some of the values already written could not be put back."), error);
    };

    qint64 count = 0;
    for (qsizetype i = 0; i < patches.size(); ++i) {
        const FilePatch &p = patches[i];
        if (p.bytes == before[i])
            continue;
        const qint64 from = count;
        const bool whole = writeAll(fd, p.bytes, p.offset, &count);
        const int cause = errno;
        if (count > from) {
            written.push_back({p.offset, before[i].left(count - from)});
            resized = resized || p.offset + (count - from) > oldSize;
        }
        if (!whole)
            return failWritten(cause);
    }
    if (newSize >= 0 && newSize != oldSize) {
        if (::ftruncate(fd, off_t(newSize)) != 0)
            return failWritten(errno);
        resized = true;
    }
    if (!syncFile(fd))
        return failWritten(errno);
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    FileReplacement file(path);
    return file.open(error) && file.write(bytes, error) && file.finish({{0, bytes}}, bytes.size(), error);
}

} // namespace trv
