#pragma once

#include "ui/common/shell.h"

#include <functional>

class QWidget;

namespace trv {

// Makes a new menu window: a top-level widget that is also a MenuPage.
using MenuFactory = std::function<QWidget *()>;

// The factory of a menu window; empty while that window does not exist.
MenuFactory menuWindowFactory(MenuWindow target);
// Puts another factory in place of a table entry (tests use their own
// windows); an empty factory restores the table's.
void setMenuWindowFactory(MenuWindow target, MenuFactory factory);

} // namespace trv
