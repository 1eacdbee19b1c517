#pragma once

#include "app/appshell.h"
#include "model/appstate.h"
#include "ui/common/dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// Answers the program's dialogs from a script and records what was asked.
struct ScriptedDialogs final : trv::Dialogs {
    struct OpenCall {
        QString title, folder, filter, selected;
    };
    QStringList answers; // file dialog answers in order; none left means Cancel
    QList<OpenCall> opens;
    QStringList messages;
    QStringList started;
    bool startResult = true;

    QString openFile(QWidget *, const QString &title, const QString &folder, const QString &filter,
                     const QString &selected) override
    {
        opens.push_back({title, folder, filter, selected});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void message(QWidget *, const QString &text) override { messages.push_back(text); }
    bool startProgram(const QString &path) override
    {
        started.push_back(path);
        return startResult;
    }
};

// A fresh program state, the scripted dialogs and the application shell,
// with an exit that is only counted.
struct ShellFixture {
    ScriptedDialogs dialogs;
    std::unique_ptr<trv::AppShell> shell;
    int exits = 0;

    void setUp(const QString &programdir)
    {
        trv::appState() = trv::AppState{};
        trv::appState().programdir = programdir;
        trv::setDialogs(&dialogs);
        shell = std::make_unique<trv::AppShell>();
        shell->setExitHook([this] { ++exits; });
        trv::setShell(shell.get());
    }

    void tearDown()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows.push_back(w);
        shell.reset();
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        trv::setShell(nullptr);
        trv::setDialogs(nullptr);
        dialogs = ScriptedDialogs{};
        exits = 0;
    }
};

// The visible top-level window of that object name, or nullptr.
template <typename T = QWidget> T *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto *t = qobject_cast<T *>(w))
                return t;
    return nullptr;
}
