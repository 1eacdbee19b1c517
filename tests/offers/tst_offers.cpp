/*
 * Qt Test cases for the sponsor-offer logic. They check where each offer cell lies in the save
 * file, and the deal-bar rules that turn segment sizes and fills into a deal kind, a picture name,
 * captions and "+"/"-" steps. They also check how a read and a save for one sponsor code and team
 * touch the file. Before each test, init builds a fresh demo save in a temporary folder, keeps its
 * bytes in m_original and opens it into m_state, so every test starts from the same file and
 * compares against those bytes. Reads go through the read helper, which selects the team first;
 * saves take the CurrentOffer that a read returned.
 */
#include "demogame/demogame.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "sponsors/offers.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "demofixture.h"
#include "testfiles.h"

using namespace trv;
using demo::getValue;
using demo::putValue;
using testfiles::changedCells;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// The sponsor codes the tests use, as the sponsor name table gives them.
constexpr int kMarlboro = 3;
constexpr int kBridgestone = 8; // tyres
constexpr int kHart = 11;       // engines
constexpr int kEsso = 27;       // fuel
constexpr int kBrastemp = 28;   // cash, max deal 2
constexpr int kTelecomArgentina = 98;

// Linear search of offerCells() by exact name with qstrcmp, so names must match letter for letter,
// commas included, as in "deal kind, second cell". An unknown name trips the Q_ASSERT.
const OfferCell &cell(const char *name)
{
    const auto cells = offerCells();
    const auto it =
        std::find_if(cells.begin(), cells.end(), [&](const OfferCell &c) { return qstrcmp(c.cell, name) == 0; });
    Q_ASSERT(it != cells.end());
    return *it;
}

// Position of a team's cell inside a sponsor record, measured on code 1 against its own record
// start. For example, team 9's cash gives 648, which is team 1's 520 plus eight teams of 16 bytes.
// The address rows compare this with fixed numbers, so they rely on the layout inside a record
// being the same for every code.
qint64 offset(const char *name, int team)
{
    return offerCellAddress(cell(name), 1, team) - sponsorRecordStart(1);
}

// The parts of a deal bar, as lists of three: sizes, fills, full flags.
using Three = QList<int>;

// Member pointers let one loop set segment i of sizes, fills and full flags together. Sizes and
// fills are indexed 0 to 2 without checks, so they must hold three entries.
void setBar(SponsorOffer &o, const Three &sizes, const Three &fills, const Three &flags)
{
    FieldValue SponsorOffer::*const s[] = {&SponsorOffer::nextyeardealsegment1size,
                                           &SponsorOffer::nextyeardealsegment2size,
                                           &SponsorOffer::nextyeardealsegment3size};
    FieldValue SponsorOffer::*const f[] = {&SponsorOffer::nextyeardealsegment1fill,
                                           &SponsorOffer::nextyeardealsegment2fill,
                                           &SponsorOffer::nextyeardealsegment3fill};
    FieldValue SponsorOffer::*const full[] = {&SponsorOffer::nextyeardealsegment1full,
                                              &SponsorOffer::nextyeardealsegment2full,
                                              &SponsorOffer::nextyeardealsegment3full};
    for (int i = 0; i < 3; ++i) {
        o.*s[i] = FieldValue::number(sizes[i]);
        o.*f[i] = FieldValue::number(fills[i]);
        // An empty flags list leaves the full flags as the offer had them; any other list must
        // also hold three entries.
        if (!flags.isEmpty())
            o.*full[i] = FieldValue::number(flags[i]);
    }
}

// Collects one kind of bar field as ints in segment order 1 to 3, so whole bars compare in one
// QCOMPARE; the int cast drops any fraction.
Three fillsOf(const SponsorOffer &o)
{
    return {int(o.nextyeardealsegment1fill.asNumber()), int(o.nextyeardealsegment2fill.asNumber()),
            int(o.nextyeardealsegment3fill.asNumber())};
}
Three sizesOf(const SponsorOffer &o)
{
    return {int(o.nextyeardealsegment1size.asNumber()), int(o.nextyeardealsegment2size.asNumber()),
            int(o.nextyeardealsegment3size.asNumber())};
}
Three flagsOf(const SponsorOffer &o)
{
    return {int(o.nextyeardealsegment1full.asNumber()), int(o.nextyeardealsegment2full.asNumber()),
            int(o.nextyeardealsegment3full.asNumber())};
}

// Every address a save of this view may write for a team.
QSet<qint64> viewCells(int code, int team)
{
    // A cash code keeps the cells that have a cash member, and any other code the cells that have
    // a technical member; the set holds absolute addresses for that code and team.
    const bool cash = offerViewOfCode(code) == OfferView::Cash;
    QSet<qint64> cells;
    for (const OfferCell &c : offerCells())
        if (cash ? c.cash != nullptr : c.technical != nullptr)
            cells.insert(offerCellAddress(c, code, team));
    // Technical offers also write the team's bonus count in the team block, outside the sponsor
    // table, so that address joins the set. supplyOfCode must have a value here, which it does for
    // code 8, the code this is called with.
    if (!cash)
        cells.insert(dealBonusCountCell(*supplyOfCode(code), team));
    return cells;
}

} // namespace

// Qt Test runs init before each private slot, and each _data slot feeds its rows to the slot of
// the same name without the suffix.
class TestOffers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the fixture's save file inside m_dir, set again by each init.
    QString m_sav;
    // Bytes of the save as made, before any test wrote to it; reads are compared with it and saves
    // are diffed against it.
    QByteArray m_original;
    // App state that offer reads and saves take. openGame loads the fixture into it, and the
    // no-game rows call closeGame on it.
    AppState m_state;

    // Reads one offer through readOffer. selectedteam is set first because the team comes from the
    // state, not from an argument.
    std::optional<CurrentOffer> read(int code, int team, SponsorOffer &offer, QString *error = nullptr)
    {
        m_state.selectedteam = team;
        QString why;
        const auto current = readOffer(m_state, code, offer, &why);
        // With an error pointer, the reason goes to the caller, which checks its text. Without
        // one, a failed read only logs the reason, and the caller's QVERIFY on the result is what
        // fails.
        if (error)
            *error = why;
        else if (!current)
            qWarning() << why;
        return current;
    }

private slots:
    // Runs before every test function, so each starts with a new fixture file and a matching
    // m_original; a failed open stops that test with openGame's message.
    void init()
    {
        testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, m_state);
        QString error;
        QVERIFY2(openGame(m_state, m_sav, &error), qPrintable(error));
    }

    // --- Where the cells lie ---

    void addresses_data()
    {
        QTest::addColumn<qint64>("address");
        QTest::addColumn<qint64>("expected");
        // The expected record starts lie 1556 bytes apart: code 2 starts at 1677184 + 1556 =
        // 1678740, and code 28 at 1677184 + 27 × 1556 = 1719196.
        QTest::newRow("code 1") << sponsorRecordStart(1) << qint64(1677184);
        QTest::newRow("code 2") << sponsorRecordStart(2) << qint64(1678740);
        QTest::newRow("code 28") << sponsorRecordStart(kBrastemp) << qint64(1719196);
        QTest::newRow("code 98") << sponsorRecordStart(kTelecomArgentina) << qint64(1828116);
        // Code 98 starts at 1677184 + 97 × 1556 = 1828116, so with kSponsorRecordSize at 1556 its
        // last byte is 1829671.
        QTest::newRow("last byte") << sponsorRecordStart(kTelecomArgentina) + kSponsorRecordSize - 1 << qint64(1829671);
        // Offsets inside a record for given teams. Cash, partner cash and works cash step 16 bytes
        // per team (648 = 520 + 8 × 16 for team 9). Seasons, support and deal kind step 4 bytes
        // per team (728 = 696 + 8 × 4). The segment full flags sit at one offset whatever the
        // team.
        const struct {
            const char *cell;
            int team;
            qint64 offset;
        } inRecord[] = {
            {"cash", 1, 520},
            {"partner deal cash", 1, 524},
            {"works deal cash", 1, 528},
            {"seasons", 1, 696},
            {"size a", 1, 1144},
            {"size b", 1, 1192},
            {"size c", 1, 1240},
            {"fill x", 1, 1288},
            {"fill y", 1, 1336},
            {"fill z", 1, 1384},
            {"support", 9, 32},
            {"deal level", 9, 248},
            {"cash", 9, 648},
            {"seasons", 9, 728},
            {"support", 11, 40},
            {"cash", 11, 680},
            {"partner deal cash", 11, 684},
            {"works deal cash", 11, 688},
            {"seasons", 11, 736},
            {"deal kind", 4, 956},
            {"deal kind, second cell", 4, 1012},
            {"segment 1 full", 1, 1428},
            {"segment 1 full", 7, 1428},
            {"segment 3 full", 11, 1436},
        };
        for (const auto &r : inRecord)
            QTest::addRow("team %d %s", r.team, r.cell) << offset(r.cell, r.team) << r.offset;
        // Team-block cells lie outside the sponsor table. From these rows and the last check in
        // saveOrder, the block steps 7824 bytes per team and holds the engine, tyre and fuel
        // counts four bytes apart. Tyre for team 3 is 12628 + 4 + 2 × 7824 = 28280, and fuel for
        // team 11 is 12628 + 8 + 10 × 7824 = 90876.
        QTest::newRow("team 3 tyre count") << dealBonusCountCell(Supply::Tyre, 3) << qint64(28280);
        QTest::newRow("team 11 fuel count") << dealBonusCountCell(Supply::Fuel, 11) << qint64(90876);
        QTest::newRow("team 1 engine count") << dealBonusCountCell(Supply::Engine, 1) << qint64(12628);
    }
    void addresses()
    {
        QFETCH(qint64, address);
        QFETCH(qint64, expected);
        QCOMPARE(address, expected);
    }

    // The saves write in the game's order: nine cash cells, eighteen record
    // cells and the team-block cell of a technical offer.
    void saveOrder_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<qint64>>("offsets");
        // Team 9's cash offer writes support, deal level, five cells 48 bytes apart, cash and
        // seasons, each given relative to the record start.
        QTest::newRow("cash") << kBrastemp << QList<qint64>{32, 248, 296, 344, 392, 440, 488, 648, 728};
        // Eighteen offsets inside the record, then -1 for the one write that lands before the
        // record start, the team-block bonus count.
        QTest::newRow("technical") << kHart << QList<qint64>{32,   296,  488,  648,  652,  656,  728,  976,  1032, 1176,
                                                             1224, 1272, 1320, 1368, 1416, 1428, 1432, 1436, -1};
    }
    void saveOrder()
    {
        QFETCH(int, code);
        QFETCH(QList<qint64>, offsets);
        // planOfferSave takes the team from the state, so team 9 is set directly, with no read.
        m_state.selectedteam = 9;
        SponsorOffer offer;
        // Builds the CurrentOffer a read would return, without reading. For a cash code
        // supplyOfCode is empty, and value_or puts Engine in the field. The default SponsorOffer
        // is planned as it is, so only addresses and their order are compared.
        const CurrentOffer current{code, offerViewOfCode(code), supplyOfCode(code).value_or(Supply::Engine), {}};
        QString error;
        const auto writes = planOfferSave(m_state, offer, current, &error);
        QVERIFY2(writes, qPrintable(error));
        QList<qint64> got;
        for (const PlannedWrite &w : *writes)
            got << (w.offset >= sponsorRecordStart(code) ? w.offset - sponsorRecordStart(code) : -1);
        QCOMPARE(got, offsets);
        // That last technical write is team 9's engine count: 12628 + 7824 × 8 = 75220, the team-1
        // engine cell moved on by eight blocks.
        if (offerViewOfCode(code) == OfferView::Technical)
            QCOMPARE(writes->back().offset, 12628 + 7824 * 8);
    }

    // --- Deal bar rules ---

    void dealKindFromSizes_data()
    {
        QTest::addColumn<Three>("sizes");
        QTest::addColumn<int>("kind");
        // A b of 0 gives customer even with c nonzero, as in {3, 0, 2}. A c of 0 with b nonzero
        // gives partner. {2, 4, 4} gives no deal, while {2, 4, 3} and {0, 4, 4} both give works,
        // so among these rows only that exact triple is no deal.
        QTest::newRow("no deal") << Three{2, 4, 4} << int(nodeal);
        QTest::newRow("b 0 decides before c") << Three{3, 0, 2} << int(customerdeal);
        QTest::newRow("customer") << Three{2, 0, 0} << int(customerdeal);
        QTest::newRow("partner") << Three{3, 2, 0} << int(partnerdeal);
        QTest::newRow("works") << Three{3, 2, 2} << int(worksdeal);
        QTest::newRow("works near no deal") << Three{2, 4, 3} << int(worksdeal);
        QTest::newRow("a does not count") << Three{0, 4, 4} << int(worksdeal);
    }
    void dealKindFromSizes()
    {
        QFETCH(Three, sizes);
        QFETCH(int, kind);
        // The name check only asks that every kind the rows produce has a non-empty name.
        QCOMPARE(dealKind(sizes[0], sizes[1], sizes[2]), kind);
        QCOMPARE(dealKindName(kind).isEmpty(), false);
    }

    void vakverdelingNames_data()
    {
        QTest::addColumn<Three>("sizes");
        QTest::addColumn<Three>("fills");
        QTest::addColumn<QString>("picture");
        // Picture names put the sizes and then the fills, as plain decimal numbers, after
        // \design\deal, so {3, 2, 2} with {3, 1, 0} gives deal322310.bmp. A fill x of 0 drops the
        // fills, and a no-deal bar gives an empty name. Numbers are not padded, and -1 is printed
        // as it is, so 12 and 10 give deal12001000.bmp.
        QTest::newRow("filled") << Three{3, 2, 2} << Three{3, 1, 0} << "\\design\\deal322310.bmp";
        QTest::newRow("x 0: sizes only") << Three{3, 2, 2} << Three{0, 2, 1} << "\\design\\deal322.bmp";
        QTest::newRow("customer") << Three{3, 0, 0} << Three{1, 0, 0} << "\\design\\deal300100.bmp";
        QTest::newRow("no deal: no picture") << Three{2, 4, 4} << Three{2, 1, 0} << "";
        QTest::newRow("negative as read") << Three{3, 2, 2} << Three{1, -1, 0} << "\\design\\deal3221-10.bmp";
        QTest::newRow("numbers unpadded") << Three{12, 0, 0} << Three{10, 0, 0} << "\\design\\deal12001000.bmp";
    }
    void vakverdelingNames()
    {
        QFETCH(Three, sizes);
        QFETCH(Three, fills);
        QFETCH(QString, picture);
        SponsorOffer o;
        // {} leaves the full flags at their defaults.
        setBar(o, sizes, fills, {});
        QCOMPARE(vakverdeling(o), picture);
    }

    void technicalSteppers_data()
    {
        QTest::addColumn<Three>("sizes");
        QTest::addColumn<Three>("fills");
        QTest::addColumn<Three>("flags");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<Three>("fillsAfter");
        QTest::addColumn<Three>("flagsAfter");
        // A "+" adds one to the first segment whose fill is below its size, skipping size-0
        // segments, so {2, 0, 2} filled {2, 0, 0} becomes {2, 0, 1}. A "-" takes one from the last
        // filled segment. After "+", a flag is set exactly where fill equals size, size-0 segments
        // included. After "-" the same holds, except in the customer row, where b and c end
        // unflagged.
        QTest::newRow("+ into segment 2")
            << Three{3, 2, 2} << Three{3, 1, 0} << Three{0, 0, 0} << true << Three{3, 2, 0} << Three{1, 1, 0};
        QTest::newRow("- out of segment 2")
            << Three{3, 2, 2} << Three{3, 2, 0} << Three{1, 1, 1} << false << Three{3, 1, 0} << Three{1, 0, 0};
        QTest::newRow("+ customer") << Three{3, 0, 0} << Three{1, 0, 0} << Three{0, 0, 0} << true << Three{2, 0, 0}
                                    << Three{0, 1, 1};
        QTest::newRow("- customer") << Three{3, 0, 0} << Three{2, 0, 0} << Three{1, 1, 1} << false << Three{1, 0, 0}
                                    << Three{0, 0, 0};
        QTest::newRow("+ full bar") << Three{3, 2, 2} << Three{3, 2, 2} << Three{0, 0, 0} << true << Three{3, 2, 2}
                                    << Three{1, 1, 1};
        QTest::newRow("- empty bar") << Three{3, 2, 2} << Three{0, 0, 0} << Three{1, 1, 1} << false << Three{0, 0, 0}
                                     << Three{0, 0, 0};
        QTest::newRow("- empty bar, a 0")
            << Three{0, 2, 2} << Three{0, 0, 0} << Three{1, 1, 1} << false << Three{0, 0, 0} << Three{1, 0, 0};
        QTest::newRow("+ past segment 1 into 3")
            << Three{2, 0, 2} << Three{2, 0, 0} << Three{0, 0, 0} << true << Three{2, 0, 1} << Three{1, 1, 0};
        QTest::newRow("+ no deal still fills")
            << Three{2, 4, 4} << Three{1, 0, 0} << Three{0, 0, 0} << true << Three{2, 0, 0} << Three{1, 0, 0};
        QTest::newRow("- takes from z first")
            << Three{3, 2, 2} << Three{3, 2, 1} << Three{1, 1, 0} << false << Three{3, 2, 0} << Three{1, 1, 0};
    }
    void technicalSteppers()
    {
        QFETCH(Three, sizes);
        QFETCH(Three, fills);
        QFETCH(Three, flags);
        QFETCH(bool, plus);
        QFETCH(Three, fillsAfter);
        QFETCH(Three, flagsAfter);
        SponsorOffer o;
        setBar(o, sizes, fills, flags);
        // One press per row, chosen by the plus column.
        plus ? technicalDealPlus(o) : technicalDealMinus(o);
        QCOMPARE(fillsOf(o), fillsAfter);
        QCOMPARE(flagsOf(o), flagsAfter);
        // Presses change fills and flags only; the sizes must come out as they went in.
        QCOMPARE(sizesOf(o), sizes);
    }

    // Deal-kind choices, each row a sequence of items from one offer.
    void dealKindChoices_data()
    {
        QTest::addColumn<Three>("sizes");
        QTest::addColumn<Three>("fills");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("items"); // 0 Costumer, 1 Partner, 2 Works
        QTest::addColumn<Three>("sizesAfter");
        QTest::addColumn<Three>("fillsAfter");
        QTest::addColumn<int>("kindAfter");
        // Items act on the kind stored in nextyeardealkind, not on the sizes. From kind 0, partner
        // and works do nothing, but costumer moves to kind 1 and cuts the fills to fit. Works then
        // sets kind 3 and takes b and c back from the restore fields, giving {2, 4, 4} again with
        // fills {2, 0, 0}.
        QTest::newRow("no deal: partner, works change nothing")
            << Three{2, 4, 4} << Three{1, 0, 0} << 0 << QList<int>{1, 2} << Three{2, 4, 4} << Three{1, 0, 0} << 0;
        QTest::newRow("no deal, costumer then works: 2 4 4 as works")
            << Three{2, 4, 4} << Three{2, 1, 0} << 0 << QList<int>{0, 2} << Three{2, 4, 4} << Three{2, 0, 0} << 3;
        // A restore value of 0 is not used: with b read as 0, partner sets b to 4. The partner,
        // costumer, partner row shows the 4 is kept for later choices.
        QTest::newRow("customer read with b 0: partner gives b 4")
            << Three{3, 0, 0} << Three{1, 0, 0} << 1 << QList<int>{1} << Three{3, 4, 0} << Three{1, 0, 0} << 2;
        QTest::newRow("restore value stays 4")
            << Three{3, 0, 0} << Three{1, 0, 0} << 1 << QList<int>{1, 0, 1} << Three{3, 4, 0} << Three{1, 0, 0} << 2;
        // Works fills a missing c with 3 the same way, {3, 0, 0} becoming {3, 4, 3} and {3, 2, 0}
        // becoming {3, 2, 3}. Partner chosen again from partner leaves the bar as it is.
        QTest::newRow("customer: works restores 4 and 3")
            << Three{3, 0, 0} << Three{0, 0, 0} << 1 << QList<int>{2} << Three{3, 4, 3} << Three{0, 0, 0} << 3;
        QTest::newRow("partner read with c 0: works gives c 3")
            << Three{3, 2, 0} << Three{3, 2, 0} << 2 << QList<int>{2} << Three{3, 2, 3} << Three{3, 2, 0} << 3;
        QTest::newRow("partner: partner again empties c")
            << Three{3, 2, 0} << Three{3, 1, 0} << 2 << QList<int>{1} << Three{3, 2, 0} << Three{3, 1, 0} << 2;
        // From works, costumer zeroes b and c and clamps fills y and z to 0. Partner keeps b but
        // zeroes c and fill z. Works again changes nothing.
        QTest::newRow("works: costumer clamps the fills")
            << Three{2, 4, 3} << Three{2, 3, 1} << 3 << QList<int>{0} << Three{2, 0, 0} << Three{2, 0, 0} << 1;
        QTest::newRow("works: partner keeps b, empties c")
            << Three{2, 4, 3} << Three{2, 4, 1} << 3 << QList<int>{1} << Three{2, 4, 0} << Three{2, 4, 0} << 2;
        QTest::newRow("works: works changes nothing")
            << Three{2, 4, 3} << Three{2, 3, 1} << 3 << QList<int>{2} << Three{2, 4, 3} << Three{2, 3, 1} << 3;
        // A kind outside 0 to 3 behaves like 0, so partner is ignored and costumer then gives {3,
        // 0, 0} with kind 1. Items other than 0, 1 and 2 change nothing.
        QTest::newRow("kind out of range acts as no deal")
            << Three{3, 2, 2} << Three{1, 0, 0} << 7 << QList<int>{1, 0} << Three{3, 0, 0} << Three{1, 0, 0} << 1;
        QTest::newRow("other item: no change")
            << Three{3, 2, 2} << Three{3, 2, 2} << 3 << QList<int>{3, -1} << Three{3, 2, 2} << Three{3, 2, 2} << 3;
    }
    void dealKindChoices()
    {
        QFETCH(Three, sizes);
        QFETCH(Three, fills);
        QFETCH(int, kind);
        QFETCH(QList<int>, items);
        QFETCH(Three, sizesAfter);
        QFETCH(Three, fillsAfter);
        QFETCH(int, kindAfter);
        SponsorOffer o;
        setBar(o, sizes, fills, {1, 0, 1});
        // As a read leaves them: sizes b and c kept for later.
        o.nextyeardealsegment2restore = o.nextyeardealsegment2size;
        // Together with the line above, this copies what a read does to sizes b and c, as
        // readTakesTheColumn checks, so choices can bring them back.
        o.nextyeardealsegment3restore = o.nextyeardealsegment3size;
        // The kind comes straight from the row rather than from dealKindOf, so a row can start
        // from a kind that does not match its sizes, such as 7.
        o.nextyeardealkind = FieldValue::number(kind);
        for (int item : items)
            chooseDealKind(o, item);
        QCOMPARE(sizesOf(o), sizesAfter);
        QCOMPARE(fillsOf(o), fillsAfter);
        QCOMPARE(o.nextyeardealkind.asNumber(), double(kindAfter));
        // Choices never touch the full flags: they stay at the {1, 0, 1} that setBar gave them.
        QCOMPARE(flagsOf(o), (Three{1, 0, 1}));
    }

    void bonusCaptions_data()
    {
        QTest::addColumn<int>("supply");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("captions");
        // Captions are compared letter for letter. The two tyre works rows show that Read and
        // KindChoice can give different first captions for the same supply and kind.
        QTest::newRow("engine works, read")
            << int(Supply::Engine) << 3 << false
            << QStringList{"Fast Engine Upgrades", "Control Engine R - D", "Engine Uprade Priority"};
        QTest::newRow("tyre works, read")
            << int(Supply::Tyre) << 3 << false
            << QStringList{"Fast Tyre Uprades", "Control Tyre R - D", "Tyre Uprade Priority"};
        QTest::newRow("tyre works, chosen")
            << int(Supply::Tyre) << 3 << true
            << QStringList{"Fast Tyre Upgrades", "Control Tyre R - D", "Tyre Uprade Priority"};
        QTest::newRow("fuel partner") << int(Supply::Fuel) << 2 << false
                                      << QStringList{"Bonus Sponsorship Income of 0$", "Assist Fuel R - D",
                                                     "Acces to Fuel Upgrades"};
        // The customer kind repeats one caption three times, with the amount shown as 0$.
        QTest::newRow("tyre customer") << int(Supply::Tyre) << 1 << true
                                       << QStringList(3, "Annual Tyre cost reduced to 0$");
        // For kind 0 bonusCaptions returns no value, and the comparison below turns that into an
        // empty list.
        QTest::newRow("no deal keeps them") << int(Supply::Engine) << 0 << false << QStringList{};
    }
    void bonusCaptions()
    {
        QFETCH(int, supply);
        QFETCH(int, kind);
        QFETCH(bool, chosen);
        QFETCH(QStringList, captions);
        const auto got = trv::bonusCaptions(static_cast<Supply>(supply), kind,
                                            chosen ? CaptionSource::KindChoice : CaptionSource::Read);
        QCOMPARE(got ? QStringList(got->begin(), got->end()) : QStringList{}, captions);
    }

    void cashBonusCount_data()
    {
        QTest::addColumn<QStringList>("toBoxes");
        QTest::addColumn<int>("count");
        // The count is the number of the last box that is not empty, not how many boxes are
        // filled: box 3 alone gives 3, and box 2 alone gives 2. A box holding only a space counts
        // as filled, so no trimming happens first.
        QTest::newRow("all empty") << QStringList{"", "", ""} << 0;
        QTest::newRow("line 1") << QStringList{"250", "", ""} << 1;
        QTest::newRow("a blank counts") << QStringList{" ", "", ""} << 1;
        QTest::newRow("lines 1, 2") << QStringList{"1", "2", ""} << 2;
        QTest::newRow("line 3 alone") << QStringList{"", "", "x"} << 3;
        QTest::newRow("line 2 without 1") << QStringList{"", "5", ""} << 2;
    }
    void cashBonusCount()
    {
        QFETCH(QStringList, toBoxes);
        QFETCH(int, count);
        QCOMPARE(trv::cashBonusCount(toBoxes[0], toBoxes[1], toBoxes[2]), count);
    }

    void dealCapAndKinds()
    {
        QCOMPARE(offerDealCap(std::nullopt), 10); // team sponsors without a max deal
        // A given max deal is used as the cap unchanged; cashEditChangesItsCells relies on a cap
        // of 2 for code 28.
        QCOMPARE(offerDealCap(2), 2);
        QCOMPARE(offerViewOfCode(7), OfferView::Cash);
        // From these pairs, codes 8 and 10 supply tyres, 11 and 18 engines, 19 and 27 fuel; codes
        // 3 and 28 have no supply.
        const std::pair<int, Supply> supplies[] = {{kBridgestone, Supply::Tyre}, {10, Supply::Tyre},
                                                   {kHart, Supply::Engine},      {18, Supply::Engine},
                                                   {19, Supply::Fuel},           {kEsso, Supply::Fuel}};
        for (const auto &[code, supply] : supplies)
            QVERIFY(supplyOfCode(code) == supply);
        QVERIFY(!supplyOfCode(kBrastemp));
        QVERIFY(!supplyOfCode(kMarlboro));
    }

    // --- Reads ---

    // A read takes the team's column of the record into its view's
    // variables and changes no byte of the file.
    void readTakesTheColumn_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("team");
        QTest::newRow("Marlboro, team 1") << kMarlboro << 1;
        QTest::newRow("Brastemp, team 9") << kBrastemp << 9;
        QTest::newRow("Telecom Argentina, team 11") << kTelecomArgentina << 11;
        QTest::newRow("Bridgestone, team 3") << kBridgestone << 3;
        QTest::newRow("Hart, team 11") << kHart << 11;
        QTest::newRow("Esso, team 6") << kEsso << 6;
    }
    void readTakesTheColumn()
    {
        QFETCH(int, code);
        QFETCH(int, team);
        SponsorOffer offer;
        // Preset so the test can see that the read leaves nextyeardealmax alone.
        offer.nextyeardealmax = FieldValue::number(2);
        const auto current = read(code, team, offer);
        QVERIFY(current);
        QCOMPARE(current->code, code);
        const OfferView view = offerViewOfCode(code);
        QVERIFY(current->view == view);
        if (view == OfferView::Technical)
            QVERIFY(current->supply == *supplyOfCode(code));
        for (const OfferCell &c : offerCells()) {
            const auto variable = view == OfferView::Cash ? c.cash : c.technical;
            // Technical cells with technicalRead unset are not taken by reads, so they are skipped
            // here.
            if (!variable || (view == OfferView::Technical && !c.technicalRead))
                continue;
            // Each variable must equal the 32-bit value that the original bytes hold at that
            // cell's address for this code and team.
            QCOMPARE(offer.*variable, FieldValue::number(getValue(m_original, offerCellAddress(c, code, team))));
        }
        if (view == OfferView::Technical) {
            QCOMPARE(offer.nextyeardealsegment2restore, offer.nextyeardealsegment2size);
            QCOMPARE(offer.nextyeardealsegment3restore, offer.nextyeardealsegment3size);
            // A read also fills the restore fields from sizes b and c and the kind from
            // dealKindOf, so later deal-kind choices start from the bar in the file.
            QCOMPARE(offer.nextyeardealkind, FieldValue::number(dealKindOf(offer)));
            QVERIFY(offer.nextyeardeallevel.isEmpty()); // cash-only variables stay
        } else {
            QVERIFY(offer.nextyearpartnerdealcash.isEmpty()); // technical-only variables stay
        }
        QCOMPARE(offer.nextyeardealmax, FieldValue::number(2));
        // Reading must leave the save file exactly as it was made, byte for byte.
        QCOMPARE(readAll(m_sav), m_original);
    }

    // The demo game offers something readable and within the window's
    // ranges for every code and team, and every deal kind occurs.
    void demoOffersArePlausible()
    {
        QSet<QList<int>> sizesSeen;
        for (int code = 1; code <= kSponsorCodeCount; ++code)
            for (int team = 1; team <= kTeamCount; ++team) {
                SponsorOffer o;
                QVERIFY(read(code, team, o));
                // Values are truncated to whole numbers before the range checks.
                const auto n = [](const FieldValue &v) { return qint64(v.asNumber()); };
                QVERIFY(n(o.nextyearsponsorsupport) >= 0 && n(o.nextyearsponsorsupport) <= 5);
                QVERIFY(n(o.nextyearsponsorseasons) >= 1 && n(o.nextyearsponsorseasons) <= 5);
                QVERIFY(n(o.nextyearsponsorguaranteed) == 0 || n(o.nextyearsponsorguaranteed) == 1);
                if (offerViewOfCode(code) == OfferView::Cash) {
                    // Codes up to 7 allow deal levels up to 10; other cash codes allow only 0 or
                    // 1.
                    QVERIFY(n(o.nextyeardeallevel) >= 0 && n(o.nextyeardeallevel) <= (code <= 7 ? 10 : 1));
                    const qint64 count = n(o.nextyearcashbonuscount);
                    QVERIFY(count >= 0 && count <= 3);
                    // Index 0 is the base cash. With a count of 2, bonus 1 must be above the cash
                    // and bonus 2 above bonus 1; bonuses past the count are not checked.
                    const qint64 amounts[] = {n(o.nextyearsponsorcash), n(o.nextyearcashbonus1),
                                              n(o.nextyearcashbonus2), n(o.nextyearcashbonus3)};
                    for (int b = 1; b <= count; ++b)
                        QVERIFY(amounts[b] > amounts[b - 1]);
                    continue;
                }
                QVERIFY(n(o.nextyeartechnicalbonuscount) >= 0 && n(o.nextyeartechnicalbonuscount) <= 3);
                const Three sizes = sizesOf(o);
                const Three fills = fillsOf(o);
                sizesSeen.insert(sizes);
                // Filled from the left, as the deal steppers fill the bar.
                for (int s = 0; s < 3; ++s) {
                    // A later segment may hold any fill only when the one before it is full, the
                    // order in which the "+" stepper fills.
                    QVERIFY(fills[s] >= 0 && fills[s] <= sizes[s]);
                    if (s > 0 && fills[s] > 0)
                        QCOMPARE(fills[s - 1], sizes[s - 1]);
                }
            }
        // Each of these four size patterns, which dealKind sorts into no deal, customer, partner
        // and works, must appear in some technical offer of the demo.
        for (const Three &sizes : {Three{2, 4, 4}, Three{3, 0, 2}, Three{3, 2, 0}, Three{3, 2, 2}})
            QVERIFY(sizesSeen.contains(sizes));
    }

    void flagsAreTheRecords()
    {
        SponsorOffer team2;
        SponsorOffer team7;
        QVERIFY(read(kHart, 2, team2));
        QVERIFY(read(kHart, 7, team7));
        // The full flags sit at the same record offsets for every team, so two teams' reads of one
        // code give the same flags.
        QCOMPARE(flagsOf(team2), flagsOf(team7));
    }

    // A read that fails leaves the offer and the file as they were.
    void failedReadChangesNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no game") << kBrastemp << "nogame"
                                 << "You have to load first a saved game !";
        QTest::newRow("cash: last cell unreadable") << kBrastemp << "badseasons"
                                                    << "not a valid number";
        QTest::newRow("technical: last flag unreadable") << kHart << "badflag"
                                                         << "not a valid number";
        QTest::newRow("file ends inside the record") << kTelecomArgentina << "short"
                                                     << "Cannot read";
        QTest::newRow("file gone") << kHart << "missing"
                                   << "demo.sav";
    }
    // Each row spoils the state, the file or one cell in one way, then reads team 5 and expects a
    // failure with the given reason.
    void failedReadChangesNothing()
    {
        QFETCH(int, code);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const int team = 5;
        // The damage goes into a copy, so the bytes expected after the failed read are known.
        QByteArray bytes = m_original;
        // The row names call the seasons cell and the third full flag the last cells read.
        // Spoiling them shows that a read which assigned values as it went would already have
        // changed the offer. Each of those rows sets the fourth byte of its 4-byte cell. "short"
        // ends the file two bytes into the team's cash cell.
        if (damage == "nogame")
            closeGame(m_state);
        else if (damage == "badseasons")
            bytes[offerCellAddress(cell("seasons"), code, team) + 3] = char(0x80);
        else if (damage == "badflag")
            bytes[offerCellAddress(cell("segment 3 full"), code, team) + 3] = char(0xFE);
        else if (damage == "short")
            bytes.truncate(offerCellAddress(cell("cash"), code, team) + 2);
        if (damage == "missing")
            QVERIFY(QFile::remove(m_sav));
        else
            writeAll(m_sav, bytes);

        SponsorOffer offer;
        // A text value and a number that no read of the file would produce, so any assignment
        // shows up in the comparison with before.
        offer.nextyearsponsorsupport = FieldValue::text("typed");
        offer.nextyearsponsorseasons = FieldValue::number(4);
        const SponsorOffer before = offer;
        QString error;
        QVERIFY(!read(code, team, offer, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Only when a game is open and the file exists must the message also name the save's path.
        if (damage != "nogame" && damage != "missing")
            QVERIFY2(error.contains(m_sav), qPrintable(error));
        QCOMPARE(offer, before);
        // A failed read must not rewrite the file, whether it was damaged or not.
        if (damage != "missing")
            QCOMPARE(readAll(m_sav), bytes);
    }

    // --- Saves ---

    // Saving what was just read: a cash offer rewrites its own bytes; a
    // technical one also sets its deal-kind cells to the kind of its sizes
    // and its team-block cell to the bonus count read.
    void saveWithoutEdit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("team");
        QTest::newRow("team sponsor") << kMarlboro << 4;
        QTest::newRow("cash sponsor") << kBrastemp << 9;
        QTest::newRow("last code, last team") << kTelecomArgentina << 11;
        QTest::newRow("tyre") << kBridgestone << 3;
        QTest::newRow("engine") << kHart << 1;
        QTest::newRow("fuel") << kEsso << 11;
    }
    void saveWithoutEdit()
    {
        QFETCH(int, code);
        QFETCH(int, team);
        SponsorOffer &offer = sponsorOffer();
        const auto current = read(code, team, offer);
        QVERIFY(current);
        QString error;
        QVERIFY2(saveOffer(m_state, offer, *current, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        if (current->view == OfferView::Cash) {
            // For a cash offer every written cell gets back what it held, so the file is
            // unchanged.
            QCOMPARE(after, m_original);
            return;
        }
        const qint64 kind1 = offerCellAddress(cell("deal kind"), code, team);
        const qint64 kind2 = offerCellAddress(cell("deal kind, second cell"), code, team);
        // Only these three addresses may differ: both deal-kind cells and the team's count cell
        // for the code's supply.
        const qint64 count = dealBonusCountCell(*supplyOfCode(code), team);
        for (qint64 c : changedCells(m_original, after))
            QVERIFY2(c == kind1 || c == kind2 || c == count, qPrintable(QString::number(c)));
        // The expected kind is computed from the original sizes a, b and c, so a save sets both
        // kind cells to match the bar whatever they held before.
        const qint32 kind = dealKind(getValue(m_original, offerCellAddress(cell("size a"), code, team)),
                                     getValue(m_original, offerCellAddress(cell("size b"), code, team)),
                                     getValue(m_original, offerCellAddress(cell("size c"), code, team)));
        QCOMPARE(getValue(after, kind1), kind);
        QCOMPARE(getValue(after, kind2), kind);
        // The team-block count gets the bonus count that the record holds for this team.
        QCOMPARE(getValue(after, count), getValue(m_original, offerCellAddress(cell("bonus count"), code, team)));
    }

    // Team 9's offer of code 28: deal "+" (up to its cap of 2) and "-5"
    // typed as the cash.
    void cashEditChangesItsCells()
    {
        SponsorOffer offer;
        const auto current = read(kBrastemp, 9, offer);
        QVERIFY(current);
        const qint64 level = qint64(offer.nextyeardeallevel.asNumber());
        // The "+" below can raise the level by one only if it starts under the cap of 2.
        QVERIFY(level < 2);
        // Does what a "+" press does: the level goes up by one but never past offerDealCap(2),
        // which is 2.
        offer.nextyeardeallevel = FieldValue::number(std::min<qint64>(level + 1, offerDealCap(2)));
        offer.nextyearsponsorcash = FieldValue::text("-5");
        QString error;
        QVERIFY2(saveOffer(m_state, offer, *current, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        // Exactly two cells change, both in code 28's record at 1719196: team 9's deal level at
        // offset 248 and its cash at 648.
        QCOMPARE(changedCells(m_original, after), (QList<qint64>{1719196 + 248, 1719196 + 648}));
        QCOMPARE(getValue(after, 1719196 + 248), qint32(level + 1));
        // The typed "-5" is stored as a little-endian 32-bit two's complement number.
        QCOMPARE(after.mid(1719196 + 648, 4), QByteArray("\xFB\xFF\xFF\xFF", 4));

        // A second press after another edit writes the same cells again.
        offer.nextyearsponsorcash = FieldValue::text("12 million");
        // The same CurrentOffer is reused; "12 million" is saved as 12, the number its text starts
        // with.
        QVERIFY2(saveOffer(m_state, offer, *current, &error), qPrintable(error));
        QCOMPARE(getValue(readAll(m_sav), 1719196 + 648), 12);
    }

    // Team 3's tyre offer from Bridgestone: every edit lands in column 2,
    // the record's flags or the team's tyre count at 28280, nowhere else.
    void technicalEditChangesItsCells()
    {
        SponsorOffer offer;
        const auto current = read(kBridgestone, 3, offer);
        QVERIFY(current);
        const SponsorOffer asRead = offer;
        // Each of these three gets a value different from the one read, so its cell must change;
        // for example, a support of 5 becomes 4, and any other support becomes 5.
        offer.nextyearsponsorsupport = FieldValue::number(asRead.nextyearsponsorsupport.asNumber() == 5 ? 4 : 5);
        offer.nextyeartechnicalbonuscount =
            FieldValue::number(asRead.nextyeartechnicalbonuscount.asNumber() == 3 ? 2 : 3);
        offer.nextyearsponsorguaranteed = FieldValue::number(asRead.nextyearsponsorguaranteed.asNumber() == 1 ? 0 : 1);
        // Typed cash is saved by its leading number: "12abc" as 12, and an empty box as 0.
        offer.nextyearcustomerdealcash = FieldValue::text("12abc");
        offer.nextyearpartnerdealcash = FieldValue::text("");
        offer.nextyearworksdealcash = FieldValue::text("7777777");
        offer.nextyearsponsorseasons = FieldValue::number(9);
        // Sizes {4, 3, 2} filled to the top, then the kind those sizes give, so that "+" meets a
        // full bar and the partner choice below starts from that kind.
        setBar(offer, {4, 3, 2}, {4, 3, 2}, {0, 0, 0});
        offer.nextyeardealkind = FieldValue::number(dealKindOf(offer));
        technicalDealPlus(offer); // a full bar: all three flags set
        chooseDealKind(offer, 1); // partner: c becomes 0, z clamps to 0
        QString error;
        QVERIFY2(saveOffer(m_state, offer, *current, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);

        // Every changed address must be a cell that a technical save of code 8 may write for team
        // 3.
        const QSet<qint64> allowed = viewCells(kBridgestone, 3);
        const QList<qint64> changed = changedCells(m_original, after);
        for (qint64 c : changed)
            QVERIFY2(allowed.contains(c), qPrintable(QString::number(c)));
        auto at = [&](const char *name) { return getValue(after, offerCellAddress(cell(name), kBridgestone, 3)); };
        QCOMPARE(at("cash"), 12);
        QCOMPARE(at("partner deal cash"), 0);
        QCOMPARE(at("works deal cash"), 7777777);
        QCOMPARE(at("seasons"), 9);
        QCOMPARE(at("size c"), 0);
        QCOMPARE(at("fill z"), 0);
        QCOMPARE(at("deal kind"), int(partnerdeal));
        QCOMPARE(at("deal kind, second cell"), int(partnerdeal));
        QCOMPARE(at("segment 1 full"), 1);
        QCOMPARE(at("segment 3 full"), 1);
        // The tyre count for team 3, at 28280, takes the edited bonus count.
        QCOMPARE(getValue(after, 28280), qint32(offer.nextyeartechnicalbonuscount.asNumber()));
        // The neighbouring cells, engine at 28276 and fuel at 28284 by the team-block layout, must
        // stay as they were.
        QCOMPARE(after.mid(28276, 4), m_original.mid(28276, 4));
        QCOMPARE(after.mid(28284, 4), m_original.mid(28284, 4));
        // Team 3's 16-byte group starts at 520 + 2 × 16 = 552. Cash, partner cash and works cash
        // take its first twelve bytes, and the fourth cell, at 532 + 32 = 564, must not change.
        const qint64 fourth = sponsorRecordStart(kBridgestone) + 532 + 16 * 2;
        QCOMPARE(after.mid(fourth, 4), m_original.mid(fourth, 4));
        QVERIFY(changed.contains(28280));
    }

    // File > Save writes neither the sponsor table nor the team-block cells
    // of technical offers.
    void gameSaveLeavesTheOffers()
    {
        QString error;
        // Plans the whole-game save without writing anything, so only the planned addresses are
        // checked.
        const auto writes = planSave(m_state, &error);
        QVERIFY2(writes, qPrintable(error));
        const qint64 tableEnd = sponsorRecordStart(kSponsorCodeCount) + kSponsorRecordSize;
        QSet<qint64> teamCells;
        for (int team = 1; team <= kTeamCount; ++team)
            for (Supply s : {Supply::Engine, Supply::Tyre, Supply::Fuel})
                teamCells.insert(dealBonusCountCell(s, team));
        for (const PlannedWrite &w : *writes) {
            // Each write is taken as four bytes. It must end by the table start or begin at or
            // past the end of the last code's record, and it may not hit any team's engine, tyre
            // or fuel count cell.
            QVERIFY2(w.offset + 4 <= kSponsorTableStart || w.offset >= tableEnd, qPrintable(QString::number(w.offset)));
            QVERIFY2(!teamCells.contains(w.offset), qPrintable(QString::number(w.offset)));
        }
    }

    // A refused save writes nothing, leaves the offer alone and names the
    // sponsor, the team and the cell.
    void refusedSaveWritesNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // 3000000000 is above 2147483647, the largest signed 32-bit value. The message names team
        // 9's cash cell, 1719196 + 648 = 1719844.
        QTest::newRow("cash too large") << kBrastemp << "3000000000"
                                        << ""
                                        << "cash (offset 1719844)";
        // Typed as the cash of code 28 for team 9; the expected text is looked for in the message.
        QTest::newRow("below the range") << kBrastemp << "-16777217"
                                         << ""
                                         << "Jaguar";
        // Rounding 2147483647.5 half up gives 2147483648, one past the signed 32-bit top, so the
        // value is refused.
        QTest::newRow("half rounds past the top") << kHart << "2147483647.5"
                                                  << ""
                                                  << "Hart";
        QTest::newRow("no game") << kBrastemp << "1"
                                 << "nogame"
                                 << "You have to load first a saved game !";
        // The file is cut just after the record's first full flag, and the save must report that
        // the file changed on disk.
        QTest::newRow("file cut short since the open") << kHart << "1"
                                                    << "short"
                                                    << "has changed on disk";
    }
    void refusedSaveWritesNothing()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        SponsorOffer offer;
        auto current = read(code, 9, offer);
        QVERIFY(current);
        // The sponsor name comes from CurrentOffer; it is set here so the message can be checked
        // for it.
        current->name = code == kHart ? "Hart" : "Brastemp";
        (offerViewOfCode(code) == OfferView::Cash ? offer.nextyearsponsorcash : offer.nextyearworksdealcash) =
            FieldValue::text(typed);
        QByteArray bytes = m_original;
        if (damage == "nogame")
            closeGame(m_state);
        // The cut comes after the read, so the read succeeds on the whole file and only the save
        // meets the short one.
        if (damage == "short") {
            bytes.truncate(offerCellAddress(cell("segment 1 full"), code, 9) + 4);
            writeAll(m_sav, bytes);
        }
        const SponsorOffer before = offer;
        QString error;
        QVERIFY(!saveOffer(m_state, offer, *current, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(offer, before);
        // The file must hold exactly what it held before the save: the original bytes, or the cut
        // copy.
        QCOMPARE(readAll(m_sav), bytes);
    }
};

// QTEST_GUILESS_MAIN builds main around TestOffers with a QCoreApplication, so no window system is
// needed.
QTEST_GUILESS_MAIN(TestOffers)
#include "tst_offers.moc"
