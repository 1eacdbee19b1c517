#pragma once

#include "ui/common/shell.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// A shell that records the calls the menu windows make. Each call notes
// whether the watched window was still on screen at that moment.
class FakeShell : public trv::Shell
{
public:
    QStringList calls;
    QPointer<QWidget> watched;
    std::function<bool()> onOpen;                   // the open command; false when unset
    bool closeCallerOnOpenmenu = true;              // as the application's openmenu does
    QPointer<QWidget> lastCaller;

    bool openCommand() override
    {
        note(QStringLiteral("open"));
        return onOpen ? onOpen() : false;
    }
    void saveCommand(QWidget *pointerOwner) override
    {
        note(pointerOwner ? QStringLiteral("save(window)") : QStringLiteral("save(main)"));
    }
    void closeCommand() override { note(QStringLiteral("close")); }
    void setFolderCommand() override { note(QStringLiteral("setfolder")); }
    void exitCommand() override { note(QStringLiteral("exit")); }
    void showMainWindow() override { note(QStringLiteral("main")); }
    void openmenu(trv::MenuWindow target, QWidget *caller) override
    {
        note(QStringLiteral("openmenu%1").arg(static_cast<int>(target)));
        lastCaller = caller;
        if (closeCallerOnOpenmenu)
            caller->close();
    }
    void showHelpTopics() override { note(QStringLiteral("help")); }
    void showAbout() override { note(QStringLiteral("about")); }

private:
    void note(const QString &call)
    {
        calls << (watched && watched->isVisible() ? call : call + QStringLiteral(" [window gone]"));
    }
};
