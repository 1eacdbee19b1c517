#pragma once

#include "ui/common/shell.h"

#include <QString>

#include <functional>

class QMainWindow;
class QToolBar;

namespace trv {

// The four buttons of `Toolbar1`, in their order on the bar.
enum class ToolKey { Open, Save, Help, End };

// `Toolbar1` of the main window and of every menu window: four buttons with
// the keys "open", "save", "help" and "end" (the actions' names and data).
// A press hands its key on.
QToolBar *addKeyedToolbar(QMainWindow *window, std::function<void(ToolKey key)> onButton);

// The caption of a menu window's link ("General menu" ...), the same on the
// main window and on the menu windows.
QString menuLinkCaption(MenuWindow window);

} // namespace trv
