#pragma once

class QWidget;

namespace trv {

// The five menu windows, numbered as their links Label1..Label5, and the
// sponsor-offer window, which only the Commercial window opens (it has no
// link and no menu bar).
enum class MenuWindow { General = 1, Design = 2, Engineering = 3, Mechanics = 4, Commercial = 5, SponsorOffer = 6 };

// What the menu windows ask of the application: the main window's
// commands and the switching between windows. The application provides
// it; tests may install their own.
class Shell
{
public:
    virtual ~Shell() = default;

    // The main window's Open, run on the main window (created unseen when
    // it does not exist, its load step included). True when a game was
    // loaded; false on Cancel or failure (the failure was reported).
    virtual bool openCommand() = 0;
    // Save: writes the loaded game back into its file; it needs neither the
    // main window nor the game folder. The hourglass shows on
    // `pointerOwner` (when null, on the main window if it exists). Reports a
    // refused save.
    virtual void saveCommand(QWidget *pointerOwner) = 0;
    // The main window's Close: empties the records.
    virtual void closeCommand() = 0;
    // Asks for trv.exe, rewrites the configuration file and ends the program.
    virtual void setFolderCommand() = 0;
    // Ends the program at once.
    virtual void exitCommand() = 0;

    // Creates the main window unseen, its load step included, when it does
    // not exist. False when it cannot be made (the question for the game
    // folder was cancelled): nothing has changed and the caller stays.
    virtual bool loadMainWindow() = 0;
    // Shows the main window, creating it (and running its load step) when
    // it does not exist. False, and nothing shown, when it cannot be made.
    virtual bool showMainWindow() = 0;
    // `openmenu`: create the target, run its load step, show it, close the
    // calling window, run its display for `selectedteam`.
    virtual void openmenu(MenuWindow target, QWidget *caller) = 0;
    // The help topics page, and the About box beside the current window.
    virtual void showHelpTopics() = 0;
    virtual void showAbout() = 0;
};

Shell &shell();
void setShell(Shell *s);

} // namespace trv
