/*
 * Builds file paths under a base folder and reads, splits and saves whole files. Where a path
 * component does not exist with its exact case, it is matched case-insensitively against the
 * folder on disk. splitLines keeps each line's own ending, so joinLines gives back the same bytes.
 * FileReplacement saves through m_file's temporary file and must be called as open, write, commit.
 * Every failure goes through abandon, which discards the temporary file, and g_fault can make a
 * write, flush or rename fail for tests.
 */
#include "model/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace trv {

// Components are resolved one at a time, each on the path built so far. For example, base "/g/"
// with relative "DATA\Maps", and "data/maps" on disk: "/g/DATA" is missing, so the entry "data" is
// used, then "maps". The result is "/g/data/maps". A trailing slash is chopped except on a lone
// "/".
QString joinPath(const QString &base, const QString &relative)
{
    QString path = QDir::fromNativeSeparators(base);
    if (path.endsWith(u'/') && path.size() > 1)
        path.chop(1);
    QString rel = relative;
    rel.replace(u'\\', u'/');
    // SkipEmptyParts drops doubled separators and a leading slash, so the relative part always
    // lands under base.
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
            // Where several entries differ only by case, the first one the listing gives wins.
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        // An unmatched part is kept as given, so the result can name a file that is still to be
        // made.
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

// A missing path passes; only something that exists and is not a file, such as a folder, is
// refused.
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

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    if (!checkRegularFile(path, error))
        return std::nullopt;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        QByteArray bytes = file.readAll();
        // A read that stops with an error is refused even though some bytes came back.
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    if (error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

// For example, "a\r\nb\n\nc" gives ("a","\r\n"), ("b","\n"), ("","\n") and ("c",""). A final
// newline adds no empty last line, and empty input gives no lines.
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

namespace {

// Set by injectWriteFault. write clears it only when its cut takes effect; commit clears it
// whatever it held.
WriteFault g_fault;

// The file's own mode bits; WriteUser would say whether this user may
// write, which is always so for the superuser.
constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

} // namespace

void injectWriteFault(const WriteFault &fault)
{
    g_fault = fault;
}

bool FileReplacement::abandon(const QString &reason, QString *error)
{
    // The guard lets abandon run before m_file is open, as open() does for a refused path.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit(); // discards the temporary file
    }
    if (error)
        *error = QStringLiteral("%1 was not saved. %2").arg(m_file.fileName(), reason);
    return false;
}

bool FileReplacement::open(QString *error)
{
    const QFileInfo info(m_file.fileName());
    if (info.exists() && !info.isFile())
        return abandon(QStringLiteral("It is not a regular file."), error);
    if (info.exists() && !(info.permissions() & kAnyWrite))
        return abandon(QStringLiteral("The file is read-only."), error);
    // No direct-write fallback: a folder we cannot create files in refuses
    // the save rather than have the file written in place.
    m_file.setDirectWriteFallback(false);
    if (!m_file.open(QIODevice::WriteOnly))
        return abandon(m_file.errorString(), error);
    m_written = 0;
    return true;
}

bool FileReplacement::write(QByteArrayView bytes, QString *error)
{
    qint64 size = bytes.size();
    // For example, with afterBytes 100, 80 bytes already written and 50 given, only 20 are
    // written. m_written becomes 100 and the save is abandoned as a full disk.
    const bool faulty = g_fault.step == WriteFault::Step::Write && m_written + size > g_fault.afterBytes;
    if (faulty)
        size = std::max<qint64>(0, g_fault.afterBytes - m_written);
    if (m_file.write(bytes.data(), size) != size)
        return abandon(m_file.errorString(), error);
    m_written += size;
    if (faulty) {
        g_fault = {};
        return abandon(QStringLiteral("No space left on device"), error);
    }
    return true;
}

bool FileReplacement::commit(QString *error)
{
    // Taking the fault at once means a fault armed for a step commit does not check is dropped
    // here.
    const WriteFault fault = std::exchange(g_fault, {});
    if (fault.step == WriteFault::Step::Flush || !m_file.flush())
        return abandon(fault.step == WriteFault::Step::Flush ? QStringLiteral("The disk refused the data.")
                                                             : m_file.errorString(),
                       error);
    if (fault.step == WriteFault::Step::Rename)
        return abandon(QStringLiteral("The file could not be replaced."), error);
    // commit() syncs the data to disk before it renames.
    if (!m_file.commit()) {
        if (error)
            *error = QStringLiteral("%1 was not saved. %2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    FileReplacement file(path);
    // Each call stops the chain on failure, having already put its message in *error.
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

} // namespace trv
