#include "savegame/gameio.h"

#include "files/filewrite.h"
#include "savegame/codec.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "savegame/persons.h"
#include "savegame/savedgamefile.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace trv {

namespace {

// Open runs the team loaders in this order: team order but for Arrows,
// which loads before Sauber.
constexpr std::array<int, kTeamCount> kLoadOrder{1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11};

// The person saver takes the persons in this order: the commercial,
// design, engineering and mechanics managers of teams 1..11, then team by
// team its drivers 1, 2 and 3.
struct PersonSlot {
    int team;
    Role role;
};
std::vector<PersonSlot> personOrder()
{
    std::vector<PersonSlot> order;
    for (Role role : {Role::Commercial, Role::Design, Role::Engineering, Role::Mechanics})
        for (int t = 1; t <= kTeamCount; ++t)
            order.push_back({t, role});
    for (int t = 1; t <= kTeamCount; ++t)
        for (Role role : {Role::Driver1, Role::Driver2, Role::Driver3})
            order.push_back({t, role});
    return order;
}

// Reads values from a saved game held in memory; the first failure sticks.
class ValueReader
{
public:
    ValueReader(const QByteArray &bytes, const QString &path) : m_bytes(bytes), m_path(path) {}

    qint32 read(qint64 offset)
    {
        if (!m_error.isEmpty())
            return 0;
        if (offset < 0 || offset + 4 > m_bytes.size()) {
            m_error = QStringLiteral("%1 ends before offset %2").arg(m_path).arg(offset + 4);
            return 0;
        }
        const auto v = decodeValue(reinterpret_cast<const unsigned char *>(m_bytes.constData() + offset));
        if (!v) {
            m_error = QStringLiteral("The value at offset %1 of %2 is not a valid number (top byte %3)")
                          .arg(offset)
                          .arg(m_path)
                          .arg(static_cast<unsigned char>(m_bytes[offset + 3]));
            return 0;
        }
        return *v;
    }
    // A value the game keeps in a 16-bit number (a person's team, a found
    // person's name id, the player team): one it cannot hold refuses the
    // load, since the game could never have written it. `record` names the
    // person record the value belongs to, if any.
    qint32 readShort(qint64 offset, const char *what, int record = 0)
    {
        const qint32 v = read(offset);
        if (m_error.isEmpty() && (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()))
            m_error = QStringLiteral("The %1 at offset %2 of %3 is %4, which the game's 16-bit numbers "
                                     "cannot hold (%5 to %6)")
                          .arg(record ? QStringLiteral("%1 of person record %2").arg(QLatin1String(what)).arg(record)
                                      : QString::fromLatin1(what))
                          .arg(offset)
                          .arg(m_path)
                          .arg(v)
                          .arg(std::numeric_limits<qint16>::min())
                          .arg(std::numeric_limits<qint16>::max());
        return v;
    }
    const QString &error() const { return m_error; }

private:
    const QByteArray &m_bytes;
    QString m_path;
    QString m_error;
};

// For each team and role, the person record that holds it; 0 for none. A
// later person of the same team and role stands. The table is read once
// for all eleven team loaders.
using PersonRecords = std::array<std::array<int, kRoleSlots>, kTeamCount>;
PersonRecords findPersons(ValueReader &in)
{
    PersonRecords found{};
    for (int p = 1; p <= kPersonRecordCount; ++p) {
        const qint64 anchor = personAnchor(p);
        const qint32 team = in.readShort(anchor + kPersonTeamOffset, "team", p);
        if (!isTeamNumber(team))
            continue;
        const qint32 role = in.read(anchor + kPersonRoleOffset);
        if (role >= static_cast<qint32>(Role::Commercial) && role <= static_cast<qint32>(Role::Driver3)) {
            // Every person found is named, also one a later person of the
            // same team and role replaces.
            in.readShort(anchor + kPersonNameIdOffset, "name id", p);
            found[static_cast<std::size_t>(team - 1)][static_cast<std::size_t>(role)] = p;
        }
    }
    return found;
}

// One team loader: team-level values from their first copy, then the
// team's persons.
void loadTeam(ValueReader &in, const GameText &text, int team, const std::array<int, kRoleSlots> &found,
              TeamRecord &rec)
{
    for (const LayoutRun &run : teamLayout())
        for (int i = 0; i < static_cast<int>(run.fields.size()); ++i)
            rec[run.fields[static_cast<std::size_t>(i)]] = FieldValue::number(in.read(runOffset(run, team, i, 0)));

    for (Role role : kRoles) {
        const int p = found[static_cast<std::size_t>(role)];
        if (p == 0)
            continue;
        const qint64 anchor = personAnchor(p);
        const RoleFields &fields = roleFields(role);
        const PersonName person = naamgeving(text, in.read(anchor + kPersonNameIdOffset));
        rec[fields.name] = FieldValue::text(person.name);
        if (fields.picture)
            rec[*fields.picture] = FieldValue::text(person.picture);
        for (const auto &[field, offset] : fields.values)
            rec[field] = FieldValue::number(in.read(anchor + offset));
        rec.setSourceRecord(role, p);
    }
}

QString unstorable(int team, Field field, const FieldValue &value)
{
    return QStringLiteral("%1: %2 holds \"%3\", which cannot be stored in the saved game "
                          "(values lie between %4 and %5).")
        .arg(QString::fromLatin1(teamInfo(team)->name), QString::fromLatin1(fieldName(field)),
             quotedInMessage(value.asText()))
        .arg(kMinSavedValue)
        .arg(kMaxSavedValue);
}

} // namespace

std::optional<LoadedGame> loadGame(const QString &gamedir, const QString &savedgamepath, QString *error)
{
    // The loaders never look past the last cell of Minardi's blocks: a file
    // far larger than a saved game is fingerprinted but not held in memory.
    const auto read = readSavedGame(savedgamepath, kMinSavedGameSize, error);
    if (!read)
        return std::nullopt;
    const QByteArray &bytes = read->bytes;
    if (read->size < kMinSavedGameSize) {
        if (error)
            *error = QStringLiteral("%1 is not a saved game: it has %2 bytes, a saved game at least %3")
                         .arg(savedgamepath)
                         .arg(read->size)
                         .arg(kMinSavedGameSize);
        return std::nullopt;
    }
    ValueReader in(bytes, savedgamepath);
    // The load takes nothing but the person names from english.txt.
    const auto text = readGameText(gamedir, kPersonLastLine + 1, error, kPersonFirstLine, kPersonLastLine);
    if (!text)
        return std::nullopt;

    LoadedGame game;
    const PersonRecords persons = findPersons(in);
    for (int team : kLoadOrder) {
        const auto t = static_cast<std::size_t>(team - 1);
        loadTeam(in, *text, team, persons[t], game.records[t]);
    }
    game.playerteam = in.readShort(kPlayerTeamOffset, "player team");
    if (!in.error().isEmpty()) {
        if (error)
            *error = in.error();
        return std::nullopt;
    }
    game.fingerprint = read->fingerprint;
    return game;
}

bool openGame(AppState &state, const QString &savedgamepath, QString *error)
{
    auto game = loadGame(state.gamedir, savedgamepath, error);
    if (!game)
        return false;
    state.records = std::move(game->records);
    state.savedgamepath = savedgamepath;
    state.savedgamefingerprint = game->fingerprint;
    state.playerteam = game->playerteam;
    state.gameLoaded = true;
    return true;
}

std::optional<std::vector<PlannedWrite>> planSave(const AppState &state, QString *error)
{
    if (!state.gameLoaded) {
        if (error)
            *error = QStringLiteral("No saved game is loaded.");
        return std::nullopt;
    }

    std::vector<PlannedWrite> writes;
    writes.reserve(4000);
    auto plan = [&](int team, Field field, qint64 offset) {
        const FieldValue &value = state.records[static_cast<std::size_t>(team - 1)][field];
        const auto v = storableValue(value.asNumber());
        if (!v) {
            if (error)
                *error = unstorable(team, field, value);
            return false;
        }
        writes.push_back({offset, *v});
        return true;
    };

    // Person saver: every loaded person goes back into the record he was
    // loaded from, and into no other, whatever names english.txt holds now.
    // Records in table order; within a record, the person order.
    static const std::vector<PersonSlot> order = personOrder();
    for (int p = 1; p <= kPersonRecordCount; ++p) {
        for (const PersonSlot &slot : order) {
            if (state.records[static_cast<std::size_t>(slot.team - 1)].sourceRecord(slot.role) != p)
                continue;
            for (const auto &[field, offset] : roleFields(slot.role).values)
                if (!plan(slot.team, field, personAnchor(p) + offset))
                    return std::nullopt;
        }
    }

    // Team savers, Williams first: every team-level value and its copies.
    for (int team = 1; team <= kTeamCount; ++team)
        for (const LayoutRun &run : teamLayout())
            for (int copy = 0; copy < run.repeats; ++copy)
                for (int i = 0; i < static_cast<int>(run.fields.size()); ++i)
                    if (!plan(team, run.fields[static_cast<std::size_t>(i)], runOffset(run, team, i, copy)))
                        return std::nullopt;
    return writes;
}

bool saveGame(AppState &state, QString *error)
{
    QString reason;
    const auto writes = planSave(state, &reason);
    if (!writes) {
        if (error)
            *error = notSavedMessage(state.savedgamepath, reason);
        return false;
    }
    return writeSavedGameCells(state, *writes, error);
}

void closeGame(AppState &state)
{
    for (TeamRecord &rec : state.records)
        rec.clear();
    state.gameLoaded = false;
}

void readteamnames(AppState &state)
{
    // Every window's load step asks for these two lines: decode no others.
    const auto text = GameText::read(englishTextPath(state.gamedir), nullptr, kTeam9NameLine, kTeam10NameLine);
    state.team9name = text ? text->text(kTeam9NameLine) : QString();
    state.team10name = text ? text->text(kTeam10NameLine) : QString();
}

bool team9IsStewart(const AppState &state)
{
    return state.team9name == QLatin1String("Stewart") || state.team9name == QLatin1String("stewart");
}

} // namespace trv
