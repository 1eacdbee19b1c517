#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

namespace trv {

// Joins a base folder and a relative path written with backslashes
// ("\design\x.bmp", "\bmp\dheads\6.bmp") into a path of this platform.
// Each part that does not exist with its exact spelling is looked up
// without regard to letter case, since game folders come from
// case-insensitive file systems. Parts that are found nowhere keep their
// spelling, so the result names the file that would be created.
QString joinPath(const QString &base, const QString &relative);

// The game folder's own files: joinPath(gamedir, "\english.txt").
QString gameFile(const QString &gamedir, const QString &relative);

// The program's own pictures: joinPath(programdir, "\design\<file>").
QString designFile(const QString &programdir, const QString &relative);

// A whole file in one read; nullopt with the file and the reason in *error.
// Only regular files are read: a pipe would block and a device never ends.
// A file larger than maxSize is refused; of one that grows meanwhile no
// more than one byte past maxSize is read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *error,
                                        qint64 maxSize = std::numeric_limits<qint64>::max());

// Whether path names a regular file (after following links); otherwise
// false with the reason in *error.
bool checkRegularFile(const QString &path, QString *error);

// One line of a text file and its own line end ("\r\n", "\n", a bare "\r"
// that ends the file, or nothing for a last line without one), so that a
// rewrite keeps every line end.
struct FileLine {
    QByteArray text;
    QByteArrayView end; // one of four constant texts
};
QList<FileLine> splitLines(const QByteArray &bytes);
QByteArray joinLines(const QList<FileLine> &lines);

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
