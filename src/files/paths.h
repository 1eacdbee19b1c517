#pragma once

// Paths and plain reads: Windows-style relative paths joined onto this
// platform's folders (found whatever their letter case), whole files read
// with a bound, and text lines that keep their own line ends.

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
// The same from a file already open (a descriptor it leaves open), from its
// start; path names it in messages.
std::optional<QByteArray> readWholeFile(int fd, const QString &path, QString *error,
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

} // namespace trv
