#include "ui/common/toolbar.h"

#include <QAction>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

#include <array>

namespace trv {

namespace {

struct ToolButton {
    ToolKey key;
    const char *name;
    const char *tip;
    QStyle::StandardPixmap icon;
};
constexpr std::array<ToolButton, 4> kToolButtons{{
    {ToolKey::Open, "open", "Open a saved game", QStyle::SP_DialogOpenButton},
    {ToolKey::Save, "save", "Save your saved game", QStyle::SP_DialogSaveButton},
    {ToolKey::Help, "help", "Help", QStyle::SP_DialogHelpButton},
    {ToolKey::End, "end", "Finish the editor", QStyle::SP_DialogCloseButton},
}};

constexpr std::array<const char *, 5> kLinkCaptions{"General menu", "Design menu", "Engineering menu", "Mechanics menu",
                                                    "Commercial menu"};

} // namespace

QToolBar *addKeyedToolbar(QMainWindow *window, std::function<void(ToolKey key)> onButton)
{
    QToolBar *bar = window->addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolButton &b : kToolButtons) {
        QAction *a = bar->addAction(window->style()->standardIcon(b.icon), QString::fromLatin1(b.tip));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setData(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromLatin1(b.tip));
        QObject::connect(a, &QAction::triggered, window, [onButton, key = b.key] { onButton(key); });
    }
    return bar;
}

QString menuLinkCaption(MenuWindow window)
{
    const int k = static_cast<int>(window);
    return k >= 1 && k <= 5 ? QString::fromLatin1(kLinkCaptions[static_cast<std::size_t>(k - 1)]) : QString();
}

} // namespace trv
