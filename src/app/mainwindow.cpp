/*
 * Builds the main window: a menu bar, a green client area with the toolbar, eleven team logos with
 * an arrow slot beside each, and five menu links that stay hidden until a team is picked. loadStep
 * must run before the window is used: it finds the game folder, from the configuration or by
 * asking, loads the logos, swaps two of them for teams renamed in the game and marks the player's
 * team with the arrow. Clicking a logo records the selected team, asks for a game when none is
 * open and shows the links, which open the menu windows through the shell. Saving goes through
 * saveLoadedGame, which AppShell uses as well.
 */
#include "app/mainwindow.h"

#include "app/config.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "namelists/namelisteditor.h"
#include "savegame/gameio.h"
#include "ui/common/dialogs.h"
#include "ui/common/looks.h"
#include "ui/common/picturebox.h"
#include "ui/common/shell.h"
#include "ui/common/toolbar.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"
#include "ui/common/windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>

namespace trv {

namespace {

// Shared by the client area and the link labels, so the links sit on the same green.
const QColor kGreen(0, 255, 0);

// The logo of each team on this window, in team order.
constexpr std::array<const char *, 11> kLogoFiles{
    "\\design\\williams.jpg", "\\design\\Ferrari.jpg", "\\design\\Benneton.jpg", "\\design\\Mclaren.jpg",
    "\\design\\Jordan.jpg",   "\\design\\Prost.jpg",   "\\design\\Sauber.jpg",   "\\design\\Arrows.jpg",
    "\\design\\Jaguar.jpg",   "\\design\\BAR.jpg",     "\\design\\Minardi.jpg",
};

// Shown both when saving with no game loaded and when a logo is picked before any game is opened.
const QString kLoadFirst = QStringLiteral("You have to load first a saved game !");

// The hourglass over a window (if any) for as long as a command runs.
class WaitPointer
{
public:
    // A null widget is allowed and changes no cursor; AppShell passes null when no main window
    // exists.
    explicit WaitPointer(QWidget *w) : m_w(w)
    {
        if (m_w)
            m_w->setCursor(Qt::WaitCursor);
    }
    // Restoring the cursor in the destructor ties the hourglass to the enclosing block.
    ~WaitPointer()
    {
        if (m_w)
            m_w->unsetCursor();
    }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    QWidget *m_w;
};

} // namespace

void saveLoadedGame(QWidget *pointerOwner, QWidget *parent)
{
    AppState &state = appState();
    // With no game loaded nothing is written and no hourglass is shown.
    if (!state.gameLoaded) {
        dialogs().message(parent, kLoadFirst);
        return;
    }
    QString error;
    bool saved;
    {
        // The inner block ends the hourglass before the outcome is reported, so the message
        // appears with the normal pointer.
        WaitPointer wait(pointerOwner);
        saved = saveGame(state, &error);
    }
    tellWriteOutcome(parent, saved, error);
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvanto Editor 3.1"));
    applyWindowLooks(this);

    auto *menus = menuBar();
    // The slot is a generic parameter so each item can take its own lambda; every action gets the
    // object name given.
    auto addItem = [this](QMenu *menu, const char *name, const char *caption, auto slot) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto addSeparator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu *menufile = menus->addMenu(QStringLiteral("&File"));
    menufile->setObjectName(QStringLiteral("menufile"));
    addItem(menufile, "opensavedgame", "&Open a saved game", [this] { openCommand(); });
    addItem(menufile, "savesavedgame", "&Save your saved game", [this] { saveCommand(); });
    addItem(menufile, "closegame", "&Close the saved game", [this] { closeCommand(); });
    addSeparator(menufile, "lijn1");
    addItem(menufile, "settrvdir", "Set &Tarvanto directory", [this] { settrvdir(); });
    addSeparator(menufile, "lijn2");
    // Exit goes to the shell, so the program ends the same way from the menu, the toolbar and the
    // close box.
    addItem(menufile, "exit", "&Exit", [] { shell().exitCommand(); });

    QMenu *mnuchange = menus->addMenu(QStringLiteral("&Change"));
    mnuchange->setObjectName(QStringLiteral("mnuchange"));
    addItem(mnuchange, "drivers", "&Drivers", [this] { openNameList(1); });
    addItem(mnuchange, "departements", "Departement &Managers", [this] { openNameList(2); });
    addItem(mnuchange, "sponsors", "&Sponsors", [this] { openNameList(3); });

    QMenu *menuhelp = menus->addMenu(QStringLiteral("&Help"));
    menuhelp->setObjectName(QStringLiteral("menuhelp"));
    addItem(menuhelp, "help", "&Help Topics", [this] { showHelp(); });
    addItem(menuhelp, "about", "&About...", [] { shell().showAbout(); });

    // The green is the client area's; menu bar, toolbar and status bar look
    // as on every other window.
    QWidget *client = addClientArea(this, kGreen, [this](ToolKey key) { toolbarButtonClick(key); });
    client->setObjectName(QStringLiteral("client"));

    // Logo k sits at y 840 + 480(k - 1) and its arrow 120 lower; for k = 3 the logo is at 1800 and
    // the arrow at 1920. The arrows are named Image12 to Image22.
    for (int k = 1; k <= 11; ++k) {
        PictureBox *logo =
            newPictureBox(client, QStringLiteral("Image%1").arg(k), 1440, 840 + 480 * (k - 1), 1695, 495);
        logo->setCursor(Qt::PointingHandCursor);
        // Logo clicks reach eventFilter through this filter.
        logo->installEventFilter(this);
        m_logos[static_cast<std::size_t>(k - 1)] = logo;

        m_arrows[static_cast<std::size_t>(k - 1)] =
            newPictureBox(client, QStringLiteral("Image%1").arg(11 + k), 840, 960 + 480 * (k - 1), 615, 375);
    }

    for (int k = 1; k <= 5; ++k) {
        // k runs 1 to 5, so the links cover MenuWindow values 1 to 5 in that order.
        auto *link = new ClickLabel(menuLinkCaption(static_cast<MenuWindow>(k)), client);
        link->setObjectName(QStringLiteral("Label%1").arg(k));
        placeTwips(link, 5760, 1680 + 360 * (k - 1), 1935, 375);
        setBackColour(link, kGreen);
        link->setAlignment(Qt::AlignCenter);
        link->setFont(menuFont("Maiandra GD", 9.75));
        link->setCursor(Qt::PointingHandCursor);
        // pickTeam shows every link once a team is chosen.
        link->hide();
        connect(link, &ClickLabel::pressed, link, [link] { link->setTextColour(QColor(255, 0, 0)); });
        connect(link, &ClickLabel::released, link, [link] { link->setTextColour(QColor(0, 0, 0)); });
        const auto target = static_cast<MenuWindow>(k);
        // The main window is passed as the caller, so openmenu leaves it after the menu window is
        // on screen.
        connect(link, &ClickLabel::clicked, this, [this, target] { shell().openmenu(target, this); });
        m_links[static_cast<std::size_t>(k - 1)] = link;
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A logo is clicked when the left button is let go over it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 1; k <= 11; ++k) {
            QWidget *logo = m_logos[static_cast<std::size_t>(k - 1)];
            // Only a release inside the logo's own rectangle counts, so moving off the logo before
            // letting go picks nothing.
            if (watched == logo && logo->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                pickTeam(k);
                // Consuming the release keeps it from being handled further.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::loadStep()
{
    // Without a game folder nothing is loaded and false goes back; AppShell then deletes this
    // window.
    if (!opvragentrvdir())
        return false;
    AppState &state = appState();
    // The default logos go in first, and the team names read next decide whether two of them are
    // replaced.
    for (int k = 1; k <= 11; ++k)
        designpicture(m_logos[static_cast<std::size_t>(k - 1)],
                      QString::fromLatin1(kLogoFiles[static_cast<std::size_t>(k - 1)]));
    readteamnames(state);
    if (team9IsStewart(state))
        designpicture(m_logos[kJaguarTeam - 1], QStringLiteral("\\design\\stewart.jpg"));
    // Only "tyrrell" and "Tyrrell" match; any other spelling keeps the default logo in the BAR
    // slot.
    if (state.team10name == QLatin1String("tyrrell") || state.team10name == QLatin1String("Tyrrell"))
        designpicture(m_logos[kBarTeam - 1], QStringLiteral("\\design\\Tyrell.jpg"));
    pijl();
    return true;
}

bool MainWindow::opvragentrvdir()
{
    AppState &state = appState();
    if (const auto dir = readConfig(state.programdir)) {
        state.gamedir = *dir;
        return true;
    }
    // Asked only when the configuration gives no existing folder.
    const auto dir = askForGameFolder(dialogParent());
    if (!dir)
        return false;
    state.gamedir = *dir;
    QString error;
    // A failed write is reported, yet the chosen folder is still used for this run, so true is
    // returned either way.
    tellWriteOutcome(dialogParent(), writeConfig(state.programdir, state.gamedir, &error), error);
    return true;
}

void MainWindow::pijl()
{
    // The arrow goes on the slot matching the team passed in, and every other slot is cleared.
    teamdispatch(appState().playerteam, [this](int team) {
        for (int k = 1; k <= 11; ++k) {
            PictureBox *slot = m_arrows[static_cast<std::size_t>(k - 1)];
            if (k == team)
                designpicture(slot, QStringLiteral("\\design\\pijl.bmp"));
            else
                slot->clearPicture();
        }
    });
}

void MainWindow::pickTeam(int team)
{
    AppState &state = appState();
    // The team is recorded before the game question, so the menu windows later show it even when a
    // game is opened here.
    state.selectedteam = team;
    // The test is on savedgamepath, and the links are shown afterwards even if the open is
    // cancelled.
    if (state.savedgamepath.isEmpty()) {
        dialogs().message(dialogParent(), kLoadFirst);
        openCommand();
    }
    for (ClickLabel *link : m_links)
        link->show();
}

bool MainWindow::openCommand()
{
    AppState &state = appState();
    const QString chosen =
        dialogs().openFile(dialogParent(), QString(), gameFile(state.gamedir, QStringLiteral("\\save")),
                           QStringLiteral("Saved Tarvanto Games (*.sav);;All Files (*)"), m_lastChosen);
    // Cancelling reruns the load step, which rereads the configuration and redraws the logos and
    // the arrow.
    if (chosen.isEmpty()) {
        // Cancel runs the load step again; should it ask for the game
        // folder and that be cancelled too, everything stays as it was.
        loadStep();
        return false;
    }
    QString error;
    bool loaded;
    {
        WaitPointer wait(this);
        loaded = openGame(state, chosen, &error);
    }
    if (!loaded) {
        // m_lastChosen is left unchanged on failure, so the next dialog still starts at the last
        // file that opened.
        dialogs().message(dialogParent(), QStringLiteral("%1 could not be opened.\n%2").arg(chosen, error));
        return false;
    }
    m_lastChosen = chosen;
    // The newly loaded game may have another player team, so the arrow is placed again.
    pijl();
    return true;
}

void MainWindow::saveCommand(QWidget *pointerOwner)
{
    // The hourglass goes on this window unless the caller names another.
    saveLoadedGame(pointerOwner ? pointerOwner : this, dialogParent());
}

void MainWindow::closeCommand()
{
    closeGame(appState());
}

void MainWindow::settrvdir()
{
    shell().setFolderCommand();
}

void MainWindow::toolbarButtonClick(ToolKey key)
{
    switch (key) {
    case ToolKey::Open:
        openCommand();
        break;
    case ToolKey::Save:
        saveCommand();
        break;
    case ToolKey::Help:
        showHelp();
        break;
    case ToolKey::End:
        shell().exitCommand();
        break;
    }
}

void MainWindow::openNameList(int mode)
{
    // The mode matches the Change menu: 1 drivers, 2 department managers, 3 sponsors.
    appState().namelistmode = mode;
    auto *editor = new NameListEditor;
    editor->loadStep();
    showMaximizedWindow(editor);
    // The editor is shown before this window is left, as with the help pages.
    leaveWindow(this);
}

void MainWindow::showHelp()
{
    shell().showHelpTopics();
    leaveWindow(this);
}

QWidget *MainWindow::dialogParent()
{
    // While hidden, as during the load step at start-up or after being left, dialogs go over the
    // active window instead.
    if (isVisible())
        return this;
    return QApplication::activeWindow();
}

// The close box ends the program, as Exit does.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // The callable always returns true, so the close box always leads to the shell's exit.
    closeLikeBack(this, event, [] {
        shell().exitCommand();
        return true;
    });
}

} // namespace trv
