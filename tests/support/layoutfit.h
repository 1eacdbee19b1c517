#pragma once

#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QWidget>

// Layout checks for a window's page: every label's text fits its label,
// and nothing drawn on the page lies over another control. A label counts
// by the part its text takes (its alignment decides where), every other
// control by its whole rectangle. Boxes and buttons in rows 240 twips apart
// are taller than the row and share their edges with the next row: an
// overlap of at most kStackedEdge pixels between two of them is allowed.
namespace layoutfit {

inline constexpr int kStackedEdge = 3;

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

// The problems found, one line each; empty when the page is sound.
inline QStringList problems(const QWidget *page)
{
    QStringList found;
    QList<const QWidget *> controls;
    for (const QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        controls << w;
        if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) {
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width();
            if (!fits)
                found << QStringLiteral("%1 \"%2\" is cut off: needs %3 x %4 px, has %5 x %6")
                             .arg(label->objectName(), label->text())
                             .arg(label->sizeHint().width())
                             .arg(label->sizeHint().height())
                             .arg(label->width())
                             .arg(label->height());
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect both = occupied(controls[i]).intersected(occupied(controls[j]));
            const bool labels = qobject_cast<const QLabel *>(controls[i]) || qobject_cast<const QLabel *>(controls[j]);
            if (!both.isEmpty() && (labels || both.height() > kStackedEdge))
                found << controls[i]->objectName() + QStringLiteral(" and ") + controls[j]->objectName() +
                             QStringLiteral(" overlap");
        }
    }
    return found;
}

} // namespace layoutfit
