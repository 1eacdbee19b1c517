#pragma once

#include "ui/common/shell.h"

#include <QString>

#include <functional>

class QColor;
class QMainWindow;
class QWidget;

namespace trv {

// The four buttons of `Toolbar1`, in their order on the bar.
enum class ToolKey { Open, Save, Help, End };

// `Toolbar1` is 420 twips high and `StatusBar1` 300 twips.
inline constexpr int kToolbarTwips = 420;
inline constexpr int kStatusBarTwips = 300;

// The client area of the main window and of every menu window: the page
// under the menu bar on which every control is placed, in twips from its
// top left corner, in the back colour given. `Toolbar1` lies over the top
// 420 twips of the page, full width, with four buttons keyed "open",
// "save", "help" and "end" (the actions' names and data); a press hands its
// key on. `StatusBar1`, 300 twips high, runs along the window's bottom
// edge below the page. Returns the page.
QWidget *addClientArea(QMainWindow *window, const QColor &back, std::function<void(ToolKey key)> onButton);

// The caption of a menu window's link ("General menu" ...), the same on the
// main window and on the menu windows.
QString menuLinkCaption(MenuWindow window);

} // namespace trv
