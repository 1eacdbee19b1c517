#pragma once

// Writing a file all or nothing while keeping it as the user had it: the
// one way every file the program writes (the saved game, english.txt, its
// own configuration) reaches the disk.

#include "files/filemeta.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace trv {

// "<file> was not saved. <reason>": every refused or failed write says so.
QString notSavedMessage(const QString &path, const QString &reason);

// Bytes to put at an offset of a file.
struct FilePatch {
    qint64 offset;
    QByteArray bytes;
};

// Faults a test hands a writer, as a full disk or a refusing file system
// would give them. Each acts once, at the first step that reaches it, and
// is then disarmed.
struct WriteFault {
    // A step that fails: after writing `afterBytes` bytes (of the copy, or
    // of a file written in place), the sync to disk, the rename or the
    // folder's sync after it, with `error` (0: ENOSPC for a write or a
    // sync, EIO for the rename or the folder's sync).
    enum class Step { None, Write, Sync, Rename, FolderSync };
    Step step = Step::None;
    qint64 afterBytes = 0;
    int error = 0;
    // The folder refuses the copy (EACCES).
    bool folderRefused = false;
    // Runs on the copy once its owner, attributes and mode are given and
    // before they are checked, to undo one as a system could.
    std::function<void(int copy)> afterMetadata = nullptr;
    // Runs before the first byte of a save is written.
    std::function<void()> atFirstWrite = nullptr;
    // Runs before the next sync of a file.
    std::function<void()> atSync = nullptr;
    // Runs when a save first finds its file locked by another, before it
    // waits.
    std::function<void()> atLockWait = nullptr;
    // How long a save waits for the lock in all, in place of ten seconds.
    std::optional<std::chrono::milliseconds> lockWait = std::nullopt;
};

// Writes a new content into a file, all of it or none, and keeps the file
// as the user had it. A symbolic link is followed, also one whose target
// does not exist yet: the target is written and the link stays a link. A
// file without any write permission bit is refused, also for a user who
// could write it anyway.
//
// open() opens the file's folder and, in it, the file, and takes an
// exclusive lock on the file (flock), waiting at most ten seconds in all
// while another save holds one. If the path names another file once the
// lock is held (it was replaced, or a link repointed), that one is locked
// in its place. From then on every step goes through the folder and the
// file held open: the caller's check of what the file holds reads the
// locked file (handle(), read()), the new content is made from it, and the
// lock is held until the object is destroyed, so the check stays true until
// finish() has put the new content in place. Nothing outside that folder,
// and no file but the locked one, is ever written.
//
// finish() is handed the new content once, as patches of the locked file
// and its new length, and writes it one of two ways:
// - By a copy: a new file with a short name of its own in the same folder
//   gets the file's inode flags, then its content (the locked file's bytes
//   with the patches), then the original's owner, group, every extended
//   attribute (ACL entries and capabilities among them) and mode, which are
//   checked; it is synced, renamed over the original and the folder synced.
//   A file that did not exist yet is made with mode 0666, left to the umask
//   or the folder's default ACL.
// - In place, where a copy could not keep the file as it is: the file has
//   further hard links; the copy cannot take its owner, group, mode, an
//   attribute or a flag; the folder takes no new file, or takes new files
//   but lets none be renamed over another (append-only); or the rename is
//   refused (EPERM, or EBUSY for a mount point, EXDEV for another file
//   system). Only the patches are written into the file's own bytes, then
//   what the write cleared (set-id bits, a capability) is given back where
//   the saver may, and the file synced; when a step fails, exactly what was
//   written is put back.
//
// finish() is true only when the new content is in place. Then *error is
// empty, or, when the folder could not be synced after the rename, says
// that the file was saved but the system could not confirm the change will
// last: a message for the user, though nothing is to be undone.
class FileReplacement
{
public:
    // `faults` is for tests; the writer acts on it and disarms what acted.
    explicit FileReplacement(const QString &path, WriteFault *faults = nullptr);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    bool open(QString *error);

    // After open(): whether the file exists, a descriptor to read the
    // locked file by (-1 for a file not made yet; read it with pread, or
    // through a QFile that leaves it open) and the whole file, read through
    // it, refused past maxSize ("Cannot read <file>: …" and the like). The
    // copy is then made from the bytes read() gave, which are what the
    // caller checked; finish() lets go of them.
    bool exists() const { return m_file >= 0; }
    int handle() const { return m_file; }
    std::optional<QByteArray> read(qint64 maxSize, QString *error);

    // The new content: patches of the locked file (a later patch wins where
    // two cover a byte) and its new length (-1: the length stays; a longer
    // file is filled with zero bytes).
    bool finish(const QList<FilePatch> &patches, qint64 newSize, QString *error);
    // Drops the save; the file stays as it was. Always false, with
    // "<file> was not saved. <reason>" in *error.
    bool abandon(const QString &reason, QString *error);

private:
    enum class Outcome { Done, Failed, InPlace };
    bool fail(const QString &reason, QString *error);
    void close();
    bool namesLockedFile(const QByteArray &path) const;
    bool entryIsLockedFile() const;
    bool folderRefusesRenames() const;
    int makeCopy(mode_t mode);
    void dropCopy();
    // Both take the patches in order of offset, none overlapping.
    Outcome writeCopy(const QList<FilePatch> &patches, const QByteArray &content, qint64 oldSize, qint64 newSize,
                      QString *error);
    bool writeInPlace(const QList<FilePatch> &patches, qint64 newSize, QString *error);

    QString m_path; // as the caller named it, for messages
    WriteFault m_noFaults;
    WriteFault &m_faults;
    int m_folder = -1;             // the folder of the file written
    bool m_folderSyncable = false; // opened for reading, so that it can be synced
    QByteArray m_name;             // the file's name in that folder
    int m_file = -1;               // the locked file
    int m_openError = 0;           // why it could not be opened for writing, or 0
    FileMetadata m_meta;           // the locked file's, when known
    bool m_metaKnown = false;
    QByteArray m_read; // the locked file's bytes as read() gave them
    QByteArray m_copy; // the copy's name in the folder, while it exists
    int m_copyFd = -1;
};

// A whole file through FileReplacement: by a copy, or in place where it
// must be. On success *error is empty or holds the note finish() gives.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error, WriteFault *faults = nullptr);

} // namespace trv
