#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QWidget>

#include <initializer_list>

// Layout checks for a whole window: every text shows whole in the room its
// control gives it, with the font the window gives the control, and nothing
// covers another control. Each problem found is one line naming the window
// and the control.
namespace layoutfit {

// Boxes and buttons in rows 240 twips apart are taller than the row and
// share their frame edge with the next row: an overlap of at most this many
// pixels between two of them is a shared edge, not a covered box.
inline constexpr int kStackedEdge = 3;

inline QString who(const QWidget *w)
{
    return w->window()->objectName() + u'.' +
           (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

inline QString cutOff(const QWidget *w, const QString &text, QSize needs, QSize has)
{
    return QStringLiteral("%1 \"%2\" is cut off in %3 %4 pt: needs %5 x %6 px, has %7 x %8")
        .arg(who(w), text, w->fontInfo().family())
        .arg(w->fontInfo().pointSizeF())
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// The text a line edit draws lies in its contents less its text margins and
// the two pixels it keeps free at each side.
inline QRect lineEditRoom(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    r = r.marginsRemoved(e->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

inline QRect buttonRoom(const QAbstractButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(b)) {
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    }
    return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
}

// Whether a line of text, drawn vertically centred in `room` as the widgets
// draw it, shows whole: its width in the room's width, and its ink (the
// glyphs' ascenders and descenders) between the room's top and bottom. A
// box is held to a whole line (a probe "Xgy" is added), whatever it shows.
inline QSize lineNeeds(const QFontMetrics &fm, const QString &text)
{
    return {text.isEmpty() ? 0 : fm.horizontalAdvance(text), fm.height()};
}
inline bool lineFits(const QFontMetrics &fm, const QString &text, const QRect &room, bool box = true)
{
    if (!text.isEmpty() && fm.horizontalAdvance(text) > room.width())
        return false;
    const QRect ink = fm.tightBoundingRect(box ? text + QStringLiteral("Xgy") : text);
    const int baseline = room.top() + (room.height() - fm.height() + 1) / 2 + fm.ascent();
    return baseline + ink.top() >= room.top() && baseline + ink.bottom() <= room.bottom();
}

// The colour a control stands on: the window colour of the nearest of it
// and its parents that fills its background.
inline QColor backgroundOf(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Window);
    return {};
}

// Text fit of one control; empty when it fits or shows no text.
inline QString textProblem(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return {};
        // The offer window holds its mode in a label that is never to be
        // seen: black on black.
        const bool unseen = who(w) == QLatin1String("Form7.Label4");
        if (!unseen && label->palette().color(QPalette::WindowText) == backgroundOf(label))
            return who(w) + QStringLiteral(" \"%1\" is drawn in its background colour").arg(label->text());
        const bool fit = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                           : label->sizeHint().width() <= label->width();
        return fit ? QString() : cutOff(w, label->text(), label->sizeHint(), label->size());
    }
    QString text;
    QRect room;
    bool box = true;
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (button && (qobject_cast<const QPushButton *>(w) || qobject_cast<const QCheckBox *>(w))) {
        if (button->text().isEmpty())
            return {};
        text = QString(button->text()).remove(u'&');
        room = buttonRoom(button);
        box = false;
        // A check box as wide as its box alone shows no caption at all.
        if (qobject_cast<const QCheckBox *>(w) && room.width() <= 0)
            return {};
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        text = edit->text();
        room = lineEditRoom(edit);
    } else if (const auto *combo = qobject_cast<const QComboBox *>(w); combo && !combo->isEditable()) {
        // An editable list's text part is a line edit of its own.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = combo->hasFrame();
        text = combo->currentText();
        room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    } else if (const auto *list = qobject_cast<const QListWidget *>(w); list && list->count() > 0) {
        // Every row holds a line of text; the current entry shows whole.
        const QListWidgetItem *item = list->currentItem() ? list->currentItem() : list->item(0);
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        text = item->text();
        room = list->visualItemRect(item).adjusted(margin, 0, -margin, 0);
        room.setRight(std::min(room.right(), list->viewport()->width() - 1 - margin));
        const QFontMetrics itemFm(item->font());
        return lineFits(itemFm, text, room) ? QString() : cutOff(w, text, lineNeeds(itemFm, text), room.size());
    } else {
        return {};
    }
    return lineFits(fm, text, room, box) ? QString() : cutOff(w, text, lineNeeds(fm, text), room.size());
}

// A box: a control that shows an entered or chosen value.
inline bool isBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The part of its parent a control takes: a label by the part its text
// takes (its alignment decides where), every other control by its whole
// rectangle.
inline QRect occupied(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label)
        return w->geometry();
    if (label->text().isEmpty())
        return {};
    const QSize text = label->sizeHint().boundedTo(label->size());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->geometry());
}

// Controls side by side on one parent: no box covers another box, and no
// label's text lies over another control.
inline QStringList coverProblems(const QWidget *parent)
{
    QStringList found;
    QList<const QWidget *> controls;
    for (const QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow() &&
            (isBox(w) || qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)))
            controls << w;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls[i];
            const QWidget *b = controls[j];
            const QRect both = occupied(a).intersected(occupied(b));
            if (both.isEmpty())
                continue;
            const bool label = qobject_cast<const QLabel *>(a) || qobject_cast<const QLabel *>(b);
            if (label || both.height() > kStackedEdge)
                found << QStringLiteral("%1 and %2 overlap by %3 x %4 px")
                             .arg(who(a), who(b))
                             .arg(both.width())
                             .arg(both.height());
        }
    }
    return found;
}

// The window's menu bar, toolbar and status bar, and what lies on them.
inline bool isBar(const QWidget *w)
{
    return qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w) ||
           qobject_cast<const QStatusBar *>(w);
}
inline bool onBar(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (isBar(w))
            return true;
    return false;
}

// The controls a user sees and uses on a window, bars aside.
inline QList<const QWidget *> controls(const QWidget *window)
{
    QList<const QWidget *> found;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window) && !w->isWindow() && !onBar(w) &&
            (isBox(w) || qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)))
            found << w;
    return found;
}

// Where a control shows, in the coordinates of `area` (one of its
// parents): a label with a caption by the part its text takes, every other
// control by its whole rectangle.
inline QRect shownIn(const QWidget *w, const QWidget *area)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    const QRect r = label && !label->text().isEmpty() ? occupied(w) : w->geometry();
    return r.translated(w->parentWidget()->mapTo(area, QPoint(0, 0)));
}

// The client area of a window: a main window's central widget (under its
// menu bar, above its status bar), else the window itself.
inline const QWidget *clientArea(const QWidget *window)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    return main && main->centralWidget() ? main->centralWidget() : window;
}

// The toolbar lies over the top of the client area, full width and
// `toolbarPx` high, and every control stands on a page that fills the
// client area from its top, so that places are measured from there; the
// status bar is `statusPx` high; neither bar covers a control.
inline QStringList dockProblems(const QWidget *window, int toolbarPx, int statusPx)
{
    QStringList found;
    const QWidget *client = clientArea(window);
    const auto *main = qobject_cast<const QMainWindow *>(window);
    if (!main || client == window)
        return found;
    const auto *toolbar = client->findChild<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
    const QRect top(0, 0, client->width(), toolbarPx);
    if (!toolbar || toolbar->geometry() != top)
        found << QStringLiteral("%1: no toolbar of %2 x %3 px at the top of the client area")
                     .arg(window->objectName())
                     .arg(top.width())
                     .arg(top.height());
    for (const QWidget *page : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (page != toolbar && page->geometry() != client->rect())
            found << QStringLiteral("%1: the page %2 does not fill the client area from its top")
                         .arg(who(page), page->objectName());
    const QStatusBar *status = main->findChild<QStatusBar *>();
    if (!status || status->height() != statusPx)
        found << QStringLiteral("%1: no status bar %2 px high").arg(window->objectName()).arg(statusPx);
    for (const QWidget *bar : std::initializer_list<const QWidget *>{toolbar, status}) {
        if (!bar)
            continue;
        const QRect barRect(bar->mapTo(window, QPoint(0, 0)), bar->size());
        for (const QWidget *w : controls(window)) {
            const QRect under = shownIn(w, window).intersected(barRect);
            if (!under.isEmpty())
                found << QStringLiteral("%1 lies under %2 by %3 x %4 px")
                             .arg(who(w), bar->objectName())
                             .arg(under.width())
                             .arg(under.height());
        }
    }
    return found;
}

// Every control shows whole on a screen of this size: a window that fills
// the screen leaves its client area the height the menu bar and status bar
// leave, and no control reaches past it.
inline QStringList clipProblems(const QWidget *window, QSize screen)
{
    QStringList found;
    const QWidget *client = clientArea(window);
    QSize room = screen;
    if (client != window) {
        const auto *status = window->findChild<QStatusBar *>();
        room.rheight() -= client->mapTo(window, QPoint(0, 0)).y() + (status ? status->height() : 0);
    }
    const QRect area(QPoint(0, 0), room);
    for (const QWidget *w : controls(window)) {
        const QRect r = shownIn(w, client);
        if (!area.contains(r))
            found << QStringLiteral("%1 reaches past the client area on a %2 x %3 screen (%4, %5 to %6, %7 px)")
                         .arg(who(w))
                         .arg(screen.width())
                         .arg(screen.height())
                         .arg(r.left())
                         .arg(r.top())
                         .arg(r.right())
                         .arg(r.bottom());
    }
    return found;
}

// The problems found on the window, one line each; empty when it is sound.
inline QStringList problems(const QWidget *window)
{
    QStringList found;
    QList<const QWidget *> parents{window};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        if (const QString p = textProblem(w); !p.isEmpty())
            found << p;
        if (!w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            parents << w;
    }
    for (const QWidget *parent : parents)
        found << coverProblems(parent);
    return found;
}

} // namespace layoutfit
