/*
 * Implements the widget helpers: link labels that turn presses into clicks, unlimited and
 * select-on-click text boxes, line and colour helpers, the close-box handling shared by windows,
 * and lookup of controls by name and type, which the Tab-order helper uses.
 */
#include "ui/common/widgets.h"

#include "ui/common/looks.h"
#include "ui/common/twips.h"
#include "ui/common/windows.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QtGlobal>

#include <limits>

namespace trv {

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void ClickLabel::setTextColour(const QColor &colour)
{
    trv::setTextColour(this, colour); // the free helper, not this member
}

QColor ClickLabel::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (!m_link) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    // Only a left press counts toward clicked(); any other button still emits pressed() and
    // released().
    m_leftPressed = event->button() == Qt::LeftButton;
    emit pressed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_link) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A click needs a left press and a left release with the pointer still inside the label, so
    // dragging off before letting go cancels it.
    const bool click =
        m_leftPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    emit released();
    if (click)
        emit clicked();
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // Replaces QLineEdit's default limit of 32767 characters with the largest int.
    setMaxLength(std::numeric_limits<int>::max());
}

void SelectAllLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    setFocus(Qt::MouseFocusReason);
    selectAll();
    emit clicked();
}

QWidget *lineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2, const QColor &colour,
                     int widthPx)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    const int left = twips(std::min(x1, x2));
    const int top = twips(std::min(y1, y2));
    // Each side is at least widthPx, so a horizontal line from (0,300) to (1500,300) becomes 100
    // by 1 pixels.
    const int w = std::max(twips(std::abs(x2 - x1)), widthPx);
    const int h = std::max(twips(std::abs(y2 - y1)), widthPx);
    line->setGeometry(left, top, w, h);
    setBackColour(line, colour);
    return line;
}

void setBackColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void closeLikeBack(QWidget *window, QCloseEvent *event, const std::function<bool()> &back)
{
    // A window already marked as leaving closes at once without running back again.
    if (!isLeaving(window)) {
        setLeaving(window, true);
        if (!back()) {
            // On refusal the mark is cleared, so a later close box tries back again.
            setLeaving(window, false);
            event->ignore();
            return;
        }
    }
    event->accept();
}

void setTabOrderByName(QWidget *window, const QStringList &names)
{
    QWidget *previous = nullptr;
    for (const QString &name : names) {
        QWidget *w = namedControl<QWidget>(window, qPrintable(name), "setTabOrderByName");
        // A missing name is skipped, and the next control found follows the last one found.
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        if (w)
            previous = w;
    }
}

QWidget *namedControl(const QWidget *window, const char *name, const QMetaObject &type, const char *who)
{
    for (QWidget *w : window->findChildren<QWidget *>(QLatin1String(name))) {
        // Several children may share a name; the first of the wanted type is returned.
        if (type.cast(w))
            return w;
    }
    qCritical("%s: %s has no %s named %s", who, qPrintable(window->objectName()), type.className(), name);
    return nullptr;
}

} // namespace trv
