/*
 * Renders the general menu window, or the design window when the third argument is "design", for
 * one team of a preview game, and saves a screenshot of it to the PNG path given first. The
 * program opens a temporary game, installs a shell whose commands do nothing, and stores the team
 * in the app state. It then loads, shows and sizes the window, hands it the team, and grabs it
 * after a short wait.
 */
#include "previewgame.h"

#include "model/appstate.h"
#include "savegame/gameio.h"
#include "ui/common/shell.h"
#include "windows/design/designwindow.h"
#include "windows/general/generalwindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
// Every command is a no-op: opening reports false and both main-window hooks report true, so no
// real shell is involved.
class NoShell : public trv::Shell
{
public:
    bool openCommand() override { return false; }
    void saveCommand(QWidget *) override {}
    void closeCommand() override {}
    void setFolderCommand() override {}
    void exitCommand() override {}
    bool loadMainWindow() override { return true; }
    bool showMainWindow() override { return true; }
    void openmenu(trv::MenuWindow, QWidget *) override {}
    void showHelpTopics() override {}
    void showAbout() override {}
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: general_preview <png> [team] [general|design]  (pictures from $TRV_DESIGN_DIR/design "
                     "or bin/design; $TRV_PREVIEW_HOLD_MS keeps the window up that long)\n");
        return 2;
    }
    // The preview game lives in this directory and is removed when the program returns.
    QTemporaryDir dir;
    if (!testfiles::openPreviewGame(dir.path()))
        return 1;
    NoShell shell;
    trv::setShell(&shell);
    trv::AppState &state = trv::appState();
    // The team defaults to 2; a non-numeric second argument gives 0, since QString::toInt returns
    // 0 on failure.
    state.selectedteam = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;
    const QString which = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("general");
    trv::MenuFrame *window = nullptr;
    // Any third argument other than "design", including a misspelt one, falls back to the general
    // window.
    if (which == QLatin1String("design"))
        window = new trv::Form3;
    else
        window = new trv::Form2;
    window->loadStep();
    window->showMaximized();
    // Without a window manager nothing maximises the window.
    window->resize(1280, 800);
    // The grab needs an exposed window; a timeout exits with 1.
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    window->teamtext(state.selectedteam);
    // Lets pending events and repaints run before the window is grabbed.
    QTest::qWait(200);
    const bool saved = window->grab().save(QString::fromLocal8Bit(argv[1]));
    // An unset or non-numeric variable reads as 0, so by default the program ends straight after
    // saving.
    QTest::qWait(qEnvironmentVariableIntValue("TRV_PREVIEW_HOLD_MS"));
    // Exit codes: 0 when the picture was written, 1 on any failure, 2 for bad usage.
    return saved ? 0 : 1;
}
