#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace trv {

// Line map of the game text file (0-based line numbers).
inline constexpr int kSponsorFirstLine = 4876; // 98 sponsor names, code = line - 4875
inline constexpr int kSponsorCount = 98;
inline constexpr int kTeamNameFirstLine = 5697; // 11 team names, team = line - 5696
inline constexpr int kTeam9NameLine = 5705;
inline constexpr int kTeam10NameLine = 5706;
inline constexpr int kPersonFirstLine = 5795; // 140 person names, name id = line - 5795
inline constexpr int kPersonLastLine = 5934;
inline constexpr int kNationalityFirstLine = 5953; // 14 nationalities, code = line - 5952
inline constexpr int kNationalityCount = 14;
inline constexpr int kGameTextLineCount = 7173; // the span the name-list editor rewrites

// english.txt is refused unread past this size. A game's own file has some
// 7000 short lines, a few hundred KB; a file this large is no game's, and
// reading it would only cost the time and memory it takes.
inline constexpr qint64 kGameTextMaxSize = 16 << 20;

// `structuurnaam`: the text of a game text line is its 12th character up to
// the next-to-last one ("SID00nnnn \"text\"" gives text). A line too short
// to hold a text gives the empty text.
QString structuurnaam(QStringView line);

// The inverse for a four-digit line number: "SID00" + i + " \"" + text + "\"".
QString rebuildLine(int lineNumber, QStringView text);

// The game text file is in the Windows ANSI code page (Windows-1252); every
// byte value maps to one character and back.
QString decodeAnsi(QByteArrayView bytes);
// Nullopt when the text holds a character the code page cannot hold.
std::optional<QByteArray> encodeAnsi(const QString &text);

// The bytes of the game text file at path, whole. Every reader of the file
// comes through here: one larger than kGameTextMaxSize is refused, unread,
// and *error says so.
std::optional<QByteArray> readGameTextFile(const QString &path, QString *error);

// One reading of `english.txt`, whole, with line ends stripped.
class GameText
{
public:
    // Reads the file; on failure returns nullopt and says why in *error.
    // Only lines first..last are decoded: lines before first read as the
    // empty text, and the reading stops after line last (a load needs the
    // person lines alone).
    static std::optional<GameText> read(const QString &path, QString *error, int first = 0,
                                        int last = std::numeric_limits<int>::max());
    // The same from the file's bytes.
    static GameText parse(QByteArrayView bytes, int first = 0, int last = std::numeric_limits<int>::max());
    static GameText fromLines(QStringList lines);

    int lineCount() const { return m_first + static_cast<int>(m_lines.size()); }
    // Line i, or the empty text past the end or before the first line read.
    QString line(int i) const
    {
        const qsizetype k = qsizetype(i) - m_first;
        return k >= 0 && k < m_lines.size() ? m_lines.at(k) : QString();
    }
    // The text of line i by the cut rule.
    QString text(int i) const { return structuurnaam(line(i)); }
    // The lines read, from the first one asked for; every line of a whole
    // reading.
    const QStringList &lines() const { return m_lines; }

private:
    int m_first = 0; // the lines before it were skipped
    QStringList m_lines;
};

// gamedir + "\english.txt"
QString englishTextPath(const QString &gamedir);

// "<path> has N lines; at least M are needed"
QString tooFewLines(const QString &path, qsizetype lines, int needed);

// Reads english.txt and checks that it reaches line minLines - 1. Only
// lines first..last are read, as by GameText::read.
std::optional<GameText> readGameText(const QString &gamedir, int minLines, QString *error, int first = 0,
                                     int last = std::numeric_limits<int>::max());

} // namespace trv
