/*
 * Keeps the single Shell set by setShell; shell() asserts in debug builds that one is installed.
 */
#include "ui/common/shell.h"

#include <QtGlobal>

namespace trv {

namespace {
Shell *g_shell = nullptr;
}

Shell &shell()
{
    Q_ASSERT_X(g_shell, "shell", "no shell installed");
    return *g_shell;
}

void setShell(Shell *s)
{
    g_shell = s;
}

} // namespace trv
