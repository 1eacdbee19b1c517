// The writer behind every save: the lock, the copy that replaces a file,
// the write into the file itself where a copy cannot keep it, and the
// faults tests hand it.
#include "files/filewrite.h"

#include "files/paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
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

// How long a save waits in all for other saves of the same file.
constexpr std::chrono::seconds kLockWait{10};

// The copy is made by pieces of this size, and written by stretches of at
// most kChunk bytes.
constexpr qint64 kPiece = 64 << 10;
constexpr qint64 kChunk = 1 << 20;

// The system's words for an error number ("No space left on device").
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The error the fault fails this step with, or 0; it acts once.
int faultAt(WriteFault &faults, WriteFault::Step step, int usual)
{
    if (faults.step != step)
        return 0;
    faults.step = WriteFault::Step::None;
    return faults.error ? faults.error : usual;
}

// Runs a fault's hook once, if it is set.
template <typename Hook, typename... Args> void runOnce(Hook &hook, Args... args)
{
    if (hook)
        std::exchange(hook, nullptr)(args...);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of bytes at offset (or, for offset < 0, at the file's
// position), going on after short writes and interruptions. *written
// counts the bytes written so far across calls, for the fault seam and so
// that a caller knows how much of a failed write took place. On failure
// errno holds the reason.
bool writeAll(int fd, QByteArrayView bytes, qint64 offset, qint64 *written, WriteFault &faults)
{
    runOnce(faults.atFirstWrite);
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        qint64 chunk = left;
        const bool faulty = faults.step == WriteFault::Step::Write && *written + chunk > faults.afterBytes;
        if (faulty)
            chunk = std::max<qint64>(0, faults.afterBytes - *written);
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
            errno = faultAt(faults, WriteFault::Step::Write, ENOSPC);
            return false;
        }
        if (n == 0) { // nothing written of a non-empty rest: it would never end
            errno = EIO;
            return false;
        }
    }
    return true;
}

// Reads exactly size bytes at offset; a file that ends before is EIO.
bool readAt(int fd, char *into, qint64 size, qint64 offset)
{
    for (qint64 got = 0; got < size;) {
        const ssize_t n = ::pread(fd, into + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

bool syncFile(int fd, WriteFault &faults)
{
    runOnce(faults.atSync);
    if (const int failure = faultAt(faults, WriteFault::Step::Sync, ENOSPC)) {
        errno = failure;
        return false;
    }
    return ::fsync(fd) == 0;
}

// The file a path names, its symbolic links followed one by one, also when
// the last of them points at no file yet: 0 and *target, or the error
// (ELOOP for a loop).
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

// The patches in order of offset, none overlapping and none empty, each
// byte as the last patch that covers it puts it.
QList<FilePatch> inOrder(const QList<FilePatch> &patches)
{
    const auto ordered = [&] {
        for (qsizetype i = 0; i < patches.size(); ++i)
            if (patches[i].bytes.isEmpty() ||
                (i > 0 && patches[i].offset < patches[i - 1].offset + patches[i - 1].bytes.size()))
                return false;
        return true;
    };
    if (ordered()) // as callers mostly give them
        return patches;
    QList<qsizetype> order;
    for (qsizetype i = 0; i < patches.size(); ++i)
        if (!patches[i].bytes.isEmpty())
            order.push_back(i);
    const auto end = [&](qsizetype i) { return patches[i].offset + patches[i].bytes.size(); };
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return patches[a].offset < patches[b].offset; });
    QList<FilePatch> out;
    out.reserve(order.size());
    for (qsizetype k = 0; k < order.size();) {
        // Patches that overlap one another become one.
        const qint64 from = patches[order[k]].offset;
        qint64 to = end(order[k]);
        qsizetype e = k + 1;
        for (; e < order.size() && patches[order[e]].offset < to; ++e)
            to = std::max(to, end(order[e]));
        if (e == k + 1) {
            out.push_back(patches[order[k]]);
        } else {
            QList<qsizetype> members(order.begin() + k, order.begin() + e);
            std::sort(members.begin(), members.end()); // as they were given: the last wins
            QByteArray bytes(to - from, Qt::Uninitialized);
            for (qsizetype i : members)
                std::memcpy(bytes.data() + (patches[i].offset - from), patches[i].bytes.constData(),
                            size_t(patches[i].bytes.size()));
            out.push_back({from, bytes});
        }
        k = e;
    }
    return out;
}

} // namespace

QString notSavedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 was not saved. %2").arg(path, reason);
}

FileReplacement::FileReplacement(const QString &path, WriteFault *faults)
    : m_path(path), m_faults(faults ? *faults : m_noFaults)
{
}

FileReplacement::~FileReplacement()
{
    close();
}

void FileReplacement::close()
{
    dropCopy();
    for (int *fd : {&m_file, &m_folder})
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
}

void FileReplacement::dropCopy()
{
    if (m_copyFd >= 0)
        ::close(std::exchange(m_copyFd, -1));
    if (!m_copy.isEmpty())
        ::unlinkat(m_folder, m_copy.constData(), 0);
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

// Whether the path, its links followed anew, names the file held open in
// the folder held open.
bool FileReplacement::namesLockedFile(const QByteArray &path) const
{
    QByteArray target;
    struct stat folder {}, folderNow {};
    return resolveLinks(path, &target) == 0 && nameOf(target) == m_name && ::fstat(m_folder, &folder) == 0 &&
           ::stat(folderOf(target).constData(), &folderNow) == 0 && sameFile(folder, folderNow) &&
           entryIsLockedFile();
}

// Whether the file's name in its folder still names the locked file.
bool FileReplacement::entryIsLockedFile() const
{
    struct stat file {}, entry {};
    return ::fstat(m_file, &file) == 0 && ::fstatat(m_folder, m_name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(file, entry);
}

bool FileReplacement::open(QString *error)
{
    close();
    QByteArray path = QFile::encodeName(m_path);
    if (!path.startsWith('/'))
        path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    const QString busy =
        QStringLiteral("Another program is saving the file at this moment; save again when it has finished.");
    const auto deadline = std::chrono::steady_clock::now() + m_faults.lockWait.value_or(kLockWait);
    auto late = [&] { return std::chrono::steady_clock::now() > deadline; };

    // Until the path names the file that is locked: a file replaced or a
    // link repointed while this waited is followed to the file named now.
    for (bool again = false;; again = true) {
        close();
        if (again && late())
            return fail(busy, error);
        QByteArray target;
        if (const int failure = resolveLinks(path, &target))
            return fail(systemError(failure), error);
        const QByteArray folder = folderOf(target);
        m_name = nameOf(target);
        // A folder this user may add to but not read is held all the same;
        // it only cannot be synced.
        m_folder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_folderSyncable = m_folder >= 0;
        if (m_folder < 0 && errno == EACCES)
            m_folder = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0)
            return fail(systemError(errno), error);

        struct stat st {};
        if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) // a new file
                return true;
            return fail(systemError(errno), error);
        }
        if (S_ISLNK(st.st_mode)) // made a link since: followed again
            continue;
        if (!S_ISREG(st.st_mode))
            return fail(QStringLiteral("It is not a regular file."), error);
        // The file's own mode bits: whether this user may write would
        // always be yes for the superuser.
        if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            return fail(QStringLiteral("The file is read-only."), error);

        // For writing where this user may, which the way in place needs;
        // for reading (and the lock) where he may not.
        const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
        m_file = ::openat(m_folder, m_name.constData(), O_RDWR | flags);
        m_openError = 0;
        if (m_file < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
            m_openError = errno;
            m_file = ::openat(m_folder, m_name.constData(), O_RDONLY | flags);
        }
        if (m_file < 0) {
            if (errno == ELOOP || errno == ENOENT) // replaced meanwhile
                continue;
            return fail(systemError(errno), error);
        }
        if (::fstat(m_file, &st) != 0)
            return fail(systemError(errno), error);
        if (!S_ISREG(st.st_mode))
            return fail(QStringLiteral("It is not a regular file."), error);

        while (::flock(m_file, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) // a file system without locks: written without one
                break;
            runOnce(m_faults.atLockWait);
            if (late())
                return fail(busy, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (namesLockedFile(path))
            return true;
    }
}

std::optional<QByteArray> FileReplacement::read(qint64 maxSize, QString *error)
{
    m_read.clear();
    if (m_file < 0) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(m_path, systemError(ENOENT));
        return std::nullopt;
    }
    auto bytes = readWholeFile(m_file, m_path, error, maxSize);
    if (bytes)
        m_read = *bytes; // shared, not copied
    return bytes;
}

// A folder that lets no file be renamed over another (append-only or
// immutable). statx tells it also of a folder this user may not read.
bool FileReplacement::folderRefusesRenames() const
{
    struct statx st {};
    constexpr quint64 kRefusing = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    return ::statx(m_folder, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &st) == 0 &&
           (st.stx_attributes & st.stx_attributes_mask & kRefusing);
}

// Makes the copy under a short name of its own (the file's name and more
// could be too long): 0, or the error.
int FileReplacement::makeCopy(mode_t mode)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        QByteArray name = ".trvedit-";
        for (int k = 0; k < 6; ++k)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        m_copyFd = ::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_copyFd >= 0) {
            m_copy = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

bool FileReplacement::finish(const QList<FilePatch> &given, qint64 newSize, QString *error)
{
    if (error)
        error->clear();
    if (m_folder < 0)
        return fail(QStringLiteral("The file is not open."), error);
    struct stat st {};
    if (exists() && ::fstat(m_file, &st) != 0)
        return fail(systemError(errno), error);
    const qint64 oldSize = exists() ? st.st_size : 0;
    if (newSize < 0)
        newSize = oldSize;
    for (const FilePatch &p : given)
        if (p.offset < 0 || p.offset > newSize - p.bytes.size())
            return fail(QStringLiteral("Offset %1 lies outside the file (%2 bytes).").arg(p.offset).arg(newSize),
                        error);
    const QList<FilePatch> patches = inOrder(given);
    // The bytes the caller checked, when it read them all; the caller may
    // change its own once this returns without their being copied.
    QByteArray content = std::exchange(m_read, {});
    if (content.size() != oldSize)
        content.clear();
    if (!exists())
        return writeCopy(patches, content, oldSize, newSize, error) == Outcome::Done;

    // Another name of the same file would keep showing the old content; a
    // copy that could never take the file's place would stay behind.
    m_metaKnown = metadataOf(m_file, &m_meta);
    if (m_metaKnown && st.st_nlink == 1 && !folderRefusesRenames()) {
        const Outcome outcome = writeCopy(patches, content, oldSize, newSize, error);
        if (outcome != Outcome::InPlace)
            return outcome == Outcome::Done;
    }
    return writeInPlace(patches, newSize, error);
}

FileReplacement::Outcome FileReplacement::writeCopy(const QList<FilePatch> &patches, const QByteArray &content,
                                                    qint64 oldSize, qint64 newSize, QString *error)
{
    const bool replaces = exists();
    auto failed = [&](const QString &reason) {
        abandon(reason, error);
        return Outcome::Failed;
    };
    auto inPlace = [&] {
        dropCopy();
        return Outcome::InPlace;
    };

    // A new file is made as its folder makes files: the umask or the
    // folder's default ACL decides. A copy is the saver's alone until it
    // is given the original's owner and mode.
    const int refused = std::exchange(m_faults.folderRefused, false) ? EACCES : makeCopy(replaces ? 0600 : 0666);
    if (refused) {
        // A folder that takes no new file, while the file itself may be
        // written: the file is written in place.
        if (replaces && (refused == EACCES || refused == EPERM || refused == ENAMETOOLONG))
            return Outcome::InPlace;
        return failed(systemError(refused));
    }
    if (replaces && !giveFlags(m_copyFd, m_meta))
        return inPlace();

    // The locked file's bytes with the patches (in order of offset), piece
    // by piece: a long stretch that no patch touches goes straight from the
    // bytes the caller read, any other piece is put together first.
    const qint64 pieceSize = content.isEmpty() ? kChunk : kPiece;
    QByteArray piece;
    qint64 written = 0;
    qsizetype next = 0; // the first patch that ends after pos
    for (qint64 pos = 0, n = 0; pos < newSize; pos += n) {
        while (next < patches.size() && patches[next].offset + patches[next].bytes.size() <= pos)
            ++next;
        const qint64 untouched =
            std::min(next < patches.size() ? patches[next].offset : newSize, std::min(oldSize, pos + kChunk)) - pos;
        if (!content.isEmpty() && untouched >= kPiece) {
            n = untouched;
            if (!writeAll(m_copyFd, QByteArrayView(content).sliced(pos, n), -1, &written, m_faults))
                return failed(systemError(errno));
            continue;
        }
        n = std::min(pieceSize, newSize - pos);
        piece.resize(n);
        const bool covered = next < patches.size() && patches[next].offset <= pos &&
                             patches[next].offset + patches[next].bytes.size() >= pos + n;
        if (!covered) {
            const qint64 old = std::clamp<qint64>(oldSize - pos, 0, n);
            if (!content.isEmpty())
                std::memcpy(piece.data(), content.constData() + pos, size_t(old));
            else if (!readAt(m_file, piece.data(), old, pos))
                return failed(systemError(errno));
            std::memset(piece.data() + old, 0, size_t(n - old));
        }
        for (qsizetype i = next; i < patches.size() && patches[i].offset < pos + n; ++i) {
            const FilePatch &p = patches[i];
            const qint64 from = std::max(p.offset, pos);
            const qint64 to = std::min(p.offset + p.bytes.size(), pos + n);
            std::memcpy(piece.data() + (from - pos), p.bytes.constData() + (from - p.offset), size_t(to - from));
        }
        if (!writeAll(m_copyFd, piece, -1, &written, m_faults))
            return failed(systemError(errno));
    }

    // Writing cleared set-id bits and capabilities: owner, attributes and
    // mode come after it, and are checked.
    if (replaces) {
        const bool given = giveMetadata(m_copyFd, m_meta);
        runOnce(m_faults.afterMetadata, m_copyFd);
        if (!given || !hasMetadata(m_copyFd, m_meta))
            return inPlace();
    }
    if (!syncFile(m_copyFd, m_faults))
        return failed(systemError(errno));
    if (::close(std::exchange(m_copyFd, -1)) != 0)
        return failed(systemError(errno));

    if (replaces && !entryIsLockedFile())
        return failed(QStringLiteral("Another program replaced the file while it was being saved."));
    int failure = faultAt(m_faults, WriteFault::Step::Rename, EIO);
    if (!failure) {
        // A file made meanwhile by another is not replaced.
        const unsigned how = replaces ? 0 : RENAME_NOREPLACE;
        if (::renameat2(m_folder, m_copy.constData(), m_folder, m_name.constData(), how) != 0)
            failure = errno;
        if (failure == EINVAL && how && ::renameat(m_folder, m_copy.constData(), m_folder, m_name.constData()) == 0)
            failure = 0;
    }
    if (failure) {
        // A file mounted over its folder's entry, on another file system
        // than its folder, or in a folder that lets none be replaced (a
        // sticky or append-only one) cannot be replaced by a rename; it can
        // be written.
        if (replaces && (failure == EBUSY || failure == EXDEV || failure == EPERM))
            return inPlace();
        return failed(systemError(failure));
    }
    m_copy.clear();

    // A folder this user cannot open for reading cannot be synced, and a
    // file system that cannot sync one (EINVAL) needs none: nothing is
    // known to be lost.
    failure = faultAt(m_faults, WriteFault::Step::FolderSync, EIO);
    if (!failure && m_folderSyncable && ::fsync(m_folder) != 0 && errno != EINVAL)
        failure = errno;
    if (failure && error)
        *error = QStringLiteral("%1 was saved, but the system could not confirm that the change will survive a "
                                "power cut: %2")
                     .arg(m_path, systemError(failure));
    return Outcome::Done;
}

bool FileReplacement::writeInPlace(const QList<FilePatch> &patches, qint64 newSize, QString *error)
{
    if (m_openError)
        return fail(systemError(m_openError), error);
    const int fd = m_file;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(systemError(errno), error);
    const qint64 oldSize = st.st_size;

    // What each patch covers now, and what a shorter length cuts off, so
    // that a failure can put them back.
    auto oldBytes = [&](qint64 offset, qint64 length, QByteArray *old) {
        old->resize(std::clamp<qint64>(oldSize - offset, 0, length));
        return readAt(fd, old->data(), old->size(), offset);
    };
    QList<QByteArray> before(patches.size());
    for (qsizetype i = 0; i < patches.size(); ++i)
        if (!oldBytes(patches[i].offset, patches[i].bytes.size(), &before[i]))
            return fail(systemError(errno), error);
    const bool shrinks = newSize < oldSize;
    QByteArray cut;
    if (shrinks && !oldBytes(newSize, oldSize - newSize, &cut))
        return fail(systemError(errno), error);

    // What writing took away (set-id bits, a capability) is given back
    // before the sync, where this user may.
    auto restore = [&] {
        if (m_metaKnown)
            restoreAfterWrite(fd, m_meta);
    };
    // Exactly what has been written, each piece with the bytes it covered,
    // and whether the length has changed; only that is put back.
    QList<FilePatch> written;
    bool resized = false;
    auto putBack = [&] {
        if (written.isEmpty() && !resized)
            return true;
        bool held = true;
        qint64 ignored = 0;
        for (qsizetype i = written.size() - 1; i >= 0; --i)
            held = writeAll(fd, written[i].bytes, written[i].offset, &ignored, m_noFaults) && held;
        if (resized) {
            held = ::ftruncate(fd, off_t(oldSize)) == 0 && held;
            if (shrinks)
                held = writeAll(fd, cut, newSize, &ignored, m_noFaults) && held;
        }
        restore();
        return ::fsync(fd) == 0 && held;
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
        const bool whole = writeAll(fd, p.bytes, p.offset, &count, m_faults);
        const int cause = errno;
        if (count > from) {
            written.push_back({p.offset, before[i].left(count - from)});
            resized = resized || p.offset + (count - from) > oldSize;
        }
        if (!whole)
            return failWritten(cause);
    }
    if (newSize != oldSize) {
        if (::ftruncate(fd, off_t(newSize)) != 0)
            return failWritten(errno);
        resized = true;
    }
    restore();
    if (!syncFile(fd, m_faults))
        return failWritten(errno);
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error, WriteFault *faults)
{
    FileReplacement file(path, faults);
    return file.open(error) && file.finish({{0, bytes}}, bytes.size(), error);
}

} // namespace trv
