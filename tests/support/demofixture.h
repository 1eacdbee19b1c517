#pragma once

#include "demogame/demogame.h"
#include "model/appstate.h"
#include "savegame/gametext.h"
#include "testfiles.h"

#include <QDir>
#include <QTest>

// A fresh demo game (without portraits) in dir for tests that work on the
// saved game's bytes: its path, its bytes as written, and a program state
// that knows the game folder but has loaded nothing yet.
namespace testfiles {

inline void makeDemoFixture(const QString &dir, QString &sav, QByteArray &original, trv::AppState &state)
{
    QString error;
    QVERIFY2(trv::demo::makeDemoGame(dir, &error, {.portraits = false}), qPrintable(error));
    sav = QDir(dir).filePath(QStringLiteral("save/demo.sav"));
    original = readAll(sav);
    state = trv::AppState();
    state.gamedir = dir;
}

// The demo game's english.txt in dir, with these names in team slots 9 and 10.
inline void writeTeamNames(const QString &dir, const QString &team9, const QString &team10)
{
    QStringList lines = trv::demo::demoGameText();
    lines[trv::kTeam9NameLine] = trv::rebuildLine(trv::kTeam9NameLine, team9);
    lines[trv::kTeam10NameLine] = trv::rebuildLine(trv::kTeam10NameLine, team10);
    writeAll(QDir(dir).filePath(QStringLiteral("english.txt")), trv::demo::encodeGameText(lines));
}

} // namespace testfiles
