#pragma once

#include "designtable.h"

#include <QImage>

namespace design {

// Draws one picture of the table at its size. Needs a QGuiApplication for
// the fonts.
QImage drawPicture(const Picture &picture);

// The format a file's name asks for: "JPG" for ".jpg", "BMP" for ".bmp" and
// for the program's ".kv" bars, which are BMP data.
const char *formatFor(const QString &name);

} // namespace design
