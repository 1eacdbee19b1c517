#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace trv {

// "\trvedit.cfg" in the program folder: one line, the game folder.
QString configPath(const QString &programdir);

// The first line of the configuration file, whole and unchanged (only its
// line end is taken off); nullopt when the file is missing, unreadable,
// has an empty first line or names a folder that does not exist.
std::optional<QString> readConfig(const QString &programdir);

// Writes the game folder as the file's one line, ended by CR LF. The file
// is replaced whole or not at all; *error says why it could not be, or,
// written, holds a note the user is to see (the folder's sync failed).
bool writeConfig(const QString &programdir, const QString &gamedir, QString *error);

// The question for the game's trv.exe: its folder, or nullopt when the user
// cancels. A file of another name is not accepted and the question is asked
// again.
inline const QString kTrvDialogTitle = QStringLiteral("locate your trv directory");
inline const QString kTrvDialogFilter = QStringLiteral("trv.exe ([Tt][Rr][Vv].[Ee][Xx][Ee])");
std::optional<QString> askForGameFolder(QWidget *parent);

} // namespace trv
