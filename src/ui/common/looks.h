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
// The font of the controls the program gives no font of their own (text
// boxes, lists, most buttons): the system default of the desktop the
// windows were laid out for, "MS Sans Serif" 8.25 point, or its stand-in.
QFont defaultFont();
// The font of drop-down lists, whose text part leaves room for the arrow:
// "Arial Narrow" 8.25 point, a narrow face of the default font's style.
QFont listFont();
// Gives a window the program's look, the same on every window: the
// default font and the program's style (a drop-down arrow narrow enough for
// the lists' laid-out widths; Enter presses a focused button), both set for
// the whole program, since Qt hands neither on from a window to its
// controls when set on the window.
// Menu bar, toolbar and status bar keep the platform's look.
void applyWindowLooks(QWidget *window);
// A label's caption colour.
void setTextColour(QWidget *w, const QColor &colour);

} // namespace trv
