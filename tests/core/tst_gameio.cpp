/*
 * Tests the saved-game reader and writer against a demo game that each test builds afresh in a
 * temporary folder. The checks cover where team fields sit, that a load fills every team and
 * person from the file and english.txt, and that a save rewrites only the cells of edited values.
 * Refused loads must leave the open game untouched. Refused or failed saves must leave the file,
 * its mode and its folder exactly as they were. The change check must stop a save when the file on
 * disk no longer matches what was opened. Tests edit m_original and rewrite m_sav before calling
 * open(), so that edits made before opening are what the loader sees.
 */
#include "demogame/demogame.h"
#include "files/filewrite.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "demofixture.h"
#include "testfiles.h"

#include <algorithm>

#include <sys/stat.h>

using namespace trv;
using demo::getValue;
using demo::putValue;
using testfiles::changedCells;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// Person record of team t, role r in the demo game.
int demoRecord(int team, Role role)
{
    // Records are laid out eight per team in team order, so the role value picks the slot within
    // the team's block. For example, team 5 with Role::Driver2 gives 32 plus that role's value,
    // which the refused-load rows expect to be record 39.
    return 8 * (team - 1) + static_cast<int>(role);
}

// The mode bits of a file: owner, group, others.
QFileDevice::Permissions modeOf(const QString &path)
{
    // The User bits (0x0700) describe the current user rather than the file's own mode and depend
    // on who runs the test, so only the owner, group and other bits are kept for comparisons.
    return QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077);
}

} // namespace

// Each test gets a fresh fixture from init(). m_original holds the bytes written to m_sav, and
// tests compare the file after a save against it cell by cell.
class TestGameIo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the saved game that the fixture writes inside m_dir's save folder.
    QString m_sav;
    QByteArray m_original;
    // Application state that openGame fills, saveGame reads and closeGame clears. It carries over
    // between the calls of one test.
    AppState m_state;

    // Opens m_sav into m_state and prints the loader's error, so a failing QVERIFY(open()) shows
    // its reason.
    bool open()
    {
        QString error;
        const bool ok = openGame(m_state, m_sav, &error);
        if (!ok)
            qWarning() << error;
        return ok;
    }

private slots:
    void init()
    {
        // A fresh folder per test: some leave pipes and other files behind.
        QVERIFY(QDir(m_dir.path()).removeRecursively() && QDir().mkpath(m_dir.path()));
        // Fills m_sav, m_original and m_state, so every test starts from an unopened, unedited
        // demo game.
        testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, m_state);
    }

    // Expected offsets are of the first cell for the given team. Team 11's shares at 89068 are
    // 18652 plus 9 × 7824, which is the same per-team stride that separates the money cells in the
    // edit rows.
    void layoutPlacesMatchTheGame_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("team");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("ferrari shares") << int(Field::sellingshares) << 2 << qint64(18652);
        QTest::newRow("ferrari money") << int(Field::teammoney) << 2 << qint64(18536);
        QTest::newRow("ferrari points") << int(Field::teampoints) << 2 << qint64(15980);
        QTest::newRow("minardi shares") << int(Field::sellingshares) << 11 << qint64(89068);
        QTest::newRow("minardi handling") << int(Field::chassishandling) << 11 << qint64(2404036);
        QTest::newRow("minardi wind") << int(Field::car2setupwind) << 11 << qint64(2776128);
        QTest::newRow("minardi spare parts") << int(Field::costspareparts) << 11 << qint64(2778132);
        QTest::newRow("star trainee") << int(Field::designstarstrainee) << 1 << qint64(9788);
        // A field that is not stored per team has no team offset, and -1 marks that.
        QTest::newRow("not team-level") << int(Field::driver1speed) << 1 << qint64(-1);
    }
    void layoutPlacesMatchTheGame()
    {
        QFETCH(int, field);
        QFETCH(int, team);
        QFETCH(qint64, offset);
        // The field travels through the data table as int, because Field is cast back here.
        QCOMPARE(teamFieldOffset(static_cast<Field>(field), team), offset);
    }

    // All writes of a save land on different cells, outside the player
    // team value, within the file, and the team-level ones are exactly the
    // 148 fields plus their further copies.
    void saveWritesDistinctCells()
    {
        QVERIFY(open());
        QString error;
        // The plan is built without touching the file, so its offsets can be checked on their own.
        const auto writes = planSave(m_state, &error);
        QVERIFY2(writes, qPrintable(error));
        // The total comes to 660 + 165 + 44 + 1870 = 2739 planned writes for the demo game.
        QCOMPARE(writes->size(), std::size_t(33 * 20 + 33 * 5 + 11 * 4 + 11 * 170));
        QSet<qint64> cells;
        for (const PlannedWrite &w : *writes) {
            // Each cell is a 4-byte value on a 4-byte boundary. It lies at or past 8156, so it
            // stays clear of the header cells such as the player team at offset 144, and it ends
            // inside the smallest size a saved game may have.
            QVERIFY(w.offset % 4 == 0 && w.offset >= 8156 && w.offset + 4 <= kMinSavedGameSize);
            cells.insert(w.offset);
        }
        // If two writes shared an offset, the set would be smaller than the list.
        QCOMPARE(cells.size(), qsizetype(writes->size()));
        int teamLevel = 0;
        // Only the team layout runs are counted here. Copies and person cells are not included in
        // the 148.
        for (const LayoutRun &run : teamLayout())
            teamLevel += int(run.fields.size());
        QCOMPARE(teamLevel, 148);
    }

    void loadFillsEveryTeam()
    {
        QVERIFY(open());
        // gameLoaded is what later saves rely on. closeGame clears the records but, as the close
        // test shows, the path stays.
        QVERIFY(m_state.gameLoaded);
        QCOMPARE(m_state.playerteam, demo::kDemoPlayerTeam);
        QCOMPARE(m_state.savedgamepath, m_sav);
        // The loader and this test read the same english.txt, so names can be compared line for
        // line.
        const GameText text = *GameText::read(englishTextPath(m_dir.path()), nullptr);
        for (int t = 1; t <= 11; ++t) {
            const TeamRecord &rec = *m_state.team(t);
            for (const LayoutRun &run : teamLayout())
                for (int i = 0; i < int(run.fields.size()); ++i)
                    QCOMPARE(rec[run.fields[i]], FieldValue::number(getValue(m_original, runOffset(run, t, i, 0))));
            for (Role role : kRoles) {
                // The demo places each team's persons at the records demoRecord gives, so
                // sourceRecord must report exactly that record.
                const int p = demoRecord(t, role);
                QCOMPARE(rec.sourceRecord(role), p);
                // A person's name comes from english.txt at kPersonFirstLine plus the person's
                // record number.
                QCOMPARE(rec[nameField(role)].asText(), text.text(kPersonFirstLine + p));
                for (const PersonField &pf : personFields(role))
                    QCOMPARE(rec[personValueField(role, pf)],
                             FieldValue::number(getValue(m_original, personAnchor(p) + pf.offset)));
            }
            // Portrait paths are numbered by team. Team 1 gives 6.bmp for driver 1 and 8.bmp for
            // driver 3.
            QCOMPARE(rec[Field::driver1picture].asText(), QStringLiteral("\\bmp\\dheads\\%1.bmp").arg(8 * t - 2));
            QCOMPARE(rec[Field::driver3picture].asText(), QStringLiteral("\\bmp\\dheads\\%1.bmp").arg(8 * t));
            // The spare commercial manager slot has no person in the demo, so its value must stay
            // empty instead of defaulting to a number.
            QVERIFY(rec[Field::commercialmanagerspare].isEmpty());
        }
        // A negative stored value must load with its sign. Team 11's money in the demo is -250000.
        QCOMPARE(m_state.team(11)->operator[](Field::teammoney).asNumber(), -250000.0);
    }

    void saveWithoutEditsKeepsEveryByte()
    {
        QVERIFY(open());
        QString error;
        // No value was edited, so a correct save writes back exactly what it read.
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        // Byte equality over the whole file shows that the save neither reformatted a value nor
        // touched any byte it does not own.
        QCOMPARE(readAll(m_sav), m_original);
    }

    // One edit, one save: only the edited value's cells change.
    void editChangesOnlyItsCells_data()
    {
        // Each row gives a team, a field, the text typed into it, the exact cells expected to
        // change, and the number each of those cells must then hold.
        QTest::addColumn<int>("team");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("cells");
        QTest::addColumn<qint32>("stored");
        // Anchor of Ferrari's first driver. Person field offsets such as 3116 for speed are added
        // to it.
        const qint64 p2d1 = personAnchor(demoRecord(2, Role::Driver1));
        QTest::newRow("money as typed") << 1 << int(Field::teammoney) << "123456" << QList<qint64>{10712} << 123456;
        // Text is parsed by its leading digits, so "42abc" stores 42.
        QTest::newRow("digits then letters") << 2 << int(Field::teampoints) << "42abc" << QList<qint64>{15980} << 42;
        // An empty box stores 0. Team 3's cell sits 2 × 224 bytes past team 1's, because this
        // field has a per-team stride of 224.
        QTest::newRow("emptied box") << 3 << int(Field::testingmiles) << "" << QList<qint64>{2761212 + 2 * 224} << 0;
        QTest::newRow("negative") << 4 << int(Field::teammoney) << "-5000" << QList<qint64>{10712 + 3 * 7824} << -5000;
        // A field with further copies changes all of its cells, here three cells 16 bytes apart.
        QTest::newRow("aid and its copies")
            << 1 << int(Field::activesuspension) << "5" << QList<qint64>{2396820, 2396836, 2396852} << 5;
        // The team-11 cells sit 10 × 764 past team 1's, because this field's copies use a stride
        // of 764.
        QTest::newRow("rating and its copy") << 11 << int(Field::throttlereliability) << "4"
                                             << QList<qint64>{2396656 + 10 * 764, 2396712 + 10 * 764} << 4;
        QTest::newRow("driver speed") << 2 << int(Field::driver1speed) << "5" << QList<qint64>{p2d1 + 3116} << 5;
        QTest::newRow("manager contract") << 5 << int(Field::mechanicsmanagercontractlength) << "9"
                                          << QList<qint64>{personAnchor(demoRecord(5, Role::Mechanics)) + 156} << 9;
        QTest::newRow("royalty") << 7 << int(Field::commercialmanagerroyalty) << "77"
                                 << QList<qint64>{personAnchor(demoRecord(7, Role::Commercial)) + 16} << 77;
    }
    void editChangesOnlyItsCells()
    {
        QFETCH(int, team);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, cells);
        QFETCH(qint32, stored);
        QVERIFY(open());
        (*m_state.team(team))[static_cast<Field>(field)] = FieldValue::text(text);
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        // The list must match exactly, so any extra changed cell fails the row, not just a missing
        // one.
        QCOMPARE(changedCells(m_original, after), cells);
        for (qint64 c : cells)
            QCOMPARE(getValue(after, c), stored);
    }

    // Copies that disagree load from the first; a save makes them agree.
    void furtherCopiesFollowTheFirst()
    {
        // Only the second copy is altered, so the file on disk now disagrees with its own first
        // copy.
        putValue(m_original, 2396836, getValue(m_original, 2396820) + 1); // a second copy that disagrees
        writeAll(m_sav, m_original);
        QVERIFY(open());
        QCOMPARE((*m_state.team(1))[Field::activesuspension], FieldValue::number(getValue(m_original, 2396820)));
        QString error;
        QVERIFY(saveGame(m_state, &error));
        // The save writes the first copy's value to every copy. Only the cell that disagreed
        // differs from m_original afterwards.
        QCOMPARE(changedCells(m_original, readAll(m_sav)), QList<qint64>{2396836});
    }

    void refusedLoadChangesNothing_data()
    {
        // Each row names a kind of damage, text that the error must contain, and a cell with its
        // value for the "cell" and "replaced" kinds.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // For "cell" and "replaced": the four bytes at `offset` hold `value`.
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint32>("value");
        // The reason for a missing file only needs to name the file, because the path differs by a
        // suffix.
        QTest::newRow("missing file") << "missing"
                                      << "demo.sav" << qint64(-1) << 0;
        QTest::newRow("short file") << "short"
                                    << "2778136" << qint64(-1) << 0;
        QTest::newRow("bad value") << "badvalue"
                                   << "not a valid number" << qint64(-1) << 0;
        QTest::newRow("no english.txt") << "notext"
                                        << "english.txt" << qint64(-1) << 0;
        QTest::newRow("short english.txt") << "shorttext"
                                           << "5935" << qint64(-1) << 0;
        // The text file is refused on size alone, before it is read.
        QTest::newRow("oversized english.txt") << "hugetext"
                                               << "english.txt is too large" << qint64(-1) << 0;
        QTest::newRow("a pipe") << "fifo"
                                << "not a regular file" << qint64(-1) << 0;
        QTest::newRow("a device") << "device"
                                  << "not a regular file" << qint64(-1) << 0;
        // Values the game keeps in 16-bit numbers.
        const qint64 unplaced = personAnchor(100); // a person of no team
        const qint64 jordanD2 = personAnchor(demoRecord(5, Role::Driver2));
        const qint64 prostMechanics = personAnchor(demoRecord(6, Role::Mechanics));
        QTest::newRow("person's team 70000")
            << "cell"
            << "team of person record 100 at offset" << unplaced + kPersonTeamOffset << 70000;
        QTest::newRow("person's team -32769") << "cell"
                                              << "is -32769" << unplaced + kPersonTeamOffset << -32769;
        QTest::newRow("driver's team 32768") << "cell"
                                             << "is 32768" << jordanD2 + kPersonTeamOffset << 32768;
        QTest::newRow("driver's name id 70000")
            << "cell"
            << "name id of person record 39" << jordanD2 + kPersonNameIdOffset << 70000;
        QTest::newRow("manager's name id -32769") << "cell"
                                                  << "is -32769" << prostMechanics + kPersonNameIdOffset << -32769;
        // Record 100 becomes Ferrari's design manager in place of record 11,
        // who is looked up all the same.
        QTest::newRow("replaced manager's name id 32768")
            << "replaced"
            << "name id of person record 11" << personAnchor(demoRecord(2, Role::Design)) + kPersonNameIdOffset
            << 32768;
        QTest::newRow("player team 70000") << "cell"
                                           << "The player team at offset 144" << kPlayerTeamOffset << 70000;
        QTest::newRow("player team -32769") << "cell"
                                            << "16-bit" << kPlayerTeamOffset << -32769;
    }
    void refusedLoadChangesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFETCH(qint64, offset);
        QFETCH(qint32, value);
        // A first game is open; the failed open must leave it in place.
        QVERIFY(open());
        (*m_state.team(3))[Field::teammoney] = FieldValue::text("77");
        // A full copy of the open game, taken after an edit, so the checks below can show that the
        // failed open neither reloaded it nor dropped that edit.
        const AppState before = m_state;

        QByteArray other = m_original;
        const QString otherPath = m_dir.filePath("save/other.sav");
        if (damage == "short")
            other.truncate(kMinSavedGameSize - 1);
        if (damage == "badvalue")
            putValue(other, 10712 + 7824 * 4, qint32(0x80000000u)); // Jordan's money, top byte 128
        if (damage == "cell" || damage == "replaced")
            putValue(other, offset, value);
        if (damage == "replaced") {
            // Record 100 is moved into team 2 as its design manager, so that team has two records
            // for the same role.
            putValue(other, personAnchor(100) + kPersonTeamOffset, 2);
            putValue(other, personAnchor(100) + kPersonRoleOffset, int(Role::Design));
        }
        if (damage == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(otherPath).constData(), 0600), 0);
        else if (damage != "missing" && damage != "device")
            writeAll(otherPath, other);
        if (damage == "notext")
            QFile::remove(m_dir.filePath("english.txt"));
        if (damage == "shorttext")
            writeAll(m_dir.filePath("english.txt"), demo::encodeGameText(demo::demoGameText().mid(0, 5934)));
        if (damage == "hugetext")
            QVERIFY(QFile(m_dir.filePath("english.txt")).resize(kGameTextMaxSize + 1));

        QString error;
        // Missing and device rows point at paths other than otherPath, because no regular file was
        // written for them.
        const QString path = damage == "missing"  ? m_dir.filePath("save/demo.sav.gone")
                             : damage == "device" ? QStringLiteral("/dev/zero")
                                                  : otherPath;
        QVERIFY(!openGame(m_state, path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // The records, path, player team, loaded flag and fingerprint must all still describe the
        // first game, edit included.
        QVERIFY(m_state.records == before.records);
        QCOMPARE(m_state.savedgamepath, before.savedgamepath);
        QCOMPARE(m_state.playerteam, before.playerteam);
        QVERIFY(m_state.gameLoaded);
        QCOMPARE(m_state.savedgamefingerprint, before.savedgamefingerprint);
        // A refused load must not write to the file it was given. Paths where no regular file was
        // written are skipped.
        if (damage != "missing" && damage != "fifo" && damage != "device")
            QCOMPARE(readAll(otherPath), other);
    }

    // The ends of the 16-bit range still open; a name id nobody looks up
    // is not read.
    void sixteenBitEndsOpen_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint32>("value");
        const qint64 unplaced = personAnchor(100);
        const qint64 jordanD2 = personAnchor(demoRecord(5, Role::Driver2));
        // Both ends of the 16-bit range must load, and the save must still write nothing to the
        // file.
        QTest::newRow("person's team 32767") << unplaced + kPersonTeamOffset << 32767;
        QTest::newRow("person's team -32768") << unplaced + kPersonTeamOffset << -32768;
        QTest::newRow("driver's name id 32767") << jordanD2 + kPersonNameIdOffset << 32767;
        QTest::newRow("driver's name id -32768") << jordanD2 + kPersonNameIdOffset << -32768;
        // Record 100 has no team, so its name is never looked up and an out-of-range id there is
        // accepted.
        QTest::newRow("unplaced person's name id 70000") << unplaced + kPersonNameIdOffset << 70000;
        QTest::newRow("player team 32767") << kPlayerTeamOffset << 32767;
        QTest::newRow("player team -32768") << kPlayerTeamOffset << -32768;
    }
    void sixteenBitEndsOpen()
    {
        QFETCH(qint64, offset);
        QFETCH(qint32, value);
        // The value is put into m_original as well, so after the save the file is compared against
        // the edited bytes.
        putValue(m_original, offset, value);
        writeAll(m_sav, m_original);
        QVERIFY(open());
        // Only the player-team row changes the player team. Every other row must keep the demo's
        // team.
        QCOMPARE(m_state.playerteam, offset == kPlayerTeamOffset ? value : demo::kDemoPlayerTeam);
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        // Nothing was edited after the open, so the save must leave the edited file byte for byte.
        QCOMPARE(readAll(m_sav), m_original);
    }

    void refusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // Each row names a way to make the save fail and text that the error must contain.
        QTest::newRow("not loaded") << "closed"
                                    << "No saved game";
        QTest::newRow("value too high") << "toohigh"
                                        << "McLaren: driver2salary";
        QTest::newRow("value too low") << "toolow"
                                       << "Arrows: fanclubdeal";
        // The error quotes a pasted value cut to 40 characters, followed by an ellipsis and the
        // closing quote.
        QTest::newRow("long paste quoted short") << "paste" << QString(40, u'7') + QChar(0x2026) + u'"';
        QTest::newRow("file gone") << "gone"
                                   << "No such file";
        QTest::newRow("file shortened") << "short"
                                        << "changed on disk since it was opened and must be opened again";
        QTest::newRow("other game, same length and time")
            << "replaced"
            << "changed on disk since it was opened and must be opened again";
        QTest::newRow("a pipe") << "fifo"
                                << "not a regular file";
        QTest::newRow("read-only") << "readonly"
                                   << "read-only";
    }
    void refusedSaveWritesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QVERIFY(open());
        (*m_state.team(1))[Field::teammoney] = FieldValue::number(1); // would change a cell
        // A refused save must not move the fingerprint, because otherwise the next save's change
        // check would compare against the wrong state.
        const QByteArray fingerprint = m_state.savedgamefingerprint;
        QByteArray expected = m_original;
        if (damage == "closed")
            closeGame(m_state);
        if (damage == "toohigh")
            (*m_state.team(4))[Field::driver2salary] = FieldValue::text("2147483648");
        if (damage == "toolow")
            (*m_state.team(8))[Field::fanclubdeal] = FieldValue::text("-16777217");
        if (damage == "paste")
            (*m_state.team(2))[Field::teampoints] = FieldValue::text(QString(100000, u'7'));
        if (damage == "gone")
            QFile::remove(m_sav);
        if (damage == "short") {
            // The file is cut to 4 bytes below the smallest saved-game size, and expected follows
            // it so the later byte check still applies.
            expected.truncate(kMinSavedGameSize - 4);
            writeAll(m_sav, expected);
        }
        if (damage == "replaced") {
            // Another week of the same game: one byte past what the editor
            // reads differs, and the file keeps its length and time.
            const QDateTime time = QFileInfo(m_sav).lastModified();
            // XOR with 0x40 flips one bit, so the byte is sure to differ from what was opened.
            expected[expected.size() - 2] = char(expected[expected.size() - 2] ^ 0x40);
            writeAll(m_sav, expected);
            QFile f(m_sav);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
        }
        if (damage == "fifo") {
            QFile::remove(m_sav);
            QCOMPARE(::mkfifo(QFile::encodeName(m_sav).constData(), 0600), 0);
        }
        if (damage == "readonly")
            QVERIFY(QFile::setPermissions(m_sav, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        // Every refusal starts with the file path and " was not saved. ", and the reason follows.
        QVERIFY2(error.startsWith(m_sav + " was not saved. "), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // The 100000-character paste must not be copied whole into the message.
        QVERIFY2(error.size() < 300, qPrintable(error));
        // No row may update the fingerprint, even a row that fails late.
        QCOMPARE(m_state.savedgamefingerprint, fingerprint);
        if (damage == "gone")
            QVERIFY(!QFile::exists(m_sav));
        else if (damage != "fifo")
            QCOMPARE(readAll(m_sav), expected);
        if (damage == "readonly")
            QCOMPARE(modeOf(m_sav), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        // System is included so that a pipe counts. Exactly one entry must remain, or none when
        // the file was removed, so that no temporary file is left behind.
        QCOMPARE(QDir(m_dir.filePath("save")).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
                 damage == "gone" ? 0 : 1);
    }

    // A save that fails at any step of writing the file (the disk full
    // after some bytes, the flush to disk, the rename) leaves the file as it
    // was, says why, and the next save goes through.
    void failedWriteLeavesFileWhole_data()
    {
        // Each row makes saveGame fail at the given step, after afterBytes bytes in the write
        // step.
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("afterBytes");
        QTest::newRow("disk full at once") << int(WriteFault::Step::Write) << qint64(0);
        QTest::newRow("after one byte") << int(WriteFault::Step::Write) << qint64(1);
        // The fault falls between team 1's money cell and team 3's, so a partial file would hold
        // the first edit but not the second.
        QTest::newRow("after team 1, before team 3") << int(WriteFault::Step::Write) << qint64(10712 + 7824);
        // One MiB plus 3 bytes, which is past the point where a first chunk of that size would
        // end.
        QTest::newRow("past the first chunk") << int(WriteFault::Step::Write) << qint64((1 << 20) + 3);
        QTest::newRow("one byte short") << int(WriteFault::Step::Write) << qint64(demo::kDemoSavedGameSize - 1);
        QTest::newRow("sync") << int(WriteFault::Step::Sync) << qint64(0);
        QTest::newRow("rename") << int(WriteFault::Step::Rename) << qint64(0);
    }
    void failedWriteLeavesFileWhole()
    {
        QFETCH(int, step);
        QFETCH(qint64, afterBytes);
        // A mode without any execute or other bits makes it clear whether the save keeps the
        // file's mode.
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(m_sav, mode));
        QVERIFY(open());
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("111");
        (*m_state.team(3))[Field::teammoney] = FieldValue::text("333");

        WriteFault fault{static_cast<WriteFault::Step>(step), afterBytes};
        // m_state holds a pointer to this local fault, so the save meets the fault during its
        // write.
        m_state.writeFaults = &fault;
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        // The pointer is cleared before the next save. Otherwise that save would fail again, and
        // the pointer would outlive the local object it refers to.
        m_state.writeFaults = nullptr;
        // The prefix is m_sav plus 16 characters, so being longer than m_sav plus 17 means at
        // least two characters of reason follow it.
        QVERIFY2(error.startsWith(m_sav + " was not saved. ") && error.size() > m_sav.size() + 17, qPrintable(error));
        QCOMPARE(readAll(m_sav), m_original);
        QCOMPARE(modeOf(m_sav), mode);
        // The file kept its old bytes and mode, and no temporary file, hidden one included, was
        // left in the folder.
        QCOMPARE(QDir(m_dir.filePath("save")).entryList(QDir::Files | QDir::Hidden), QStringList{"demo.sav"});

        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        // The retried save writes both edits, which shows the failed save left nothing behind that
        // blocks the next one.
        QCOMPARE(changedCells(m_original, after), (QList<qint64>{10712, 10712 + 2 * 7824}));
        QCOMPARE(getValue(after, 10712 + 2 * 7824), 333);
        QCOMPARE(modeOf(m_sav), mode);
    }

    // The program's own writes move the change check along: saving twice,
    // or an offer's cells and then the game, goes through.
    void ownWritesPassTheChangeCheck()
    {
        QVERIFY(open());
        QString error;
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("111");
        // This save must move the fingerprint along. Otherwise the cell write below would find the
        // file changed.
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        // A single cell written outside any team field, through the same path as the save.
        const PlannedWrite offer{1677184 + 8, 4242};
        QVERIFY2(writeSavedGameCells(m_state, std::span(&offer, 1), &error), qPrintable(error));
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("222");
        // This second save follows a direct cell write, so that write must also have updated the
        // fingerprint.
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        QCOMPARE(changedCells(m_original, after), (QList<qint64>{10712, offer.offset}));
        QCOMPARE(getValue(after, 10712), 222);
        QCOMPARE(getValue(after, offer.offset), 4242);

        // A cell outside the file is refused and nothing is written.
        const PlannedWrite outside[] = {{16, 1}, {demo::kDemoSavedGameSize - 2, 1}};
        QVERIFY(!writeSavedGameCells(m_state, outside, &error));
        QVERIFY2(error.contains("outside the file"), qPrintable(error));
        QCOMPARE(readAll(m_sav), after);
    }

    // A file far larger than a saved game is not held whole: the loaders
    // get the bytes they read, the save keeps every byte past them.
    void largeFileReadsOnlyWhatIsNeeded()
    {
        // 48 MiB, which is far larger than the demo saved game.
        const qint64 size = 48 << 20;
        QByteArray big = m_original;
        big.resize(size, '\0');
        // A marker in the very last byte shows whether the save keeps the tail that it never
        // reads.
        big[size - 1] = 'Z';
        writeAll(m_sav, big);
        QString error;
        // Only the first kMinSavedGameSize bytes are returned, while size reports the whole file.
        const auto head = readSavedGame(m_sav, kMinSavedGameSize, &error);
        QVERIFY2(head, qPrintable(error));
        QCOMPARE(head->bytes, m_original.left(kMinSavedGameSize));
        QCOMPARE(head->size, size);
        QVERIFY(open());
        (*m_state.team(2))[Field::teampoints] = FieldValue::text("5");
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        // Only the edited cell changes, so the padding and the 'Z' at the end survive the save.
        QCOMPARE(changedCells(big, readAll(m_sav)), QList<qint64>{15980});
    }

    // The change check in each way a file is compared: a saved game held
    // whole, one whose first bytes look like a hashed fingerprint, and a
    // file too large to hold whole. The program's own save passes it; one
    // byte changed on disk (same length, same time), or the file grown
    // past the size held whole, does not.
    void changeCheckCatchesOneByte_data()
    {
        // Each row gives the file size, bytes to put at its start, and whether to grow it instead
        // of changing a byte.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("grow");
        const qint64 saved = demo::kDemoSavedGameSize;
        const qint64 large = 48 << 20;
        QTest::newRow("saved game") << saved << QByteArray() << false;
        // The file's own first bytes look like a fingerprint form, and the check must not take
        // them for one.
        QTest::newRow("starts like a hashed fingerprint") << saved << QByteArray("\xFF\xFEhashed:") << false;
        QTest::newRow("large file") << large << QByteArray() << false;
        QTest::newRow("saved game grown large") << saved << QByteArray() << true;
    }
    void changeCheckCatchesOneByte()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, start);
        QFETCH(bool, grow);
        QByteArray file = m_original;
        // Replacing with an empty start leaves the file as it was.
        file.replace(0, start.size(), start);
        // Rows larger than the game are padded with zero bytes up to their size.
        file.resize(size, '\0');
        writeAll(m_sav, file);
        QVERIFY(open());
        QString error;
        (*m_state.team(2))[Field::teampoints] = FieldValue::text("5");
        // The program's own first save must pass the check whatever the file's size or start.
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QByteArray changed = readAll(m_sav);
        QCOMPARE(changedCells(file, changed), QList<qint64>{15980});

        const QDateTime time = QFileInfo(m_sav).lastModified();
        // Growing keeps every existing byte and the time, so the size is the only change.
        if (grow)
            changed.resize(48 << 20, '\0');
        else
            changed[size - 2] = char(changed[size - 2] ^ 0x40);
        writeAll(m_sav, changed);
        QFile f(m_sav);
        // Restoring the modification time means the check cannot rely on time alone.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
        f.close();
        (*m_state.team(2))[Field::teampoints] = FieldValue::text("6");
        QVERIFY(!saveGame(m_state, &error));
        QVERIFY2(error.contains("changed on disk since it was opened"), qPrintable(error));
        // The refused save must leave the changed file exactly as it was written.
        QCOMPARE(readAll(m_sav), changed);
    }

    void closeEmptiesRecordsAndBlocksSave()
    {
        QVERIFY(open());
        // The selected team is set before closing to show that closing keeps it.
        m_state.selectedteam = 4;
        closeGame(m_state);
        for (const TeamRecord &rec : m_state.records)
            QVERIFY(rec == TeamRecord());
        QCOMPARE(m_state.savedgamepath, m_sav);
        QCOMPARE(m_state.selectedteam, 4);
        QString error;
        // The path is still set, but the save must be refused because the records are empty, and
        // the file must stay untouched.
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(readAll(m_sav), m_original);
    }

    // Every loaded person goes back into the record he was loaded from,
    // and into no other, whatever english.txt holds at the save.
    void personGoesBackIntoHisRecord_data()
    {
        QTest::addColumn<QString>("change");
        // A person is coded as 100 × team + role. For example, 501 is team 5 with role 1, and the
        // lines below decode it that way.
        QTest::addColumn<QList<int>>("persons"); // 100 * team + role, each given a new salary
        const int jordanD1 = 500 + int(Role::Driver1);
        const int williamsD1 = 100 + int(Role::Driver1), williamsD2 = 100 + int(Role::Driver2);
        const int ferrariD1 = 200 + int(Role::Driver1);
        QTest::newRow("renamed after the open") << "renamed" << QList<int>{jordanD1};
        QTest::newRow("english.txt gone at the save") << "notext" << QList<int>{jordanD1, williamsD2};
        QTest::newRow("name id of another record") << "otherid" << QList<int>{williamsD1, williamsD2};
        QTest::newRow("name id past 139") << "bigid" << QList<int>{williamsD2};
        QTest::newRow("two persons, one name") << "samename" << QList<int>{williamsD1, ferrariD1};
    }
    void personGoesBackIntoHisRecord()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, persons);
        QStringList lines = demo::demoGameText();
        const int williamsD1 = demoRecord(1, Role::Driver1);
        if (change == "otherid")
            putValue(m_original, personAnchor(williamsD1) + kPersonNameIdOffset, demoRecord(1, Role::Driver2));
        if (change == "bigid")
            putValue(m_original, personAnchor(demoRecord(1, Role::Driver2)) + kPersonNameIdOffset, 200);
        if (change == "samename") {
            const int line = kPersonFirstLine + demoRecord(2, Role::Driver1);
            // Ferrari's driver 1 line is rebuilt with Williams' driver 1 name, so two persons
            // carry the same name.
            lines[line] = rebuildLine(line, structuurnaam(lines[kPersonFirstLine + williamsD1]));
        }
        // Both files are written before opening, so these changes are what the loader sees.
        writeAll(m_sav, m_original);
        writeAll(m_dir.filePath("english.txt"), demo::encodeGameText(lines));
        QVERIFY(open());
        if (change == "renamed") {
            // Renaming after the open means english.txt no longer matches what was loaded when the
            // save runs.
            const int line = kPersonFirstLine + demoRecord(5, Role::Driver1);
            lines[line] = rebuildLine(line, u"Someone Else");
            writeAll(m_dir.filePath("english.txt"), demo::encodeGameText(lines));
        }
        if (change == "notext")
            QVERIFY(QFile::remove(m_dir.filePath("english.txt")));

        QList<qint64> expected;
        for (int person : persons) {
            const int team = person / 100;
            const Role role = static_cast<Role>(person % 100);
            (*m_state.team(team))[roleFields(role).values.front().first] = FieldValue::number(777000 + person);
            expected << personAnchor(demoRecord(team, role)); // the salary, at the anchor
        }
        // Sorted ascending so that the list can be compared with changedCells.
        std::sort(expected.begin(), expected.end());
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        const QByteArray after = readAll(m_sav);
        // Only each person's own salary cell may change, which shows no value was written into
        // another record.
        QCOMPARE(changedCells(m_original, after), expected);
        for (int person : persons)
            QCOMPARE(getValue(after, personAnchor(demoRecord(person / 100, static_cast<Role>(person % 100)))),
                     777000 + person);
    }

    void missingRoleAndOddIds()
    {
        // Team 3 loses its design manager; Williams' driver 2 gets id 200,
        // Williams' driver 1 an id without a portrait.
        putValue(m_original, personAnchor(demoRecord(3, Role::Design)) + kPersonTeamOffset, 0);
        // Id 200 gets no name and no portrait, and the checks below expect both to be empty.
        putValue(m_original, personAnchor(demoRecord(1, Role::Driver2)) + kPersonNameIdOffset, 200);
        putValue(m_original, personAnchor(demoRecord(1, Role::Driver1)) + kPersonNameIdOffset, 9);
        // The changes are written to the file before the first open, so both opens see them.
        writeAll(m_sav, m_original);
        // The previous game had names and values in those places.
        QVERIFY(open());
        (*m_state.team(3))[Field::designmanagersalary] = FieldValue::text("5");
        // The second open must clear the edited salary and the earlier values. Without that,
        // leftovers from the first open would fail the emptiness checks.
        QVERIFY(open());
        const TeamRecord &benetton = *m_state.team(3);
        QVERIFY(benetton[Field::designmanagername].isEmpty());
        QVERIFY(benetton[Field::designmanagersalary].isEmpty());
        // Record 0 stands for "no person in this role".
        QCOMPARE(benetton.sourceRecord(Role::Design), 0);
        const TeamRecord &williams = *m_state.team(1);
        QCOMPARE(williams[Field::driver2name].asText(), QString());
        QCOMPARE(williams[Field::driver2picture].asText(), QString());
        QVERIFY(!williams[Field::driver1name].asText().isEmpty());
        // Id 9 keeps its name but has no portrait path.
        QCOMPARE(williams[Field::driver1picture].asText(), QString());
        QString error;
        QVERIFY(saveGame(m_state, &error));
        // A missing role and odd ids must not lead the save to write anything.
        QCOMPARE(readAll(m_sav), m_original);
    }

    void laterDuplicateRoleWins()
    {
        // Record 100 becomes a second design manager of team 2.
        const qint64 a = personAnchor(100);
        putValue(m_original, a + kPersonTeamOffset, 2);
        // Role 3 is the design role, which matches the name the refused-load rows expect for
        // record 11.
        putValue(m_original, a + kPersonRoleOffset, 3);
        // The value at the anchor, offset 0, is the salary that the next check reads as the design
        // manager's.
        putValue(m_original, a + 0, 999);
        writeAll(m_sav, m_original);
        QVERIFY(open());
        QCOMPARE((*m_state.team(2))[Field::designmanagersalary], FieldValue::number(999));
        // The later record, 100, takes the role over the demo's own design manager.
        QCOMPARE(m_state.team(2)->sourceRecord(Role::Design), 100);
        // ... and is saved into its own record, the earlier one untouched.
        (*m_state.team(2))[Field::designmanagersalary] = FieldValue::number(998);
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        // Only record 100's salary cell changes, and the first design manager's record is left
        // untouched.
        QCOMPARE(changedCells(m_original, readAll(m_sav)), QList<qint64>{a});
    }
};

// Runs the tests without a GUI application, since they only touch files.
QTEST_GUILESS_MAIN(TestGameIo)
#include "tst_gameio.moc"
