#include "model/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trv {

QString joinPath(const QString &base, const QString &relative)
{
    QString path = QDir::fromNativeSeparators(base);
    if (path.endsWith(u'/') && path.size() > 1)
        path.chop(1);
    QString rel = relative;
    rel.replace(u'\\', u'/');
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString exact = path + u'/' + part;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        QString found;
        const QDir dir(path.isEmpty() ? QStringLiteral("/") : path);
        if (dir.exists()) {
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        path += u'/' + (found.isEmpty() ? part : found);
    }
    return path;
}

QString gameFile(const QString &gamedir, const QString &relative)
{
    return joinPath(gamedir, relative);
}

QString designFile(const QString &programdir, const QString &relative)
{
    return joinPath(programdir, relative);
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    if (error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace trv
