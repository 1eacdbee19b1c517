#include "ui/common/windows.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace trv {

void showMaximizedWindow(QWidget *w)
{
    if (!w->isVisible())
        if (const QScreen *screen = w->screen())
            w->setGeometry(screen->availableGeometry());
    w->showMaximized();
}

void leaveWindow(QWidget *w)
{
    // A window that a command of its own marked as being left is still on
    // screen while the command runs (a menu link): it goes now.
    if (!w || (isLeaving(w) && w->isHidden()))
        return;
    setLeaving(w, true);
    w->hide();
    w->deleteLater();
}

bool isLeaving(const QWidget *w)
{
    return w && w->property("trvLeaving").toBool();
}

void setLeaving(QWidget *w, bool leaving)
{
    w->setProperty("trvLeaving", leaving);
}

} // namespace trv
