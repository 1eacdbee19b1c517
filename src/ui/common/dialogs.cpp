/*
 * Routes every file dialog, message box and program start through one Dialogs object. dialogs()
 * hands back the object installed by setDialogs, or the single RealDialogs instance when none is
 * installed. RealDialogs runs Qt's modal QFileDialog and QMessageBox and QProcess.
 * tellWriteOutcome goes through dialogs(), so an installed test object also answers its message.
 */
#include "ui/common/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

namespace trv {

namespace {

class RealDialogs final : public Dialogs
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                     const QString &selected) override
    {
        QFileDialog dlg(parent, title, folder, filter);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Show "trv.exe", not the case-insensitive pattern behind it.
        dlg.setOption(QFileDialog::HideNameFilterDetails);
        if (!selected.isEmpty())
            dlg.selectFile(selected);
        // A cancelled dialog, or an accepted one with no file chosen, gives the empty text.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().constFirst();
    }

    void message(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, parent);
        box.exec();
    }

    bool startProgram(const QString &path) override { return QProcess::startDetached(path, {}); }
};

RealDialogs g_real;
Dialogs *g_current = nullptr;

} // namespace

Dialogs &dialogs()
{
    return g_current ? *g_current : g_real;
}

void setDialogs(Dialogs *d)
{
    g_current = d;
}

bool tellWriteOutcome(QWidget *parent, bool written, const QString &message)
{
    // No box appears only when the write succeeded and there is no note; a failed write shows its
    // message even when it is empty.
    if (!written || !message.isEmpty())
        dialogs().message(parent, message);
    return written;
}

} // namespace trv
