#pragma once

#include <QFont>

class QColor;
class QWidget;

namespace trv {

// The bold italic fonts of the program's captions and buttons. Where
// "Maiandra GD" is missing, Qt takes a font of about its width, so that the
// captions laid out for it are not cut off.
QFont menuFont(const char *family, qreal points);
// A label's caption colour.
void setTextColour(QWidget *w, const QColor &colour);

} // namespace trv
