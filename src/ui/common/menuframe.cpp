/*
 * Builds the frame shared by the five menu windows, each from one row of a traits table: menu item
 * names and captions, background colour, logo file patterns, and whether Open loads the main
 * window first. The constructor sets the look, then makes the File and Help menus, then the page
 * with the logo box, the other-team button and five labels, four of them links to the other
 * windows. Menu items, toolbar buttons, links and the close box go through shell() to open, save
 * or close games and to switch windows. The window deletes itself when closed, so calls that may
 * close it are checked afterwards through a QPointer.
 */
#include "ui/common/menuframe.h"

#include "ui/common/toolbar.h"
#include "ui/common/windows.h"

#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "ui/common/fieldbox.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace trv {

namespace {

const QColor kGreen(0, 255, 0);
const QColor kGrey(179, 179, 179);
const QColor kRed(255, 0, 0);

// The rows are in enum order, General first, because menuWindowTraits indexes by the enum value
// minus one. The Commercial row alone uses grey and the grey logo files.
const std::array<MenuWindowTraits, 5> kMenuWindowTraits{{
    {MenuWindow::General,
     "Tarvanto Editor 3.1 General Menu",
     kGreen,
     "opensavedgame",
     "&Open a saved game",
     false,
     "saveyourgame",
     "&Save your saved game",
     "closegame",
     "settrvdir",
     "Set &Tarvanto Directory",
     "close",
     "help",
     "&Help topics",
     "about",
     "&About...",
     "\\design\\%1logo.jpg",
     "\\design\\stewartlogo.jpg",
     {"tyrrell", "Tyrrell"},
     "\\design\\Tyrelllogo.jpg"},
    {MenuWindow::Design,
     "Tarvanto Editor 3.1 Design menu",
     kGreen,
     "opensavedgame",
     "&Open a saved game",
     true,
     "saveyourgame",
     "&Save your saved game",
     "closegame",
     "settrvdir",
     "Set &Tarvanto directory",
     "exit",
     "help",
     "&Help Topics",
     "about",
     "About...",
     "\\design\\%1logo.jpg",
     "\\design\\stewartlogo.jpg",
     {"tyrell", "Tyrell"},
     "\\design\\Tyrelllogo.jpg"},
    {MenuWindow::Engineering,
     "Tarvanto Editor 3.1 Engineering Menu",
     kGreen,
     "opensavedgame",
     "&open a saved game",
     true,
     "savegame",
     "&Save your game",
     "closesavedgame",
     "settrvdir",
     "Set &Tarvanto directory",
     "exit",
     "help",
     "&Help Topics",
     "about",
     "&About...",
     "\\design\\%1logo.jpg",
     "\\design\\stewartlogo.jpg",
     {"tyrell", "Tyrell"},
     "\\design\\Tyrelllogo.jpg"},
    {MenuWindow::Mechanics,
     "Tarvanto Editor 3.1 Mechanics Menu",
     kGreen,
     "opensavedgame",
     "&Open a saved game",
     true,
     "savesavedgame",
     "&Save your saved game",
     "closesavedgame",
     "Settrvdir",
     "Set &Tarvanto directory",
     "exit",
     "Help",
     "&Help Topics",
     "About",
     "&About...",
     "\\design\\%1logo.jpg",
     "\\design\\stewartlogo.jpg",
     {"tyrell", "Tyrell"},
     "\\design\\Tyrelllogo.jpg"},
    {MenuWindow::Commercial,
     "Tarvanto Editor 3.1 Commercial Menu",
     kGrey,
     "opensavedgame",
     "&Open a saved game",
     true,
     "savesavedgame",
     "&Save your Saved game",
     "Closegame",
     "settrvdir",
     "Set &Tarvanto directory",
     "exit",
     "help",
     "&Help Topics",
     "about",
     "&About...",
     "\\design\\%1logogrey.jpg",
     "\\design\\stewartlogogrey.jpg",
     {"tyrell", "Tyrell"},
     "\\design\\Tyrelllogogrey.jpg"},
}};

} // namespace

const MenuWindowTraits &menuWindowTraits(MenuWindow window)
{
    // Precondition: window is one of the values 1..5 that the page's label loop also uses; the
    // value 1 gives the first row.
    return kMenuWindowTraits[static_cast<std::size_t>(window) - 1];
}

QString menuLabelCaption(MenuWindow window)
{
    return menuLinkCaption(window);
}

MenuFrame::MenuFrame(MenuWindow window, QWidget *parent) : QMainWindow(parent), m_traits(menuWindowTraits(window))
{
    // Closing deletes the window, so a caller that may close it must not touch it afterwards
    // without a guard.
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowLooks(this);
    setWindowTitle(QString::fromLatin1(m_traits.caption));
    buildMenus();
    buildPage();
}

void MenuFrame::buildMenus()
{
    const auto item = [this](QMenu *menu, const char *name, const char *caption, void (MenuFrame::*command)()) {
        QAction *a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, command);
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    item(file, m_traits.openName, m_traits.openCaption, &MenuFrame::openItem);
    item(file, m_traits.saveName, m_traits.saveCaption, &MenuFrame::saveItem);
    // The Close and Exit captions are the same on every window; only their object names come from
    // the traits.
    item(file, m_traits.closeName, "&Close the saved game", &MenuFrame::closeItem);
    file->addSeparator()->setObjectName(QStringLiteral("lijn1"));
    item(file, m_traits.settrvdirName, m_traits.settrvdirCaption, &MenuFrame::setFolderItem);
    file->addSeparator()->setObjectName(QStringLiteral("lijn2"));
    item(file, m_traits.exitName, "&Exit", &MenuFrame::exitItem);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    item(help, m_traits.helpName, m_traits.helpCaption, &MenuFrame::helpItem);
    item(help, m_traits.aboutName, m_traits.aboutCaption, &MenuFrame::aboutItem);
}

void MenuFrame::buildPage()
{
    // The client area reports toolbar presses through this callback; the page it returns holds
    // every control made below.
    m_page = addClientArea(this, m_traits.backColour, [this](ToolKey key) { toolbarButton(key); });
    m_page->setObjectName(QStringLiteral("page"));
    // Captions are black on every menu window, whatever the desktop's colours.
    setTextColour(m_page, Qt::black);

    m_logo = newPictureBox(m_page, "Image25", 120, 1080, 1815, 855);

    auto *other = new QPushButton(QStringLiteral("Choose an other team"), m_page);
    other->setObjectName(QStringLiteral("Command43"));
    placeTwips(other, 120, 2040, 1935, 375);
    connect(other, &QPushButton::clicked, this, &MenuFrame::chooseOtherTeam);

    for (int k = 1; k <= 5; ++k) {
        const auto target = static_cast<MenuWindow>(k);
        auto *label = new ClickLabel(menuLabelCaption(target), m_page);
        label->setObjectName(QStringLiteral("Label%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(menuFont("Maiandra GD", 9.75));
        // The labels sit 2400 twips apart starting at 2040, so the fifth is at 11640, and all of
        // them are 600 twips down.
        placeTwips(label, 2040 + 2400 * (k - 1), 600, 1935, 375);
        // The own window's label is red and no link; a pressed link turns
        // red and stays red.
        label->setLink(target != m_traits.window);
        label->setTextColour(label->isLink() ? QColor(Qt::black) : kRed);
        if (label->isLink()) {
            connect(label, &ClickLabel::pressed, label, [label] { label->setTextColour(kRed); });
            connect(label, &ClickLabel::clicked, this, [this, target] { followLink(target); });
        }
    }
}

void MenuFrame::teamlogo()
{
    AppState &state = appState();
    if (const TeamInfo *team = teamInfo(state.selectedteam))
        designpicture(m_logo, QString::fromLatin1(m_traits.logoPattern).arg(QLatin1String(team->key)));
    // The team names are read again before the two special cases below, which test the names of
    // teams 9 and 10; each case draws over the logo drawn before it.
    readteamnames(state);
    if (state.selectedteam == kJaguarTeam && team9IsStewart(state))
        designpicture(m_logo, QString::fromLatin1(m_traits.stewartLogo));
    if (state.selectedteam == kBarTeam && (state.team10name == QLatin1String(m_traits.team10Names[0]) ||
                                           state.team10name == QLatin1String(m_traits.team10Names[1])))
        designpicture(m_logo, QString::fromLatin1(m_traits.tyrrellLogo));
}

void MenuFrame::redisplay()
{
    // Every picture except the team logo is emptied, so a picture the newly shown team leaves
    // undrawn does not keep the previous content.
    for (PictureBox *box : m_page->findChildren<PictureBox *>()) {
        if (box != m_logo)
            box->clearPicture();
    }
    teamdispatch(appState().selectedteam, [this](int team) { teamtext(team); });
}

void MenuFrame::teamtext(int team)
{
    if (const TeamRecord *shown = appState().team(team)) {
        // showTeam gets a copy, so anything a shown control writes into the stored record does not
        // change the values still being read.
        const TeamRecord record = *shown;
        showTeam(record);
    }
}

void MenuFrame::focusOnOpen()
{
    // With no opening-focus name set, the focus stays where Qt put it.
    if (m_openingFocus)
        focusAndSelect(namedControl<QWidget>(this, m_openingFocus, "focusOnOpen"));
}

void MenuFrame::leave()
{
    leaveWindow(this);
}

template <typename Call> void MenuFrame::leavingCall(Call &&call)
{
    // The call may close this window; if it comes back without doing so,
    // the close box must lead to the main window again.
    trv::leavingCall(this, call);
}

// Every way to the main window stays on this window, changing nothing, when
// the main window cannot be made (its question for the game folder was
// cancelled).
void MenuFrame::openItem()
{
    // With openFirst, the main window is loaded before the open command runs, and that command may
    // close this window, hence the guard before leaving. Otherwise the main window is shown and
    // this window left before the open command runs.
    if (m_traits.openFirst) {
        if (!shell().loadMainWindow())
            return;
        QPointer<MenuFrame> self(this);
        shell().openCommand();
        shell().showMainWindow();
        if (self)
            self->leave();
    } else {
        if (!shell().showMainWindow())
            return;
        leave();
        // After leave(), only shell() is used here, never a member of this window.
        shell().openCommand();
    }
}

void MenuFrame::saveItem()
{
    shell().saveCommand(this);
}

void MenuFrame::closeItem()
{
    // Close, like Open, does nothing when the main window cannot be loaded. The game is closed
    // before the main window is shown and this window is left.
    if (!shell().loadMainWindow())
        return;
    shell().closeCommand();
    shell().showMainWindow();
    leave();
}

void MenuFrame::setFolderItem()
{
    leavingCall([] { shell().setFolderCommand(); });
}

void MenuFrame::exitItem()
{
    leavingCall([] { shell().exitCommand(); });
}

void MenuFrame::helpItem()
{
    // The help topics are shown and then this window is left, both from the menu item and from the
    // toolbar's Help button.
    shell().showHelpTopics();
    leave();
}

void MenuFrame::aboutItem()
{
    shell().showAbout();
}

void MenuFrame::toolbarButton(ToolKey key)
{
    switch (key) {
    case ToolKey::Open: {
        QPointer<MenuFrame> self(this);
        // The window stays; when another game was loaded it shows that game,
        // since its boxes now edit the new records.
        if (shell().openCommand() && self)
            self->redisplay();
        break;
    }
    case ToolKey::Save:
        // A toolbar save passes no parent window, unlike the File menu's save, which passes this
        // one.
        shell().saveCommand(nullptr);
        break;
    case ToolKey::Help:
        helpItem();
        break;
    case ToolKey::End:
        exitItem();
        break;
    }
}

void MenuFrame::chooseOtherTeam()
{
    // The window is left only once the main window is shown; otherwise it stays as it is.
    if (shell().showMainWindow())
        leave();
}

void MenuFrame::followLink(MenuWindow target)
{
    leavingCall([this, target] { shell().openmenu(target, this); });
}

void MenuFrame::closeEvent(QCloseEvent *event)
{
    // The close box is handled by closeLikeBack, with showing the main window as its way back.
    closeLikeBack(this, event, [] { return shell().showMainWindow(); });
}

} // namespace trv
