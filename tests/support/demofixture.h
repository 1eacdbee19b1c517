#pragma once

#include "demogame/demogame.h"
#include "model/appstate.h"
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

} // namespace testfiles
