#pragma once

// The sponsors as the game names them: codes, kinds, the lists the windows
// fill from english.txt, a team's ten sponsor slots and the table of sponsor
// names with their logos and deal caps. Constant data and pure functions,
// apart from readSponsorLists(), which reads the game text file.

#include "model/fields.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace trv {
class GameText;
}

namespace trv::sponsors {

// A sponsor code 1..98 names the sponsor on line 4875 + code of
// english.txt; its range fixes its kind.
enum class SponsorKind { Team, Tyre, Engine, Fuel, Cash };

struct KindRange {
    SponsorKind kind;
    int firstCode;
    int lastCode;
    int count() const { return lastCode - firstCode + 1; }
};

// The five ranges, in code order: team 1..7, tyre 8..10, engine 11..18,
// fuel 19..27, cash 28..98.
std::span<const KindRange, 5> kindRanges();

inline constexpr int kFirstCode = 1;
inline constexpr int kLastCode = 98;

// Kind of a code, none outside 1..98.
std::optional<SponsorKind> kindOfCode(int code);
// 0-based line of english.txt that names the code.
int lineOfCode(int code);

// The sponsor lists. Both windows have one list of each: the Commercial
// window's Combo2 (team slot), Combo3, Combo4, Combo5 and Combo6..Combo11
// (all Cash); the offer window's Combo1..Combo5 in the same order.
enum class SponsorList { Team, Engine, Tyre, Fuel, Cash };
inline constexpr int kSponsorListCount = 5;

struct SponsorListRow {
    SponsorList list;
    std::array<SponsorKind, 2> kinds; // entries come kind after kind, each in code order
    int kindCount;
};

// One row per list: the team list holds the team sponsors, then the cash
// sponsors; every other list holds one kind.
std::span<const SponsorListRow, kSponsorListCount> sponsorListTable();
const SponsorListRow &listRow(SponsorList list);

// 78, 8, 3, 9, 71.
int entryCount(SponsorList list);
// Code of entry k (from 0); none for an index outside the list (-1: no choice).
std::optional<int> codeOfEntry(SponsorList list, int entry);
// Entry that a stored code selects; none for a code of another kind, 0, a
// number above 98 or one that is not whole.
std::optional<int> entryOfCode(SponsorList list, double code);

// english.txt must reach line 4974 for the lists to be filled.
inline constexpr int kSponsorListMinLines = 4975;

// The entries of one list, cut from their lines; a line too short to hold a
// text gives an empty entry at its place.
QStringList sponsorEntries(const GameText &text, SponsorList list);

// The entries of all five lists from gamedir's english.txt, read once. A
// missing file, or one under 4975 lines, gives five empty lists (and the
// reason in *error when asked).
struct SponsorLists {
    std::array<QStringList, kSponsorListCount> entries;
    const QStringList &of(SponsorList list) const { return entries[static_cast<std::size_t>(list)]; }
};
SponsorLists readSponsorLists(const QString &gamedir, QString *error = nullptr);

// A team's ten sponsor places, as the Commercial window shows them: one row
// of caption, list and amount box, and one logo image each.
struct SponsorSlot {
    const char *caption;      // "Team Sponsor"
    const char *captionLabel; // "Label27"
    const char *listName;     // "Combo2"
    SponsorList list;
    Field codeField;       // teamsponsor
    Field amountField;     // teamsponsormoney
    const char *amountBox; // "Text15"
    const char *image;     // "Image3"
};

inline constexpr int kSponsorSlotCount = 10;
// Team, engine, tyre, fuel, cash 1..6: the window's order, Combo2..Combo11.
std::span<const SponsorSlot, kSponsorSlotCount> sponsorSlots();

// One name the game may give a sponsor, exactly as compared (case and
// blanks count). Several names share a code, each with its own logo;
// "Ford" and "Mugen-Honda" have a logo and no code.
struct SponsorName {
    const char *name;
    std::optional<int> code;
    SponsorKind kind;
    const char *logo;           // file of the design folder, "benson.bmp"
    std::optional<int> maxDeal; // highest deal level of a cash offer
    bool onCommercial;          // the Commercial window knows this name
};

inline constexpr int kSponsorNameCount = 108;
// In code order, the two engine names without code after code 18.
std::span<const SponsorName, kSponsorNameCount> sponsorNames();

// "\design\<logo>", the form the picture loader takes.
QString logoPicture(const SponsorName &row);

// Which window compares: the Commercial window leaves out "Winfield" and
// "Mildseven".
enum class SponsorWindow { Commercial, Offer };

// The row whose name equals text exactly, among the rows of the list's kinds
// that the window compares; none when no such row has that name.
const SponsorName *findSponsorName(SponsorWindow window, SponsorList list, QStringView text);

// The Commercial window's logo of a list's text: "\design\<logo>", or none.
std::optional<QString> commercialLogo(SponsorList list, QStringView text);

// What the offer window gets from a name: the logo always, the code whose
// record holds the offer unless the name has none ("Ford", "Mugen-Honda"),
// and the deal cap where the name has one.
struct NameOffer {
    QString logo; // "\design\<logo>"
    std::optional<int> code;
    std::optional<int> maxDeal;
};
std::optional<NameOffer> offerOfName(SponsorList list, QStringView text);

} // namespace trv::sponsors
