#pragma once

#include "model/fields.h"
#include "model/teamrecord.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace trv {

inline constexpr qint64 kPlayerTeamOffset = 144;
// The last byte the team loaders and savers touch is 2778135.
inline constexpr qint64 kMinSavedGameSize = 2778136;

// Per-team regions; the copy of team t lies (t - 1) strides above team 1's.
enum class Region { TeamBlock, DesignBlock, TestingBlock, SetupBlock, ConstructionBlock };
qint64 regionStride(Region region);

// A run of team-level fields at consecutive offsets, stepping up or down by
// 4, written `repeats` times over (the further copies follow the first).
struct LayoutRun {
    std::vector<Field> fields;
    Region region;
    qint64 firstOffset; // team 1's offset of the first field
    int step;           // +4 up, -4 down
    int repeats;        // 1, or 2 / 3 for the further copies
};

// The saver's runs in write order; the loaders read the first copy of each.
const std::vector<LayoutRun> &teamLayout();

// Offset of copy `copy` (0 = the one the loaders read) of run field `index`.
inline qint64 runOffset(const LayoutRun &run, int team, int index, int copy)
{
    const qint64 n = static_cast<qint64>(run.fields.size());
    return run.firstOffset + run.step * index + copy * 4 * n + regionStride(run.region) * (team - 1);
}

// Offset of a team-level field's first copy for team t, or -1 for a field
// that is not team-level.
qint64 teamFieldOffset(Field field, int team);

// Person table: 139 records, addressed through their anchors.
inline constexpr int kPersonRecordCount = 139;
inline constexpr qint64 personAnchor(int record)
{
    return 97844 + 3576 * qint64(record - 1);
}
inline constexpr int kPersonRoleOffset = -20;
inline constexpr int kPersonNameIdOffset = -16;
inline constexpr int kPersonTeamOffset = -12;

// One value of a person record and the suffix of the team-record field that
// holds it (prefix "driver1", "designmanager", ... + suffix).
struct PersonField {
    const char *suffix;
    int offset; // from the record anchor
};

// The values of a role in the person saver's write order.
std::span<const PersonField> personFields(Role role);

// A role's fields of the team record, resolved once: its name field, a
// driver's portrait field, and each person value with its offset, in the
// person saver's write order.
struct RoleFields {
    Field name;
    std::optional<Field> picture;
    std::vector<std::pair<Field, int>> values; // (team-record field, offset from the anchor)
};
const RoleFields &roleFields(Role role);
// "driver1", "designmanager", "commercialmanager", ...
const char *rolePrefix(Role role);
Field personValueField(Role role, const PersonField &pf);
Field nameField(Role role);
// The portrait field of a driver role; nullopt for managers.
std::optional<Field> pictureField(Role role);

} // namespace trv
