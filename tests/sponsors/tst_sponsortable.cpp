// The sponsor lists read from english.txt, the code of each entry and back,
// the slots, and the lookups of a name's logo and offer.
#include "demogame/demogame.h"
#include "savegame/gametext.h"
#include "sponsors/sponsortable.h"
#include "testfiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace trv;
using namespace trv::sponsors;

Q_DECLARE_METATYPE(trv::sponsors::SponsorList)

namespace {

// Lines 0..lineCount-1, each naming its own number: "L<i>".
QByteArray numberedText(int lineCount)
{
    // Every line has the form SID00<i> "L<i>" and ends in CR LF, so line i is element i when split
    // on LF. For i = 4876 it reads SID004876 "L4876".
    QByteArray out;
    for (int i = 0; i < lineCount; ++i)
        out += "SID00" + QByteArray::number(i) + " \"L" + QByteArray::number(i) + "\"\r\n";
    return out;
}

// Replaces line i of a CR LF text by raw bytes.
QByteArray withLine(const QByteArray &text, int i, const QByteArray &line)
{
    // Splitting on LF leaves the CR at the end of each piece and an empty last piece after the
    // final LF. Index i is therefore line i, and the new bytes get their CR back so the text stays
    // CR LF throughout.
    QList<QByteArray> lines = text.split('\n');
    lines[i] = line + '\r';
    return lines.join('\n');
}

// Gives the text numberedText puts on a line, so a comparison with an entry names the line the
// entry must come from.
QString lineName(int line)
{
    return QStringLiteral("L%1").arg(line);
}

} // namespace

// Each private slot runs as one QTest case. Every case that reads lists shares the one temporary
// folder held in m_dir.
class TestSponsorTable : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Overwrites english.txt in the shared folder and reads every list from that folder. The
    // optional error pointer receives the reader's message.
    SponsorLists listsOf(const QByteArray &english, QString *error = nullptr)
    {
        testfiles::writeAll(m_dir.filePath(QStringLiteral("english.txt")), english);
        return readSponsorLists(m_dir.path(), error);
    }

private slots:
    // Each list holds its lines in code order; the team list its seven team
    // lines, then the 71 cash lines. Lines 4875 and 4974 are in no list.
    void listsFromFile_data()
    {
        QTest::addColumn<SponsorList>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("entryLines"); // entry, line; pairs
        QTest::newRow("team") << SponsorList::Team << 78 << QList<int>{0, 4876, 6, 4882, 7, 4903, 77, 4973};
        QTest::newRow("engine") << SponsorList::Engine << 8 << QList<int>{0, 4886, 7, 4893};
        QTest::newRow("tyre") << SponsorList::Tyre << 3 << QList<int>{0, 4883, 2, 4885};
        QTest::newRow("fuel") << SponsorList::Fuel << 9 << QList<int>{0, 4894, 8, 4902};
        QTest::newRow("cash") << SponsorList::Cash << 71 << QList<int>{0, 4903, 70, 4973};
    }
    void listsFromFile()
    {
        QFETCH(SponsorList, list);
        QFETCH(int, count);
        QFETCH(QList<int>, entryLines);
        const QStringList entries = listsOf(numberedText(4975)).of(list);
        QCOMPARE(entries.size(), count);
        QCOMPARE(entryCount(list), count);
        for (qsizetype i = 0; i < entryLines.size(); i += 2)
            QCOMPARE(entries.at(entryLines[i]), lineName(entryLines[i + 1]));
        QVERIFY(!entries.contains(lineName(4875)));
        QVERIFY(!entries.contains(lineName(4974)));
    }

    // Entry and code at both ends of every list, and the examples of a
    // cash code in the team slot.
    void entryAndCode_data()
    {
        QTest::addColumn<SponsorList>("list");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        const struct {
            const char *tag;
            SponsorList list;
            int entry, code;
        } rows[] = {
            {"team first", SponsorList::Team, 0, 1},       {"team last team", SponsorList::Team, 6, 7},
            {"team first cash", SponsorList::Team, 7, 28}, {"team cash 62", SponsorList::Team, 41, 62},
            {"team last", SponsorList::Team, 77, 98},      {"engine first", SponsorList::Engine, 0, 11},
            {"engine last", SponsorList::Engine, 7, 18},   {"tyre first", SponsorList::Tyre, 0, 8},
            {"tyre last", SponsorList::Tyre, 2, 10},       {"fuel first", SponsorList::Fuel, 0, 19},
            {"fuel last", SponsorList::Fuel, 8, 27},       {"cash first", SponsorList::Cash, 0, 28},
            {"cash 62", SponsorList::Cash, 34, 62},        {"cash last", SponsorList::Cash, 70, 98},
        };
        for (const auto &r : rows)
            QTest::newRow(r.tag) << r.list << r.entry << r.code;
    }
    void entryAndCode()
    {
        QFETCH(SponsorList, list);
        QFETCH(int, entry);
        QFETCH(int, code);
        // Checks both directions as optionals, so a missing result fails the test rather than
        // comparing as zero.
        QCOMPARE(codeOfEntry(list, entry), std::optional<int>(code));
        QCOMPARE(entryOfCode(list, code), std::optional<int>(entry));
        // The entry shows the name on the code's line.
        QCOMPARE(listsOf(numberedText(4975)).of(list).at(entry), lineName(4875 + code));
    }

    // Every entry of every list maps to a code of the list's kinds and back.
    void entriesAndCodesAreInverse()
    {
        // Each table row names a list and one or two sponsor kinds. A second kind counts only when
        // kindCount is 2, as for a team list that also carries cash codes.
        for (const SponsorListRow &row : sponsorListTable()) {
            int previous = 0;
            for (int k = 0; k < entryCount(row.list); ++k) {
                const std::optional<int> code = codeOfEntry(row.list, k);
                QVERIFY(code);
                // previous starts at 0, so the first code must be at least 1, and each later one
                // must be larger: codes rise strictly with the entry index.
                QVERIFY(*code > previous);
                previous = *code;
                QCOMPARE(entryOfCode(row.list, *code), std::optional<int>(k));
                // value() throws if kindOfCode has no kind for the code, so every code a list
                // hands out must have a kind.
                const SponsorKind kind = kindOfCode(*code).value();
                QVERIFY(kind == row.kinds[0] || (row.kindCount == 2 && kind == row.kinds[1]));
            }
        }
    }

    // A code the list lacks selects nothing; an index outside the list (or
    // -1, no choice) gives no code.
    void codesNoListOffers_data()
    {
        QTest::addColumn<SponsorList>("list");
        // Codes are carried as double so that non-whole values such as 28.5 and values at the int
        // limit can be passed in.
        QTest::addColumn<double>("code");
        QTest::newRow("team 0") << SponsorList::Team << 0.0;
        // Code 8 is the first tyre code (tyre entry 0), and 27 is the last fuel code, so the team
        // list must reject codes of those kinds.
        QTest::newRow("team tyre code") << SponsorList::Team << 8.0;
        QTest::newRow("team fuel code") << SponsorList::Team << 27.0;
        QTest::newRow("team 99") << SponsorList::Team << 99.0;
        QTest::newRow("team negative") << SponsorList::Team << -1.0;
        QTest::newRow("team not whole") << SponsorList::Team << 28.5;
        QTest::newRow("engine team code") << SponsorList::Engine << 5.0;
        QTest::newRow("engine fuel code") << SponsorList::Engine << 19.0;
        QTest::newRow("tyre engine code") << SponsorList::Tyre << 11.0;
        QTest::newRow("fuel cash code") << SponsorList::Fuel << 28.0;
        QTest::newRow("cash team code") << SponsorList::Cash << 7.0;
        QTest::newRow("cash 99") << SponsorList::Cash << 99.0;
        // 2147483647 is the largest int value, far above the last code 98.
        QTest::newRow("cash huge") << SponsorList::Cash << 2147483647.0;
    }
    void codesNoListOffers()
    {
        QFETCH(SponsorList, list);
        QFETCH(double, code);
        QCOMPARE(entryOfCode(list, code), std::nullopt);
        // -1 and entryCount(list) are the two indices just outside 0..count-1. For the tyre list,
        // with 3 entries, these are -1 and 3.
        QCOMPARE(codeOfEntry(list, -1), std::nullopt);
        QCOMPARE(codeOfEntry(list, entryCount(list)), std::nullopt);
    }

    // Names as the file holds them: a renamed sponsor keeps its place, CR LF
    // is not part of a name, Windows-1252 bytes decode, a line too short to
    // cut gives an empty entry at its place.
    void namesFromFile()
    {
        QByteArray text = numberedText(4975);
        text = withLine(text, 4876, "SID004876 \"Renamed Sponsor\"");
        text = withLine(text, 4903, "SID004903 \"Caf\xe9 \x80uro\"");
        text = withLine(text, 4887, "SID00");
        const SponsorLists lists = listsOf(text);
        QCOMPARE(lists.of(SponsorList::Team).at(0), QStringLiteral("Renamed Sponsor"));
        QCOMPARE(lists.of(SponsorList::Team).at(7), QString::fromUtf8("Caf\u00e9 \u20acuro"));
        QCOMPARE(lists.of(SponsorList::Cash).at(0), QString::fromUtf8("Caf\u00e9 \u20acuro"));
        QCOMPARE(lists.of(SponsorList::Engine).size(), 8);
        QCOMPARE(lists.of(SponsorList::Engine).at(1), QString());
        QCOMPARE(lists.of(SponsorList::Engine).at(2), lineName(4888));
        // Holds for every entry read from the altered file: neither the line's CR nor the quotes
        // around the name may end up in an entry.
        for (const QStringList &entries : lists.entries)
            for (const QString &e : entries)
                QVERIFY2(!e.contains(u'\r') && !e.contains(u'"'), qPrintable(e));
        // A renamed sponsor matches no table name, so the Commercial window finds no logo for it.
        QCOMPARE(commercialLogo(SponsorList::Team, lists.of(SponsorList::Team).at(0)), std::nullopt);
    }

    // Without a file that reaches line 4974 every list is empty.
    void missingOrShortFile_data()
    {
        QTest::addColumn<int>("lines"); // -1: no file
        QTest::addColumn<bool>("filled");
        QTest::newRow("no file") << -1 << false;
        QTest::newRow("empty file") << 0 << false;
        QTest::newRow("4974 lines") << 4974 << false;
        QTest::newRow("4975 lines") << 4975 << true;
    }
    void missingOrShortFile()
    {
        QFETCH(int, lines);
        QFETCH(bool, filled);
        QString error;
        SponsorLists lists;
        // A negative count stands for no file at all: the file that earlier tests left in the
        // shared folder is removed before reading.
        if (lines < 0) {
            QFile::remove(m_dir.filePath(QStringLiteral("english.txt")));
            lists = readSponsorLists(m_dir.path(), &error);
        } else {
            lists = listsOf(numberedText(lines), &error);
        }
        for (const SponsorListRow &row : sponsorListTable())
            QCOMPARE(lists.of(row.list).size(), filled ? entryCount(row.list) : 0);
        // The error names english.txt only when the lists came back empty. With a complete file it
        // must not mention the file.
        QCOMPARE(error.contains(QStringLiteral("english.txt"), Qt::CaseInsensitive), !filled);
    }

    // The Commercial window's logo: exact name among the list's kinds, no
    // "Winfield" nor "Mildseven", alternative names with their own logos.
    void commercialLogos_data()
    {
        QTest::addColumn<SponsorList>("list");
        QTest::addColumn<QString>("text");
        // An empty expected logo means that commercialLogo must return no value, not an empty
        // string; see the check of has_value below.
        QTest::addColumn<QString>("logo"); // empty: none
        QTest::newRow("team name") << SponsorList::Team << "Benson & Hedges"
                                   << "\\design\\benson.bmp";
        QTest::newRow("team alternative") << SponsorList::Team << "Buzzin Hornets"
                                          << "\\design\\buzzin.bmp";
        // Kickers is a cash name. The team list also takes cash kinds, so the name gets its logo
        // in a team slot. The reverse, Marlboro in a cash slot, gets none.
        QTest::newRow("cash name in team slot") << SponsorList::Team << "Kickers"
                                                << "\\design\\kickers.bmp";
        QTest::newRow("Winfield") << SponsorList::Team << "Winfield"
                                  << "";
        // Winfried differs from the excluded Winfield by one letter and keeps its own logo, which
        // shows the exclusion works on the exact name.
        QTest::newRow("Winfried") << SponsorList::Team << "Winfried"
                                  << "\\design\\winfrie.bmp";
        QTest::newRow("Mildseven") << SponsorList::Cash << "Mildseven"
                                   << "";
        QTest::newRow("Mildseven in team slot") << SponsorList::Team << "Mildseven"
                                                << "";
        QTest::newRow("Lifter") << SponsorList::Cash << "Lifter"
                                << "\\design\\lifter.bmp";
        QTest::newRow("capital letter file") << SponsorList::Cash << "Ixion"
                                             << "\\design\\Ixion.bmp";
        QTest::newRow("Ford") << SponsorList::Engine << "Ford"
                              << "\\design\\ford.bmp";
        QTest::newRow("Mugen-Honda") << SponsorList::Engine << "Mugen-Honda"
                                     << "\\design\\mugenho.bmp";
        QTest::newRow("engine Ferrari") << SponsorList::Engine << "Ferrari"
                                        << "\\design\\Ferrari.bmp";
        QTest::newRow("tyre") << SponsorList::Tyre << "Michelin"
                              << "\\design\\micheli.bmp";
        QTest::newRow("fuel") << SponsorList::Fuel << "Shell"
                              << "\\design\\shell.bmp";
        QTest::newRow("other kind") << SponsorList::Engine << "Shell"
                                    << "";
        QTest::newRow("team name in cash slot") << SponsorList::Cash << "Marlboro"
                                                << "";
        // The lookup does no case folding and no trimming: shell and "Shell " with a trailing
        // blank both miss, while Shell finds a logo.
        QTest::newRow("case differs") << SponsorList::Fuel << "shell"
                                      << "";
        QTest::newRow("trailing blank") << SponsorList::Fuel << "Shell "
                                        << "";
        QTest::newRow("no name") << SponsorList::Team << ""
                                 << "";
        QTest::newRow("without logo") << SponsorList::Cash << "Brightwave Bank"
                                      << "";
    }
    void commercialLogos()
    {
        QFETCH(SponsorList, list);
        QFETCH(QString, text);
        QFETCH(QString, logo);
        const std::optional<QString> found = commercialLogo(list, text);
        // value_or turns a missing logo into an empty string, and the following check tells that
        // case apart from a logo that is really empty.
        QCOMPARE(found.value_or(QString()), logo);
        QCOMPARE(found.has_value(), !logo.isEmpty());
    }

    // The offer window's lookup: code, cap and logo of a name; shared codes
    // with their own logos; "Ford" a logo alone.
    void offersOfNames_data()
    {
        QTest::addColumn<SponsorList>("list");
        QTest::addColumn<QString>("text");
        // Only the stem is given: the expected path is built below as \design\<stem>.bmp.
        QTest::addColumn<QString>("logo"); // empty: no row
        QTest::addColumn<int>("code");     // 0: none
        QTest::addColumn<int>("maxDeal");  // 0: none
        // Hart and BMW share engine code 11 but each has its own logo. Ford has a logo but neither
        // code nor cap.
        QTest::newRow("Hart") << SponsorList::Engine << "Hart"
                              << "hart" << 11 << 0;
        QTest::newRow("BMW") << SponsorList::Engine << "BMW"
                             << "bmw" << 11 << 0;
        QTest::newRow("Ford") << SponsorList::Engine << "Ford"
                              << "ford" << 0 << 0;
        QTest::newRow("Mainone") << SponsorList::Team << "Mainone"
                                 << "marrano" << 3 << 10;
        QTest::newRow("East") << SponsorList::Team << "East"
                              << "east" << 6 << 10;
        QTest::newRow("PlayLife") << SponsorList::Team << "PlayLife"
                                  << "playlif" << 4 << 0;
        QTest::newRow("Winfield") << SponsorList::Team << "Winfield"
                                  << "winfiel" << 7 << 0;
        // Unlike the Commercial window, the offer lookup finds Mildseven, with logo, code 39 and
        // cap 1, from the team list and from the cash list alike. Lifter shares that code.
        QTest::newRow("Mildseven team list") << SponsorList::Team << "Mildseven"
                                             << "mild" << 39 << 1;
        QTest::newRow("Mildseven cash list") << SponsorList::Cash << "Mildseven"
                                             << "mild" << 39 << 1;
        QTest::newRow("Lifter") << SponsorList::Cash << "Lifter"
                                << "lifter" << 39 << 1;
        QTest::newRow("Danka team list") << SponsorList::Team << "Danka"
                                         << "danka" << 29 << 4;
        QTest::newRow("Danka cash list") << SponsorList::Cash << "Danka"
                                         << "danka" << 29 << 4;
        QTest::newRow("last cash") << SponsorList::Cash << "Telecom Argentina"
                                   << "telearg" << 98 << 2;
        QTest::newRow("tyre") << SponsorList::Tyre << "Bridgestone"
                              << "bridges" << 8 << 0;
        QTest::newRow("fuel") << SponsorList::Fuel << "Esso"
                              << "esso" << 27 << 0;
        QTest::newRow("team name in cash list") << SponsorList::Cash << "Marlboro"
                                                << "" << 0 << 0;
        QTest::newRow("engine name in tyre list") << SponsorList::Tyre << "Hart"
                                                  << "" << 0 << 0;
        // A name with extra words after a table name gets no offer: names must match in full.
        QTest::newRow("renamed") << SponsorList::Cash << "Danka Ltd"
                                 << "" << 0 << 0;
        QTest::newRow("case differs") << SponsorList::Engine << "bmw"
                                      << "" << 0 << 0;
    }
    void offersOfNames()
    {
        QFETCH(SponsorList, list);
        QFETCH(QString, text);
        QFETCH(QString, logo);
        QFETCH(int, code);
        QFETCH(int, maxDeal);
        const std::optional<NameOffer> offer = offerOfName(list, text);
        QCOMPARE(offer.has_value(), !logo.isEmpty());
        if (!offer)
            return;
        QCOMPARE(offer->logo, QStringLiteral("\\design\\%1.bmp").arg(logo));
        // value_or(0) folds a missing code or cap into the 0 that the data rows use for none.
        QCOMPARE(offer->code.value_or(0), code);
        QCOMPARE(offer->maxDeal.value_or(0), maxDeal);
    }

    // The demo game names every code by its first table name, so every
    // entry of every list has a logo on the Commercial window.
    void demoGameShowsLogos()
    {
        // The demo game's text is encoded to bytes and written as english.txt, so it is read the
        // same way as a game's own file.
        const SponsorLists lists = listsOf(demo::encodeGameText(demo::demoGameText()));
        for (const SponsorListRow &row : sponsorListTable()) {
            QCOMPARE(lists.of(row.list).size(), entryCount(row.list));
            for (const QString &name : lists.of(row.list))
                QVERIFY2(commercialLogo(row.list, name), qPrintable(name));
        }
        QCOMPARE(lists.of(SponsorList::Team).first(), QStringLiteral("Benson & Hedges"));
        QCOMPARE(lists.of(SponsorList::Team).at(6), QStringLiteral("Compaq"));
        // Cash entries start at code 28, so code 39 is cash entry 39 - 28 = 11.
        QCOMPARE(lists.of(SponsorList::Cash).at(39 - 28), QStringLiteral("Lifter"));
        QCOMPARE(lists.of(SponsorList::Engine).first(), QStringLiteral("Hart"));
    }

    // The table as the game's names need it: 108 distinct names and logos,
    // every code named, the shared codes, each row's kind its code's kind,
    // caps for team and cash rows only.
    void nameTableShape()
    {
        QSet<QString> names, logos;
        // Counts table rows per code. QMap keeps keys sorted, which the first and last key checks
        // below rely on.
        QMap<int, int> perCode;
        int withoutCode = 0;
        for (const SponsorName &row : sponsorNames()) {
            names.insert(QLatin1String(row.name));
            logos.insert(QLatin1String(row.logo));
            // Holds for every row: the logo file name ends in .bmp.
            QVERIFY(QLatin1String(row.logo).endsWith(QLatin1String(".bmp")));
            if (row.code) {
                ++perCode[*row.code];
                QCOMPARE(kindOfCode(*row.code), std::optional<SponsorKind>(row.kind));
            } else {
                ++withoutCode;
                // The only rows without a code must be engine rows. There must be exactly two of
                // them.
                QCOMPARE(row.kind, SponsorKind::Engine);
            }
            if (row.maxDeal)
                QVERIFY(row.kind == SponsorKind::Team || row.kind == SponsorKind::Cash);
            // onCommercial is false for exactly the two names that the Commercial window leaves
            // out.
            QCOMPARE(row.onCommercial, QLatin1String(row.name) != QLatin1String("Winfield") &&
                                           QLatin1String(row.name) != QLatin1String("Mildseven"));
        }
        // Since names and logos are both as many as the rows, no two rows share a name or a logo.
        // Rows add up as 98 codes + 2 extra for code 7 + 1 extra for each of the six shared codes
        // + 2 codeless = 108.
        QCOMPARE(names.size(), kSponsorNameCount);
        QCOMPARE(logos.size(), kSponsorNameCount);
        QCOMPARE(withoutCode, 2);
        QCOMPARE(perCode.size(), 98);
        QCOMPARE(perCode.firstKey(), 1);
        QCOMPARE(perCode.lastKey(), 98);
        for (auto it = perCode.cbegin(); it != perCode.cend(); ++it) {
            // Code 7 has three names. Codes 1, 2, 3, 6, 11 and 39 have two each. Every other code
            // has one.
            const int expected = it.key() == 7 ? 3 : QList<int>{1, 2, 3, 6, 11, 39}.contains(it.key()) ? 2 : 1;
            QCOMPARE(it.value(), expected);
        }
        // Caps: 10 for codes 3 and 6, none for the other team codes, 1..4 for cash.
        for (const SponsorName &row : sponsorNames()) {
            // Comparing an optional code with 3 or 6 is false when there is no code, so the two
            // codeless engine rows fall into the last branch and must have no cap.
            if (row.kind == SponsorKind::Cash)
                QVERIFY(row.maxDeal && *row.maxDeal >= 1 && *row.maxDeal <= 4);
            else if (row.code == 3 || row.code == 6)
                QCOMPARE(row.maxDeal, std::optional<int>(10));
            else
                QCOMPARE(row.maxDeal, std::nullopt);
        }
    }

    // The ten slots in window order, each with its own controls and fields.
    void slotRows()
    {
        // Slot i takes the i-th list for i below 4. From slot 4 on, min clamps the index to Cash,
        // so slots 4..9 are the six cash slots.
        const QList<SponsorList> lists{SponsorList::Team, SponsorList::Engine, SponsorList::Tyre, SponsorList::Fuel,
                                       SponsorList::Cash};
        const auto slotTable = sponsorSlots();
        for (int i = 0; i < kSponsorSlotCount; ++i) {
            const SponsorSlot &s = slotTable[static_cast<std::size_t>(i)];
            // Control names count up with the slot index. Slot 9, for example, uses Combo11,
            // Label36, Text24 and Image12.
            QCOMPARE(QLatin1String(s.listName), QStringLiteral("Combo%1").arg(2 + i));
            QCOMPARE(QLatin1String(s.captionLabel), QStringLiteral("Label%1").arg(27 + i));
            QCOMPARE(QLatin1String(s.amountBox), QStringLiteral("Text%1").arg(15 + i));
            QCOMPARE(QLatin1String(s.image), QStringLiteral("Image%1").arg(3 + i));
            QCOMPARE(s.list, lists.at(std::min(i, 4)));
            // Code fields are consecutive from teamsponsor. Each amount field's name is its code
            // field's name with money appended, such as teamsponsormoney for slot 0.
            QCOMPARE(fieldNumber(s.codeField), fieldNumber(Field::teamsponsor) + i);
            QCOMPARE(QLatin1String(fieldName(s.amountField)), QLatin1String(fieldName(s.codeField)) + "money");
        }
        QCOMPARE(QLatin1String(slotTable[0].caption), QLatin1String("Team Sponsor"));
        QCOMPARE(QLatin1String(slotTable[2].caption), QLatin1String("Tyre Sponsor"));
        QCOMPARE(QLatin1String(slotTable[9].caption), QLatin1String("Cash Sponsor 6"));
    }
};

// Builds a main that runs every private slot of TestSponsorTable without a GUI application, so the
// tests need no display.
QTEST_GUILESS_MAIN(TestSponsorTable)
#include "tst_sponsortable.moc"
