#include "ui/common/looks.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStringList>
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
    // Qt's default padding is made for its own layouts, which size a control
    // to its text; the windows here give each control a fixed size, in
    // which the frame alone is margin enough.
    window->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"
                                         "QLineEdit { padding: 0px; }"
                                         "QComboBox { padding: 0px; }"
                                         "QComboBox::drop-down { width: 12px; }"
                                         "QListView::item { padding: 0px; }"));
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace trv
