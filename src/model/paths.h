#pragma once

#include <QByteArray>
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
std::optional<QByteArray> readWholeFile(const QString &path, QString *error);

} // namespace trv
