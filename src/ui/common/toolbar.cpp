#include "ui/common/toolbar.h"

#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QAction>
#include <QMainWindow>
#include <QResizeEvent>
#include <QStatusBar>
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

// Pictures of the toolbar's buttons, small enough for its 420 twips.
constexpr int kToolIconPx = 16;

constexpr std::array<const char *, 5> kLinkCaptions{"General menu", "Design menu", "Engineering menu", "Mechanics menu",
                                                    "Commercial menu"};

// The central widget of the window: the page fills it, and the toolbar is
// docked over the page's top edge. The toolbar is the page's sibling, so
// that it keeps the platform's colours rather than the page's.
class ClientArea : public QWidget
{
public:
    ClientArea(QWidget *parent, QWidget *page, QToolBar *toolbar) : QWidget(parent), m_page(page), m_toolbar(toolbar)
    {
        m_page->setParent(this);
        m_toolbar->setParent(this);
        m_toolbar->raise();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_page->setGeometry(rect());
        m_toolbar->setGeometry(0, 0, width(), twips(kToolbarTwips));
    }

private:
    QWidget *m_page;
    QToolBar *m_toolbar;
};

QToolBar *newKeyedToolbar(QMainWindow *window, const std::function<void(ToolKey key)> &onButton)
{
    auto *bar = new QToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(kToolIconPx, kToolIconPx));
    bar->setFixedHeight(twips(kToolbarTwips));
    // A toolbar outside the main window's toolbar area draws no background
    // of its own.
    bar->setAutoFillBackground(true);
    for (const ToolButton &b : kToolButtons) {
        QAction *a = bar->addAction(window->style()->standardIcon(b.icon), QString::fromLatin1(b.tip));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setData(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromLatin1(b.tip));
        QObject::connect(a, &QAction::triggered, window, [onButton, key = b.key] { onButton(key); });
    }
    return bar;
}

} // namespace

QWidget *addClientArea(QMainWindow *window, const QColor &back, std::function<void(ToolKey key)> onButton)
{
    auto *page = new QWidget;
    setBackColour(page, back);
    window->setCentralWidget(new ClientArea(window, page, newKeyedToolbar(window, onButton)));

    QStatusBar *status = window->statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFixedHeight(twips(kStatusBarTwips));
    return page;
}

QString menuLinkCaption(MenuWindow window)
{
    const int k = static_cast<int>(window);
    return k >= 1 && k <= 5 ? QString::fromLatin1(kLinkCaptions[static_cast<std::size_t>(k - 1)]) : QString();
}

} // namespace trv
