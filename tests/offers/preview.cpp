// Shows the sponsor-offer window on the demo game, with one choice made, for
// a while, so that a screen grabber can take it:
// offer_preview <team> [<list> <name>] [seconds]. Not a test.
#include "fakeshell.h"
#include "previewgame.h"

#include "demogame/demogame.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "ui/common/fieldbox.h"
#include "windows/offers/offerwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: offer_preview <team> [<list> <name>] [seconds]\n");
        return 2;
    }
    QTemporaryDir dir;
    if (!testfiles::openPreviewGame(dir.path(), {.portraits = false}))
        return 1;
    FakeShell shell;
    trv::setShell(&shell);
    trv::AppState &state = trv::appState();
    state.selectedteam = QString::fromLocal8Bit(argv[1]).toInt();
    auto *window = new trv::Form7;
    window->loadStep();
    window->setGeometry(0, 0, 1280, 1024);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    if (argc > 3) {
        auto *list = window->findChild<trv::ChoiceList *>(QString::fromLocal8Bit(argv[2]));
        const int index = list ? list->findText(QString::fromLocal8Bit(argv[3])) : -1;
        if (index < 0) {
            std::fprintf(stderr, "no entry %s in %s\n", argv[3], argv[2]);
            return 1;
        }
        list->choose(index);
    }
    QTest::qWait(1000 * (argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 3));
    return 0;
}
