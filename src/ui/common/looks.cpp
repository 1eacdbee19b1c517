#include "ui/common/looks.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionComplex>
#include <QWidget>

#include <initializer_list>

namespace trv {

namespace {

// The faces that stand in for the program's fonts where they are missing,
// best first: faces of the same widths, so that captions laid out for the
// original fonts fit their twips boxes. The caption font "Maiandra GD" and
// the row font "Lucida Sans" fall back to condensed faces, since the common
// free faces of their style run wider.
struct FontFallback {
    const char *family;
    std::initializer_list<const char *> substitutes;
};
const FontFallback kFontFallbacks[] = {
    {"Maiandra GD", {"Segoe UI", "Liberation Sans Narrow", "DejaVu Sans Condensed", "Arial", "Liberation Sans"}},
    {"Lucida Sans", {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial", "Liberation Sans"}},
    {"Arial Black", {"DejaVu Sans", "Arial", "Liberation Sans"}},
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed"}},
    {"MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans"}},
};

void registerFontSubstitutes()
{
    static const bool done = [] {
        for (const FontFallback &f : kFontFallbacks) {
            QStringList names;
            for (const char *name : f.substitutes)
                names << QString::fromLatin1(name);
            QFont::insertSubstitutions(QString::fromLatin1(f.family), names);
        }
        return true;
    }();
    (void)done;
}

// The platform's style with a narrower drop-down arrow. Qt's arrow is made
// for lists that size themselves to their entries; the lists here have the
// widths they were laid out with, for an arrow about as wide as a scroll
// bar, and the text part gets the rest. Enter (and the keypad's Enter)
// presses a focused button on every window, as on the desktop the windows
// were made for; Qt does so by itself only in dialogs, which keep their own
// choice.
class WindowStyle : public QProxyStyle
{
public:
    static constexpr int kArrowWidth = 12;

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (auto *button = qobject_cast<QPushButton *>(widget); button && !qobject_cast<QDialog *>(button->window()))
            button->setAutoDefault(true);
    }
    using QProxyStyle::polish;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return r;
        const int spare = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width() - kArrowWidth;
        if (spare <= 0)
            return r;
        const bool rtl = option->direction == Qt::RightToLeft;
        if (part == SC_ComboBoxArrow)
            return rtl ? r.adjusted(0, 0, -spare, 0) : r.adjusted(spare, 0, 0, 0);
        return rtl ? r.adjusted(-spare, 0, 0, 0) : r.adjusted(0, 0, spare, 0);
    }
};

} // namespace

QFont menuFont(const char *family, qreal points)
{
    registerFontSubstitutes();
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

QFont defaultFont()
{
    registerFontSubstitutes();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

QFont listFont()
{
    registerFontSubstitutes();
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(8.25);
    return f;
}

void applyWindowLooks(QWidget *window)
{
    // The program's font for every control that is given none: set for the
    // whole program, which also drops the platform's own fonts for single
    // classes (buttons, lists), so that no control keeps a wider face.
    if (QApplication::font() != defaultFont())
        QApplication::setFont(defaultFont());
    // Every window draws with the program's style; it is set for the whole
    // program, as a style set on a window does not reach its controls.
    if (!dynamic_cast<WindowStyle *>(QApplication::style()))
        QApplication::setStyle(new WindowStyle);
    window->setFont(defaultFont());
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace trv
