// Tarvanto Editor: starts with the main window.
#include "app/appshell.h"
#include "files/paths.h"
#include "model/appstate.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarvanto Editor"));
    // Moving between windows closes the one left; only the program's own
    // exits end it.
    QApplication::setQuitOnLastWindowClosed(false);
    trv::appState().programdir = QCoreApplication::applicationDirPath();
    QApplication::setWindowIcon(
        QIcon(trv::designFile(trv::appState().programdir, QStringLiteral("\\design\\trvedit.bmp"))));

    trv::AppShell shell;
    trv::setShell(&shell);
    shell.showMainWindow();
    const int rc = app.exec();
    trv::setShell(nullptr);
    return rc;
}
