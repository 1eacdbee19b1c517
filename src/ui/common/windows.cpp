#include "ui/common/windows.h"

#include <QPointer>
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
    // A window whose own command is under way is marked as leaving already
    // (a menu window that switches to another one); it is still left here.
    if (!w || w->property("trvLeft").toBool())
        return;
    w->setProperty("trvLeft", true);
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

void leavingCall(QWidget *w, const std::function<void()> &call)
{
    QPointer<QWidget> self(w);
    setLeaving(w, true);
    call();
    if (self && self->isVisible())
        setLeaving(self, false);
}

} // namespace trv
