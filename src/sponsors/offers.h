#pragma once

// Next season's sponsor offers in the saved game: the sponsor table's cells,
// the one offer the offer window edits, its reads and saves, and the rules of
// the deal bar. No widgets here: the offer window builds on top of this.

#include "model/appstate.h"
#include "model/fieldvalue.h"
#include "savegame/gameio.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace trv {

// The sponsor table: 98 records of 1556 bytes, one column per team.
inline constexpr qint64 kSponsorTableStart = 1677184;
inline constexpr qint64 kSponsorRecordSize = 1556;
inline constexpr int kSponsorCodeCount = 98;
// Start of the record of sponsor code 1..98.
inline constexpr qint64 sponsorRecordStart(int code)
{
    return kSponsorTableStart + kSponsorRecordSize * qint64(code - 1);
}

// Team and cash sponsors offer cash; tyre, engine and fuel suppliers offer a
// technical deal.
enum class OfferView { Cash, Technical };
// The supply of a technical offer, in the order of its team-block cells.
enum class Supply { Engine, Tyre, Fuel };

bool isSponsorCode(int code);
OfferView offerViewOfCode(int code);          // code 1..98
std::optional<Supply> supplyOfCode(int code); // nullopt for team and cash sponsors

// The team-block cell that receives the bonus count of team t's technical
// offers of a supply: 12628 (engine), 12632 (tyre), 12636 (fuel) + 7824(t - 1).
qint64 dealBonusCountCell(Supply supply, int team);

// The one offer held in memory. It outlives the offer window; each variable
// holds nothing, a number (read, stepped, ticked, chosen) or the text typed
// into its box.
struct SponsorOffer {
    FieldValue nextyearsponsorsupport;
    FieldValue nextyeardeallevel;
    FieldValue nextyearcashbonuscount;
    FieldValue nextyeartechnicalbonuscount;
    FieldValue nextyearcashbonus1;
    FieldValue nextyearcashbonus2;
    FieldValue nextyearcashbonus3;
    FieldValue nextyearsponsorguaranteed;
    FieldValue nextyearsponsorcash;
    FieldValue nextyearcustomerdealcash;
    FieldValue nextyearpartnerdealcash;
    FieldValue nextyearworksdealcash;
    FieldValue nextyearsponsorseasons;
    FieldValue nextyeardealkind;
    FieldValue nextyeardealsegment1size;
    FieldValue nextyeardealsegment2size;
    FieldValue nextyeardealsegment3size;
    FieldValue nextyeardealsegment1fill;
    FieldValue nextyeardealsegment2fill;
    FieldValue nextyeardealsegment3fill;
    FieldValue nextyeardealsegment1full;
    FieldValue nextyeardealsegment2full;
    FieldValue nextyeardealsegment3full;
    // Not in the saved game: sizes b and c as the last technical read found
    // them, and the cap of the deal level of the last team or cash sponsor.
    FieldValue nextyeardealsegment2restore;
    FieldValue nextyeardealsegment3restore;
    FieldValue nextyeardealmax;

    bool operator==(const SponsorOffer &other) const = default;
};

// The program's one offer (the module `Sponsors`).
SponsorOffer &sponsorOffer();

// What the last successful read made the offer window's current offer: the
// record, its view and, for a technical offer, its supply. `name` is the name
// it was chosen under, for messages; empty names it by its code.
struct CurrentOffer {
    int code = 0;
    OfferView view = OfferView::Cash;
    Supply supply = Supply::Engine;
    QString name;
};

// One cell of a sponsor record as the reads and saves walk it, in record
// order, which is the order of both reads and both saves.
enum class CellStep {
    Column,      // eleven 4-byte cells, column j at offset + 4j
    DealGroup,   // eleven 16-byte groups, column j at offset + 16j
    WholeRecord, // once per record, shared by every team
};
struct OfferCell {
    const char *cell;
    int offset;
    CellStep step;
    FieldValue SponsorOffer::*cash;         // read and saved in the cash view; nullptr: not in it
    FieldValue SponsorOffer::*technical;    // the technical view's variable; nullptr: not in it
    bool technicalRead;                     // false: the technical save writes it, no read takes it
    FieldValue SponsorOffer::*alsoReadInto; // a second variable the technical read fills
};
std::span<const OfferCell> offerCells();
// Address of a cell for team 1..11 in the record of a code.
qint64 offerCellAddress(const OfferCell &cell, int code, int team);

// The message of a read or save while no game is loaded.
QString loadFirstMessage();

// `sponsoropenen` / `technicalsponsor`: reads state.selectedteam's column of
// the record of `code` in the view of its code into `offer`. The read is
// whole or nothing: every cell is read and checked (inside the file, a
// storable value) before any variable changes. A technical read also sets
// the deal kind from the sizes read. On failure `offer` stays as it was and
// *error names the file and the reason.
std::optional<CurrentOffer> readOffer(const AppState &state, int code, SponsorOffer &offer, QString *error);

// The writes of the save of the current offer, in save order: the view's
// cells of the record and, for a technical offer, its team-block cell. Each
// value is the leading number of its variable, rounded half to even; one that
// the saved game cannot hold refuses the whole save, naming sponsor, team
// and cell.
std::optional<std::vector<PlannedWrite>> planOfferSave(const AppState &state, const SponsorOffer &offer,
                                                       const CurrentOffer &current, QString *error);

// The only write of an offer save: all cells or none, through the same
// writer as the game save, so the check for a file changed on disk holds
// here too and follows this write.
bool writeOfferCells(AppState &state, std::span<const PlannedWrite> writes, QString *error);

// The save buttons: plan, then write. Needs a loaded game. As the game
// save, a save can come with a note in *error.
bool saveOffer(AppState &state, const SponsorOffer &offer, const CurrentOffer &current, QString *error);

// --- Deal bar of technical offers ---

enum DealKind { nodeal = 0, customerdeal = 1, partnerdeal = 2, worksdeal = 3 };

// Sizes 2, 4, 4 mark no deal; else size b of 0 a customer deal, size c of 0
// a partner deal, anything else a works deal.
int dealKind(qint64 a, qint64 b, qint64 c);
// The kind of the offer's sizes.
int dealKindOf(const SponsorOffer &offer);

// `vakverdeling`: the deal bar's picture, "\design\deal<a><b><c>.bmp" while
// fill x is 0, else "\design\deal<a><b><c><x><y><z>.bmp"; empty for the
// no-deal sizes, whose bar shows no picture.
QString vakverdeling(const SponsorOffer &offer);

// The technical deal "+": one unit more in the first segment below its size,
// setting the full flag of each segment then at its size.
void technicalDealPlus(SponsorOffer &offer);
// The technical deal "-": one unit less from the last segment not empty,
// clearing the full flag of each segment then below its size.
void technicalDealMinus(SponsorOffer &offer);

// The deal-kind list's items, in list order, and what a read shows there.
inline constexpr std::array<const char *, 3> kDealKindItems{"Costumer", "Partner", "Works"};
QString dealKindName(int kind); // "No Deal", "Costumer Deal", ...; empty outside 0..3

// How a deal-kind item changes the kind and the sizes b and c.
enum class SizeChange { Keep, Zero, Restore };
struct DealKindChange {
    bool changes; // false: kind and sizes stay
    int kind;
    SizeChange b;
    SizeChange c;
};
// [kind before][item]
extern const std::array<std::array<DealKindChange, 3>, 4> kDealKindTable;

// A choice of item 0..2 in the deal-kind list: fills in the restore sizes
// (4 and 3 where none were read), changes kind and sizes by the table
// (a kind outside 0..3 counts as no deal) and clamps the fills to the sizes.
// Full flags stay. Other items change nothing.
void chooseDealKind(SponsorOffer &offer, int item);

// Captions of the three bonus labels of a technical offer by supply and kind;
// nullopt for no deal (the captions stay). A read writes "Uprades" in the
// first works caption of tyres and fuel, a deal-kind choice "Upgrades".
enum class CaptionSource { Read, KindChoice };
std::optional<std::array<QString, 3>> bonusCaptions(Supply supply, int kind, CaptionSource source);

// --- Cash offers ---

// The number of bonus lines in use from the three to-boxes' texts: the last
// box holding any text (a blank counts) decides.
int cashBonusCount(const QString &to1, const QString &to2, const QString &to3);

// The cap of the deal level: the sponsor's max deal; team sponsors without
// one get 10, the top of their bar, like the capped team sponsors.
inline constexpr int kDefaultDealCap = 10;
int offerDealCap(std::optional<int> maxDeal);

} // namespace trv
