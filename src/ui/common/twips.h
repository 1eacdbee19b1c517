#pragma once

#include <QRect>
#include <QWidget>

namespace trv {

// The windows are laid out in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
inline constexpr int twips(int tw)
{
    return tw / 15;
}
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

} // namespace trv
