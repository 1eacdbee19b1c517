#pragma once

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>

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
std::optional<QByteArray> readWholeFile(const QString &path, QString *error);

// Whether path names a regular file (after following links); otherwise
// false with the reason in *error.
bool checkRegularFile(const QString &path, QString *error);

// One line of a text file and its own line end ("\r\n", "\n", or nothing
// for a last line without one), so that a rewrite keeps every line end.
struct FileLine {
    QByteArray text;
    QByteArrayView end; // one of three constant texts
};
QList<FileLine> splitLines(const QByteArray &bytes);
QByteArray joinLines(const QList<FileLine> &lines);

// Replaces a file whole, or not at all: the new content goes into a
// temporary file beside it, is flushed to disk and then renamed over the
// original, which keeps its permissions. A file without any write
// permission bit is refused, also for a user who could write it anyway.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path) : m_file(path) {}
    bool open(QString *error);
    bool write(QByteArrayView bytes, QString *error);
    // Flushes, syncs and renames; on failure the original is unchanged.
    bool commit(QString *error);
    // Drops what was written; the original stays as it was. Always false,
    // with "<file> was not saved. <reason>" in *error.
    bool abandon(const QString &reason, QString *error);

private:
    QSaveFile m_file;
    qint64 m_written = 0;
};

// A whole file through FileReplacement.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

// Test seam: the next FileReplacement fails at one step, as a full disk or
// a refusing file system would: after writing `afterBytes` bytes, at the
// flush to disk, or at the rename. Used once, then cleared.
struct WriteFault {
    enum class Step { None, Write, Flush, Rename };
    Step step = Step::None;
    qint64 afterBytes = 0;
};
void injectWriteFault(const WriteFault &fault);

} // namespace trv
