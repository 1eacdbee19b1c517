/*
 * Gives every caller the same AppState, constructed on first call.
 */
#include "model/appstate.h"

namespace trv {

AppState &appState()
{
    static AppState state;
    return state;
}

} // namespace trv
