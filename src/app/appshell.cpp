#include "app/appshell.h"

#include "app/about.h"
#include "app/config.h"
#include "app/helppages.h"
#include "app/mainwindow.h"
#include "app/menuwindows.h"
#include "model/appstate.h"
#include "model/teams.h"
#include "savegame/gameio.h"
#include "ui/common/dialogs.h"
#include "ui/common/menupage.h"
#include "ui/common/windows.h"

#include <QApplication>
#include <QMetaObject>

namespace trv {

AppShell::AppShell()
    : m_exitHook([] {
          QMetaObject::invokeMethod(
              qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      })
{
}

AppShell::~AppShell()
{
    delete m_main.data();
    delete m_help.data();
    delete m_about.data();
}

MainWindow *AppShell::existingMainWindow() const
{
    return m_main && !isLeaving(m_main) ? m_main.data() : nullptr;
}

MainWindow *AppShell::mainWindow()
{
    if (MainWindow *w = existingMainWindow())
        return w;
    if (m_ending)
        return nullptr;
    auto *w = new MainWindow;
    if (!w->loadStep()) {
        delete w;
        // Without a game folder the program cannot start; once it runs, a
        // cancelled question leaves the game, its edits and the window on
        // screen as they were.
        if (!m_started)
            exitCommand();
        return nullptr;
    }
    m_started = true;
    m_main = w;
    return w;
}

bool AppShell::openCommand()
{
    MainWindow *w = mainWindow();
    return w && w->openCommand();
}

void AppShell::saveCommand(QWidget *pointerOwner)
{
    // The save writes the loaded records into the open file: no main window
    // is made for it, so no configuration is read and nothing is asked.
    saveLoadedGame(pointerOwner ? pointerOwner : existingMainWindow(), QApplication::activeWindow());
}

void AppShell::closeCommand()
{
    closeGame(appState());
}

void AppShell::setFolderCommand()
{
    QWidget *parent = QApplication::activeWindow();
    const auto dir = askForGameFolder(parent);
    if (!dir)
        return;
    AppState &state = appState();
    QString error;
    if (!tellWriteOutcome(parent, writeConfig(state.programdir, *dir, &error), error))
        return;
    state.gamedir = *dir;
    dialogs().message(
        parent, QStringLiteral("You have to restart the editor to confirm the changes ! The editor will now end"));
    exitCommand();
}

void AppShell::exitCommand()
{
    if (m_ending)
        return;
    m_ending = true;
    m_exitHook();
}

bool AppShell::loadMainWindow()
{
    return mainWindow() != nullptr;
}

bool AppShell::showMainWindow()
{
    MainWindow *w = mainWindow();
    if (!w)
        return false;
    showMaximizedWindow(w);
    w->raise();
    w->activateWindow();
    return true;
}

void AppShell::openmenu(MenuWindow target, QWidget *caller)
{
    const MenuFactory factory = menuWindowFactory(target);
    if (!factory)
        return;
    QWidget *window = factory();
    auto *page = dynamic_cast<MenuPage *>(window);
    if (!page) {
        delete window;
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    page->loadStep();
    showMaximizedWindow(window);
    leaveWindow(caller);
    // The display runs once the window is on screen: it moves the focus.
    teamdispatch(appState().selectedteam, [page](int team) { page->teamtext(team); });
    page->focusOnOpen();
}

void AppShell::showHelpTopics()
{
    if (!m_help || isLeaving(m_help))
        m_help = new HelpTopicsPage;
    showMaximizedWindow(m_help);
    m_help->raise();
    m_help->activateWindow();
}

void AppShell::showAbout()
{
    if (!m_about)
        m_about = new AboutBox;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

} // namespace trv
