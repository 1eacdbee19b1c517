#include "app/config.h"

#include "model/paths.h"
#include "ui/common/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace trv {

QString configPath(const QString &programdir)
{
    return joinPath(programdir, QStringLiteral("\\trvedit.cfg"));
}

std::optional<QString> readConfig(const QString &programdir)
{
    QFile file(configPath(programdir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(line);
}

bool writeConfig(const QString &programdir, const QString &gamedir, QString *error)
{
    const QString path = configPath(programdir);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gamedir.toUtf8() + "\r\n") < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<QString> askForGameFolder(QWidget *parent)
{
    for (;;) {
        const QString chosen =
            dialogs().openFile(parent, kTrvDialogTitle, QDir::homePath(), kTrvDialogFilter, QString());
        if (chosen.isEmpty())
            return std::nullopt;
        const QFileInfo info(chosen);
        if (info.fileName().compare(QStringLiteral("trv.exe"), Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(info.absolutePath());
        dialogs().message(parent, QStringLiteral("%1 is not the game's trv.exe.").arg(chosen));
    }
}

} // namespace trv
