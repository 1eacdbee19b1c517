#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace trv {

// "<file> was not saved. <reason>": every refused or failed write says so.
QString notSavedMessage(const QString &path, const QString &reason);

// Bytes to put at an offset of a file written in place.
struct FilePatch {
    qint64 offset;
    QByteArray bytes;
};

// Writes a new content into a file, all of it or none, and keeps the file
// as the user had it. A symbolic link is followed, also one whose target
// does not exist yet: the target is written and the link stays a link. A
// file without any write permission bit is refused, also for a user who
// could write it anyway.
//
// open() first takes an exclusive lock on the file (flock), waiting while
// another save of it holds one, so that a caller's check of what the file
// holds, made after open(), stays true until finish() has put the new
// content in place. The lock is held until the object is destroyed.
//
// open() then decides how the file is written:
// - By a copy: a new file with a short name of its own in the same folder
//   gets the original's owner, group, every extended attribute (the ACL
//   entries among them), inode flags (chattr) and mode, checked after;
//   write() fills it, finish() syncs it, renames it over the original and
//   syncs the folder.
// - In place, where a copy could not keep the file as it is: the file has
//   further hard links; the copy cannot take its owner, group, mode, an
//   attribute or a flag; the folder takes no new file while the file may be
//   written; or (found only at finish()) the rename is refused because the
//   file is a mount point (EBUSY) or lies on another file system (EXDEV).
//   Then write() does nothing, and finish() writes the patches it is given
//   into the file's own bytes and syncs it, and puts back exactly what it
//   wrote when a step fails.
//
// finish() is true only when the new content is in place. Then *error is
// empty, or, when the folder could not be synced after the rename, says
// that the file was saved but the system could not confirm the change will
// last: a message for the user, though nothing is to be undone.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    bool open(QString *error);
    // The next bytes of the new content, into the copy.
    bool write(QByteArrayView bytes, QString *error);
    // The same new content as patches of the file's bytes, for the way in
    // place, and its new length (-1: the length stays).
    bool finish(const QList<FilePatch> &patches, qint64 newSize, QString *error);
    // Drops what was written; the original stays as it was. Always false,
    // with "<file> was not saved. <reason>" in *error.
    bool abandon(const QString &reason, QString *error);

private:
    bool fail(const QString &reason, QString *error);
    void dropCopy();
    bool writeInPlace(const QList<FilePatch> &patches, qint64 newSize, QString *error);

    QString m_path;      // as the caller named it, for messages
    QByteArray m_target; // the file that is written (a link's target)
    QByteArray m_copy;
    int m_fd = -1;   // the copy
    int m_lock = -1; // the locked file
    qint64 m_written = 0;
    bool m_exists = false;
    bool m_inPlace = false;
};

// A whole file through FileReplacement: by a copy, or in place where it
// must be. On success *error is empty or holds the note finish() gives.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

// Test seam: the next save fails at one step, as a full disk or a refusing
// file system would: after writing `afterBytes` bytes (of the copy, or of a
// file written in place), at the sync to disk, at the rename or at the
// folder's sync after it, with `error` (0: ENOSPC for a write or a sync, EIO
// for the rename or the folder's sync). `ownerRefused` makes the copy
// unable to take the original's owner, `attributesRefused` its extended
// attributes, `folderRefused` makes the folder refuse the copy. `atSync`
// runs at the next sync of a file, before it; `atLockWait` when a save
// first finds its file locked by another, before it waits. Each acts once,
// at the first save that reaches it.
struct WriteFault {
    enum class Step { None, Write, Sync, Rename, FolderSync };
    Step step = Step::None;
    qint64 afterBytes = 0;
    bool ownerRefused = false;
    bool folderRefused = false;
    bool attributesRefused = false;
    int error = 0;
    std::function<void()> atSync = nullptr;
    std::function<void()> atLockWait = nullptr;
};
void injectWriteFault(const WriteFault &fault);
// Disarms whatever of an injected fault no save has reached.
void clearWriteFault();

} // namespace trv
