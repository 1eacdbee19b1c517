// The sponsor-offer window on the demo game: its lists and layouts, the
// choices, the steppers, boxes and ticks, and what its save buttons write.
#include "fakeshell.h"
#include "scripteddialogs.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "sponsors/offers.h"
#include "ui/common/fieldbox.h"
#include "ui/common/picturebox.h"
#include "windows/offers/offerwindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "demofixture.h"
#include "testfiles.h"

using namespace trv;
using demo::getValue;
using demo::putValue;
using testfiles::changedCells;
using testfiles::readAll;

namespace {

// Cell offsets in a sponsor record for column 0; a column adds 4j, or 16j
// for the three deal amounts from 520.
enum Cell : int {
    Support = 0,
    DealLevel = 216,
    BonusCount = 264,
    Bonus1 = 312,
    Bonus2 = 360,
    Bonus3 = 408,
    Guaranteed = 456,
    // Cash, PartnerCash and WorksCash lie in [Cash, Seasons), so at() steps them 16 bytes per
    // column; for team 3 PartnerCash lands at 524 + 32 = 556 past the record start, while
    // WorksCash for team 1 stays at 528.
    Cash = 520,
    PartnerCash = 524,
    WorksCash = 528,
    Seasons = 696,
    Kind1 = 944,
    Kind2 = 1000,
    SizeA = 1144,
    SizeB = 1192,
    SizeC = 1240,
    FillX = 1288,
    FillY = 1336,
    FillZ = 1384,
    // From Full1 on, at() adds no column, so these three cells are the same for every team: at(c,
    // Full2, 7) equals at(c, Full2, 1), and each is 4 bytes after the one before.
    Full1 = 1428,
    Full2 = 1432,
    Full3 = 1436,
};

// Turns a cell of the Cell enum into a file offset for a sponsor code and a 1-based team: team 1
// adds nothing. Example, Bonus1 for team 3: j = 2, Bonus1 is below Cash, so the column adds 8 and
// the result is sponsorRecordStart(code) + 320; Cash for team 3 adds 32, giving start + 552.
qint64 at(int code, int cell, int team)
{
    const qint64 j = team - 1;
    // The Full test must come first, or the full flags would fall to the last branch and move by
    // 4j like the other cells.
    const qint64 column = cell >= Full1 ? 0 : (cell >= Cash && cell < Seasons) ? 16 * j : 4 * j;
    return sponsorRecordStart(code) + cell + column;
}

using Patch = QList<QPair<int, qint32>>; // cell, value

// Builds the full path under the program's design folder, in the form that PictureBox::file() is
// compared against in these tests.
QString design(const QString &file)
{
    return designFile(appState().programdir, QStringLiteral("\\design\\") + file);
}

FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

} // namespace

// A Qt Test class: QTest runs initTestCase once, then init and cleanup around each test slot, and
// each *_data slot feeds rows to the slot of the same name.
class TestOfferWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void typingIntoAListChoosesNothing();
    void withoutGameText();
    void reopeningKeepsTheOfferInMemory();
    void cashChoice_data();
    void cashChoice();
    void dealPictures_data();
    void dealPictures();
    void technicalChoice_data();
    void technicalChoice();
    void steppers_data();
    void steppers();
    void bonusBoxes_data();
    void bonusBoxes();
    void ladder_data();
    void ladder();
    void dealKindList_data();
    void dealKindList();
    void technicalCashBox();
    void longText_data();
    void longText();
    void wayBack_data();
    void wayBack();
    void fordAfterHart();
    void renamedNameAfterRead();
    void capOfUncappedTeamSponsors_data();
    void capOfUncappedTeamSponsors();
    void noGame();
    void failedRead();
    void saveWithoutEdit_data();
    void saveWithoutEdit();
    void cashEditWritesItsCells();
    void technicalEditWritesItsCells();
    void refusedSaveWritesNothing();

private:
    Form7 *open(int team);
    void patch(int code, int team, const Patch &cells);
    void renameSponsor(int code, const QString &name);
    // Picks the entry of that text, as the user does.
    void choose(const char *list, const QString &name);
    // Sends a real left mouse click, so the button reacts as to a user.
    void press(const char *button) { QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton); }
    void type(const char *box, const QString &text);
    // A save button that cannot save: hidden, and a click says why and
    // writes nothing.
    void checkNoSave(const char *button, const QString &why);
    // Finds a descendant of the window by object name; a missing name stops the whole test run
    // with qFatal, so every caller may use the result without a null check.
    template <typename T = QWidget> T *control(const char *name)
    {
        T *w = m_window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString picture(const char *image) { return control<PictureBox>(image)->file(); }
    // isHidden reports only an explicit hide, so the answer does not depend on whether the window
    // itself is on screen yet.
    bool shown(const char *name) { return !control(name)->isHidden(); }
    // Scales the pixel x by 15 so the checks can use the window's own units: 5880 is pixel 392,
    // 6000 is pixel 400, 6480 is pixel 432.
    int left(const char *name) { return control(name)->x() * 15; }

    // Holds the fixture's files; all paths below point into it, and it is removed when the test
    // object goes.
    QTemporaryDir m_dir;
    // Path of the saved game that the window reads and writes.
    QString m_sav;
    // The bytes init() writes back before each test; byte checks compare the file on disk against
    // it.
    QByteArray m_original;
    // A fake shell installed by setShell; init() resets its recorded calls, and open() points it
    // at the current window.
    FakeShell m_shell;
    // Scripted dialogs installed by setDialogs; each message the window shows is appended to
    // messages, which init() clears.
    ScriptedDialogs m_dialogs;
    // A QPointer turns null if the window is deleted elsewhere, and deleting a null pointer does
    // nothing, so cleanup() and open() may always delete it.
    QPointer<Form7> m_window;
};

// Runs once: the fixture writes the saved game and fills m_sav and m_original, then the fakes are
// installed so no real menu or message box opens.
void TestOfferWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, appState());
    // TRV_DESIGN_DIR may point the design files elsewhere; without it the temporary folder is
    // used.
    appState().programdir = qEnvironmentVariable("TRV_DESIGN_DIR", m_dir.path());
    setShell(&m_shell);
    setDialogs(&m_dialogs);
}

// Every test starts from the same files: patches, renames and removals from earlier tests are
// undone, and the game is opened again before any window reads it.
void TestOfferWindow::init()
{
    QString error;
    QVERIFY(demo::writeFile(m_sav, m_original, &error));
    QVERIFY(demo::writeFile(m_dir.filePath("english.txt"), demo::encodeGameText(demo::demoGameText()), &error));
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
    // The sponsor offer is held outside the window, so it is reset here; otherwise the previous
    // test's values would show up in this one.
    sponsorOffer() = SponsorOffer();
    m_dialogs = ScriptedDialogs();
    m_shell = FakeShell();
}

// Deletes the window after each test, so no window of one test takes part in the next.
void TestOfferWindow::cleanup()
{
    delete m_window;
}

// Only one window exists at a time: the old one is deleted before the team is set and the new one
// is built, loaded and shown.
Form7 *TestOfferWindow::open(int team)
{
    delete m_window;
    appState().selectedteam = team;
    m_window = new Form7;
    // Lets the fake shell record which window made a call; wayBack checks it against m_window.
    m_shell.watched = m_window;
    m_window->loadStep();
    m_window->show();
    // A window that is not exposed only warns; the checks that follow still run.
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("window not shown");
    return m_window;
}

// Writes each (cell, value) at the column of the given team, then reopens the game so that the
// next read sees the new bytes.
void TestOfferWindow::patch(int code, int team, const Patch &cells)
{
    QByteArray bytes = readAll(m_sav);
    for (const auto &[cell, value] : cells)
        putValue(bytes, at(code, cell, team), value);
    QString error;
    QVERIFY(demo::writeFile(m_sav, bytes, &error));
    // The fixture changed the file on disk: open it again, as a user must.
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
}

// Replaces everything after the first double quote of one line of the game text with the quoted
// name, for example a line ending "Danka" then ends "Danka Ltd"; the line index is 4875 plus the
// code.
void TestOfferWindow::renameSponsor(int code, const QString &name)
{
    QStringList lines = demo::demoGameText();
    QString &line = lines[4875 + code];
    // This only changes english.txt on disk, so callers rename before open() builds the lists.
    line = line.left(line.indexOf(u'"')) + u'"' + name + u'"';
    QString error;
    QVERIFY(demo::writeFile(m_dir.filePath("english.txt"), demo::encodeGameText(lines), &error));
}

// Matches the whole text, case included, so a renamed entry such as "Danka Ltd" is never picked
// when "Danka" is asked for.
void TestOfferWindow::choose(const char *list, const QString &name)
{
    auto *combo = control<ChoiceList>(list);
    // A failed QVERIFY here leaves only this helper; the calling test carries on, already marked
    // failed.
    const int index = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->choose(index);
}

// Sends a click, a Delete and real key presses, so the box's edit handling runs as it does when a
// user types; with empty text only the click and Delete are sent.
void TestOfferWindow::type(const char *box, const QString &text)
{
    auto *edit = control<QLineEdit>(box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Precondition: the button is hidden. After one click exactly one new message must name the
// reason, and the file must keep every byte.
void TestOfferWindow::checkNoSave(const char *button, const QString &why)
{
    QVERIFY(!shown(button));
    const QByteArray before = readAll(m_sav);
    const qsizetype messages = m_dialogs.messages.size();
    // click() emits the click directly on the hidden button instead of sending a mouse event at a
    // screen position.
    control<QAbstractButton>(button)->click();
    QCOMPARE(m_dialogs.messages.size(), messages + 1);
    QVERIFY2(m_dialogs.messages.last().contains(why), qPrintable(m_dialogs.messages.last()));
    QCOMPARE(readAll(m_sav), before);
}

// --- Opening ---

void TestOfferWindow::opening()
{
    // Checks the window as it first shows for team 1: headings with no entry chosen, the cash
    // layout, no pictures and no offer.
    open(1);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tarvanto Editor 3.1 Sponsors next year"));
    const std::pair<const char *, const char *> headings[] = {
        {"Combo1", "Team Sponsors"}, {"Combo2", "Engine Sponsors"}, {"Combo3", "Tyre Sponsors"},
        {"Combo4", "Fuel Sponsors"}, {"Combo5", "Cash Sponsors"},
    };
    // Counts in the order of headings; 78 = the 7 team sponsors plus the 71 entries of the cash
    // list, which the loop below checks entry by entry.
    const int counts[] = {78, 8, 3, 9, 71};
    for (std::size_t i = 0; i < std::size(headings); ++i) {
        auto *list = control<ChoiceList>(headings[i].first);
        QCOMPARE(list->currentText(), QLatin1String(headings[i].second));
        // The heading shows as text while no entry is chosen: index -1 means the heading is not
        // one of the entries.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->count(), counts[i]);
    }
    // The team list: the seven team sponsors, then the cash list.
    auto *teams = control<ChoiceList>("Combo1");
    auto *cash = control<ChoiceList>("Combo5");
    QCOMPARE(teams->itemText(0), QStringLiteral("Benson & Hedges"));
    // Entry k of the cash list must appear at index 7 + k of the team list, for k from 0 to 70.
    for (int k = 0; k < cash->count(); ++k)
        QCOMPARE(teams->itemText(7 + k), cash->itemText(k));

    // The cash layout, empty, no save button, the deal bar at 5880.
    for (const char *name :
         {"Text1", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Label7", "Label10", "Check1", "Command41"})
        QVERIFY2(shown(name), name);
    for (const char *name : {"Text9", "Text10", "Label13", "Label17", "Combo6", "Check2", "Check3", "Check4", "Label4",
                             "Command7", "Command8"})
        QVERIFY2(!shown(name), name);
    for (const char *image : {"Image1", "Image2", "Image3"})
        QVERIFY(picture(image).isEmpty());
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(control<QLabel>("Label7")->text(), QStringLiteral("Cash increased from"));
    // 5880 is the deal bar's place before any choice; a cash choice moves it to 6480 and a team or
    // supplier choice to 6000.
    QCOMPARE(left("Image2"), 5880);
    // The cash and technical save buttons share one place; the tests expect at most one of them
    // shown.
    QCOMPARE(control("Command7")->geometry(), control("Command8")->geometry());
    QVERIFY(control<QLineEdit>("Text2")->isReadOnly());
    QVERIFY(control<QLineEdit>("Text3")->isReadOnly());
    QCOMPARE(m_window->offerMode(), OfferMode::None);
    QVERIFY(!m_window->currentOffer());
}

// Typing a name and pressing Return must read nothing; only a pick from the open popup chooses.
void TestOfferWindow::typingIntoAListChoosesNothing()
{
    open(1);
    auto *list = control<ChoiceList>("Combo5");
    list->lineEdit()->clear();
    QTest::keyClicks(list->lineEdit(), "Brastemp");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    control<QLineEdit>("Text1")->setFocus();
    QCOMPARE(m_window->offerMode(), OfferMode::None);
    QVERIFY(!m_window->currentOffer());
    QVERIFY(picture("Image1").isEmpty());

    // A pick with the mouse chooses, also the same entry again.
    const int index = list->findText("Brastemp");
    // Two passes: the picture is cleared after each, so the second pass proves that picking the
    // entry already chosen reads it again.
    for (int pass = 0; pass < 2; ++pass) {
        list->showPopup();
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(m_window->offerMode(), OfferMode::Cash);
        QVERIFY(m_window->currentOffer());
        QCOMPARE(picture("Image1"), design("brastem.bmp"));
        // Without this the second pass could pass on the first pass's picture.
        control<PictureBox>("Image1")->clearPicture();
    }
}

// Without english.txt the lists have no entries, yet the headings still show.
void TestOfferWindow::withoutGameText()
{
    QVERIFY(QFile::remove(m_dir.filePath("english.txt")));
    open(1);
    // Each of the five sponsor lists must be empty.
    for (const char *name : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        QCOMPARE(control<ChoiceList>(name)->count(), 0);
    QCOMPARE(control<ChoiceList>("Combo3")->currentText(), QStringLiteral("Tyre Sponsors"));
}

// Builds a second window for the same team: its boxes and pictures start empty and it has no
// offer, but the offer in memory keeps both the read values and the typed cash.
void TestOfferWindow::reopeningKeepsTheOfferInMemory()
{
    open(4);
    choose("Combo1", "Marlboro");
    const SponsorOffer read = sponsorOffer();
    type("Text6", "777");
    open(4);
    // The new window shows nothing of the "777" typed into the old one, although memory still
    // holds it.
    QCOMPARE(control<QLineEdit>("Text6")->text(), QString());
    QVERIFY(picture("Image2").isEmpty());
    QVERIFY(!m_window->currentOffer());
    QCOMPARE(sponsorOffer().nextyearcashbonus1, FieldValue::text("777"));
    QCOMPARE(sponsorOffer().nextyearsponsorsupport, read.nextyearsponsorsupport);
    // In mode none the steppers act on the offer in memory.
    press("Command4");
    // The expected support is one more than read, held at 5: a read support of 2 gives 3, one of 7
    // gives 5.
    const qint64 support = static_cast<qint64>(read.nextyearsponsorsupport.asNumber());
    QCOMPARE(sponsorOffer().nextyearsponsorsupport, num(support >= 5 ? 5 : support + 1));
    checkNoSave("Command7", "There is no cash offer to save: choose a sponsor first."); // nothing read since opening
}

// --- Cash choices ---

void TestOfferWindow::cashChoice_data()
{
    // Each row patches Brastemp's bonus count and guarantee, then expects the six bonus boxes and
    // the guarantee tick after choosing it.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("guaranteed");
    QTest::addColumn<QStringList>("boxes"); // Text3, Text6, Text4, Text7, Text5, Text8
    QTest::addColumn<bool>("ticked");
    // Danka, shown first, has three lines and is guaranteed.
    // Its cash line starts from the new cash, which Text1 copies.
    const QStringList danka{"500", "110", "110", "120", "120", "130"};
    QTest::newRow("0 lines, not guaranteed") << 0 << 0 << QStringList{"", "", "", "", "", ""} << false;
    QTest::newRow("1 line, guaranteed") << 1 << 1 << QStringList{"500", "1000", "1000", "", "", ""} << true;
    QTest::newRow("2 lines") << 2 << 0 << QStringList{"500", "1000", "1000", "2000", "2000", ""} << false;
    QTest::newRow("3 lines") << 3 << 1 << QStringList{"500", "1000", "1000", "2000", "2000", "3000"} << true;
    // Count 4 and guarantee 2 are out of range: the boxes and tick keep Danka's read, and only
    // Text3 follows Brastemp's new cash of 500 through Text1.
    QTest::newRow("count 4 and guaranteed 2 keep what was shown") << 4 << 2 << danka << true;
}

void TestOfferWindow::cashChoice()
{
    QFETCH(int, count);
    QFETCH(int, guaranteed);
    QFETCH(QStringList, boxes);
    QFETCH(bool, ticked);
    // Danka (code 29) gets three lines and a guarantee so that a choice leaving boxes alone shows
    // its values rather than empty ones.
    patch(29, 5, {{BonusCount, 3}, {Cash, 100}, {Bonus1, 110}, {Bonus2, 120}, {Bonus3, 130}, {Guaranteed, 1}});
    patch(28, 5,
          {{Support, 2},
           {DealLevel, 1},
           {BonusCount, count},
           {Bonus1, 1000},
           {Bonus2, 2000},
           {Bonus3, 3000},
           {Guaranteed, guaranteed},
           {Cash, 500},
           {Seasons, 1}});
    open(5);
    choose("Combo5", "Danka");
    // Pressing save after Danka hides Command7, so the later check that it shows proves the
    // Brastemp choice showed it again.
    press("Command7"); // saved: hidden until the next change
    QVERIFY(!shown("Command7"));
    // Brastemp is code 28 with support 2, deal level 1 and one season, as patched above.
    choose("Combo5", "Brastemp");

    QCOMPARE(picture("Image1"), design("brastem.bmp"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("500"));
    QCOMPARE(picture("Image3"), design("licensing2black.bmp"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("1 year"));
    const char *order[] = {"Text3", "Text6", "Text4", "Text7", "Text5", "Text8"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(control<QLineEdit>(order[i])->text(), boxes[i]);
    QCOMPARE(control<QCheckBox>("Check1")->isChecked(), ticked);

    // The variables hold what was read, also where a box was emptied.
    const SponsorOffer &o = sponsorOffer();
    // For count 0 the boxes are empty, yet bonus 1 and bonus 3 still hold 1000 and 3000 in memory.
    QCOMPARE(o.nextyearcashbonuscount, num(count));
    QCOMPARE(o.nextyearcashbonus1, num(1000));
    QCOMPARE(o.nextyearcashbonus3, num(3000));
    QCOMPARE(o.nextyearsponsorcash, num(500));
    QCOMPARE(o.nextyearsponsorguaranteed, num(guaranteed));
    QCOMPARE(o.nextyeardealmax, num(2));
    QCOMPARE(m_window->offerMode(), OfferMode::Cash);
    QVERIFY(shown("Command7") && control("Command7")->isEnabled());
    QVERIFY(!shown("Command8"));
}

void TestOfferWindow::dealPictures_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("cap");
    // The picture and place follow the record: team sponsors show a carsetup picture and sit at
    // 6000; cash sponsors show licensing pictures at level 3 and carsetup at level 8, at 6480.
    QTest::newRow("team entry 3") << "Combo1"
                                  << "Marlboro" << 3 << 3 << "carsetup3.kv" << 6000 << 10;
    QTest::newRow("team entry 8") << "Combo1"
                                  << "Mainone" << 3 << 8 << "carsetup8.kv" << 6000 << 10;
    // Brastemp picked from the team list still acts as a cash sponsor: code 28, cap 2, left 6480.
    QTest::newRow("cash entry 3") << "Combo1"
                                  << "Brastemp" << 28 << 3 << "licensing3black.bmp" << 6480 << 2;
    QTest::newRow("cash entry 8") << "Combo1"
                                  << "Brastemp" << 28 << 8 << "carsetup8.kv" << 6480 << 2;
    QTest::newRow("cash list 3") << "Combo5"
                                 << "Danka" << 29 << 3 << "licensing3black.bmp" << 6480 << 4;
    QTest::newRow("cash list 8") << "Combo5"
                                 << "Danka" << 29 << 8 << "carsetup8.kv" << 6480 << 4;
}

void TestOfferWindow::dealPictures()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, level);
    QFETCH(QString, picture);
    QFETCH(int, left);
    QFETCH(int, cap);
    // Only the deal level of team 2's column changes; the cap comes from the record as read.
    patch(code, 2, {{DealLevel, level}});
    if (name == "Mainone")
        renameSponsor(3, name); // shares Marlboro's record, has its own logo
    open(2);
    choose(qPrintable(list), name);
    QCOMPARE(this->picture("Image2"), design(picture));
    QCOMPARE(this->left("Image2"), left);
    QCOMPARE(sponsorOffer().nextyeardealmax, num(cap));
    QCOMPARE(m_window->currentOffer()->code, code);
}

// --- Supplier choices ---

void TestOfferWindow::technicalChoice_data()
{
    QTest::addColumn<Patch>("bar");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("picture");
    const QStringList cash(3, "Cash increased from");
    // The three sizes decide the deal kind named in Combo6; count ticks that many boxes. In the
    // no-deal row no picture is expected and all captions are the cash text.
    QTest::newRow("2,4,4 no deal") << Patch{{SizeA, 2}, {SizeB, 4}, {SizeC, 4}, {FillX, 1}} << 2 << "No Deal" << cash
                                   << "";
    QTest::newRow("3,0,2 customer") << Patch{{SizeA, 3}, {SizeB, 0}, {SizeC, 2}, {FillX, 1}, {FillY, 0}, {FillZ, 0}}
                                    << 1 << "Costumer Deal" << QStringList(3, "Annual Tyre cost reduced to 0$")
                                    << "deal302100.bmp";
    QTest::newRow("3,2,0 partner") << Patch{{SizeA, 3}, {SizeB, 2}, {SizeC, 0}, {FillX, 0}} << 0 << "Partner Deal"
                                   << QStringList{"Bonus Sponsorship Income of 0$", "Assist Tyre R - D",
                                                  "Acces to Tyre Upgrades"}
                                   << "deal320.bmp";
    QTest::newRow("3,2,2 works") << Patch{{SizeA, 3}, {SizeB, 2}, {SizeC, 2}, {FillX, 3}, {FillY, 1}, {FillZ, 0}} << 3
                                 << "Works Deal"
                                 << QStringList{"Fast Tyre Uprades", "Control Tyre R - D", "Tyre Uprade Priority"}
                                 << "deal322310.bmp";
}

void TestOfferWindow::technicalChoice()
{
    QFETCH(Patch, bar);
    QFETCH(int, count);
    QFETCH(QString, kindName);
    QFETCH(QStringList, captions);
    QFETCH(QString, picture);
    // The bonus count and the three deal cash cells are the same for every row; 700, 800 and 900
    // must show in Text1, Text9 and Text10.
    bar << QPair<int, qint32>(BonusCount, count) << QPair<int, qint32>(Cash, 700)
        << QPair<int, qint32>(PartnerCash, 800) << QPair<int, qint32>(WorksCash, 900);
    patch(8, 3, bar);
    open(3);
    choose("Combo3", "Bridgestone");

    QCOMPARE(this->picture("Image1"), design("bridges.bmp"));
    QCOMPARE(this->picture("Image2"), picture.isEmpty() ? QString() : design(picture));
    QCOMPARE(left("Image2"), 6000);
    QCOMPARE(control<ChoiceList>("Combo6")->currentText(), kindName);
    QCOMPARE(control<ChoiceList>("Combo6")->currentIndex(), -1);
    const char *labels[] = {"Label7", "Label8", "Label9"};
    const char *checks[] = {"Check2", "Check3", "Check4"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(control<QLabel>(labels[i])->text(), captions[i]);
        // Labels show only for ticked boxes, while all three ticks stay shown: with count 2,
        // Label9 is hidden and Check4 shown but unticked.
        QCOMPARE(shown(labels[i]), i < count);
        QCOMPARE(control<QCheckBox>(checks[i])->isChecked(), i < count);
        QVERIFY(shown(checks[i]));
    }
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("700"));
    QCOMPARE(control<QLineEdit>("Text9")->text(), QStringLiteral("800"));
    QCOMPARE(control<QLineEdit>("Text10")->text(), QStringLiteral("900"));
    for (const char *name : {"Label13", "Label14", "Label15", "Label17", "Combo6", "Label4"})
        QVERIFY2(shown(name), name);
    for (const char *name : {"Text3", "Text6", "Label10", "Command7"})
        QVERIFY2(!shown(name), name);
    QCOMPARE(control<QLabel>("Label4")->text(), QStringLiteral("Tyre Data"));
    QVERIFY(shown("Command8") && control("Command8")->isEnabled());
    QCOMPARE(sponsorOffer().nextyeartechnicalbonuscount, num(count));
    QCOMPARE(sponsorOffer().nextyearcustomerdealcash, num(700));
    QCOMPARE(m_window->offerMode(), OfferMode::Tyre);

    // A cash choice gives the cash layout back; the ladder keeps its ticks.
    choose("Combo5", "Brastemp");
    // Back in the cash layout the ticks and Label4 hide, Label9 shows the cash caption again, and
    // Check2 keeps the tick it had.
    QVERIFY(!shown("Check2") && !shown("Label4") && shown("Label9"));
    QCOMPARE(control<QCheckBox>("Check2")->isChecked(), count >= 1);
    QCOMPARE(control<QLabel>("Label9")->text(), QStringLiteral("Cash increased from"));
}

// --- Steppers ---

// What a stepper test looks at after its click.
enum class Watch { Support, Seasons, DealLevel, FillY };

// Each row names the list and sponsor to choose (none when empty), cells to patch in team 7's
// column, the stepper to press, the offer field to watch, its expected value and what the window
// then shows.
void TestOfferWindow::steppers_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Patch>("cells");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("watch");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("shows"); // a picture file, or the text of Text2
    QTest::addColumn<QString>("saveButton"); // "": no offer read, neither shows
    const int support = int(Watch::Support), seasons = int(Watch::Seasons), level = int(Watch::DealLevel),
              fillY = int(Watch::FillY);
    // Nothing read yet: the empty offer counts as 0, the cap too.
    QTest::newRow("none: support +") << ""
                                     << "" << Patch{} << "Command4" << support << 1ll << "licensing1black.bmp"
                                     << "";
    // With nothing read seasons rise from 0 to 1, and the lower stepper stops at 0 ("0 years").
    QTest::newRow("none: seasons +") << ""
                                     << "" << Patch{} << "Command5" << seasons << 1ll << "1 year"
                                     << "";
    QTest::newRow("none: seasons -") << ""
                                     << "" << Patch{} << "Command6" << seasons << 0ll << "0 years"
                                     << "";
    // The empty offer's cap counts as 0, so raising the deal level leaves it at 0.
    QTest::newRow("none: deal +") << ""
                                  << "" << Patch{} << "Command2" << level << 0ll << "licensing0black.bmp"
                                  << "";
    // Above Brastemp's cap of 2, raising the level falls to the cap, while lowering it only takes
    // one off: 7 gives 2, or 6.
    QTest::newRow("cap 2, level 7, +") << "Combo5"
                                       << "Brastemp" << Patch{{DealLevel, 7}} << "Command2" << level << 2ll
                                       << "licensing2black.bmp"
                                       << "Command7";
    QTest::newRow("cap 2, level 7, -") << "Combo5"
                                       << "Brastemp" << Patch{{DealLevel, 7}} << "Command1" << level << 6ll
                                       << "carsetup6.kv"
                                       << "Command7";
    QTest::newRow("cap 10, level 5, +") << "Combo1"
                                        << "Marlboro" << Patch{{DealLevel, 5}} << "Command2" << level << 6ll
                                        << "carsetup6.kv"
                                        << "Command7";
    QTest::newRow("cap 10, level 4, -") << "Combo1"
                                        << "Marlboro" << Patch{{DealLevel, 4}} << "Command1" << level << 3ll
                                        << "licensing3black.bmp"
                                        << "Command7";
    // Seasons of 12 go down to 11, but going up gives 10.
    QTest::newRow("seasons 12, -") << "Combo5"
                                   << "Brastemp" << Patch{{Seasons, 12}} << "Command6" << seasons << 11ll << "11 years"
                                   << "Command7";
    QTest::newRow("seasons 12, +") << "Combo5"
                                   << "Brastemp" << Patch{{Seasons, 12}} << "Command5" << seasons << 10ll << "10 years"
                                   << "Command7";
    // Lowering a support of 7 gives 6; the row expects the support picture to stay as before the
    // click.
    QTest::newRow("support 7, - keeps the bar")
        << "Combo5"
        << "Brastemp" << Patch{{Support, 7}} << "Command3" << support << 6ll << ""
        << "Command7";
    QTest::newRow("support 7, +") << "Combo5"
                                  << "Brastemp" << Patch{{Support, 7}} << "Command4" << support << 5ll
                                  << "licensing5black.bmp"
                                  << "Command7";
    // A works bar (sizes 3, 2, 2); the steppers move FillY, 1 to 2 or 0, and the picture name
    // changes with it.
    const Patch bar{{SizeA, 3}, {SizeB, 2}, {SizeC, 2}, {FillX, 3}, {FillY, 1}, {FillZ, 0}};
    QTest::newRow("technical deal +") << "Combo2"
                                      << "Hart" << bar << "Command2" << fillY << 2ll << "deal322320.bmp"
                                      << "Command8";
    QTest::newRow("technical deal -") << "Combo2"
                                      << "Hart" << bar << "Command1" << fillY << 0ll << "deal322300.bmp"
                                      << "Command8";
    QTest::newRow("technical support +") << "Combo2"
                                         << "Hart" << Patch{{Support, 3}} << "Command4" << support << 4ll
                                         << "licensing4black.bmp"
                                         << "Command8";
}

void TestOfferWindow::steppers()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(Patch, cells);
    QFETCH(QString, button);
    QFETCH(int, watch);
    QFETCH(qint64, value);
    QFETCH(QString, shows);
    QFETCH(QString, saveButton);
    // Maps the chosen name to its sponsor code: 28 Brastemp, 3 Marlboro, 11 for Hart and for rows
    // with nothing chosen.
    const int code = name == "Brastemp" ? 28 : name == "Marlboro" ? 3 : 11;
    patch(code, 7, cells);
    open(7);
    // Saving right after the choice hides the save button, so the checks below see whether the
    // stepper click alone shows it again.
    if (!list.isEmpty()) {
        choose(qPrintable(list), name);
        press(m_window->offerMode() == OfferMode::Cash ? "Command7" : "Command8"); // hides it
    }
    // The bar keeps its picture where the new value has none.
    const QString supportBefore = picture("Image3");
    // Remembers the support picture for rows where the new value has no picture of its own.
    press(qPrintable(button));

    const SponsorOffer &o = sponsorOffer();
    // The order must follow the Watch enum, since watch indexes this array.
    const FieldValue SponsorOffer::*watched[] = {
        &SponsorOffer::nextyearsponsorsupport, &SponsorOffer::nextyearsponsorseasons, &SponsorOffer::nextyeardeallevel,
        &SponsorOffer::nextyeardealsegment2fill};
    QCOMPARE(o.*watched[watch], num(value));
    if (watch == int(Watch::Seasons))
        QCOMPARE(control<QLineEdit>("Text2")->text(), shows);
    else if (shows.isEmpty())
        QCOMPARE(picture("Image3"), supportBefore);
    else
        QCOMPARE(picture(watch == int(Watch::Support) ? "Image3" : "Image2"), design(shows));
    // Rows with nothing read expect neither save button; the others expect only the button of
    // their mode.
    if (saveButton.isEmpty()) {
        QVERIFY(!shown("Command7") && !shown("Command8"));
        return;
    }
    QVERIFY(shown(qPrintable(saveButton)));
    QVERIFY(!shown(saveButton == "Command7" ? "Command8" : "Command7"));
}

// --- Boxes, ladder, deal kind ---

void TestOfferWindow::bonusBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mirror"); // the box that shows the same text, or ""
    QTest::addColumn<int>("count");
    // Text6 and Text4 both hold bonus 1, so typing into either shows the text in the other and
    // sets the count to 1.
    QTest::newRow("Text6") << "Text6"
                           << "250"
                           << "Text4" << 1;
    QTest::newRow("Text4") << "Text4"
                           << "250"
                           << "Text6" << 1;
    QTest::newRow("Text7") << "Text7"
                           << "7"
                           << "Text5" << 2;
    QTest::newRow("Text5") << "Text5"
                           << "7"
                           << "Text7" << 2;
    // Text8 holds bonus 3 and has no mirror; typing into it sets the count to 3.
    QTest::newRow("Text8 alone") << "Text8"
                                 << "9"
                                 << "" << 3;
    // A single blank counts as filled, so the count still becomes 1.
    QTest::newRow("a blank counts") << "Text6"
                                    << " "
                                    << "Text4" << 1;
    // The cash box mirrors into Text3 and leaves the bonus count as read, here 0.
    QTest::newRow("cash") << "Text1"
                          << "500"
                          << "Text3" << 0;
}

void TestOfferWindow::bonusBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, mirror);
    QFETCH(int, count);
    // An offer read without bonus lines, saved, so that the edit shows the
    // save button again.
    patch(28, 1, {{BonusCount, 0}});
    open(1);
    choose("Combo5", "Brastemp");
    // Saves right away to hide Command7, so the check below proves the edit showed it again.
    press("Command7");
    type(qPrintable(box), text);
    if (!mirror.isEmpty())
        QCOMPARE(control<QLineEdit>(qPrintable(mirror))->text(), text);
    const SponsorOffer &o = sponsorOffer();
    const auto stored = FieldValue::text(text);
    if (box == "Text1") {
        QCOMPARE(o.nextyearsponsorcash, stored);
        QCOMPARE(o.nextyearcashbonuscount, num(0)); // as read
    } else {
        QCOMPARE(o.nextyearcashbonuscount, num(count));
        // Picks the bonus variable matching the line that was typed into.
        QCOMPARE(count == 1 ? o.nextyearcashbonus1 : count == 2 ? o.nextyearcashbonus2 : o.nextyearcashbonus3, stored);
    }
    QVERIFY(shown("Command7") && !shown("Command8"));

    // Emptying the last filled to-box lowers the count.
    if (box == "Text8") {
        type("Text6", "1");
        type("Text8", "");
        QCOMPARE(o.nextyearcashbonuscount, num(1));
    }
}

void TestOfferWindow::ladder_data()
{
    QTest::addColumn<int>("before"); // ticked boxes from the top
    QTest::addColumn<int>("box");    // 0..2: Check2..Check4
    QTest::addColumn<int>("after");
    // Ticking box k while none are ticked ticks it and every box above it: Check4 gives 3 ticked.
    QTest::newRow("tick Check4 with none") << 0 << 2 << 3;
    QTest::newRow("tick Check3 with none") << 0 << 1 << 2;
    QTest::newRow("tick Check2 with none") << 0 << 0 << 1;
    // Unticking box k unticks it and every box below, leaving k ticked: Check2 gives 0, Check3
    // gives 1 whether all three or two were ticked.
    QTest::newRow("untick Check2 with all") << 3 << 0 << 0;
    QTest::newRow("untick Check3 with all") << 3 << 1 << 1;
    QTest::newRow("untick Check3 with two") << 2 << 1 << 1;
}

void TestOfferWindow::ladder()
{
    QFETCH(int, before);
    QFETCH(int, box);
    QFETCH(int, after);
    patch(11, 1, {{BonusCount, before}, {SizeA, 3}, {SizeB, 2}, {SizeC, 2}});
    open(1);
    choose("Combo2", "Hart");
    press("Command8");
    const char *checks[] = {"Check2", "Check3", "Check4"};
    const char *labels[] = {"Label7", "Label8", "Label9"};
    // A real mouse click, so the tick runs through the window's click handling.
    QTest::mouseClick(control(checks[box]), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(control<QCheckBox>(checks[i])->isChecked(), i < after);
        QCOMPARE(shown(labels[i]), i < after);
    }
    QCOMPARE(sponsorOffer().nextyeartechnicalbonuscount, num(after));
    QVERIFY(shown("Command8"));
}

void TestOfferWindow::dealKindList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<Patch>("bar");
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("fills");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("firstCaption");
    const Patch noDeal{{SizeA, 2}, {SizeB, 4}, {SizeC, 4}, {FillX, 1}, {FillY, 0}, {FillZ, 0}};
    const Patch customer{{SizeA, 3}, {SizeB, 0}, {SizeC, 2}, {FillX, 1}, {FillY, 0}, {FillZ, 0}};
    const Patch partner{{SizeA, 3}, {SizeB, 2}, {SizeC, 0}, {FillX, 3}, {FillY, 1}, {FillZ, 0}};
    const Patch works{{SizeA, 2}, {SizeB, 4}, {SizeC, 3}, {FillX, 2}, {FillY, 3}, {FillZ, 1}};
    // Each row starts Hart's or Bridgestone's bar from one kind, picks a Combo6 item and expects
    // the three sizes, the three fills, the deal kind number and the first caption.
    QTest::newRow("no deal, Partner") << "Combo2" << noDeal << 1 << QList<int>{2, 4, 4} << QList<int>{1, 0, 0} << 0
                                      << "Cash increased from";
    QTest::newRow("customer, Partner") << "Combo2" << customer << 1 << QList<int>{3, 4, 0} << QList<int>{1, 0, 0} << 2
                                       << "Bonus Sponsorship Income of 0$";
    // From a partner bar, picking Works changes SizeC from 0 to 3 and sets kind 3 while the fills
    // stay 3, 1, 0.
    QTest::newRow("partner, Works") << "Combo2" << partner << 2 << QList<int>{3, 2, 3} << QList<int>{3, 1, 0} << 3
                                    << "Fast Engine Upgrades";
    // From a works bar, picking Costumer gives sizes 2, 0, 0, fills 2, 0, 0 and kind 1; picking
    // Works again changes nothing.
    QTest::newRow("works, Costumer") << "Combo2" << works << 0 << QList<int>{2, 0, 0} << QList<int>{2, 0, 0} << 1
                                     << "Annual Engine cost reduced to 0$";
    QTest::newRow("works, Works") << "Combo2" << works << 2 << QList<int>{2, 4, 3} << QList<int>{2, 3, 1} << 3
                                  << "Fast Engine Upgrades";
    QTest::newRow("tyre works caption") << "Combo3" << partner << 2 << QList<int>{3, 2, 3} << QList<int>{3, 1, 0} << 3
                                        << "Fast Tyre Upgrades";
}

void TestOfferWindow::dealKindList()
{
    QFETCH(QString, list);
    QFETCH(Patch, bar);
    QFETCH(int, item);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, fills);
    QFETCH(int, kind);
    QFETCH(QString, firstCaption);
    const int code = list == "Combo2" ? 11 : 8;
    // Full1 is set to 0 so the check below proves that a kind change leaves the first full flag
    // alone.
    patch(code, 6, bar << QPair<int, qint32>(Full1, 0));
    open(6);
    choose(qPrintable(list), list == "Combo2" ? "Hart" : "Bridgestone");
    press("Command8");
    // Picks the item through the list's own choose, as a user's pick does.
    control<ChoiceList>("Combo6")->choose(item);

    const SponsorOffer &o = sponsorOffer();
    QCOMPARE((QList<int>{int(o.nextyeardealsegment1size.asNumber()), int(o.nextyeardealsegment2size.asNumber()),
                         int(o.nextyeardealsegment3size.asNumber())}),
             sizes);
    QCOMPARE((QList<int>{int(o.nextyeardealsegment1fill.asNumber()), int(o.nextyeardealsegment2fill.asNumber()),
                         int(o.nextyeardealsegment3fill.asNumber())}),
             fills);
    QCOMPARE(o.nextyeardealkind, num(kind));
    QCOMPARE(o.nextyeardealsegment1full, num(0));
    QCOMPARE(control<QLabel>("Label7")->text(), firstCaption);
    // The list must show the picked item's own text from kDealKindItems.
    QCOMPARE(control<ChoiceList>("Combo6")->currentText(), QLatin1String(kDealKindItems[std::size_t(item)]));
    QVERIFY(shown("Command8"));
}

void TestOfferWindow::technicalCashBox()
{
    // Esso is a supplier, so Text1 here stores the customer deal cash instead of the sponsor cash.
    open(2);
    choose("Combo4", "Esso");
    press("Command8");
    const QString from = control<QLineEdit>("Text3")->text();
    type("Text1", "4321");
    // In the technical layout Text1 does not mirror into Text3.
    QCOMPARE(sponsorOffer().nextyearcustomerdealcash, FieldValue::text("4321"));
    QCOMPARE(control<QLineEdit>("Text3")->text(), from);
    QVERIFY(shown("Command8") && !shown("Command7"));
    // Text that is not a number is kept as text in the offer.
    type("Text10", "12ab");
    QCOMPARE(sponsorOffer().nextyearworksdealcash, FieldValue::text("12ab"));
    // A click into a deal box shows its save button without an edit.
    press("Command8");
    // Only a click, no edit: the hidden save button must show again.
    QTest::mouseClick(control("Text9"), Qt::LeftButton);
    QVERIFY(shown("Command8"));
}

// The edit boxes and the variable each stores into.
const std::pair<const char *, FieldValue SponsorOffer::*> kEditBoxes[] = {
    {"Text1", &SponsorOffer::nextyearsponsorcash},     {"Text4", &SponsorOffer::nextyearcashbonus1},
    {"Text5", &SponsorOffer::nextyearcashbonus2},      {"Text6", &SponsorOffer::nextyearcashbonus1},
    {"Text7", &SponsorOffer::nextyearcashbonus2},      {"Text8", &SponsorOffer::nextyearcashbonus3},
    {"Text9", &SponsorOffer::nextyearpartnerdealcash}, {"Text10", &SponsorOffer::nextyearworksdealcash},
};

void TestOfferWindow::longText_data()
{
    QTest::addColumn<int>("row");
    // One row per edit box, named by the box, holding its index into kEditBoxes.
    for (std::size_t i = 0; i < std::size(kEditBoxes); ++i)
        QTest::newRow(kEditBoxes[i].first) << int(i);
}

// A box cuts no text, however long, as no box of the program does.
void TestOfferWindow::longText()
{
    QFETCH(int, row);
    const auto &[box, variable] = kEditBoxes[row];
    open(1);
    auto *edit = control<QLineEdit>(box);
    // QLineEdit's default maxLength is 32767, so this 40000-character check passes only if the
    // window lifts that limit on each box.
    const QString text(40000, u'7');
    // setText puts in 39999 characters; the one key press below then runs the box's typing path on
    // the full length.
    edit->setText(text.left(39999));
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_7);
    // The box and the variable must hold all 40000 characters, stored as text.
    QCOMPARE(edit->text(), text);
    QCOMPARE(sponsorOffer().*variable, FieldValue::text(text));
}

void TestOfferWindow::wayBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Back to Commercial menu") << "click";
    QTest::newRow("Enter on Back to Commercial menu") << "Enter";
    QTest::newRow("close box") << "close box";
}

// Each row leaves the window one way after an unsaved edit; the shell must get exactly one
// openmenu5 call from this window, and the file must keep every byte.
void TestOfferWindow::wayBack()
{
    QFETCH(QString, how);
    open(2);
    choose("Combo5", "Brastemp");
    type("Text1", "1");
    if (how == "close box") {
        m_window->close();
    } else if (how == "Enter") {
        control("Command41")->setFocus();
        QTest::keyClick(control("Command41"), Qt::Key_Return);
    } else {
        press("Command41");
    }
    // The typed "1" is not saved on the way out.
    QCOMPARE(m_shell.calls, QStringList{"openmenu5"});
    QCOMPARE(m_shell.lastCaller.data(), m_window.data());
    QCOMPARE(readAll(m_sav), m_original);
}

// --- The sound behaviour where a choice reads nothing ---

void TestOfferWindow::fordAfterHart()
{
    // Code 12's name becomes Ford, an engine entry with no offer in the saved game.
    renameSponsor(12, "Ford");
    open(1);
    choose("Combo2", "Hart");
    const SponsorOffer hart = sponsorOffer();
    const QString cash = control<QLineEdit>("Text1")->text();
    choose("Combo2", "Ford");
    QCOMPARE(picture("Image1"), design("ford.bmp"));
    // The ladder was unticked for the choice and nothing ticks it again.
    SponsorOffer expected = hart;
    // The Ford choice changes only the ladder count from Hart's read; every other field of the
    // offer keeps Hart's values.
    expected.nextyeartechnicalbonuscount = num(0);
    QVERIFY(sponsorOffer() == expected);
    QCOMPARE(control<QLineEdit>("Text1")->text(), cash);
    QCOMPARE(m_window->offerMode(), OfferMode::Engine);
    // The mode stays Engine with no current offer; the stepper still acts, but saving is refused.
    QVERIFY(!m_window->currentOffer());
    press("Command2");
    // The refusal quotes Ford's name; the file keeps every byte.
    checkNoSave("Command8", "There is no technical offer to save: \"Ford\" has no offer in the saved game.");
    QCOMPARE(readAll(m_sav), m_original);
}

void TestOfferWindow::renamedNameAfterRead()
{
    // The renamed entry no longer matches Danka's record, so picking it reads nothing and shows no
    // picture.
    renameSponsor(29, "Danka Ltd");
    open(1);
    choose("Combo5", "Brastemp");
    QVERIFY(m_window->currentOffer());
    // After Brastemp had been read, this choice clears the current offer but leaves the values in
    // memory.
    choose("Combo5", "Danka Ltd");
    QVERIFY(picture("Image1").isEmpty());
    QVERIFY(!m_window->currentOffer());
    QCOMPARE(sponsorOffer().nextyeardealmax, num(2)); // Brastemp's
    type("Text1", "99");
    checkNoSave("Command7", "There is no cash offer to save: \"Danka Ltd\" has no offer in the saved game.");
    QCOMPARE(readAll(m_sav), m_original);
}

void TestOfferWindow::capOfUncappedTeamSponsors_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Benson & Hedges", "Gauloises Blondes", "PlayLife", "Red Bull", "Compaq"})
        QTest::newRow(name) << name;
}

// Danka's cap of 4 is read first, so the later 10 proves that each of these team sponsors sets its
// own cap.
void TestOfferWindow::capOfUncappedTeamSponsors()
{
    QFETCH(QString, name);
    open(1);
    choose("Combo5", "Danka");
    QCOMPARE(sponsorOffer().nextyeardealmax, num(4));
    choose("Combo1", name);
    QCOMPARE(sponsorOffer().nextyeardealmax, num(10));
}

// Once the game counts as not loaded, a choice only shows the message; memory, the window's offer
// and the file stay as they were.
void TestOfferWindow::noGame()
{
    open(1);
    choose("Combo5", "Brastemp");
    const SponsorOffer before = sponsorOffer();
    // Set after the first read, so the first choice succeeds and only the second is refused.
    appState().gameLoaded = false;
    choose("Combo5", "Danka");
    QCOMPARE(m_dialogs.messages, QStringList{"You have to load first a saved game !"});
    QVERIFY(sponsorOffer() == before);
    QVERIFY(!m_window->currentOffer());
    QCOMPARE(readAll(m_sav), m_original);
}

// A read that runs past the end of the file: one message naming the saved game, the memory keeps
// Brastemp's values, yet the picture changes to the new sponsor.
void TestOfferWindow::failedRead()
{
    open(11);
    choose("Combo5", "Brastemp");
    const SponsorOffer before = sponsorOffer();
    // A saved game that ends inside the record of code 98.
    QString error;
    // Cuts the file 100 bytes into code 98's record, so that record cannot be read in full.
    QVERIFY(demo::writeFile(m_sav, m_original.left(int(sponsorRecordStart(98)) + 100), &error));
    choose("Combo5", "Telecom Argentina");
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.first().contains("demo.sav"), qPrintable(m_dialogs.messages.first()));
    QCOMPARE(sponsorOffer().nextyearsponsorcash, before.nextyearsponsorcash);
    QCOMPARE(sponsorOffer().nextyearsponsorseasons, before.nextyearsponsorseasons);
    QVERIFY(!m_window->currentOffer());
    // endsWith, since only the file name is checked here.
    QVERIFY(picture("Image1").endsWith("telearg.bmp"));
    type("Text1", "5");
    checkNoSave("Command7", "the offer of \"Telecom Argentina\" could not be read.");
}

// --- Bytes ---

void TestOfferWindow::saveWithoutEdit_data()
{
    // Each row chooses one sponsor of one kind for one team and saves with no edit; cash saves
    // leave every byte, technical saves may change only three cells.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("team");
    QTest::newRow("cash, team 9") << "Combo5"
                                  << "Brastemp" << 28 << 9;
    QTest::newRow("team sponsor, team 1") << "Combo1"
                                          << "West" << 6 << 1;
    QTest::newRow("tyres, team 3") << "Combo3"
                                   << "Bridgestone" << 8 << 3;
    QTest::newRow("engines, team 11") << "Combo2"
                                      << "Hart" << 11 << 11;
    QTest::newRow("fuel, team 5") << "Combo4"
                                  << "Esso" << 27 << 5;
}

void TestOfferWindow::saveWithoutEdit()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, team);
    open(team);
    choose(qPrintable(list), name);
    QCOMPARE(readAll(m_sav), m_original); // a read changes no byte
    // Any mode other than Cash goes through the technical save button.
    const bool technical = m_window->offerMode() != OfferMode::Cash;
    press(technical ? "Command8" : "Command7");
    QVERIFY(m_dialogs.messages.isEmpty());
    // The other view's button cannot save this offer.
    checkNoSave(technical ? "Command7" : "Command8",
                QStringLiteral("the offer of \"%1\" is a %2 offer.").arg(name, technical ? "technical" : "cash"));
    const QByteArray after = readAll(m_sav);
    if (!technical) {
        QCOMPARE(after, m_original);
        return;
    }
    // Only the deal kind, derived from the sizes, and the team-block copy
    // of the bonus count may differ.
    const qint64 j = team - 1;
    // The block cell depends on the sponsor code and steps 7824 per team: Bridgestone (code 8) for
    // team 3 gives 12632 + 2 * 7824 = 28280.
    const qint64 block = (code == 8 ? 12632 : code == 11 ? 12628 : 12636) + 7824 * j;
    QList<qint64> allowed{at(code, Kind1, team), at(code, Kind2, team), block};
    for (qint64 cell : changedCells(m_original, after))
        QVERIFY2(allowed.contains(cell), qPrintable(QString::number(cell)));
    // The deal kind is derived from the three sizes as the file now holds them, and both kind
    // cells must hold it.
    const int kind = dealKind(getValue(after, at(code, SizeA, team)), getValue(after, at(code, SizeB, team)),
                              getValue(after, at(code, SizeC, team)));
    QCOMPARE(getValue(after, at(code, Kind1, team)), kind);
    QCOMPARE(getValue(after, at(code, Kind2, team)), kind);
    // The block copy must hold the bonus count as first read from the record.
    QCOMPARE(getValue(after, block), getValue(m_original, at(code, BonusCount, team)));
}

void TestOfferWindow::cashEditWritesItsCells()
{
    // Deal level 1 lets the Command2 press below raise it to 2, Brastemp's cap.
    patch(28, 9, {{DealLevel, 1}});
    // The patched file becomes the reference, so only the save's own changes count below.
    m_original = readAll(m_sav);
    open(9);
    choose("Combo5", "Brastemp");
    press("Command2");
    type("Text1", "-5");
    press("Command7");
    QVERIFY(!shown("Command7"));
    const QByteArray after = readAll(m_sav);
    // 248 and 648 are what at() adds for DealLevel and Cash in team 9's column: 216 + 4 * 8 and
    // 520 + 16 * 8.
    QCOMPARE(changedCells(m_original, after), (QList<qint64>{1719196 + 248, 1719196 + 648}));
    QCOMPARE(getValue(after, 1719196 + 248), 2);
    // The four bytes written for the typed "-5".
    QCOMPARE(after.mid(1719196 + 648, 4), QByteArray("\xFB\xFF\xFF\xFF", 4));

    // A second press with an edit between writes the same cells again.
    type("Text1", "12 apples");
    press("Command7");
    // "12 apples" is stored as 12; the set of changed cells stays the same two.
    QCOMPARE(getValue(readAll(m_sav), 1719196 + 648), 12);
    QCOMPARE(changedCells(m_original, readAll(m_sav)), (QList<qint64>{1719196 + 248, 1719196 + 648}));
}

void TestOfferWindow::technicalEditWritesItsCells()
{
    // Bridgestone is code 8 for team 3; the level stepper, a partner cash, a tick and a season
    // stepper all change before one save.
    open(3);
    choose("Combo3", "Bridgestone");
    press("Command2");
    type("Text9", "4444");
    // Ticking Check4 with none ticked ticks all three, so the saved bonus count is 3.
    control<QCheckBox>("Check4")->click();
    // Lowers the seasons by one.
    press("Command6");
    press("Command8");
    QVERIFY(m_dialogs.messages.isEmpty());
    const QByteArray after = readAll(m_sav);

    // Column 2 of the record, its full flags and team 3's tyre cell only.
    QList<qint64> allowed{28280, at(8, Full1, 3), at(8, Full2, 3), at(8, Full3, 3)};
    // Each listed cell in team 3's column of Bridgestone's record may change; any change outside
    // these and the full flags fails.
    for (int cell : {Support, BonusCount, Guaranteed, Cash, PartnerCash, WorksCash, Seasons, Kind1, Kind2, SizeA, SizeB,
                     SizeC, FillX, FillY, FillZ})
        allowed << at(8, cell, 3);
    const QList<qint64> changed = changedCells(m_original, after);
    for (qint64 cell : changed)
        QVERIFY2(allowed.contains(cell), qPrintable(QString::number(cell)));
    QVERIFY(changed.contains(at(8, PartnerCash, 3)));
    QCOMPARE(getValue(after, at(8, PartnerCash, 3)), 4444);
    QCOMPARE(getValue(after, at(8, BonusCount, 3)), 3);
    // 28280 is team 3's block cell for code 8, the same one saveWithoutEdit computes; it receives
    // the bonus count 3.
    QCOMPARE(getValue(after, 28280), 3);
    // The cells next to 28280 on each side keep their bytes.
    QCOMPARE(after.mid(28276, 4), m_original.mid(28276, 4));
    QCOMPARE(after.mid(28284, 4), m_original.mid(28284, 4));
    // The four bytes after WorksCash in team 3's 16-byte Cash column keep their bytes.
    QCOMPARE(after.mid(int(at(8, Cash, 3)) + 12, 4), m_original.mid(int(at(8, Cash, 3)) + 12, 4));
}

// An over-large cash value: the save shows one message naming the sponsor, writes nothing and
// leaves the save button shown.
void TestOfferWindow::refusedSaveWritesNothing()
{
    open(4);
    choose("Combo5", "Brastemp");
    // 99999999999 does not fit the four-byte cells the saves write.
    type("Text1", "99999999999");
    press("Command7");
    QCOMPARE(readAll(m_sav), m_original);
    QCOMPARE(m_dialogs.messages.size(), 1);
    const QString message = m_dialogs.messages.first();
    QVERIFY2(message.contains("Brastemp"), qPrintable(message));
    QVERIFY(shown("Command7"));
}

// Creates the application object QTest needs and runs every test slot of TestOfferWindow.
QTEST_MAIN(TestOfferWindow)
#include "tst_offerwindow.moc"
