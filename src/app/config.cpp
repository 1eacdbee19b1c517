/*
 * Remembers the game folder in trvedit.cfg beside the program and asks for it when needed.
 * readConfig accepts the file's first line only when it names an existing folder; writeConfig
 * replaces the file with that one line. askForGameFolder keeps asking for trv.exe until the user
 * picks it or cancels.
 */
#include "app/config.h"

#include "files/filewrite.h"
#include "files/paths.h"
#include "ui/common/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace trv {

QString configPath(const QString &programdir)
{
    return joinPath(programdir, QStringLiteral("\\trvedit.cfg"));
}

std::optional<QString> readConfig(const QString &programdir)
{
    const auto bytes = readWholeFile(configPath(programdir), nullptr);
    if (!bytes)
        return std::nullopt;
    const QList<FileLine> lines = splitLines(*bytes);
    if (lines.isEmpty() || lines.first().text.isEmpty())
        return std::nullopt;
    const QString gamedir = QString::fromUtf8(lines.first().text);
    if (!QFileInfo(gamedir).isDir())
        return std::nullopt;
    return gamedir;
}

bool writeConfig(const QString &programdir, const QString &gamedir, QString *error)
{
    return writeWholeFile(configPath(programdir), gamedir.toUtf8() + "\r\n", error);
}

std::optional<QString> askForGameFolder(QWidget *parent)
{
    for (;;) {
        const QString chosen =
            dialogs().openFile(parent, kTrvDialogTitle, QDir::homePath(), kTrvDialogFilter, QString());
        if (chosen.isEmpty())
            return std::nullopt;
        const QFileInfo info(chosen);
        // The name is compared without regard to case, so TRV.EXE is accepted too; the result is
        // the file's folder with native separators.
        if (info.fileName().compare(QStringLiteral("trv.exe"), Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(info.absolutePath());
        dialogs().message(parent, QStringLiteral("%1 is not the game's trv.exe.").arg(chosen));
    }
}

} // namespace trv
