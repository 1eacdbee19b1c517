#pragma once

#include <array>

namespace trv {

inline constexpr int kTeamCount = 11;

// The eleven teams, always in this order; the number is the same in the
// saved game (person records, team blocks) and in every per-team routine.
struct TeamInfo {
    int number;
    const char *name;   // "Williams"
    const char *key;    // lower-case stem of the per-team routines: williams, williamsopslaan, williamstext
    const char *record; // the record's name: williamsvariablen
};

inline constexpr std::array<TeamInfo, kTeamCount> kTeams{{
    {1, "Williams", "williams", "williamsvariablen"},
    {2, "Ferrari", "ferrari", "Ferrarivariablen"},
    {3, "Benetton", "benneton", "Bennetonvariablen"},
    {4, "McLaren", "mclaren", "McLarenvariablen"},
    {5, "Jordan", "jordan", "Jordanvariablen"},
    {6, "Prost", "prost", "Prostvariablen"},
    {7, "Sauber", "sauber", "Saubervariablen"},
    {8, "Arrows", "arrows", "Arrowsvariable"},
    {9, "Jaguar", "jaguar", "jaguarvariablen"},
    {10, "BAR", "bar", "Barvariablen"},
    {11, "Minardi", "minardi", "Minardivariablen"},
}};

// The two slots whose names english.txt may change to older teams' names
// (lines 5705 and 5706): Jaguar may read "Stewart", BAR "Tyrrell"; their
// logos follow.
inline constexpr int kJaguarTeam = 9;
inline constexpr int kBarTeam = 10;

inline bool isTeamNumber(long long team)
{
    return team >= 1 && team <= kTeamCount;
}

inline const TeamInfo *teamInfo(long long team)
{
    return isTeamNumber(team) ? &kTeams[static_cast<std::size_t>(team - 1)] : nullptr;
}

// Runs the per-team operation for a team number 1..11; any other number
// runs nothing.
template <typename Op> void teamdispatch(long long team, Op &&op)
{
    if (isTeamNumber(team))
        op(static_cast<int>(team));
}

} // namespace trv
