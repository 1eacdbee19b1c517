/*
 * Builds a complete demo game folder: an empty trv.exe, an english.txt of invented names, a saved
 * game, and optionally a drawn portrait for each name id that has one. The saved game starts as
 * xorshift noise over every byte, which the generators then overwrite at known places: team fields
 * through the layout runs, person records, then sponsor offers. Later writes win, so this order
 * decides what the editor reads back. The generators are pure functions of team, record or code,
 * so every run produces the same bytes.
 */
#include "demogame/demogame.h"

#include "files/filewrite.h"
#include "savegame/codec.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "savegame/persons.h"
#include "sponsors/offers.h"
#include "sponsors/sponsortable.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace trv::demo {

namespace {

const char *const kTeamNames[] = {"Williams", "Ferrari", "Benetton", "McLaren", "Jordan", "Prost",
                                  "Sauber",   "Arrows",  "Jaguar",   "BAR",     "Minardi"};

const char *const kNationalities[] = {"British", "German",   "French",    "Italian",  "Brazilian",
                                      "Finnish", "Austrian", "Spanish",   "Japanese", "Canadian",
                                      "Dutch",   "Belgian",  "Colombian", "Danish"};

const char *const kFirst[] = {"Arvid", "Bram", "Celso",   "Dorian",  "Emeric", "Fenno",  "Gaspard",
                              "Hugo",  "Ivo",  "Joris",   "Kasimir", "Lenz",   "Matteo", "Nils",
                              "Orrin", "Piet", "Quentin", "Rune",    "Sacha",  "Teodor"};
const char *const kLast[] = {"Abelard",   "Brockhus", "Castelmar", "Dunmore", "Erlandsen", "Faverau",   "Grünwald",
                             "Halloran",  "Ingberg",  "Jessop",    "Kovalen", "Lindqvist", "Marchetti", "Nørby",
                             "Ostrander", "Pellow",   "Quarrie",   "Rasmark", "Solberg",   "Trevane"};

// The first name the sponsor table gives a code, so the demo game shows logos.
QString sponsorName(int code)
{
    for (const sponsors::SponsorName &row : sponsors::sponsorNames())
        if (row.code == code)
            return QString::fromLatin1(row.name);
    return {};
}

// Every one of the 140 person ids gets a name of its own.
QString personName(int id)
{
    // The first name cycles every 20 ids and the last index is (id / 20 + id % 20) % 20, so the
    // seven blocks of 20 ids never repeat a pair. For example, id 25 gives "Fenno Grünwald". The
    // names are read as UTF-8 because some of them hold non-ASCII letters.
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kFirst[id % 20]),
                                       QString::fromUtf8(kLast[(id / 20 + id) % 20]));
}

// A small deterministic generator, so the demo game is the same every time.
struct Noise {
    quint32 state = 0x2545F491u;
    // This is a 32-bit xorshift step, and it never reaches zero from a nonzero state, so the
    // sequence never stalls.
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Rules are tried in order and the first match wins: name suffix tests first, then enum ranges,
// then single fields, then later ranges. The ranges depend on the declaration order of Field. i is
// the field's enum index, which varies values between neighbouring fields.
qint32 teamValue(Field f, int team)
{
    using F = Field;
    const int i = static_cast<int>(f);
    const QString name = QString::fromLatin1(fieldName(f));
    if (name.endsWith(u"teammorale"))
        return 20 * ((team + i) % 6);
    if (name.contains(u"staff") || name.contains(u"stars"))
        return (team * 3 + i) % 12;
    if (f >= F::activesuspension && f <= F::throttlereliability)
        return (team + i) % 6;
    if (f >= F::chassisthisyeardesign && f <= F::chassisnextyearwindtunnel)
        return (team * 2 + i) % 11;
    if (f >= F::car1setupspeed && f <= F::car2setupwind)
        return (team + i * 3) % 11;
    switch (f) {
    case F::sellingshares:
        return 5 * team;
    case F::chassishandling:
        return 40 + 5 * team;
    case F::teammoney:
        // Team 11 is the only one in debt. For example, team 3 gets 30,000,000 − 6,000,000 =
        // 24,000,000.
        return team == 11 ? -250000 : 30000000 - 2000000 * team;
    case F::teampoints:
        return team == 11 ? 0 : 90 - 8 * team;
    case F::teamsponsor:
        // Sponsor codes cycle through 1..7, so team 8 wraps back to code 1.
        return 1 + (team - 1) % 7;
    case F::tyresponsor:
        return 8 + team % 3;
    case F::enginesponsor:
        return 11 + team % 8;
    case F::fuelsponsor:
        return 19 + team % 9;
    case F::testingmiles:
        return 1000 + 150 * team;
    case F::testingmilecost:
        return 800 + 10 * team;
    default:
        break;
    }
    if (f >= F::cashsponsor1 && f <= F::cashsponsor6)
        return 28 + (team * 6 + i) % 71;
    if (f >= F::teamsponsormoney && f <= F::cashsponsor6money)
        return 250000 * (1 + (team + i) % 16);
    if (f >= F::fanclubdemand && f <= F::carsdemand)
        return (team + i) % 6;
    if (f >= F::fanclubdeal && f <= F::carsdeal)
        return 1000 * ((team + i) % 15);
    if (f >= F::fanclubcash && f <= F::carscash)
        return 10000 * ((team * 5 + i) % 40);
    if (f >= F::costcarthisyear && f <= F::costspareparts)
        return 100000 * (5 + (team + i) % 20);
    if (f >= F::car1maintenance && f <= F::car4damage)
        return (team * 7 + i) % 100;
    return 0;
}

qint32 personValue(const PersonField &pf, int record)
{
    const QByteArray s(pf.suffix);
    if (s == "salary")
        return 250000 + 50000 * (record % 30);
    if (s == "age")
        return 21 + record % 17;
    if (s == "racebonus")
        return 5000 * (record % 10);
    if (s == "championshipbonus")
        return 100000 * (record % 8);
    if (s == "royalty")
        return 5 + record % 20;
    if (s == "morale")
        return pf.offset == 20 ? record % 6 : 20 * (record % 6);
    if (s == "contractlength")
        return 1 + record % 5;
    if (s == "nationality")
        return 1 + record % 14;
    if (s == "points")
        return 3 * (record % 40);
    if (s == "races")
        return 16 + 3 * (record % 40);
    if (s == "finish")
        return 10 + 2 * (record % 40);
    // abilities, experience and the remaining career counts
    return (record + pf.offset / 4) % 6;
}

// Next season's offers: every code offers something to every team. Cash
// offers have a deal level of 0 or 1 (within the lowest cap of a cash
// sponsor), technical offers every deal kind with a bar filled from the
// left, as the deal steppers fill it. Cells no read takes stay noise.
const OfferCell &offerCell(const char *name)
{
    const auto cells = offerCells();
    // name must match a cell of offerCells(), because the result of find_if is dereferenced
    // unchecked.
    return *std::find_if(cells.begin(), cells.end(), [&](const OfferCell &c) { return qstrcmp(c.cell, name) == 0; });
}

void putSponsorOffers(QByteArray &file)
{
    // Sizes per deal kind; 2, 4, 4 is no deal.
    constexpr std::array<std::array<int, 3>, 13> kSizes{{
        {2, 4, 4},
        {3, 0, 2},
        {2, 0, 0},
        {4, 0, 0},
        {1, 0, 0},
        {3, 2, 0},
        {2, 3, 0},
        {4, 4, 0},
        {1, 2, 0},
        {3, 2, 2},
        {2, 2, 3},
        {4, 3, 2},
        {2, 4, 3},
    }};
    for (int code = 1; code <= kSponsorCodeCount; ++code) {
        std::array<int, 3> flagFills{};
        std::array<int, 3> flagSizes{};
        for (int team = 1; team <= 11; ++team) {
            const int mix = code * 7 + team * 3;
            auto put = [&](const char *cell, qint32 v) {
                putValue(file, offerCellAddress(offerCell(cell), code, team), v);
            };
            // There are 0..3 bonuses. Only the first `bonuses` bonus cells get a value, and the
            // rest are set to 0.
            const int bonuses = (code + 2 * team) % 4;
            put("support", (code + team) % 6);
            put("bonus count", bonuses);
            put("guaranteed", (code + team + 1) % 2);
            put("seasons", 1 + (code * 3 + team) % 5);
            if (offerViewOfCode(code) == OfferView::Cash) {
                const bool teamSponsor = code <= 7;
                // Cash codes up to 7 take a deal level of 0..10; the other cash codes take only 0
                // or 1.
                put("deal level", teamSponsor ? mix % 11 : (code + team) % 2);
                const qint32 cash = 100000 * (1 + mix % 30);
                put("cash", cash);
                const char *const bonusCells[] = {"bonus 1", "bonus 2", "bonus 3"};
                for (int b = 0; b < 3; ++b)
                    put(bonusCells[b], b < bonuses ? cash + 150000 * (b + 1) : 0);
                continue;
            }
            put("cash", 250000 * (1 + mix % 8));
            put("partner deal cash", 250000 * (9 + mix % 8));
            put("works deal cash", 250000 * (17 + mix % 8));
            const std::array<int, 3> &sizes = kSizes[static_cast<std::size_t>((code + team) % 13)];
            // The bar is filled greedily from the left with 0..total units. For example, code 1
            // and team 4 pick kSizes[5] = {3, 2, 0} with mix 19, so units = 19 % 6 = 1 and the
            // fills are {1, 0, 0}.
            int units = mix % (sizes[0] + sizes[1] + sizes[2] + 1);
            std::array<int, 3> fills{};
            for (int s = 0; s < 3; ++s) {
                fills[s] = std::min(units, sizes[s]);
                units -= fills[s];
            }
            const char *const sizeCells[] = {"size a", "size b", "size c"};
            const char *const fillCells[] = {"fill x", "fill y", "fill z"};
            for (int s = 0; s < 3; ++s) {
                put(sizeCells[s], sizes[s]);
                put(fillCells[s], fills[s]);
            }
            // The full flags are the record's, shared by its teams: they
            // match the column of one team.
            if (team == 1 + (code - 1) % 11) {
                flagFills = fills;
                flagSizes = sizes;
            }
        }
        const char *const flagCells[] = {"segment 1 full", "segment 2 full", "segment 3 full"};
        // The flags go in the team 1 column and mark each segment whose fill equals its size.
        if (offerViewOfCode(code) == OfferView::Technical)
            for (int s = 0; s < 3; ++s)
                putValue(file, offerCellAddress(offerCell(flagCells[s]), code, 1),
                         flagFills[s] == flagSizes[s] ? 1 : 0);
    }
}

} // namespace

QStringList demoGameText()
{
    QStringList lines;
    lines.reserve(kGameTextLineCount);
    // The ranges are checked in this order and the first match wins. Any line outside all of them
    // gets a numbered placeholder.
    for (int i = 0; i < kGameTextLineCount; ++i) {
        QString text;
        if (i >= kSponsorFirstLine && i < kSponsorFirstLine + kSponsorCount)
            text = sponsorName(i - kSponsorFirstLine + 1);
        else if (i >= kTeamNameFirstLine && i < kTeamNameFirstLine + 11)
            text = QString::fromLatin1(kTeamNames[i - kTeamNameFirstLine]);
        else if (i >= kPersonFirstLine && i <= kPersonLastLine)
            text = personName(i - kPersonFirstLine);
        else if (i >= kNationalityFirstLine && i < kNationalityFirstLine + kNationalityCount)
            text = QString::fromLatin1(kNationalities[i - kNationalityFirstLine]);
        else
            text = QStringLiteral("Text %1").arg(i);
        // Each line passes through rebuildLine along with its own index.
        lines.push_back(rebuildLine(i, text));
    }
    return lines;
}

QByteArray encodeGameText(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        // A line that encodeAnsi cannot encode becomes a single "?", so the line count stays the
        // same.
        out += encodeAnsi(line).value_or(QByteArray("?"));
        out += "\r\n";
    }
    return out;
}

void putValue(QByteArray &file, qint64 offset, qint32 value)
{
    // The value is stored little-endian, low byte first: 0x01020304 becomes the bytes 04 03 02 01.
    // The caller must keep offset + 4 within the file.
    const auto u = static_cast<quint32>(value);
    for (int k = 0; k < 4; ++k)
        file[offset + k] = static_cast<char>(u >> (8 * k));
}

qint32 getValue(const QByteArray &file, qint64 offset)
{
    // This reverses putValue. Going through unsigned keeps negative values intact on the round
    // trip.
    quint32 u = 0;
    for (int k = 0; k < 4; ++k)
        u |= quint32(static_cast<unsigned char>(file[offset + k])) << (8 * k);
    return static_cast<qint32>(u);
}

QByteArray demoSavedGame()
{
    // The size is a multiple of 4, so the noise loop fills every byte with whole words.
    QByteArray file(kDemoSavedGameSize, '\0');
    Noise noise;
    for (qint64 i = 0; i < file.size(); i += 4)
        putValue(file, i, static_cast<qint32>(noise.next()));

    putValue(file, kPlayerTeamOffset, kDemoPlayerTeam);
    // Every repeat copy of every run is written for each of the 11 teams, so each copy of a field
    // holds the same value.
    for (int team = 1; team <= 11; ++team)
        for (const LayoutRun &run : teamLayout())
            for (int copy = 0; copy < run.repeats; ++copy)
                for (int i = 0; i < static_cast<int>(run.fields.size()); ++i)
                    putValue(file, runOffset(run, team, i, copy),
                             teamValue(run.fields[static_cast<std::size_t>(i)], team));

    for (int p = 1; p <= kPersonRecordCount; ++p) {
        const qint64 anchor = personAnchor(p);
        int team = 0;
        int role = 0;
        // Records 1, 9, …, 81 stay without a team or role. The others get team (p − 1) / 8 + 1 and
        // role 2..8; for example, record 42 is team 6, role 2.
        if (p <= 88 && (p - 1) % 8 != 0) {
            team = (p - 1) / 8 + 1;
            role = (p - 1) % 8 + 1;
        } else if (p > 88) {
            // Records above 88 have team 0 and role 6, 7 or 8.
            role = 6 + p % 3; // drivers and managers without a team
        }
        putValue(file, anchor + kPersonRoleOffset, role);
        putValue(file, anchor + kPersonNameIdOffset, p);
        putValue(file, anchor + kPersonTeamOffset, team);
        // Role 0 falls back to Driver1's field list.
        const Role r = (role >= 2 && role <= 8) ? static_cast<Role>(role) : Role::Driver1;
        // Every role's field offsets are cleared first, so offsets that this record's role does
        // not use read 0 instead of noise. The role's own fields are then written over them.
        for (Role any : kRoles)
            for (const PersonField &pf : personFields(any))
                putValue(file, anchor + pf.offset, 0);
        for (const PersonField &pf : personFields(r))
            putValue(file, anchor + pf.offset, personValue(pf, p));
    }
    putSponsorOffers(file);
    return file;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWholeFile(path, bytes, error);
}

namespace {

QImage portrait(int id)
{
    // The colours come from the id's hue, so each portrait looks different but is the same on
    // every run.
    QImage img(64, 80, QImage::Format_RGB32);
    const QColor bg = QColor::fromHsv((id * 37) % 360, 60, 230);
    img.fill(bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((id * 37 + 180) % 360, 160, 120)); // overalls
    // The overalls extend past the bottom edge at 80, so only their rounded top corners show.
    p.drawRoundedRect(QRectF(8, 52, 48, 40), 10, 10);
    p.setBrush(QColor(236, 200, 170));
    p.drawEllipse(QRectF(18, 18, 28, 34));
    p.setBrush(QColor::fromHsv((id * 53) % 360, 200, 200)); // helmet
    // Qt angles are in sixteenths of a degree, so this chord is the top half of the circle.
    p.drawChord(QRectF(14, 10, 36, 36), 0, 180 * 16);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(25, 32, 3, 3));
    p.drawEllipse(QRectF(36, 32, 3, 3));
    return img;
}

} // namespace

bool makeDemoGame(const QString &dir, QString *error, Options options)
{
    QDir root(dir);
    // mkpath creates any missing parent folders too. A failure here stops before anything is
    // written.
    if (!root.mkpath(QStringLiteral("save")) || !root.mkpath(QStringLiteral("bmp/dheads"))) {
        if (error)
            *error = QStringLiteral("Cannot create the folders of %1").arg(dir);
        return false;
    }
    // The || chain stops at the first failed write. The empty byte array makes trv.exe an empty
    // file, and any error text comes from writeFile.
    if (!writeFile(root.filePath(QStringLiteral("trv.exe")), {}, error) ||
        !writeFile(root.filePath(QStringLiteral("english.txt")), encodeGameText(demoGameText()), error) ||
        !writeFile(root.filePath(QStringLiteral("save/demo.sav")), demoSavedGame(), error))
        return false;
    if (options.portraits) {
        // Ids without a portrait are skipped. The first image that fails to save ends the run with
        // its path in error.
        for (int id = 0; id <= kMaxNameId; ++id) {
            if (!hasPortrait(id))
                continue;
            const QString path = root.filePath(QStringLiteral("bmp/dheads/%1.bmp").arg(id));
            if (!portrait(id).save(path, "BMP")) {
                if (error)
                    *error = QStringLiteral("Cannot write %1").arg(path);
                return false;
            }
        }
    }
    return true;
}

} // namespace trv::demo
