#include "model/filewrite.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trv {

namespace {

WriteFault g_fault;

QString notSaved(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 was not saved. %2").arg(path, reason);
}

// The system's words for an error number ("No space left on device").
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the injected fault fires at this step; it acts once.
bool faultAt(WriteFault::Step step)
{
    if (g_fault.step != step)
        return false;
    g_fault.step = WriteFault::Step::None;
    return true;
}

// Writes all of bytes at offset (or, for offset < 0, at the file's
// position), going on after short writes and interruptions. *written
// counts the bytes written so far across calls, for the fault seam. On
// failure errno holds the reason.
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
            g_fault.step = WriteFault::Step::None;
            errno = ENOSPC;
            return false;
        }
    }
    return true;
}

bool syncFile(int fd)
{
    if (faultAt(WriteFault::Step::Sync)) {
        errno = ENOSPC;
        return false;
    }
    return ::fsync(fd) == 0;
}

// Syncs the folder that holds path, so that a rename in it lasts. A file
// system that cannot sync a folder says EINVAL; that is no failure.
bool syncFolder(const QString &path)
{
    if (faultAt(WriteFault::Step::FolderSync)) {
        errno = EIO;
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

// The mode a new file gets: what the process's file mode mask lets through.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void injectWriteFault(const WriteFault &fault)
{
    g_fault = fault;
}

void clearWriteFault()
{
    g_fault = {};
}

FileReplacement::FileReplacement(const QString &path) : m_path(path), m_target(path) {}

FileReplacement::~FileReplacement()
{
    dropCopy();
}

void FileReplacement::dropCopy()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_copy.isEmpty() && !m_replaced)
        ::unlink(QFile::encodeName(m_copy).constData());
    m_copy.clear();
}

bool FileReplacement::abandon(const QString &reason, QString *error)
{
    dropCopy();
    if (error)
        *error = notSaved(m_path, reason);
    return false;
}

bool FileReplacement::open(QString *error)
{
    const QFileInfo info(m_path);
    struct stat original {};
    const bool exists = info.exists();
    if (exists) {
        if (!info.isFile())
            return abandon(QStringLiteral("It is not a regular file."), error);
        m_target = info.canonicalFilePath();
        if (::stat(QFile::encodeName(m_target).constData(), &original) != 0)
            return abandon(systemError(errno), error);
        // The file's own mode bits: whether this user may write would
        // always be yes for the superuser.
        if (!(original.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            return abandon(QStringLiteral("The file is read-only."), error);
    }
    const bool ownerRefused = std::exchange(g_fault.ownerRefused, false);
    const bool folderRefused = std::exchange(g_fault.folderRefused, false);
    m_written = 0;

    // Another name of the same file would keep showing the old content.
    if (exists && original.st_nlink > 1) {
        m_inPlace = true;
        return true;
    }

    QByteArray copy = QFile::encodeName(m_target) + ".XXXXXX";
    m_fd = folderRefused ? -1 : ::mkostemp(copy.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int failure = folderRefused ? EACCES : errno;
        // A folder that takes no new file, while the file itself may be
        // written: the file is written in place.
        if (exists && (failure == EACCES || failure == EPERM)) {
            m_inPlace = true;
            return true;
        }
        return abandon(systemError(failure), error);
    }
    m_copy = QFile::decodeName(copy);

    if (!exists) {
        if (::fchmod(m_fd, newFileMode()) != 0)
            return abandon(systemError(errno), error);
        return true;
    }
    // The owner and group first: giving a file another owner clears its
    // set-user and set-group bits, which the mode then puts back.
    bool kept = !ownerRefused;
    if (kept && (original.st_uid != ::geteuid() || original.st_gid != ::getegid()))
        kept = ::fchown(m_fd, original.st_uid, original.st_gid) == 0;
    if (kept)
        kept = ::fchmod(m_fd, original.st_mode & 07777) == 0;
    struct stat made {};
    if (kept)
        kept = ::fstat(m_fd, &made) == 0 && made.st_uid == original.st_uid && made.st_gid == original.st_gid &&
               (made.st_mode & 07777) == (original.st_mode & 07777);
    if (!kept) {
        dropCopy();
        m_inPlace = true;
    }
    return true;
}

bool FileReplacement::write(QByteArrayView bytes, QString *error)
{
    if (m_inPlace) {
        m_content += bytes;
        return true;
    }
    if (m_fd < 0)
        return abandon(QStringLiteral("No copy of the file is open."), error);
    if (!writeAll(m_fd, bytes, -1, &m_written))
        return abandon(systemError(errno), error);
    return true;
}

bool FileReplacement::commit(QString *error)
{
    if (m_inPlace) {
        const QByteArray content = std::exchange(m_content, {});
        return writeInPlace(m_path, {{0, content}}, content.size(), error);
    }
    if (m_fd < 0)
        return abandon(QStringLiteral("No copy of the file is open."), error);
    if (!syncFile(m_fd))
        return abandon(systemError(errno), error);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return abandon(systemError(errno), error);
    if (faultAt(WriteFault::Step::Rename))
        return abandon(systemError(EBUSY), error);
    if (::rename(QFile::encodeName(m_copy).constData(), QFile::encodeName(m_target).constData()) != 0)
        return abandon(systemError(errno), error);
    m_replaced = true;
    m_copy.clear();
    if (!syncFolder(m_target)) {
        if (error)
            *error = notSaved(m_path, QStringLiteral("The new content is in place but may not last: %1")
                                          .arg(systemError(errno)));
        return false;
    }
    return true;
}

bool writeInPlace(const QString &path, const QList<FilePatch> &patches, qint64 newSize, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = notSaved(path, reason);
        return false;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(systemError(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(systemError(errno));
    const qint64 oldSize = st.st_size;

    // What each patch covers now, and the end cut off by a smaller size, so
    // that a failure can put them back.
    QList<FilePatch> before;
    before.reserve(patches.size() + 1);
    auto readBack = [&](qint64 offset, qint64 length) {
        QByteArray old(std::clamp<qint64>(oldSize - offset, 0, length), Qt::Uninitialized);
        for (qint64 got = 0; got < old.size();) {
            const ssize_t n = ::pread(fd, old.data() + got, size_t(old.size() - got), off_t(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                errno = EIO; // the file ended early
            if (n <= 0)
                return false;
            got += n;
        }
        before.push_back({offset, old});
        return true;
    };
    for (const FilePatch &p : patches)
        if (!readBack(p.offset, p.bytes.size()))
            return fail(systemError(errno));
    if (newSize >= 0 && newSize < oldSize && !readBack(newSize, oldSize - newSize))
        return fail(systemError(errno));

    // Puts back the first `count` patches' old bytes, latest first, and the
    // old size; says whether that held.
    auto putBack = [&](qsizetype count) {
        bool held = ::ftruncate(fd, off_t(std::max(oldSize, newSize))) == 0;
        for (qsizetype i = before.size() - 1; i >= 0; --i) {
            if (i >= count && i < patches.size())
                continue;
            qint64 ignored = 0;
            const WriteFault fault = std::exchange(g_fault, {});
            held = writeAll(fd, before[i].bytes, before[i].offset, &ignored) && held;
            g_fault = fault;
        }
        held = ::ftruncate(fd, off_t(oldSize)) == 0 && held;
        return ::fsync(fd) == 0 && held;
    };
    auto failWritten = [&](qsizetype count, int cause) {
        const QString reason = systemError(cause);
        if (putBack(count))
            return fail(reason);
        return fail(reason + QStringLiteral(". Some of the values already written could not be put back."));
    };

    qint64 written = 0;
    for (qsizetype i = 0; i < patches.size(); ++i) {
        if (patches[i].bytes == before[i].bytes)
            continue;
        if (!writeAll(fd, patches[i].bytes, patches[i].offset, &written))
            return failWritten(i + 1, errno);
    }
    if (newSize >= 0 && newSize != oldSize && ::ftruncate(fd, off_t(newSize)) != 0)
        return failWritten(patches.size(), errno);
    if (!syncFile(fd))
        return failWritten(patches.size(), errno);
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    FileReplacement file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

} // namespace trv
