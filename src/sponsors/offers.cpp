/*
 * Maps next season's sponsor offers between the saved game and the program's one SponsorOffer, and
 * holds the deal-bar rules the offer window applies to that offer. kOfferCells drives both
 * directions. readOffer walks it to fill a copy of the offer and adopts the copy only when every
 * cell was read; planOfferSave walks it in the same order to turn variables into PlannedWrites,
 * which writeSavedGameCells then writes together. The sponsor code picks the OfferView, and the
 * view decides which member of each row is used. The deal-bar functions (plus, minus, kind choice,
 * picture name, captions) change only the offer in memory until a save.
 */
#include "sponsors/offers.h"

#include "model/teams.h"
#include "savegame/codec.h"
#include "savegame/savedgamefile.h"

#include <algorithm>
#include <cmath>

namespace trv {

namespace {

using O = SponsorOffer;

// Every cell of a sponsor record that an offer reads or saves, in record
// order. Both reads and both saves walk this table from the top.
constexpr OfferCell kOfferCells[] = {
    {"support", 0, CellStep::Column, &O::nextyearsponsorsupport, &O::nextyearsponsorsupport, true, nullptr},
    {"deal level", 216, CellStep::Column, &O::nextyeardeallevel, nullptr, false, nullptr},
    {"bonus count", 264, CellStep::Column, &O::nextyearcashbonuscount, &O::nextyeartechnicalbonuscount, true, nullptr},
    {"bonus 1", 312, CellStep::Column, &O::nextyearcashbonus1, nullptr, false, nullptr},
    {"bonus 2", 360, CellStep::Column, &O::nextyearcashbonus2, nullptr, false, nullptr},
    {"bonus 3", 408, CellStep::Column, &O::nextyearcashbonus3, nullptr, false, nullptr},
    {"guaranteed", 456, CellStep::Column, &O::nextyearsponsorguaranteed, &O::nextyearsponsorguaranteed, true, nullptr},
    {"cash", 520, CellStep::DealGroup, &O::nextyearsponsorcash, &O::nextyearcustomerdealcash, true, nullptr},
    {"partner deal cash", 524, CellStep::DealGroup, nullptr, &O::nextyearpartnerdealcash, true, nullptr},
    {"works deal cash", 528, CellStep::DealGroup, nullptr, &O::nextyearworksdealcash, true, nullptr},
    {"seasons", 696, CellStep::Column, &O::nextyearsponsorseasons, &O::nextyearsponsorseasons, true, nullptr},
    {"deal kind", 944, CellStep::Column, nullptr, &O::nextyeardealkind, false, nullptr},
    {"deal kind, second cell", 1000, CellStep::Column, nullptr, &O::nextyeardealkind, false, nullptr},
    {"size a", 1144, CellStep::Column, nullptr, &O::nextyeardealsegment1size, true, nullptr},
    {"size b", 1192, CellStep::Column, nullptr, &O::nextyeardealsegment2size, true, &O::nextyeardealsegment2restore},
    {"size c", 1240, CellStep::Column, nullptr, &O::nextyeardealsegment3size, true, &O::nextyeardealsegment3restore},
    {"fill x", 1288, CellStep::Column, nullptr, &O::nextyeardealsegment1fill, true, nullptr},
    {"fill y", 1336, CellStep::Column, nullptr, &O::nextyeardealsegment2fill, true, nullptr},
    {"fill z", 1384, CellStep::Column, nullptr, &O::nextyeardealsegment3fill, true, nullptr},
    {"segment 1 full", 1428, CellStep::WholeRecord, nullptr, &O::nextyeardealsegment1full, true, nullptr},
    {"segment 2 full", 1432, CellStep::WholeRecord, nullptr, &O::nextyeardealsegment2full, true, nullptr},
    {"segment 3 full", 1436, CellStep::WholeRecord, nullptr, &O::nextyeardealsegment3full, true, nullptr},
};

// Team 1's cells of the bonus count of technical offers, by supply.
constexpr qint64 kDealBonusCountCells[] = {12628, 12632, 12636};
// Team t's cell is the team 1 cell plus 7824(t - 1); for example, team 3's engine cell is 12628 +
// 15648 = 28276.
constexpr qint64 kTeamBlockStride = 7824;

// The code ranges of the sponsor kinds.
constexpr int kFirstTyreCode = 8;
// Each kind runs up to the next kind's first code: tyre 8..10, engine 11..18, fuel 19..27.
constexpr int kFirstEngineCode = 11;
constexpr int kFirstFuelCode = 19;
constexpr int kFirstCashCode = 28;

// The variable a read or a save of a view takes from or puts into a cell.
FieldValue SponsorOffer::*viewVariable(const OfferCell &cell, OfferView view)
{
    // Returns a member pointer; nullptr means the cell is not part of that view, and both the read
    // and the plan skip it.
    return view == OfferView::Cash ? cell.cash : cell.technical;
}

qint64 whole(const FieldValue &value)
{
    // std::llround rounds halves away from zero, so 2.5 counts as 3 and -2.5 as -3 before the
    // deal-bar rules compare the value.
    return static_cast<qint64>(std::llround(value.asNumber()));
}

FieldValue num(qint64 value)
{
    return FieldValue::number(value);
}

// An offer chosen without a name is called by its code, for example "Sponsor 12".
QString sponsorLabel(const CurrentOffer &current)
{
    return current.name.isEmpty() ? QStringLiteral("Sponsor %1").arg(current.code) : current.name;
}

// Builds planOfferSave's refusal; it is called only after needsGameAndTeam has accepted the team.
QString unstorable(const CurrentOffer &current, int team, const QString &cell, qint64 address, const FieldValue &value)
{
    return QStringLiteral("%1, offer to %2: the %3 (offset %4) holds \"%5\", which cannot be stored in the "
                          "saved game (values lie between %6 and %7). Nothing was saved.")
        .arg(sponsorLabel(current), QString::fromLatin1(teamInfo(team)->name), cell)
        .arg(address)
        .arg(value.asText())
        .arg(kMinSavedValue)
        .arg(kMaxSavedValue);
}

// The game check comes first, so with no game loaded the message is the load-first one whatever
// the team. error may be null, and then only the result tells.
bool needsGameAndTeam(const AppState &state, QString *error)
{
    if (!state.gameLoaded) {
        if (error)
            *error = loadFirstMessage();
        return false;
    }
    if (!isTeamNumber(state.selectedteam)) {
        if (error)
            *error = QStringLiteral("No team is selected.");
        return false;
    }
    return true;
}

// Captions of the bonus labels as a read shows them: [supply][kind - 1].
using Captions = std::array<const char *, 3>;
// The outer index follows Supply (Engine, Tyre, Fuel) and the middle one kind - 1, so customer
// deals use row 0 and works deals row 2.
constexpr std::array<std::array<Captions, 3>, 3> kBonusCaptions{{
    {{
        {"Annual Engine cost reduced to 0$", "Annual Engine cost reduced to 0$", "Annual Engine cost reduced to 0$"},
        {"Bonus Sponsorship Income of 0$", "Assist Engine R - D", "Acces to Engine Upgrades"},
        {"Fast Engine Upgrades", "Control Engine R - D", "Engine Uprade Priority"},
    }},
    {{
        {"Annual Tyre cost reduced to 0$", "Annual Tyre cost reduced to 0$", "Annual Tyre cost reduced to 0$"},
        {"Bonus Sponsorship Income of 0$", "Assist Tyre R - D", "Acces to Tyre Upgrades"},
        {"Fast Tyre Uprades", "Control Tyre R - D", "Tyre Uprade Priority"},
    }},
    {{
        {"Annual Fuel cost reduced to 0$", "Annual Fuel cost reduced to 0$", "Annual Fuel cost reduced to 0$"},
        {"Bonus Sponsorship Income of 0$", "Assist Fuel R - D", "Acces to Fuel Upgrades"},
        {"Fast Fuel Uprades", "Control Fuel R - D", "Fuel Uprade Priority"},
    }},
}};
// A deal-kind choice spells the first works caption differently.
constexpr std::array<const char *, 3> kChosenWorksCaption{"Fast Engine Upgrades", "Fast Tyre Upgrades",
                                                          "Fast Fuel Upgrades"};

// Indexed by DealKind value 0..3.
constexpr std::array<const char *, 4> kDealKindNames{"No Deal", "Costumer Deal", "Partner Deal", "Works Deal"};

} // namespace

bool isSponsorCode(int code)
{
    return code >= 1 && code <= kSponsorCodeCount;
}

// Codes with a supply (8..27) get the technical view; all others, 1..7 and 28..98, get the cash
// view.
OfferView offerViewOfCode(int code)
{
    return supplyOfCode(code) ? OfferView::Technical : OfferView::Cash;
}

// Each range is half-open: code 10 is Tyre, 11 Engine, 27 Fuel, and 28 has no supply.
std::optional<Supply> supplyOfCode(int code)
{
    if (code >= kFirstTyreCode && code < kFirstEngineCode)
        return Supply::Tyre;
    if (code >= kFirstEngineCode && code < kFirstFuelCode)
        return Supply::Engine;
    if (code >= kFirstFuelCode && code < kFirstCashCode)
        return Supply::Fuel;
    return std::nullopt;
}

// The Supply value indexes the team 1 cells, so the enum order must match kDealBonusCountCells.
qint64 dealBonusCountCell(Supply supply, int team)
{
    return kDealBonusCountCells[static_cast<int>(supply)] + kTeamBlockStride * (team - 1);
}

// A function-local static, built on the first call and kept for the rest of the program, so every
// caller edits the same offer.
SponsorOffer &sponsorOffer()
{
    static SponsorOffer offer;
    return offer;
}

std::span<const OfferCell> offerCells()
{
    return kOfferCells;
}

// Column cells lie 4 bytes apart per team, deal groups 16, and whole-record cells share one
// address. For example, bonus count for code 2, team 3 is 1677184 + 1556 + 264 + 4·2 = 1679012;
// cash for code 1, team 2 is 1677184 + 520 + 16 = 1677720.
qint64 offerCellAddress(const OfferCell &cell, int code, int team)
{
    const qint64 column = team - 1;
    const qint64 stride = cell.step == CellStep::Column ? 4 : cell.step == CellStep::DealGroup ? 16 : 0;
    return sponsorRecordStart(code) + cell.offset + stride * column;
}

QString loadFirstMessage()
{
    return QStringLiteral("You have to load first a saved game !");
}

// Checks game, team and code before any file access, and works on the copy `read`, so the caller's
// offer changes only once every cell has come in.
std::optional<CurrentOffer> readOffer(const AppState &state, int code, SponsorOffer &offer, QString *error)
{
    if (!needsGameAndTeam(state, error))
        return std::nullopt;
    if (!isSponsorCode(code)) {
        if (error)
            *error = QStringLiteral("%1 is no sponsor code.").arg(code);
        return std::nullopt;
    }
    const OfferView view = offerViewOfCode(code);
    SponsorOffer read = offer;
    for (const OfferCell &cell : kOfferCells) {
        const auto variable = viewVariable(cell, view);
        // The cash view takes every cell that has a cash variable; the technical view also skips
        // cells marked save-only, such as both deal-kind cells.
        if (!variable || (view == OfferView::Technical && !cell.technicalRead))
            continue;
        // On failure openen leaves its message in error, and returning here drops the partial
        // copy.
        const auto value = openen(state.savedgamepath, offerCellAddress(cell, code, state.selectedteam), error);
        if (!value)
            return std::nullopt;
        read.*variable = num(*value);
        // Sizes b and c also land in the restore variables, which chooseDealKind brings back when
        // a kind needs those sizes again.
        if (view == OfferView::Technical && cell.alsoReadInto)
            read.*cell.alsoReadInto = num(*value);
    }
    // The deal kind is never read: it follows from the sizes.
    if (view == OfferView::Technical)
        read.nextyeardealkind = num(dealKindOf(read));
    offer = read;
    // name is left empty here. A cash code gets Supply::Engine, which planOfferSave uses only in
    // the technical view.
    return CurrentOffer{code, view, supplyOfCode(code).value_or(Supply::Engine), {}};
}

// Only collects writes and touches no file; it stops at the first value storableValue refuses, so
// a refused save returns no partial list.
std::optional<std::vector<PlannedWrite>> planOfferSave(const AppState &state, const SponsorOffer &offer,
                                                       const CurrentOffer &current, QString *error)
{
    if (!needsGameAndTeam(state, error))
        return std::nullopt;
    const int team = state.selectedteam;
    std::vector<PlannedWrite> writes;
    auto plan = [&](const QString &cell, qint64 address, const FieldValue &value) {
        const auto v = storableValue(value.asNumber());
        if (!v) {
            if (error)
                *error = unstorable(current, team, cell, address, value);
            return false;
        }
        writes.push_back({address, *v});
        return true;
    };
    for (const OfferCell &cell : kOfferCells) {
        const auto variable = viewVariable(cell, current.view);
        // In the technical view this plans the deal kind twice, at 944 and 1000, from one
        // variable; save-only cells are written even though the read skips them.
        if (variable &&
            !plan(QString::fromLatin1(cell.cell), offerCellAddress(cell, current.code, team), offer.*variable))
            return std::nullopt;
    }
    // The technical bonus count is written both to the record's bonus count cell and to the team
    // block's cell for this supply.
    if (current.view == OfferView::Technical &&
        !plan(QStringLiteral("team's deal bonus count"), dealBonusCountCell(current.supply, team),
              offer.nextyeartechnicalbonuscount))
        return std::nullopt;
    return writes;
}

bool writeOfferCells(AppState &state, std::span<const PlannedWrite> writes, QString *error)
{
    return writeSavedGameCells(state, writes, error);
}

// Short-circuits: when planning fails, its message stays in error and nothing is written.
bool saveOffer(AppState &state, const SponsorOffer &offer, const CurrentOffer &current, QString *error)
{
    const auto writes = planOfferSave(state, offer, current, error);
    return writes && writeOfferCells(state, *writes, error);
}

// Later checks override earlier ones: b of 0 beats c of 0, and 2, 4, 4 beats both. For example,
// (3,0,0) is customer, (3,4,0) partner, (3,4,3) works and (2,4,4) no deal.
int dealKind(qint64 a, qint64 b, qint64 c)
{
    int kind = c == 0 ? partnerdeal : worksdeal;
    if (b == 0)
        kind = customerdeal;
    if (a == 2 && b == 4 && c == 4)
        kind = nodeal;
    return kind;
}

int dealKindOf(const SponsorOffer &offer)
{
    return dealKind(whole(offer.nextyeardealsegment1size), whole(offer.nextyeardealsegment2size),
                    whole(offer.nextyeardealsegment3size));
}

// Sizes 3,4,0 with fills 2,1,0 give \design\deal340210.bmp. With fill x at 0, fills y and z are
// left out whatever they hold, giving \design\deal340.bmp.
QString vakverdeling(const SponsorOffer &offer)
{
    const qint64 a = whole(offer.nextyeardealsegment1size);
    const qint64 b = whole(offer.nextyeardealsegment2size);
    const qint64 c = whole(offer.nextyeardealsegment3size);
    if (dealKind(a, b, c) == nodeal)
        return {};
    QString name = QStringLiteral("\\design\\deal%1%2%3").arg(a).arg(b).arg(c);
    const qint64 x = whole(offer.nextyeardealsegment1fill);
    if (x != 0)
        name += QStringLiteral("%1%2%3")
                    .arg(x)
                    .arg(whole(offer.nextyeardealsegment2fill))
                    .arg(whole(offer.nextyeardealsegment3fill));
    return name + QStringLiteral(".bmp");
}

// A fill pushed past its size is set back to the size, and the next segment gains the unit
// instead. For example, sizes 3,4,3 with fills 3,0,0: x becomes 4, is put back to 3, and y becomes
// 1. The flag checks only ever set flags, and a segment of size 0 with fill 0 counts as full.
void technicalDealPlus(SponsorOffer &o)
{
    const qint64 a = whole(o.nextyeardealsegment1size);
    const qint64 b = whole(o.nextyeardealsegment2size);
    const qint64 c = whole(o.nextyeardealsegment3size);
    qint64 x = whole(o.nextyeardealsegment1fill) + 1;
    o.nextyeardealsegment1fill = num(x);
    if (x > a) {
        o.nextyeardealsegment1fill = num(x = a);
        qint64 y = whole(o.nextyeardealsegment2fill) + 1;
        o.nextyeardealsegment2fill = num(y);
        if (y > b) {
            o.nextyeardealsegment2fill = num(b);
            const qint64 z = whole(o.nextyeardealsegment3fill) + 1;
            o.nextyeardealsegment3fill = num(std::min(z, c));
        }
    }
    if (x == a)
        o.nextyeardealsegment1full = num(1);
    if (whole(o.nextyeardealsegment2fill) == b)
        o.nextyeardealsegment2full = num(1);
    if (whole(o.nextyeardealsegment3fill) == c)
        o.nextyeardealsegment3full = num(1);
}

// Takes the unit from segment 3; when its fill was 0 the unit comes from segment 2, and when that
// was 0 too, from segment 1, never going below 0. For example, sizes 3,4,3 with fills 3,0,0: z and
// y become -1, x becomes 2, all three full flags clear, and the fills end as 2,0,0.
void technicalDealMinus(SponsorOffer &o)
{
    const qint64 z = whole(o.nextyeardealsegment3fill) - 1;
    qint64 y = whole(o.nextyeardealsegment2fill);
    qint64 x = whole(o.nextyeardealsegment1fill);
    if (z == -1) {
        y -= 1;
        o.nextyeardealsegment2fill = num(y);
        if (y == -1) {
            x = std::max<qint64>(x - 1, 0);
            o.nextyeardealsegment1fill = num(x);
        }
    }
    // A fill that went below 0 still clears its flag, even on a segment of
    // size 0; only then is it floored.
    if (z < whole(o.nextyeardealsegment3size))
        o.nextyeardealsegment3full = num(0);
    if (y < whole(o.nextyeardealsegment2size))
        o.nextyeardealsegment2full = num(0);
    if (x < whole(o.nextyeardealsegment1size))
        o.nextyeardealsegment1full = num(0);
    o.nextyeardealsegment3fill = num(std::max<qint64>(z, 0));
    if (y < 0)
        o.nextyeardealsegment2fill = num(0);
}

// A kind outside 0..3 returns an empty string and never indexes the table.
QString dealKindName(int kind)
{
    return kind >= 0 && kind <= 3 ? QString::fromLatin1(kDealKindNames[static_cast<std::size_t>(kind)]) : QString();
}

// kToCustomer zeroes b and c whatever the kind before; no entry of the table touches size a.
constexpr DealKindChange kNoChange{false, 0, SizeChange::Keep, SizeChange::Keep};
constexpr DealKindChange kToCustomer{true, customerdeal, SizeChange::Zero, SizeChange::Zero};
// Rows are the kind before, columns the item. For example, customer to works restores both b and
// c, partner to works keeps b and restores only c, and works to works changes nothing.
const std::array<std::array<DealKindChange, 3>, 4> kDealKindTable{{
    // "Costumer", "Partner", "Works"
    {{kToCustomer, kNoChange, kNoChange}}, // no deal
    {{kToCustomer,
      {true, partnerdeal, SizeChange::Restore, SizeChange::Zero},
      {true, worksdeal, SizeChange::Restore, SizeChange::Restore}}}, // customer deal
    {{kToCustomer,
      {true, partnerdeal, SizeChange::Keep, SizeChange::Zero},
      {true, worksdeal, SizeChange::Keep, SizeChange::Restore}}},                        // partner deal
    {{kToCustomer, {true, partnerdeal, SizeChange::Keep, SizeChange::Zero}, kNoChange}}, // works deal
}};

void chooseDealKind(SponsorOffer &o, int item)
{
    // A restore value whose number is 0 becomes 4 for b or 3 for c before the table can copy it
    // into a size.
    if (o.nextyeardealsegment2restore.asNumber() == 0)
        o.nextyeardealsegment2restore = num(4);
    if (o.nextyeardealsegment3restore.asNumber() == 0)
        o.nextyeardealsegment3restore = num(3);

    // The row comes from the stored kind, not from the sizes; a kind outside 0..3 falls back to
    // row 0, no deal.
    const qint64 before = whole(o.nextyeardealkind);
    const std::size_t k = before >= 0 && before <= 3 ? static_cast<std::size_t>(before) : 0;
    if (item >= 0 && item < 3) {
        const DealKindChange &change = kDealKindTable[k][static_cast<std::size_t>(item)];
        auto apply = [](FieldValue &size, SizeChange how, const FieldValue &restore) {
            if (how == SizeChange::Zero)
                size = num(0);
            else if (how == SizeChange::Restore)
                size = restore;
        };
        // For example, a customer deal with sizes 3,0,0, restores 4,3 and item 2 becomes kind 3
        // with sizes 3,4,3.
        if (change.changes) {
            o.nextyeardealkind = num(change.kind);
            apply(o.nextyeardealsegment2size, change.b, o.nextyeardealsegment2restore);
            apply(o.nextyeardealsegment3size, change.c, o.nextyeardealsegment3restore);
        }
    }

    // The fills never stand beyond their sizes, last segment first.
    auto clamp = [](FieldValue &fill, const FieldValue &size) {
        if (fill.asNumber() > size.asNumber())
            fill = size;
    };
    // Runs for every item, including those outside 0..2; a fill above its size takes the size's
    // value as it stands.
    clamp(o.nextyeardealsegment3fill, o.nextyeardealsegment3size);
    clamp(o.nextyeardealsegment2fill, o.nextyeardealsegment2size);
    clamp(o.nextyeardealsegment1fill, o.nextyeardealsegment1size);
}

// Kinds outside customer..works return nullopt, so kind - 1 indexes 0..2. Only a works deal chosen
// from the list swaps the first caption: a read shows Fast Tyre Uprades, a choice Fast Tyre
// Upgrades.
std::optional<std::array<QString, 3>> bonusCaptions(Supply supply, int kind, CaptionSource source)
{
    if (kind < customerdeal || kind > worksdeal)
        return std::nullopt;
    const auto s = static_cast<std::size_t>(supply);
    const Captions &row = kBonusCaptions[s][static_cast<std::size_t>(kind - 1)];
    std::array<QString, 3> out{QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2])};
    if (kind == worksdeal && source == CaptionSource::KindChoice)
        out[0] = QString::fromLatin1(kChosenWorksCaption[s]);
    return out;
}

// Tests from the last box backwards: ("5", "", "") gives 1, and ("", "", " ") gives 3, since a
// blank is not empty.
int cashBonusCount(const QString &to1, const QString &to2, const QString &to3)
{
    return !to3.isEmpty() ? 3 : !to2.isEmpty() ? 2 : !to1.isEmpty() ? 1 : 0;
}

// nullopt gives kDefaultDealCap, 10; any given cap is returned unchanged.
int offerDealCap(std::optional<int> maxDeal)
{
    return maxDeal.value_or(kDefaultDealCap);
}

} // namespace trv
