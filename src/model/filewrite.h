#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace trv {

// Replaces a file whole, or not at all: the new content goes into a
// temporary file beside it, which gets the original's owner, group and mode,
// is synced to disk and then renamed over the original; the folder is synced
// after the rename. A link is followed: its target is replaced. A file
// without any write permission bit is refused, also for a user who could
// write it anyway.
//
// Where a copy could not take the file's place and keep it as it is (the
// file has further hard links, the copy cannot be given its owner, group or
// mode, or the folder takes no new file while the file itself may be
// written), open() succeeds without a copy and inPlace() says so. Then
// write() only gathers the new content, and commit() writes it over the
// file's own bytes (writeInPlace); a caller that changes a few cells of a
// large file writes just those instead.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    bool open(QString *error);
    bool inPlace() const { return m_inPlace; }
    bool write(QByteArrayView bytes, QString *error);
    // Syncs, closes, renames and syncs the folder; true only when every
    // step succeeded. Before the rename a failure leaves the original as it
    // was.
    bool commit(QString *error);
    // Whether the copy has taken the original's place; it can have, though
    // commit() failed afterwards at the folder's sync.
    bool replaced() const { return m_replaced; }
    // Drops what was written; the original stays as it was. Always false,
    // with "<file> was not saved. <reason>" in *error.
    bool abandon(const QString &reason, QString *error);

private:
    void dropCopy();

    QString m_path;   // as the caller named it, for messages
    QString m_target; // the file that is replaced (a link's target)
    QString m_copy;
    QByteArray m_content; // gathered for a file written in place
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_inPlace = false;
    bool m_replaced = false;
};

// Bytes to put at an offset of a file written in place.
struct FilePatch {
    qint64 offset;
    QByteArray bytes;
};

// Writes into the file itself: one positioned write per patch, then (for
// newSize >= 0) cuts or extends the file to newSize, then syncs it. Never
// through a mapping. When a write, the resize or the sync fails, the bytes
// already written are put back and *error says "<file> was not saved.
// <reason>". Only for files that writeSavedGameCells or writeWholeFile have
// checked and FileReplacement has found must be written in place.
bool writeInPlace(const QString &path, const QList<FilePatch> &patches, qint64 newSize, QString *error);

// A whole file through FileReplacement, or in place where it must be.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

// Test seam: the next save fails at one step, as a full disk or a refusing
// file system would: after writing `afterBytes` bytes (of the copy, or of a
// file written in place), at the sync to disk, at the rename or at the
// folder's sync after it. `ownerRefused` makes the copy unable to take the
// original's owner, `folderRefused` makes the folder refuse the copy, as
// for a user who may not give that owner or create files there. Each
// acts once, at the first save that reaches it.
struct WriteFault {
    enum class Step { None, Write, Sync, Rename, FolderSync };
    Step step = Step::None;
    qint64 afterBytes = 0;
    bool ownerRefused = false;
    bool folderRefused = false;
};
void injectWriteFault(const WriteFault &fault);
// Disarms whatever of an injected fault no save has reached.
void clearWriteFault();

} // namespace trv
