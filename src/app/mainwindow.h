#pragma once

#include <QMainWindow>

#include <array>

namespace trv {

class ClickLabel;
class PictureBox;
enum class ToolKey;

// Save: writes every team back into the open saved game. It needs
// neither the main window nor the game folder. The hourglass shows on
// `pointerOwner` (none when null); a refused save is reported over
// `parent`.
void saveLoadedGame(QWidget *pointerOwner, QWidget *parent);

// `Form1`, the main window: the eleven team logos, the player-team arrow,
// the five menu links, and the commands on the saved game.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Form_Load: the game folder, the logos, the team-slot names, the
    // arrow. False, with nothing changed, when the configuration cannot be
    // read and the user cancels the question for the game folder.
    bool loadStep();

    // Open: asks for a saved game and loads it. True when one was loaded.
    bool openCommand();
    // Save: writes every team back into the open saved game; the
    // hourglass shows on `pointerOwner` (this window when null).
    void saveCommand(QWidget *pointerOwner = nullptr);
    // Close: empties the team records.
    void closeCommand();
    // Set game folder: asks for trv.exe, rewrites the configuration and
    // ends the program.
    void settrvdir();

    // `pijl`: the arrow beside the player's team.
    void pijl();
    // A click on the logo of team 1..11.
    void pickTeam(int team);
    // Toolbar1 ButtonClick, by the button's key.
    void toolbarButtonClick(ToolKey key);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool opvragentrvdir();
    void openNameList(int mode);
    void showHelp();
    QWidget *dialogParent();

    std::array<PictureBox *, 11> m_logos{};
    std::array<PictureBox *, 11> m_arrows{};
    std::array<ClickLabel *, 5> m_links{};
    // The saved game chosen last on this window, offered again by Open.
    QString m_lastChosen;
};

} // namespace trv
