#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace trv::demo {

inline constexpr qint64 kDemoSavedGameSize = 2800000;
inline constexpr int kDemoPlayerTeam = 6;

// The demo game's english.txt, 7173 lines of invented names; the sponsor
// lines hold the first name the sponsor table gives each code.
QStringList demoGameText();
// Lines with CR LF after each, in the Windows code page.
QByteArray encodeGameText(const QStringList &lines);

// A whole saved game: noise everywhere, plausible values at every place the
// editor reads, and the team persons in records 2..88 with name id equal to
// their record number (team t, role r in record 8(t - 1) + r).
QByteArray demoSavedGame();

void putValue(QByteArray &file, qint64 offset, qint32 value);
qint32 getValue(const QByteArray &file, qint64 offset);

struct Options {
    bool portraits = true;
};

// Writes trv.exe, english.txt, save/demo.sav and bmp/dheads/<n>.bmp into dir.
bool makeDemoGame(const QString &dir, QString *error, Options options = {});

bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace trv::demo
