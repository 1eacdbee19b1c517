// Joining the game's Windows-style paths onto this platform, bounded whole-file
// reads, and text lines that keep their own line ends.
#include "files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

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

bool checkRegularFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = QStringLiteral("%1 is not a regular file.").arg(path);
        return false;
    }
    return true;
}

namespace {

// The rest of an open file, from its position on.
std::optional<QByteArray> readOpenFile(QFile &file, const QString &path, QString *error, qint64 maxSize)
{
    // As much as the file's size says and one byte more, to see its end;
    // past that (it grew, or it gives no size) by blocks, and never more
    // than one byte past maxSize. A short read is the end of the file.
    const qint64 size = file.size();
    const qint64 cap = maxSize < std::numeric_limits<qint64>::max() ? maxSize + 1 : maxSize;
    QByteArray bytes;
    for (qint64 n = 0, room = 0; size <= maxSize && n == room && bytes.size() < cap;) {
        const qsizetype at = bytes.size();
        room = std::min(cap - at, at < size ? size - at + 1 : qint64(1) << 16);
        bytes.resize(at + room);
        n = file.read(bytes.data() + at, room);
        bytes.resize(at + std::max<qint64>(n, 0));
    }
    if (size > maxSize || bytes.size() > maxSize) {
        // The size the file gives now, if it tells how large it is.
        const qint64 now = std::max(size, file.size());
        const QString has = now > maxSize ? QString::number(now) : QStringLiteral("more than %1").arg(maxSize);
        if (error)
            *error = QStringLiteral("%1 is too large: it has %2 bytes, and at most %3 are read.")
                         .arg(path, has, QString::number(maxSize));
        return std::nullopt;
    }
    if (file.error() == QFileDevice::NoError)
        return bytes;
    if (error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, QString *error, qint64 maxSize)
{
    if (!checkRegularFile(path, error))
        return std::nullopt;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return readOpenFile(file, path, error, maxSize);
    if (error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

std::optional<QByteArray> readWholeFile(int fd, const QString &path, QString *error, qint64 maxSize)
{
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) && file.seek(0))
        return readOpenFile(file, path, error, maxSize);
    if (error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

QList<FileLine> splitLines(const QByteArray &bytes)
{
    QList<FileLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        QByteArrayView lineEnd = "\n";
        qsizetype next = end + 1;
        if (end < 0) {
            end = next = bytes.size();
            lineEnd = "";
            // A bare CR that ends the file ends its last line, as readers
            // take it; a rewrite of that line keeps it.
            if (end > start && bytes[end - 1] == '\r') {
                --end;
                lineEnd = "\r";
            }
        } else if (end > start && bytes[end - 1] == '\r') {
            --end;
            lineEnd = "\r\n";
        }
        lines.push_back({bytes.mid(start, end - start), lineEnd});
        start = next;
    }
    return lines;
}

QByteArray joinLines(const QList<FileLine> &lines)
{
    QByteArray out;
    for (const FileLine &line : lines) {
        out += line.text;
        out += line.end;
    }
    return out;
}

} // namespace trv
