#pragma once

#include "model/fields.h"
#include "model/fieldvalue.h"

#include <array>

namespace trv {

// Person roles as the saved game's person records number them.
enum class Role : int {
    Commercial = 2,
    Design = 3,
    Engineering = 4,
    Mechanics = 5,
    Driver1 = 6,
    Driver2 = 7,
    Driver3 = 8,
};
inline constexpr std::array<Role, 7> kRoles{Role::Commercial, Role::Design,  Role::Engineering, Role::Mechanics,
                                            Role::Driver1,    Role::Driver2, Role::Driver3};
// Size of a table indexed by role number (0 and 1 are no role).
inline constexpr std::size_t kRoleSlots = static_cast<std::size_t>(Role::Driver3) + 1;

// `teamvariablen`: the in-memory record of one team.
class TeamRecord
{
public:
    const FieldValue &operator[](Field f) const { return m_fields[static_cast<std::size_t>(f)]; }
    FieldValue &operator[](Field f) { return m_fields[static_cast<std::size_t>(f)]; }

    // The person record (1..139) a role's values were loaded from, 0 when
    // the loaded game had no person of that role. The person saver writes a
    // person back into this record only.
    int sourceRecord(Role role) const { return m_source[static_cast<std::size_t>(role)]; }
    void setSourceRecord(Role role, int record) { m_source[static_cast<std::size_t>(role)] = record; }

    void clear() { *this = TeamRecord(); }

    bool operator==(const TeamRecord &other) const = default;

private:
    std::array<FieldValue, kFieldCount> m_fields{};
    std::array<int, kRoleSlots> m_source{};
};

} // namespace trv
