#include "ui/common/looks.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace trv {

namespace {

void registerFontSubstitutes()
{
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("Maiandra GD"),
                                   {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("Nimbus Sans")});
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

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace trv
