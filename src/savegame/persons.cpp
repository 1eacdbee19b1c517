/*
 * Turns a person's name id into the name from the game text and, for the ids that have one, a
 * portrait path.
 */
#include "savegame/persons.h"

namespace trv {

bool hasPortrait(qint64 n)
{
    if (n == 0 || (n >= 130 && n <= 139))
        return true;
    // Within 6..88, only ids that are 6 or 7 mod 8 or divisible by 8 qualify: 14 does, 17 does
    // not.
    if (n >= 6 && n <= 88) {
        const qint64 r = n % 8;
        return r == 6 || r == 7 || r == 0;
    }
    return false;
}

PersonName naamgeving(const GameText &text, qint64 nameid)
{
    if (nameid < 0 || nameid > kMaxNameId)
        return {};
    PersonName p;
    p.name = text.text(kPersonFirstLine + static_cast<int>(nameid));
    if (hasPortrait(nameid))
        p.picture = QStringLiteral("\\bmp\\dheads\\%1.bmp").arg(nameid);
    return p;
}

} // namespace trv
