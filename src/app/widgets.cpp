/*
 * The label and text-box mouse overrides live here, together with two helpers for plain coloured
 * widgets. lineControl turns twip coordinates into a rectangle and paints it with setBackColour.
 */
#include "app/widgets.h"

#include "ui/common/looks.h"
#include "ui/common/twips.h"

#include <QMouseEvent>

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
    QLabel::mousePressEvent(event);
    // The base handler runs first. pressed is sent for any button.
    emit pressed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    emit released();
    // released is always sent. A press that is dragged off the label and let go outside gives no
    // clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void SelectAllLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Selecting after the base release handler means any cursor position the click set is replaced
    // by a full selection.
    selectAll();
}

QWidget *lineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2, const QColor &colour,
                     int widthPx)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    const int left = twips(std::min(x1, x2));
    const int top = twips(std::min(y1, y2));
    // A horizontal line has zero height in twips. The max raises each side to widthPx so the line
    // still shows.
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
    // A child QWidget does not paint its Window colour unless auto-fill is on.
    w->setAutoFillBackground(true);
}

} // namespace trv
