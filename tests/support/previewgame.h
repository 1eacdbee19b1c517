#pragma once

#include "demogame/demogame.h"
#include "model/appstate.h"
#include "savegame/gameio.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// For the preview programs: a demo game written into dir and opened, the
// pictures taken from $TRV_DESIGN_DIR (else the program's folder). False,
// after printing why, when the game cannot be made or opened.
namespace testfiles {

inline bool openPreviewGame(const QString &dir, trv::demo::Options options = {})
{
    QString error;
    trv::AppState &state = trv::appState();
    state.programdir = qEnvironmentVariable("TRV_DESIGN_DIR", QCoreApplication::applicationDirPath());
    state.gamedir = dir;
    if (!trv::demo::makeDemoGame(dir, &error, options) ||
        !trv::openGame(state, QDir(dir).filePath(QStringLiteral("save/demo.sav")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace testfiles
