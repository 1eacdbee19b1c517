#pragma once

#include <functional>

class QWidget;

namespace trv {

// Shows a window maximised; it first takes the size of the screen's
// available area, so that it fills the screen also where no window
// manager maximises it.
void showMaximizedWindow(QWidget *w);

// Leaves a window: hides it at once and deletes it once its event ends.
// No close event is sent, so leaving is never taken for the close box.
void leaveWindow(QWidget *w);
// True once the window is being left (leaveWindow, or a command that will
// close it); its close box then does nothing more.
bool isLeaving(const QWidget *w);
void setLeaving(QWidget *w, bool leaving);
// Runs a command that may leave the window, marked as being left while it
// runs; if the window is still on screen afterwards, its close box works
// again.
void leavingCall(QWidget *w, const std::function<void()> &call);

} // namespace trv
