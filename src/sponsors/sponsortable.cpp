/*
 * Holds the sponsor tables as constant data and answers lookups over them: kKinds maps code ranges
 * to kinds, kLists says which kinds each list shows and in what order, kSlots describes the ten
 * window slots, and kNames matches shown names to codes, logos and deal caps. The list functions
 * convert between an entry's 0-based place in a list and a sponsor code by walking the list's
 * kinds in turn. sponsorEntries and readSponsorLists use that conversion to turn game text lines
 * into list entries. Name lookups scan kNames in table order, filtered by the list's kinds and the
 * asking window, and nothing keeps state between calls.
 */
#include "sponsors/sponsortable.h"

#include "savegame/gametext.h"

#include <QLatin1StringView>

#include <cmath>

namespace trv::sponsors {

namespace {

using K = SponsorKind;
using L = SponsorList;

constexpr KindRange kKinds[] = {
    {K::Team, 1, 7}, {K::Tyre, 8, 10}, {K::Engine, 11, 18}, {K::Fuel, 19, 27}, {K::Cash, 28, 98},
};

// Rows sit in SponsorList order so listRow can index by the enum value. Only the first kindCount
// kinds are read, so the repeated second kind of the one-kind lists is never used. The team list
// reads team codes 1..7 and then cash codes 28..98.
constexpr SponsorListRow kLists[] = {
    {L::Team, {K::Team, K::Cash}, 2}, {L::Engine, {K::Engine, K::Engine}, 1}, {L::Tyre, {K::Tyre, K::Tyre}, 1},
    {L::Fuel, {K::Fuel, K::Fuel}, 1}, {L::Cash, {K::Cash, K::Cash}, 1},
};

// One row per slot in window order; six rows share the cash list, each writing its own code and
// amount fields.
const SponsorSlot kSlots[] = {
    {"Team Sponsor", "Label27", "Combo2", L::Team, Field::teamsponsor, Field::teamsponsormoney, "Text15", "Image3"},
    {"Engine Sponsor", "Label28", "Combo3", L::Engine, Field::enginesponsor, Field::enginesponsormoney, "Text16",
     "Image4"},
    {"Tyre Sponsor", "Label29", "Combo4", L::Tyre, Field::tyresponsor, Field::tyresponsormoney, "Text17", "Image5"},
    {"Fuel Sponsor", "Label30", "Combo5", L::Fuel, Field::fuelsponsor, Field::fuelsponsormoney, "Text18", "Image6"},
    {"Cash Sponsor 1", "Label31", "Combo6", L::Cash, Field::cashsponsor1, Field::cashsponsor1money, "Text19", "Image7"},
    {"Cash Sponsor 2", "Label32", "Combo7", L::Cash, Field::cashsponsor2, Field::cashsponsor2money, "Text20", "Image8"},
    {"Cash Sponsor 3", "Label33", "Combo8", L::Cash, Field::cashsponsor3, Field::cashsponsor3money, "Text21", "Image9"},
    {"Cash Sponsor 4", "Label34", "Combo9", L::Cash, Field::cashsponsor4, Field::cashsponsor4money, "Text22",
     "Image10"},
    {"Cash Sponsor 5", "Label35", "Combo10", L::Cash, Field::cashsponsor5, Field::cashsponsor5money, "Text23",
     "Image11"},
    {"Cash Sponsor 6", "Label36", "Combo11", L::Cash, Field::cashsponsor6, Field::cashsponsor6money, "Text24",
     "Image12"},
};

// Name, code, kind, logo, max deal, known to the Commercial window.
constexpr SponsorName kNames[] = {
    {"Benson & Hedges", 1, K::Team, "benson.bmp", {}, true},
    {"Buzzin Hornets", 1, K::Team, "buzzin.bmp", {}, true},
    {"Gauloises Blondes", 2, K::Team, "gaulois.bmp", {}, true},
    {"Blondes", 2, K::Team, "blondes.bmp", {}, true},
    {"Marlboro", 3, K::Team, "marlbor.bmp", 10, true},
    {"Mainone", 3, K::Team, "marrano.bmp", 10, true},
    {"PlayLife", 4, K::Team, "playlif.bmp", {}, true},
    {"Red Bull", 5, K::Team, "red.bmp", {}, true},
    {"West", 6, K::Team, "west.bmp", 10, true},
    {"East", 6, K::Team, "east.bmp", 10, true},
    {"Compaq", 7, K::Team, "compaq.bmp", {}, true},
    {"Winfried", 7, K::Team, "winfrie.bmp", {}, true},
    {"Winfield", 7, K::Team, "winfiel.bmp", {}, false},
    {"Bridgestone", 8, K::Tyre, "bridges.bmp", {}, true},
    {"Goodyear", 9, K::Tyre, "goodyea.bmp", {}, true},
    {"Michelin", 10, K::Tyre, "micheli.bmp", {}, true},
    {"Hart", 11, K::Engine, "hart.bmp", {}, true},
    {"BMW", 11, K::Engine, "bmw.bmp", {}, true},
    {"Ferrari", 12, K::Engine, "Ferrari.bmp", {}, true},
    {"Cosworth", 13, K::Engine, "coswort.bmp", {}, true},
    {"Mercedes Benz", 14, K::Engine, "mercede.bmp", {}, true},
    {"Honda", 15, K::Engine, "honda.bmp", {}, true},
    {"Peugeot", 16, K::Engine, "peugeot.bmp", {}, true},
    {"Mecachrome", 17, K::Engine, "mecachr.bmp", {}, true},
    {"Toyota", 18, K::Engine, "toyota.bmp", {}, true},
    {"Ford", {}, K::Engine, "ford.bmp", {}, true},
    {"Mugen-Honda", {}, K::Engine, "mugenho.bmp", {}, true},
    {"Petrobras", 19, K::Fuel, "petrobr.bmp", {}, true},
    {"Shell", 20, K::Fuel, "shell.bmp", {}, true},
    {"Agip", 21, K::Fuel, "agip.bmp", {}, true},
    {"Mobil", 22, K::Fuel, "mobil.bmp", {}, true},
    {"Repsol", 23, K::Fuel, "repsol.bmp", {}, true},
    {"Total", 24, K::Fuel, "total.bmp", {}, true},
    {"Elf", 25, K::Fuel, "elf.bmp", {}, true},
    {"Texaco", 26, K::Fuel, "texaco.bmp", {}, true},
    {"Esso", 27, K::Fuel, "esso.bmp", {}, true},
    {"Brastemp", 28, K::Cash, "brastem.bmp", 2, true},
    {"Danka", 29, K::Cash, "danka.bmp", 4, true},
    {"Diversey Lever", 30, K::Cash, "diverse.bmp", 3, true},
    {"Eagle Star", 31, K::Cash, "eagle.bmp", 3, true},
    {"Ixion", 32, K::Cash, "Ixion.bmp", 3, true},
    {"Parmalat", 33, K::Cash, "parmala.bmp", 3, true},
    {"Zepter", 34, K::Cash, "zepter.bmp", 2, true},
    {"Akai", 35, K::Cash, "akai.bmp", 3, true},
    {"D2", 36, K::Cash, "d2.bmp", 3, true},
    {"Federal Express", 37, K::Cash, "federal.bmp", 4, true},
    {"Korean Air", 38, K::Cash, "korean.bmp", 3, true},
    {"Lifter", 39, K::Cash, "lifter.bmp", 1, true},
    {"Mildseven", 39, K::Cash, "mild.bmp", 1, false},
    {"Minichamps", 40, K::Cash, "minicha.bmp", 2, true},
    {"Asprey", 41, K::Cash, "asprey.bmp", 3, true},
    {"Fiat", 42, K::Cash, "fiat.bmp", 4, true},
    {"General Electric", 43, K::Cash, "general.bmp", 2, true},
    {"SKF", 44, K::Cash, "skf.bmp", 2, true},
    {"Telecom Italia", 45, K::Cash, "telecom.bmp", 3, true},
    {"Tommy Hilfiger", 46, K::Cash, "tommy.bmp", 1, true},
    {"Autosport", 47, K::Cash, "autospo.bmp", 1, true},
    {"Capital GdeZ", 48, K::Cash, "capital.bmp", 3, true},
    {"Intercond", 49, K::Cash, "interco.bmp", 1, true},
    {"Mastercard", 50, K::Cash, "masterc.bmp", 3, true},
    {"Pearl", 51, K::Cash, "pearl.bmp", 1, true},
    {"S. Oliver", 52, K::Cash, "soliver.bmp", 3, true},
    {"Boss", 53, K::Cash, "boss.bmp", 2, true},
    {"British Aerospace", 54, K::Cash, "british.bmp", 2, true},
    {"Camozzi", 55, K::Cash, "camozzi.bmp", 3, true},
    {"Computer Associates", 56, K::Cash, "compute.bmp", 3, true},
    {"Loctite", 57, K::Cash, "loctite.bmp", 3, true},
    {"Sun", 58, K::Cash, "sun.bmp", 1, true},
    {"Fondmetal", 59, K::Cash, "fondmet.bmp", 3, true},
    {"Bossini", 60, K::Cash, "bossini.bmp", 2, true},
    {"Avex", 61, K::Cash, "avex.bmp", 3, true},
    {"Kickers", 62, K::Cash, "kickers.bmp", 2, true},
    {"Roces", 63, K::Cash, "roces.bmp", 3, true},
    {"Ventura", 64, K::Cash, "ventura.bmp", 2, true},
    {"Visa", 65, K::Cash, "visa.bmp", 3, true},
    {"Agfa", 66, K::Cash, "agfa.bmp", 3, true},
    {"Alcatel", 67, K::Cash, "alcatel.bmp", 3, true},
    {"Bic", 68, K::Cash, "bic.bmp", 3, true},
    {"Canal+", 69, K::Cash, "canal.bmp", 3, true},
    {"PlayStation", 70, K::Cash, "playsta.bmp", 4, true},
    {"Sodexho", 71, K::Cash, "sodexho.bmp", 3, true},
    {"Baumler", 72, K::Cash, "baumler.bmp", 1, true},
    {"Catia", 73, K::Cash, "catia.bmp", 2, true},
    {"FKG", 74, K::Cash, "fkg.bmp", 1, true},
    {"Magneti Marelli", 75, K::Cash, "magneti.bmp", 2, true},
    {"Petronas", 76, K::Cash, "petrona.bmp", 4, true},
    {"Silicon Graphics", 77, K::Cash, "silicon.bmp", 2, true},
    {"Hewlett Packard", 78, K::Cash, "hewlett.bmp", 3, true},
    {"HSBC", 79, K::Cash, "hsbc.bmp", 4, true},
    {"Lear", 80, K::Cash, "lear.bmp", 3, true},
    {"MCI", 81, K::Cash, "mci.bmp", 3, true},
    {"Visteon", 82, K::Cash, "visteon.bmp", 2, true},
    {"Biofox", 83, K::Cash, "biofox.bmp", 3, true},
    {"Brother", 84, K::Cash, "brother.bmp", 3, true},
    {"Lycra", 85, K::Cash, "lycra.bmp", 2, true},
    {"Morse", 86, K::Cash, "morse.bmp", 3, true},
    {"PIAA", 87, K::Cash, "piaa.bmp", 4, true},
    {"Safra", 88, K::Cash, "safra.bmp", 3, true},
    {"YKK", 89, K::Cash, "ykk.bmp", 3, true},
    {"Auto Motor Sport", 90, K::Cash, "automot.bmp", 1, true},
    {"Castrol", 91, K::Cash, "castrol.bmp", 4, true},
    {"Falke", 92, K::Cash, "falke.bmp", 2, true},
    {"Komatsu", 93, K::Cash, "komatsu.bmp", 1, true},
    {"Sonax", 94, K::Cash, "sonax.bmp", 3, true},
    {"Universal Studios", 95, K::Cash, "univers.bmp", 3, true},
    {"Brembo", 96, K::Cash, "brembo.bmp", 3, true},
    {"Serra", 97, K::Cash, "serra.bmp", 3, true},
    {"Telecom Argentina", 98, K::Cash, "telearg.bmp", 2, true},
};

// Ties the table to the count the header's span type promises; adding or removing a name without
// changing kSponsorNameCount stops the build.
static_assert(std::size(kNames) == kSponsorNameCount);

// listRow() finds a list's row by its number.
constexpr bool listsInEnumOrder()
{
    // Each row's enum value must equal its index and there must be exactly one row per list, or
    // the static_assert below fails the build.
    for (std::size_t i = 0; i < std::size(kLists); ++i)
        if (static_cast<std::size_t>(kLists[i].list) != i)
            return false;
    return std::size(kLists) == kSponsorListCount;
}
static_assert(listsInEnumOrder());

// Linear search over the five ranges; the fallback to the team range is not reached while kKinds
// has a range for every SponsorKind.
const KindRange &rangeOf(SponsorKind kind)
{
    for (const KindRange &r : kKinds)
        if (r.kind == kind)
            return r;
    return kKinds[0];
}

// Only the first kindCount kinds count, so a one-kind list matches just its own kind.
bool listHolds(const SponsorListRow &row, SponsorKind kind)
{
    for (int i = 0; i < row.kindCount; ++i)
        if (row.kinds[static_cast<std::size_t>(i)] == kind)
            return true;
    return false;
}

} // namespace

std::span<const KindRange, 5> kindRanges()
{
    return kKinds;
}

// 0, negatives and codes above 98 match no range.
std::optional<SponsorKind> kindOfCode(int code)
{
    for (const KindRange &r : kKinds)
        if (code >= r.firstCode && code <= r.lastCode)
            return r.kind;
    return std::nullopt;
}

// Code 1 maps to kSponsorFirstLine and each further code to the next line; there is no range
// check, so callers pass codes already known to be valid.
int lineOfCode(int code)
{
    return kSponsorFirstLine - 1 + code;
}

std::span<const SponsorListRow, kSponsorListCount> sponsorListTable()
{
    return kLists;
}

const SponsorListRow &listRow(SponsorList list)
{
    return kLists[static_cast<std::size_t>(list)];
}

// Sums the sizes of the list's kinds: the team list gets 7 + 71 = 78 and the engine list 8.
int entryCount(SponsorList list)
{
    const SponsorListRow &row = listRow(list);
    int n = 0;
    for (int i = 0; i < row.kindCount; ++i)
        n += rangeOf(row.kinds[static_cast<std::size_t>(i)]).count();
    return n;
}

// Walks the list's kinds, subtracting each range's size until the index falls inside one. On the
// team list, entry 9 is past the 7 team codes, leaves 2 and gives cash code 28 + 2 = 30. Negative
// indices, including -1 for no choice, and indices at or past entryCount give none.
std::optional<int> codeOfEntry(SponsorList list, int entry)
{
    if (entry < 0)
        return std::nullopt;
    const SponsorListRow &row = listRow(list);
    for (int i = 0; i < row.kindCount; ++i) {
        const KindRange &r = rangeOf(row.kinds[static_cast<std::size_t>(i)]);
        if (entry < r.count())
            return r.firstCode + entry;
        entry -= r.count();
    }
    return std::nullopt;
}

// Adds up the sizes of the kinds before the one holding the code. The code comes as a double from
// stored data, so 28.5 matches nothing, while on the team list 28.0 gives 7 + 28 - 28 = 7. A code
// of a kind the list does not show gives none.
std::optional<int> entryOfCode(SponsorList list, double code)
{
    const SponsorListRow &row = listRow(list);
    int before = 0;
    for (int i = 0; i < row.kindCount; ++i) {
        const KindRange &r = rangeOf(row.kinds[static_cast<std::size_t>(i)]);
        if (code >= r.firstCode && code <= r.lastCode && code == std::floor(code))
            return before + static_cast<int>(code) - r.firstCode;
        before += r.count();
    }
    return std::nullopt;
}

// Dereferencing codeOfEntry is sound here because k stays below entryCount, the exact range
// codeOfEntry maps, so entry k of the result is the text of code codeOfEntry(list, k).
QStringList sponsorEntries(const GameText &text, SponsorList list)
{
    QStringList out;
    const int n = entryCount(list);
    out.reserve(n);
    for (int k = 0; k < n; ++k)
        out.push_back(text.text(lineOfCode(*codeOfEntry(list, k))));
    return out;
}

// One file read serves all five lists; when readGameText fails, lists stays default-constructed,
// so every list is empty rather than partly filled.
SponsorLists readSponsorLists(const QString &gamedir, QString *error)
{
    SponsorLists lists;
    const auto text = readGameText(gamedir, kSponsorListMinLines, error);
    if (!text)
        return lists;
    // Storing at row.list's index keeps each list where SponsorLists::of looks for it.
    for (const SponsorListRow &row : kLists)
        lists.entries[static_cast<std::size_t>(row.list)] = sponsorEntries(*text, row.list);
    return lists;
}

std::span<const SponsorSlot, kSponsorSlotCount> sponsorSlots()
{
    return kSlots;
}

std::span<const SponsorName, kSponsorNameCount> sponsorNames()
{
    return kNames;
}

QString logoPicture(const SponsorName &row)
{
    return QStringLiteral("\\design\\") + QLatin1StringView(row.logo);
}

// Returns the first row in kNames order whose kind the list shows and whose name equals text with
// case and spacing counted. Several rows can share a code. The pointer refers to the static table
// and so stays valid for the program's run. Rows flagged off for the Commercial window are skipped
// there, so it can find none where the offer window finds a row.
const SponsorName *findSponsorName(SponsorWindow window, SponsorList list, QStringView text)
{
    const SponsorListRow &row = listRow(list);
    for (const SponsorName &name : kNames) {
        if (!listHolds(row, name.kind) || (window == SponsorWindow::Commercial && !name.onCommercial))
            continue;
        if (text == QLatin1StringView(name.name))
            return &name;
    }
    return nullptr;
}

// None both for an unknown name and for one the Commercial window skips.
std::optional<QString> commercialLogo(SponsorList list, QStringView text)
{
    if (const SponsorName *row = findSponsorName(SponsorWindow::Commercial, list, text))
        return logoPicture(*row);
    return std::nullopt;
}

// Copies code and maxDeal unchanged, so a name without a code still yields an offer with its logo
// set and an empty code.
std::optional<NameOffer> offerOfName(SponsorList list, QStringView text)
{
    const SponsorName *row = findSponsorName(SponsorWindow::Offer, list, text);
    if (!row)
        return std::nullopt;
    return NameOffer{logoPicture(*row), row->code, row->maxDeal};
}

} // namespace trv::sponsors
