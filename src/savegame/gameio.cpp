#include "savegame/gameio.h"

#include "savegame/codec.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "savegame/persons.h"

#include "model/paths.h"

#include <QFile>

#include <algorithm>

namespace trv {

namespace {

// Open runs the team loaders in this order: team order but for Arrows,
// which loads before Sauber.
constexpr std::array<int, kTeamCount> kLoadOrder{1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11};

// The person saver compares each person line with the loaded names in this
// order: the commercial, design, engineering and mechanics managers of
// teams 1..11, then team by team its drivers 1, 2 and 3.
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

// The parts of the saved game a load reads: each team's first copy of the
// team-level runs, the person table and the player team cell, joined where
// they lie close together. The further copies and the game's other data
// are never looked at by a load, so they are not read.
struct FileSpan {
    qint64 begin;
    qint64 end;
};
const std::vector<FileSpan> &loadSpans()
{
    static const std::vector<FileSpan> spans = [] {
        std::vector<FileSpan> cells;
        for (const LayoutRun &run : teamLayout()) {
            if (run.fields.empty())
                continue;
            const int lastField = static_cast<int>(run.fields.size()) - 1;
            for (int team = 1; team <= kTeamCount; ++team) {
                const qint64 a = runOffset(run, team, 0, 0);
                const qint64 b = runOffset(run, team, lastField, 0);
                cells.push_back({std::min(a, b), std::max(a, b) + 4});
            }
        }
        int lo = std::min({kPersonRoleOffset, kPersonNameIdOffset, kPersonTeamOffset});
        int hi = std::max({kPersonRoleOffset, kPersonNameIdOffset, kPersonTeamOffset});
        for (Role role : kRoles)
            for (const auto &value : roleFields(role).values) {
                lo = std::min(lo, value.second);
                hi = std::max(hi, value.second);
            }
        cells.push_back({personAnchor(1) + lo, personAnchor(kPersonRecordCount) + hi + 4});
        cells.push_back({kPlayerTeamOffset, kPlayerTeamOffset + 4});

        // Gaps below one read's worth are cheaper to read than to seek over.
        constexpr qint64 kJoinGap = 64 * 1024;
        std::sort(cells.begin(), cells.end(), [](const FileSpan &x, const FileSpan &y) { return x.begin < y.begin; });
        std::vector<FileSpan> joined;
        for (const FileSpan &c : cells) {
            if (!joined.empty() && c.begin <= joined.back().end + kJoinGap)
                joined.back().end = std::max(joined.back().end, c.end);
            else
                joined.push_back(c);
        }
        return joined;
    }();
    return spans;
}

// Reads values from the parts of a saved game held in memory; the first
// failure sticks.
class ValueReader
{
public:
    explicit ValueReader(const QString &path) : m_path(path) {}

    // Reads the load's spans of the open file; false when the file cannot
    // be read. A span cut short by the file's end is kept as far as it goes.
    bool readSpans(QFile &file)
    {
        for (const FileSpan &span : loadSpans()) {
            if (!file.seek(span.begin))
                return false;
            QByteArray bytes = file.read(span.end - span.begin);
            if (file.error() != QFileDevice::NoError)
                return false;
            m_parts.push_back({span.begin, std::move(bytes)});
        }
        return true;
    }

    qint32 read(qint64 offset)
    {
        if (!m_error.isEmpty())
            return 0;
        const unsigned char *cell = find(offset);
        if (!cell) {
            m_error = QStringLiteral("%1 ends before offset %2").arg(m_path).arg(offset + 4);
            return 0;
        }
        const auto v = decodeValue(cell);
        if (!v) {
            m_error = QStringLiteral("The value at offset %1 of %2 is not a valid number (top byte %3)")
                          .arg(offset)
                          .arg(m_path)
                          .arg(cell[3]);
            return 0;
        }
        return *v;
    }
    const QString &error() const { return m_error; }

private:
    const unsigned char *find(qint64 offset) const
    {
        for (const auto &[begin, bytes] : m_parts)
            if (offset >= begin && offset + 4 <= begin + bytes.size())
                return reinterpret_cast<const unsigned char *>(bytes.constData()) + (offset - begin);
        return nullptr;
    }

    std::vector<std::pair<qint64, QByteArray>> m_parts; // (file offset, bytes from there)
    QString m_path;
    QString m_error;
};

// One team loader: team-level values from their first copy, then the
// team's persons from the person table.
void loadTeam(ValueReader &in, const GameText &text, int team, TeamRecord &rec)
{
    for (const LayoutRun &run : teamLayout())
        for (int i = 0; i < static_cast<int>(run.fields.size()); ++i)
            rec[run.fields[static_cast<std::size_t>(i)]] = FieldValue::number(in.read(runOffset(run, team, i, 0)));

    // A later person of the same team and role stands.
    std::array<int, kRoleSlots> found{};
    for (int p = 1; p <= kPersonRecordCount; ++p) {
        const qint64 anchor = personAnchor(p);
        if (in.read(anchor + kPersonTeamOffset) != team)
            continue;
        const qint32 role = in.read(anchor + kPersonRoleOffset);
        if (role >= static_cast<qint32>(Role::Commercial) && role <= static_cast<qint32>(Role::Driver3))
            found[static_cast<std::size_t>(role)] = p;
    }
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
                          "(values lie between %4 and %5). Nothing was saved.")
        .arg(QString::fromLatin1(teamInfo(team)->name), QString::fromLatin1(fieldName(field)), value.asText())
        .arg(kMinSavedValue)
        .arg(kMaxSavedValue);
}

} // namespace

std::optional<LoadedGame> loadGame(const QString &gamedir, const QString &savedgamepath, QString *error)
{
    QFile file(savedgamepath);
    const auto cannotRead = [&] {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(savedgamepath, file.errorString());
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return cannotRead();
    if (file.size() < kMinSavedGameSize) {
        if (error)
            *error = QStringLiteral("%1 is not a saved game: it has %2 bytes, a saved game at least %3")
                         .arg(savedgamepath)
                         .arg(file.size())
                         .arg(kMinSavedGameSize);
        return std::nullopt;
    }
    ValueReader in(savedgamepath);
    if (!in.readSpans(file))
        return cannotRead();
    file.close();
    // The load takes nothing but the person names from english.txt.
    const auto text = readGameText(gamedir, kPersonLastLine + 1, error, kPersonFirstLine, kPersonLastLine);
    if (!text)
        return std::nullopt;

    LoadedGame game;
    for (int team : kLoadOrder)
        loadTeam(in, *text, team, game.records[static_cast<std::size_t>(team - 1)]);
    game.playerteam = in.read(kPlayerTeamOffset);
    if (!in.error().isEmpty()) {
        if (error)
            *error = in.error();
        return std::nullopt;
    }
    return game;
}

bool openGame(AppState &state, const QString &savedgamepath, QString *error)
{
    auto game = loadGame(state.gamedir, savedgamepath, error);
    if (!game)
        return false;
    state.records = std::move(game->records);
    state.savedgamepath = savedgamepath;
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
    const auto text = readGameText(state.gamedir, kPersonLastLine + 1, error);
    if (!text)
        return std::nullopt;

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

    // Person saver: a person goes back into the record he was loaded from,
    // and only when that record's person line still carries his name.
    static const std::vector<PersonSlot> order = personOrder();
    for (int line = kPersonFirstLine + 1; line <= kPersonLastLine; ++line) {
        const int p = line - kPersonFirstLine;
        const QString name = text->text(line);
        for (const PersonSlot &slot : order) {
            const TeamRecord &rec = state.records[static_cast<std::size_t>(slot.team - 1)];
            const RoleFields &fields = roleFields(slot.role);
            if (rec.sourceRecord(slot.role) != p || rec[fields.name].asText() != name)
                continue;
            for (const auto &[field, offset] : fields.values)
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

bool saveGame(const AppState &state, QString *error)
{
    const auto writes = planSave(state, error);
    if (!writes)
        return false;
    SavedGameFile file(state.savedgamepath);
    if (!file.open(SavedGameFile::Mode::ReadWrite, error))
        return false;
    if (file.size() < kMinSavedGameSize) {
        if (error)
            *error = QStringLiteral("%1 is not a saved game: it has %2 bytes, a saved game at least %3. "
                                    "Nothing was saved.")
                         .arg(state.savedgamepath)
                         .arg(file.size())
                         .arg(kMinSavedGameSize);
        return false;
    }
    file.mapForWriting();
    for (const PlannedWrite &w : *writes)
        if (!file.write(w.offset, w.value, error))
            return false;
    return file.flush(error);
}

void closeGame(AppState &state)
{
    for (TeamRecord &rec : state.records)
        rec.clear();
    state.gameLoaded = false;
}

void readteamnames(AppState &state)
{
    const auto text = GameText::read(englishTextPath(state.gamedir), nullptr);
    state.team9name = text ? text->text(kTeam9NameLine) : QString();
    state.team10name = text ? text->text(kTeam10NameLine) : QString();
}

bool team9IsStewart(const AppState &state)
{
    return state.team9name == QLatin1String("Stewart") || state.team9name == QLatin1String("stewart");
}

} // namespace trv
