#pragma once

#include <QFont>

class QColor;
class QWidget;

namespace trv {

// The bold italic fonts of the program's captions and buttons. Where a font
// ("Maiandra GD", "Lucida Sans", "Arial Black", "Arial", "MS Sans Serif") is
// missing, Qt takes an installed face of about its width (a condensed one
// for "Maiandra GD"), so that the captions laid out for it are not cut off.
QFont menuFont(const char *family, qreal points);
// A label's caption colour.
void setTextColour(QWidget *w, const QColor &colour);

} // namespace trv
