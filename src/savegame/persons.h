#pragma once

#include "savegame/gametext.h"

#include <QString>

namespace trv {

inline constexpr int kMaxNameId = 139;

// Whether name id n has a portrait "\bmp\dheads\<n>.bmp" in the game folder.
bool hasPortrait(qint64 nameid);

struct PersonName {
    QString name;    // personname
    QString picture; // personpicture: "\bmp\dheads\<n>.bmp", or empty
};

// `naamgeving`: the name on line 5795 + nameid and, for the ids that have
// one, the portrait path. An id outside 0..139 has no name and no portrait.
PersonName naamgeving(const GameText &text, qint64 nameid);

} // namespace trv
