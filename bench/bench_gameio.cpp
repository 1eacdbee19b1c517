// A full load (eleven teams, 77 persons and their names) and a full save of
// the demo game. Target: each under 5 ms median.
#include "demogame/demogame.h"
#include "model/appstate.h"
#include "savegame/gameio.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct DemoFolder {
    QTemporaryDir dir;
    QString sav;
    DemoFolder()
    {
        QString error;
        if (!trv::demo::makeDemoGame(dir.path(), &error, {.portraits = false}))
            qFatal("%s", qPrintable(error));
        sav = dir.filePath("save/demo.sav");
    }
};

DemoFolder &demoFolder()
{
    static DemoFolder folder;
    return folder;
}

void BM_Load(benchmark::State &bs)
{
    trv::AppState state;
    state.gamedir = demoFolder().dir.path();
    for (auto _ : bs) {
        QString error;
        if (!trv::openGame(state, demoFolder().sav, &error))
            bs.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &bs)
{
    trv::AppState state;
    state.gamedir = demoFolder().dir.path();
    QString error;
    if (!trv::openGame(state, demoFolder().sav, &error))
        bs.SkipWithError(qPrintable(error));
    for (auto _ : bs) {
        if (!trv::saveGame(state, &error))
            bs.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
