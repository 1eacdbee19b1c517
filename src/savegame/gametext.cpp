#include "savegame/gametext.h"

#include "files/paths.h"

#include <cstring>
#include <limits>

namespace trv {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves
// undefined map to the C1 control of the same value, as ICU does, so that
// every byte survives a read and a rewrite.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// "1 line", "5700 lines".
QString lineCountText(qsizetype lines)
{
    return lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines);
}

} // namespace

QString structuurnaam(QStringView line)
{
    if (line.size() < 12)
        return {};
    return line.mid(11, line.size() - 12).toString();
}

QString rebuildLine(int lineNumber, QStringView text)
{
    QString line = QStringLiteral("SID00") + QString::number(lineNumber) + QStringLiteral(" \"");
    line.append(text);
    line.append(u'"');
    return line;
}

// The table is our own rather than QStringDecoder's: Qt builds without ICU
// know no Windows-1252, and the game's files must read the same everywhere.
QString decodeAnsi(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

std::optional<QByteArray> encodeAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == u) {
                found = k;
                break;
            }
        }
        if (found < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(0x80 + found));
    }
    return out;
}

std::optional<QByteArray> readGameTextFile(const QString &path, QString *error)
{
    return readWholeFile(path, error, kGameTextMaxSize);
}

std::optional<GameText> GameText::read(const QString &path, QString *error, int first, int last)
{
    const auto bytes = readGameTextFile(path, error);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes, first, last);
}

GameText GameText::parse(QByteArrayView bytes, int first, int last)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    QStringList lines;
    if (last < std::numeric_limits<int>::max() && last >= first)
        lines.reserve(last - first + 1);
    auto lineEnd = [&](qsizetype start) {
        const auto *nl = static_cast<const char *>(std::memchr(data + start, '\n', size - start));
        return nl ? nl - data : size;
    };
    // The lines before first are only counted, not kept: by whole blocks
    // while the line lies further on, then line by line. The blocks leave
    // at least the file's last byte to the lines, which count the line a
    // block ended in, also a last line without a line end.
    constexpr qsizetype kBlock = 256;
    qsizetype start = 0;
    qsizetype skipped = 0;
    while (start + kBlock < size) {
        int ends = 0;
        for (qsizetype i = 0; i < kBlock; ++i)
            ends += data[start + i] == '\n';
        if (skipped + ends >= first)
            break;
        skipped += ends;
        start += kBlock;
    }
    for (; start < size && skipped < first; ++skipped)
        start = lineEnd(start) + 1;
    while (start < size && skipped + lines.size() <= last) {
        const qsizetype end = lineEnd(start);
        qsizetype len = end - start;
        if (len > 0 && data[start + len - 1] == '\r')
            --len;
        lines.push_back(decodeAnsi(QByteArrayView(data + start, len)));
        start = end + 1;
    }
    GameText t = fromLines(std::move(lines));
    t.m_first = static_cast<int>(skipped);
    return t;
}

GameText GameText::fromLines(QStringList lines)
{
    GameText t;
    t.m_lines = std::move(lines);
    return t;
}

QString englishTextPath(const QString &gamedir)
{
    return gameFile(gamedir, QStringLiteral("\\english.txt"));
}

QString tooFewLines(const QString &path, qsizetype lines, int needed)
{
    return QStringLiteral("%1 has %2; at least %3 are needed").arg(path, lineCountText(lines), QString::number(needed));
}

std::optional<GameText> readGameText(const QString &gamedir, int minLines, QString *error, int first, int last)
{
    const QString path = englishTextPath(gamedir);
    auto text = GameText::read(path, error, first, last);
    if (text && text->lineCount() < minLines) {
        if (error)
            *error = tooFewLines(path, text->lineCount(), minLines);
        return std::nullopt;
    }
    return text;
}

} // namespace trv
