#pragma once

#include "model/appstate.h"
#include "ui/common/shell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <functional>

// A shell that records the calls the menu windows make. Each call notes
// whether the watched window was still on screen at that moment.
class FakeShell : public trv::Shell
{
public:
    QStringList calls;
    QPointer<QWidget> watched;
    std::function<bool()> onOpen;      // the open command; false when unset
    bool closeCallerOnOpenmenu = true; // as the application's openmenu does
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
    bool loadMainWindow() override { return true; }
    bool showMainWindow() override
    {
        note(QStringLiteral("main"));
        return true;
    }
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

// Clicks the button of a window's toolbar that carries this key.
inline void clickToolButton(QMainWindow *window, const char *key)
{
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(bar);
    auto *action = bar->findChild<QAction *>(QLatin1String(key));
    QVERIFY(action);
    QWidget *button = bar->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The names of the controls the focus visits, starting where it is, as
// Tab is pressed `steps` times.
inline QStringList tabWalk(qsizetype steps)
{
    QStringList visited;
    for (qsizetype i = 0; i < steps; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return visited;
}

// Chooses a menu item with the mouse: opens its menu on the menu bar, then
// clicks the item.
inline void chooseMenuItem(QMainWindow *window, const char *name)
{
    QMenuBar *bar = window->menuBar();
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        auto *item = menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
        if (!item || !menu->actions().contains(item))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no menu item %1").arg(QLatin1String(name))));
}

// A control of a window by name; a missing one ends the test run.
template <typename T = QWidget> T *namedChild(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Opens a menu window as openmenu does for a team: load step, shown, then
// the display. The window before it is deleted.
template <typename Window> Window *openMenuWindow(QPointer<Window> &window, FakeShell &shell, int team)
{
    delete window;
    trv::appState().selectedteam = team;
    window = new Window;
    shell.watched = window;
    window->loadStep();
    window->showMaximized();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window not active");
    window->teamtext(team);
    return window;
}

// Chooses an entry of a list as the user does: opens it and clicks the entry.
inline void pickWithMouse(QComboBox *list, int index)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentIndex(), index);
}

// Enter and the keypad's Enter on a focused button press it, once each.
inline void checkEnterPresses(QAbstractButton *button)
{
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pressed.count(), 2);
}

// Enter in a box of the window's Enter chain: the focus moves to `next`,
// whose text is selected when it is a box, and no record changes (a button
// that takes the focus is not pressed); a further Enter presses the button.
inline void checkEnterLink(QWidget *window, const QString &box, const QString &next)
{
    const auto records = trv::appState().records;
    auto *from = namedChild<QLineEdit>(window, qPrintable(box));
    QWidget *to = namedChild(window, qPrintable(next));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY(to->hasFocus());
    if (auto *successor = qobject_cast<QLineEdit *>(to); successor && successor != from) {
        QVERIFY(!successor->text().isEmpty());
        QCOMPARE(successor->selectedText(), successor->text());
    }
    QVERIFY(trv::appState().records == records);
    if (auto *button = qobject_cast<QAbstractButton *>(to))
        checkEnterPresses(button);
}
