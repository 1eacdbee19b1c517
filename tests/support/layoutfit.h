#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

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
