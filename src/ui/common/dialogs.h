#pragma once

#include <QString>

class QWidget;

namespace trv {

// The title every message box of the program carries.
inline const QString kProgramTitle = QStringLiteral("Tarvanto  Editor");

// File dialogs, message boxes and starting another program go through
// this seam so that tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A file-open dialog; the chosen file's full path, or the empty text
    // when the user cancels. `filter` is in Qt's form ("Saved games (*.sav);;All Files (*)").
    virtual QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                             const QString &selected) = 0;
    // A message box with the program's title and one OK button.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // Starts a program without a shell and without arguments.
    virtual bool startProgram(const QString &path) = 0;
};

// The dialogs in use: the real ones unless a test installed its own.
Dialogs &dialogs();
// Installs other dialogs (nullptr restores the real ones); not owned.
void setDialogs(Dialogs *d);

// After a file is written: shows why it was not, or the note a written file
// can come with (its folder could not be synced), and gives back `written`.
bool tellWriteOutcome(QWidget *parent, bool written, const QString &message);

} // namespace trv
