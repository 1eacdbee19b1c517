#pragma once

#include "ui/common/shell.h"

#include <QPointer>

#include <functional>

namespace trv {

class AboutBox;
class HelpTopicsPage;
class MainWindow;

// The application's side of the windows: the main window's commands, the
// switching between windows and the end of the program.
class AppShell final : public Shell
{
public:
    AppShell();
    ~AppShell() override;

    bool openCommand() override;
    void saveCommand(QWidget *pointerOwner) override;
    void closeCommand() override;
    void setFolderCommand() override;
    void exitCommand() override;
    bool loadMainWindow() override;
    bool showMainWindow() override;
    void openmenu(MenuWindow target, QWidget *caller) override;
    void showHelpTopics() override;
    void showAbout() override;

    // The main window when it exists (shown or unseen), else nullptr.
    MainWindow *existingMainWindow() const;
    // The main window, created unseen with its load step when it does not
    // exist; nullptr when its load step could not find the game folder.
    // At start-up (no main window made yet) the program then ends; later
    // everything stays as it was.
    MainWindow *mainWindow();

    // How the program ends; by default the application's event loop is
    // left. Tests put their own here.
    void setExitHook(std::function<void()> hook) { m_exitHook = std::move(hook); }
    bool ending() const { return m_ending; }

private:
    QPointer<MainWindow> m_main;
    QPointer<HelpTopicsPage> m_help;
    QPointer<AboutBox> m_about;
    std::function<void()> m_exitHook;
    bool m_ending = false;
    // Set once a main window has been made: start-up is over.
    bool m_started = false;
};

} // namespace trv
