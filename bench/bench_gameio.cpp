// A full load (eleven teams, 77 persons and their names) and a full save of
// the demo game, beside the floor they are measured against: one whole read
// of the saved game and english.txt into memory. Targets: each under 5 ms
// median, and a load within twice the floor's median. Each runs ten
// times over; the medians are the numbers to compare.
#include "demogame/demogame.h"
#include "files/paths.h"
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

// The floor: the two files a load reads, whole, and nothing more.
void BM_ReadFloor(benchmark::State &bs)
{
    const QString english = demoFolder().dir.filePath("english.txt");
    for (auto _ : bs) {
        benchmark::DoNotOptimize(trv::readWholeFile(demoFolder().sav, nullptr));
        benchmark::DoNotOptimize(trv::readWholeFile(english, nullptr));
    }
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
