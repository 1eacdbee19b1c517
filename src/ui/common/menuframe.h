#pragma once

#include "ui/common/looks.h"

#include "model/teamrecord.h"
#include "ui/common/menupage.h"
#include "ui/common/shell.h"

#include <QColor>
#include <QLabel>
#include <QMainWindow>

#include <array>

class QAction;
class QPushButton;

namespace trv {

class PictureBox;
enum class ToolKey;

// What sets the five menu windows' frames apart; everything else of the
// frame is the same on all five.
struct MenuWindowTraits {
    MenuWindow window;
    const char *caption;
    QColor backColour;
    // File menu: object names and captions. `openFirst`: File > open runs
    // the open command before showing the main window (all but General).
    const char *openName;
    const char *openCaption;
    bool openFirst;
    const char *saveName;
    const char *saveCaption;
    const char *closeName;
    const char *settrvdirName;
    const char *settrvdirCaption;
    const char *exitName;
    // Help menu items: object names and captions.
    const char *helpName;
    const char *helpCaption;
    const char *aboutName;
    const char *aboutCaption;
    // `teamlogo`: the base logo ("%1" is the team's key), the older logos
    // of slots 9 and 10 and the two slot-10 names that call for the older one.
    const char *logoPattern;
    const char *stewartLogo;
    std::array<const char *, 2> team10Names;
    const char *tyrrellLogo;
};

const MenuWindowTraits &menuWindowTraits(MenuWindow window);

// The caption of menu label `Label<k>`, k = 1..5.
QString menuLabelCaption(MenuWindow window);

// `menuwindow`: the frame of a menu window: File and Help menus, toolbar,
// status bar, the row of menu labels, the team logo `Image25` and
// "Choose an other team" (`Command43`). Each window puts its controls on
// page(), placed in twips; the page has the window's back colour and black
// captions. The window deletes itself when closed.
class MenuFrame : public QMainWindow, public MenuPage
{
    Q_OBJECT
public:
    explicit MenuFrame(MenuWindow window, QWidget *parent = nullptr);

    const MenuWindowTraits &traits() const { return m_traits; }
    QWidget *page() const { return m_page; }
    PictureBox *logo() const { return m_logo; }

    // The load step of the Design, Engineering, Mechanics and Commercial
    // windows; the General window adds its lists.
    void loadStep() override { teamlogo(); }
    // `teamtext` (`williamstext` .. `minarditext`): for team 1..11 the
    // window's display of that team's record; any other number shows
    // nothing. The display reads a copy of the record as it was when it
    // began, since the boxes' handlers store back what it writes.
    void teamtext(int team) override;
    // `teamlogo`: Image25 from `selectedteam`, with the older logos that
    // the game's team-slot names call for (reads the names anew).
    void teamlogo();
    // Shows the selected team as a freshly opened window would: every
    // picture but the logo is cleared, then the display runs. Used when a
    // game is loaded while the window stays on screen.
    void redisplay();
    // The control that has the focus when the window opens (after its
    // display); none leaves the focus where the display put it.
    void setOpeningFocus(const char *name) { m_openingFocus = name; }
    void focusOnOpen() override;

    // The frame's commands, as its menu items, toolbar and buttons run them.
    void openItem();
    void saveItem();
    void closeItem();
    void setFolderItem();
    void exitItem();
    void helpItem();
    void aboutItem();
    // By the toolbar button pressed.
    void toolbarButton(ToolKey key);
    void chooseOtherTeam();
    void followLink(MenuWindow target);

protected:
    // The window's display: fills every control from the record.
    virtual void showTeam(const TeamRecord &record) = 0;
    // The title-bar close box leads back to the main window like
    // "Choose an other team", so the program never runs without a window.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPage();
    // Closes the window as one of its commands does (no main window shown).
    void leave();
    // Runs a call that may close this window itself (window switch, exit).
    template <typename Call> void leavingCall(Call &&call);

    const MenuWindowTraits &m_traits;
    QWidget *m_page = nullptr;
    PictureBox *m_logo = nullptr;
    const char *m_openingFocus = nullptr;
};

} // namespace trv
