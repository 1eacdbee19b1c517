/*
 * Tests the shared pieces of the menu windows: the rules that turn a stored value into a bar
 * picture or a stepped value, the contract text, the department page, field boxes, Enter chains,
 * tab order, choice lists, and the menu frame with its menus, toolbar, caption labels and team
 * logo. Every test works on the global appState records. initTestCase points both folders at one
 * temporary folder and hands a FakeShell to setShell, so frame commands show up as recorded calls.
 * init clears every record and selects team 2 before each test. Many tests copy the whole records
 * list before acting and compare it afterwards, to prove that only one field of one team changed.
 */
#include "demofixture.h"
#include "fakeshell.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gametext.h"
#include "ui/common/bars.h"
#include "ui/common/departmentpage.h"
#include "ui/common/fieldbox.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menuframe.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace trv;

// These declarations let the three types be used as QTest column types and read back with QFETCH.
Q_DECLARE_METATYPE(trv::FieldValue)
Q_DECLARE_METATYPE(trv::MenuWindow)
Q_DECLARE_METATYPE(trv::Field)

namespace {

// A menu window with no page of its own: counts its displays.
class TestFrame : public MenuFrame
{
public:
    using MenuFrame::MenuFrame;
    // Each team that teamtext is called with, in order; tests read it to tell whether a frame
    // redisplayed itself after a command.
    QList<int> shown;
    void teamtext(int team) override { shown << team; }
    // The frame's page shows no record here, so showing a team has nothing to draw.
    void showTeam(const TeamRecord &) override {}
};

// Expected picture paths are built from the backslash paths in the tables under programdir, which
// initTestCase set to the temporary folder, so they match what designpicture loads there.
QString design(const QString &relative)
{
    return designFile(appState().programdir, relative);
}

// Shorthand for a numeric field value in the data tables.
FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

// The caption labels show their state only through the WindowText colour: red for the window's own
// label or a pressed one, black otherwise.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TestUiCommon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bars_data();
    void bars();
    void levelstep_data();
    void levelstep();
    void stepperWritesOnlySelectedTeam();
    void contractText_data();
    void contractText();
    void departmentPageShowsRecord();
    void departmentPageAfterClose();
    void departmentPageBoxes();
    void departmentPageSteppers_data();
    void departmentPageSteppers();
    void departmentRows_data();
    void departmentRows();
    void tabOrderByName();
    void openingFocus();
    void missingControlIsReported();
    void fieldBoxStoresEveryChange();
    void fieldBoxClickSelectsAll();
    void enterMovesAlongChain();
    void choiceListFillChoosesNothing();
    void choiceListChoices();

    void frameLayout_data();
    void frameLayout();
    void frameLinks_data();
    void frameLinks();
    void frameFileOpenOrder_data();
    void frameFileOpenOrder();
    void frameCommands_data();
    void frameCommands();
    void toolbarOpenRedisplays();
    void teamlogo_data();
    void teamlogo();

private:
    // Lives for the whole run; programdir and gamedir both point here, so team names written by
    // writeTeamNames and the picture paths from design() share one folder.
    QTemporaryDir m_dir;
    // setShell is given this member's address once, so init resets it by assignment rather than by
    // making a new object.
    FakeShell m_shell;
    void writeTeamNames(const QString &team9, const QString &team10);
};

void TestUiCommon::initTestCase()
{
    QVERIFY(m_dir.isValid());
    appState().programdir = m_dir.path();
    appState().gamedir = m_dir.path();
    setShell(&m_shell);
}

void TestUiCommon::init()
{
    // Assigning a fresh FakeShell clears calls, onOpen, watched and lastCaller while keeping the
    // address that setShell holds.
    m_shell = FakeShell();
    // Tests compare the whole records list, so fields left by an earlier test would make those
    // comparisons fail.
    for (TeamRecord &r : appState().records)
        r.clear();
    // Team 2 is the default selection; the field box tests read team(2) without selecting it
    // themselves.
    appState().selectedteam = 2;
}

void TestUiCommon::cleanup()
{
    // Clears the watched window so the next test does not start out noting calls against a window
    // of this one.
    m_shell.watched = nullptr;
}

void TestUiCommon::writeTeamNames(const QString &team9, const QString &team10)
{
    // Writes the two team names into the temporary game folder, where the frame's loadStep reads
    // them back.
    testfiles::writeTeamNames(m_dir.path(), team9, team10);
}

// rule: "level", "morale", "progress"; before: a value drawn first (or none);
// expected: the picture shown afterwards ("" = none ever loaded).
void TestUiCommon::bars_data()
{
    // rule picks the drawing rule by name; names other than the first three fall through to the
    // progress set.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<QString>("expected");

    // An empty FieldValue in before means nothing is drawn first, so the bar starts fresh.
    const FieldValue none;
    // The green level pictures; %1 is the picture number the rule chose.
    const QString g = QStringLiteral("\\design\\licensing%1green.bmp");
    QTest::newRow("exact 3") << "level" << none << num(3) << g.arg(3);
    // An empty value draws picture 0 rather than leaving the bar untouched.
    QTest::newRow("exact 0") << "level" << none << num(0) << g.arg(0);
    QTest::newRow("exact empty is 0") << "level" << none << FieldValue() << g.arg(0);
    // A value the picture set has no picture for loads nothing on a fresh bar, so file() stays
    // empty.
    QTest::newRow("exact 6 on a fresh bar") << "level" << none << num(6) << QString();
    QTest::newRow("exact -1 on a fresh bar") << "level" << none << num(-1) << QString();
    // On a bar that already shows a picture, a value out of range keeps that picture: 4 is drawn
    // first, then 6 leaves it.
    QTest::newRow("exact 6 keeps 4") << "level" << num(4) << num(6) << g.arg(4);
    QTest::newRow("exact -1 keeps 2") << "level" << num(2) << num(-1) << g.arg(2);
    QTest::newRow("progress 10") << "progress" << none << num(10) << QStringLiteral("\\design\\progress10.kv");
    // The progress pictures reach 10, so 11 loads nothing.
    QTest::newRow("progress 11") << "progress" << none << num(11) << QString();
    QTest::newRow("carsetup 5") << "carsetup" << none << num(5) << QStringLiteral("\\design\\carsetup5.kv");
    // before is always drawn with the green level rule, so a carsetup value out of range keeps the
    // green picture 4, not a carsetup one.
    QTest::newRow("carsetup 11 keeps 4") << "carsetup" << num(4) << num(11) << g.arg(4);
    // Pairs of morale value and picture number, consistent with value / 20 kept within 0 to 5: 39
    // gives 1, 99 gives 4, 250 gives 5 and -40 gives 0.
    const QList<std::pair<qint64, int>> bands{{19, 0}, {20, 1},  {39, 1},  {40, 2},
                                              {99, 4}, {100, 5}, {250, 5}, {-40, 0}};
    for (const auto &[v, pic] : bands)
        QTest::addRow("band %lld", v) << "morale" << num(4) << num(v) << g.arg(pic);
    // An empty morale value draws picture 0 even over an earlier 4.
    QTest::newRow("band empty") << "morale" << num(4) << FieldValue() << g.arg(0);
}

void TestUiCommon::bars()
{
    QFETCH(QString, rule);
    QFETCH(FieldValue, before);
    QFETCH(FieldValue, value);
    QFETCH(QString, expected);

    // Any rule name other than the first three selects the progress set.
    const BarRule r = rule == QLatin1String("level")      ? levelBar(greenSet())
                      : rule == QLatin1String("morale")   ? moraleBar(greenSet())
                      : rule == QLatin1String("carsetup") ? levelBar(carsetupSet())
                                                          : levelBar(progressSet());
    PictureBox bar;
    // Draws the earlier value with the green level rule whatever rule the row tests, which is what
    // the "keeps" rows rely on.
    if (!before.isEmpty())
        levelBar(greenSet()).draw(&bar, before);
    r.draw(&bar, value);
    // An empty expected path means no picture was ever loaded, so file() must be empty, not a path
    // to a missing file.
    QCOMPARE(bar.file(), expected.isEmpty() ? QString() : design(expected));
}

void TestUiCommon::levelstep_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("down");
    QTest::addColumn<qint64>("up");

    // Each rule steps down to max(v - step, 0) and up to min(v + step, cap), an empty value
    // counting as 0: the bar rule has step 1 and cap 5, so 9 goes down to 8 and up to 5, and -3
    // down to 0 and up to -2.
    QTest::newRow("bar empty") << "bar" << FieldValue() << qint64(0) << qint64(1);
    QTest::newRow("bar 0") << "bar" << num(0) << qint64(0) << qint64(1);
    QTest::newRow("bar 3") << "bar" << num(3) << qint64(2) << qint64(4);
    QTest::newRow("bar 5") << "bar" << num(5) << qint64(4) << qint64(5);
    QTest::newRow("bar 6") << "bar" << num(6) << qint64(5) << qint64(5);
    QTest::newRow("bar 9") << "bar" << num(9) << qint64(8) << qint64(5);
    // -1 goes up to 0 and down to 0, since max(-2, 0) is 0.
    QTest::newRow("bar -1") << "bar" << num(-1) << qint64(0) << qint64(0);
    QTest::newRow("bar -3") << "bar" << num(-3) << qint64(0) << qint64(-2);
    // Stepping down from the largest int gives 2147483646 without overflow; the results are
    // qint64.
    QTest::newRow("bar max") << "bar" << num(2147483647) << qint64(2147483646) << qint64(5);
    QTest::newRow("bar min") << "bar" << num(-16777216) << qint64(0) << qint64(-16777215);
    // Morale steps by 20 and caps at 100: 90 goes up to 100, and 130 goes down to 110 but up to
    // 100.
    QTest::newRow("morale empty") << "morale" << FieldValue() << qint64(0) << qint64(20);
    QTest::newRow("morale 10") << "morale" << num(10) << qint64(0) << qint64(30);
    QTest::newRow("morale 50") << "morale" << num(50) << qint64(30) << qint64(70);
    QTest::newRow("morale 90") << "morale" << num(90) << qint64(70) << qint64(100);
    QTest::newRow("morale 100") << "morale" << num(100) << qint64(80) << qint64(100);
    QTest::newRow("morale 130") << "morale" << num(130) << qint64(110) << qint64(100);
    QTest::newRow("morale -5") << "morale" << num(-5) << qint64(0) << qint64(15);
    // Below zero the up step still adds 20: -30 goes up to -10, and down to 0.
    QTest::newRow("morale -30") << "morale" << num(-30) << qint64(0) << qint64(-10);
    // Progress and contract both step by 1 with a cap of 10: 15 goes down to 14 and up to 10.
    QTest::newRow("progress empty") << "progress" << FieldValue() << qint64(0) << qint64(1);
    QTest::newRow("progress 0") << "progress" << num(0) << qint64(0) << qint64(1);
    QTest::newRow("progress 9") << "progress" << num(9) << qint64(8) << qint64(10);
    QTest::newRow("progress 10") << "progress" << num(10) << qint64(9) << qint64(10);
    QTest::newRow("progress 15") << "progress" << num(15) << qint64(14) << qint64(10);
    QTest::newRow("progress max") << "progress" << num(2147483647) << qint64(2147483646) << qint64(10);
    QTest::newRow("contract 0") << "contract" << num(0) << qint64(0) << qint64(1);
    QTest::newRow("contract 10") << "contract" << num(10) << qint64(9) << qint64(10);
    QTest::newRow("contract 15") << "contract" << num(15) << qint64(14) << qint64(10);
    QTest::newRow("contract -3") << "contract" << num(-3) << qint64(0) << qint64(-2);
}

void TestUiCommon::levelstep()
{
    QFETCH(QString, rule);
    QFETCH(FieldValue, before);
    QFETCH(qint64, down);
    QFETCH(qint64, up);
    // Any rule name other than the first three selects the contract stepper.
    const StepRule &r = rule == QLatin1String("bar")        ? barstepper
                        : rule == QLatin1String("morale")   ? moralestepper
                        : rule == QLatin1String("progress") ? progressstepper
                                                            : contractstepper;
    // Written as trv::levelstep because inside this class the plain name would find the test
    // method levelstep.
    QCOMPARE(trv::levelstep(before, StepDirection::Down, r), down);
    QCOMPARE(trv::levelstep(before, StepDirection::Up, r), up);
}

void TestUiCommon::stepperWritesOnlySelectedTeam()
{
    QPushButton minus, plus;
    QList<FieldValue> drawn;
    // Binds a minus and a plus button to driver2experience for the selected team; the callback
    // collects every value the stepper asks to draw.
    bindLevelStepper(&minus, &plus, Field::driver2experience, barstepper, [&](const FieldValue &v) { drawn << v; });
    const auto before = appState().records;

    // With team 0 selected a click changes no record and draws nothing.
    appState().selectedteam = 0;
    plus.click();
    QVERIFY(appState().records == before);
    QVERIFY(drawn.isEmpty());

    // Team 11 is records[10]: team(n) and records[n - 1] are the same record, as the expected copy
    // below shows.
    appState().selectedteam = 11;
    (*appState().team(11))[Field::driver2experience] = num(5);
    // 5 is the bar rule's cap, so plus leaves it at 5; the value is still stored and drawn, which
    // is why drawn holds 5 before the 4 from minus.
    plus.click(); // stored and drawn again although unchanged
    minus.click();
    QCOMPARE(drawn, (QList<FieldValue>{num(5), num(4)}));
    auto expected = before;
    expected[10][Field::driver2experience] = num(4);
    QVERIFY(appState().records == expected);
}

void TestUiCommon::contractText_data()
{
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<QString>("text");
    // Only 1 takes the singular; 0, negative numbers and everything else take "years".
    QTest::newRow("1") << num(1) << "1 year";
    QTest::newRow("0") << num(0) << "0 years";
    QTest::newRow("2") << num(2) << "2 years";
    QTest::newRow("10") << num(10) << "10 years";
    QTest::newRow("-2") << num(-2) << "-2 years";
    // An empty value gives an empty number part, leaving the leading space.
    QTest::newRow("empty") << FieldValue() << " years";
}

void TestUiCommon::contractText()
{
    QFETCH(FieldValue, value);
    QFETCH(QString, text);
    QCOMPARE(trv::contractText(value), text);
}

namespace {

// A window with nothing but the Design department page on it, and the
// button its Text14 leads to.
struct DesignPageWindow {
    // Declared before page so that the window exists when page is built from its address.
    QWidget window;
    // Builds the Design department's controls as children of window.
    DepartmentPage page{&window, designDepartment()};
    // Text14's Enter target lies outside the page, so the fixture makes it itself.
    QPushButton *command8 = nullptr;

    DesignPageWindow()
    {
        window.setObjectName("Form3");
        command8 = new QPushButton(&window);
        command8->setObjectName("Command8");
        // Must run after Command8 exists: bindEnterChain finds targets by name, and a missing one
        // leaves the link empty and logs a critical message.
        page.bindEnterChain(&window);
    }
    // Looks a control up by name and ends the run on a missing one, so a renamed control fails
    // loudly instead of crashing on null.
    template <typename T> T *control(const char *name) const
    {
        auto *w = window.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
};

TeamRecord designRecord()
{
    TeamRecord r;
    // Markup in the name checks that the label shows it literally rather than as rich text.
    r[Field::designmanagername] = FieldValue::text("<b>Ann</b> Lee");
    r[Field::designteammorale] = num(60);
    r[Field::designmanagermorale] = num(4);
    r[Field::designmanagersalary] = num(500000);
    // A negative bonus and a non-numeric text in the next field show that boxes display whatever
    // is stored, unchecked.
    r[Field::designmanagerracebonus] = num(-20);
    r[Field::designmanagerchampionshipbonus] = FieldValue::text("12x");
    r[Field::designmanagercontractlength] = num(1);
    // Fills ten fields in a row, starting at designstaffexcellent, with 1 to 10; this depends on
    // those Field values being consecutive, so designstarstrainee, the tenth, holds 10.
    for (int i = 0; i < 10; ++i)
        r[static_cast<Field>(static_cast<int>(Field::designstaffexcellent) + i)] = num(i + 1);
    return r;
}

} // namespace

void TestUiCommon::departmentPageShowsRecord()
{
    // The record is stored before show, so the boxes' write-back on show lands in team 2's own
    // record.
    DesignPageWindow w;
    (*appState().team(2)) = designRecord();
    w.page.show(*appState().team(2));

    QCOMPARE(w.control<QLabel>("Label51")->text(), QStringLiteral("<b>Ann</b> Lee"));
    // PlainText keeps the markup visible as characters, as the expected text above shows.
    QCOMPARE(w.control<QLabel>("Label51")->textFormat(), Qt::PlainText);
    QCOMPARE(w.control<QLabel>("Label6")->text(), QStringLiteral("Design Manager:"));
    const QList<std::pair<const char *, QString>> boxes{{"Text1", "500000"}, {"Text2", "-20"}, {"Text3", "12x"},
                                                        {"Text4", "1 year"}, {"Text5", "1"},   {"Text9", "5"},
                                                        {"Text10", "6"},     {"Text14", "10"}};
    for (const auto &[name, text] : boxes)
        QCOMPARE(w.control<QLineEdit>(name)->text(), text);
    // Image1 follows the manager morale of 4 with the level rule; Image2 follows team morale 60
    // with the morale bands, 60 / 20 giving picture 3.
    QCOMPARE(w.control<PictureBox>("Image1")->file(), design("\\design\\licensing4green.bmp"));
    QCOMPARE(w.control<PictureBox>("Image2")->file(), design("\\design\\licensing3green.bmp"));
    // The boxes stored what they show, as text; the steppers' fields stay numbers.
    QCOMPARE((*appState().team(2))[Field::designmanagersalary], FieldValue::text("500000"));
    // Text14 stored its shown "10" as text, while the contract length, shown through Text4, keeps
    // its number.
    QCOMPARE((*appState().team(2))[Field::designstarstrainee], FieldValue::text("10"));
    QCOMPARE((*appState().team(2))[Field::designmanagercontractlength], num(1));
    QVERIFY(w.control<QLineEdit>("Text4")->isReadOnly());
}

void TestUiCommon::departmentPageAfterClose()
{
    DesignPageWindow w;
    // A full record is shown first so that the empty one must actively clear every box and label,
    // not merely leave them unset.
    w.page.show(designRecord());
    w.page.show(TeamRecord()); // a closed game: every field empty
    for (const char *name : {"Text1", "Text2", "Text3", "Text5", "Text14"})
        QCOMPARE(w.control<QLineEdit>(name)->text(), QString());
    QCOMPARE(w.control<QLabel>("Label51")->text(), QString());
    // Text4 shows contractText of an empty value.
    QCOMPARE(w.control<QLineEdit>("Text4")->text(), QStringLiteral(" years"));
    // Empty morale fields draw picture 0, as the "exact empty is 0" and "band empty" rows of
    // bars_data show, rather than clearing the bars.
    QCOMPARE(w.control<PictureBox>("Image1")->file(), design("\\design\\licensing0green.bmp"));
    QCOMPARE(w.control<PictureBox>("Image2")->file(), design("\\design\\licensing0green.bmp"));
}

void TestUiCommon::departmentPageBoxes()
{
    DesignPageWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Team 3 is records[2], the index the expected copy changes.
    appState().selectedteam = 3;
    const auto before = appState().records;

    auto *text7 = w.control<QLineEdit>("Text7");
    // A leading space and letters are stored just as typed, as text, with no trimming or number
    // check.
    QTest::keyClicks(text7, QStringLiteral(" 12ab"));
    auto expected = before;
    expected[2][Field::designstaffgood] = FieldValue::text(" 12ab");
    QVERIFY(appState().records == expected);

    // Text4 takes no typing and stores nothing.
    auto *text4 = w.control<QLineEdit>("Text4");
    // setText is used because typing is refused; even this programmatic change must leave the
    // records untouched.
    text4->setText("3 years");
    QTest::keyClicks(text4, QStringLiteral("9"));
    QCOMPARE(text4->text(), QStringLiteral("3 years"));
    QVERIFY(appState().records == expected);

    // Enter: Text3 to Command1 and Text14 to Command8, focus only.
    QSignalSpy pressed(w.control<QPushButton>("Command1"), &QPushButton::clicked);
    w.control<QLineEdit>("Text3")->setFocus();
    QTest::keyClick(w.control<QLineEdit>("Text3"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.control<QWidget>("Command1"));
    w.control<QLineEdit>("Text14")->setFocus();
    QTest::keyClick(w.control<QLineEdit>("Text14"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.command8);
    // Text9 gets a value first so that the selection made by the Text8 link has text to select.
    w.control<QLineEdit>("Text9")->setText("77");
    w.control<QLineEdit>("Text8")->setFocus();
    QTest::keyClick(w.control<QLineEdit>("Text8"), Qt::Key_Return);
    QCOMPARE(w.control<QLineEdit>("Text9")->selectedText(), QStringLiteral("77"));
    QCOMPARE(pressed.count(), 0);
}

// A click of each of the page's six buttons on a loaded value.
void TestUiCommon::departmentPageSteppers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Field>("field");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<FieldValue>("after");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown"); // picture file or text

    const QString g = QStringLiteral("\\design\\licensing%1green.bmp");
    // Minus on 3 gives 2, and the picture follows the new value.
    QTest::newRow("morale -") << "Command1" << Field::designmanagermorale << num(3) << num(2) << "Image1" << g.arg(2);
    // Plus on 7 gives 5, not 8: the bar rule's up step caps at 5 even when the value is already
    // above it.
    QTest::newRow("morale + 7") << "Command2" << Field::designmanagermorale << num(7) << num(5) << "Image1" << g.arg(5);
    QTest::newRow("contract - 1") << "Command3" << Field::designmanagercontractlength << num(1) << num(0) << "Text4"
                                  << "0 years";
    // From 0 the contract plus gives 1, shown in the singular.
    QTest::newRow("contract + 0") << "Command4" << Field::designmanagercontractlength << num(0) << num(1) << "Text4"
                                  << "1 year";
    // Plus on the largest int gives the cap of 10.
    QTest::newRow("contract + max") << "Command4" << Field::designmanagercontractlength << num(2147483647) << num(10)
                                    << "Text4"
                                    << "10 years";
    // Team morale steps by 20, so 90 goes down to 70, drawn as band picture 3.
    QTest::newRow("team morale - 90") << "Command5" << Field::designteammorale << num(90) << num(70) << "Image2"
                                      << g.arg(3);
    // An empty team morale counts as 0, so plus gives 20, drawn as band picture 1.
    QTest::newRow("team morale + empty") << "Command6" << Field::designteammorale << FieldValue() << num(20) << "Image2"
                                         << g.arg(1);
}

void TestUiCommon::departmentPageSteppers()
{
    QFETCH(QString, button);
    QFETCH(Field, field);
    QFETCH(FieldValue, before);
    QFETCH(FieldValue, after);
    QFETCH(QString, control);
    QFETCH(QString, shown);

    DesignPageWindow w;
    // Team 5 is records[4], which the expected copy changes.
    appState().selectedteam = 5;
    (*appState().team(5))[field] = before;
    auto expected = appState().records;
    expected[4][field] = after;
    // Text4's text before the click, to show that buttons on the morale rows leave the contract
    // text alone.
    const QString text4 = w.control<QLineEdit>("Text4")->text();

    // The button is found by its QString name, which the data row carries.
    w.window.findChild<QPushButton *>(button)->click();
    QVERIFY(appState().records == expected);
    if (control == QLatin1String("Text4")) {
        QCOMPARE(w.control<QLineEdit>("Text4")->text(), shown);
    } else {
        QCOMPARE(w.window.findChild<PictureBox *>(control)->file(), design(shown));
        QCOMPARE(w.control<QLineEdit>("Text4")->text(), text4);
    }
    // The other bar stays empty.
    const char *other = control == QLatin1String("Image1") ? "Image2" : "Image1";
    if (control != QLatin1String("Text4"))
        QCOMPARE(w.window.findChild<PictureBox *>(other)->file(), QString());
}

// Each window's page: caption, name label and the place of its fields.
void TestUiCommon::departmentRows_data()
{
    // 0, 1 and 2 select the Design, Engineering and Mechanics rows.
    QTest::addColumn<int>("department");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameLabel");
    QTest::addColumn<QRect>("nameRect");
    QTest::addColumn<Field>("salary");
    QTest::addColumn<Field>("stars");
    QTest::addColumn<Field>("contract");
    // twipsRect converts twips to the pixel rectangle the label must have; the Design name label
    // is narrower, 1935 against 2415 twips.
    QTest::newRow("Design") << 0 << "Design Manager:"
                            << "Label51" << twipsRect(4680, 1320, 1935, 255) << Field::designmanagersalary
                            << Field::designstarstrainee << Field::designmanagercontractlength;
    QTest::newRow("Engineering") << 1 << "Engineering Manager:"
                                 << "Label33" << twipsRect(4680, 1320, 2415, 255) << Field::engineeringmanagersalary
                                 << Field::engineeringstarstrainee << Field::engineeringmanagercontractlength;
    QTest::newRow("Mechanics") << 2 << "Mechanics Manager:"
                               << "Label63" << twipsRect(4680, 1320, 2415, 255) << Field::mechanicsmanagersalary
                               << Field::mechanicsstarstrainee << Field::mechanicsmanagercontractlength;
}

void TestUiCommon::departmentRows()
{
    QFETCH(int, department);
    QFETCH(QString, caption);
    QFETCH(QString, nameLabel);
    QFETCH(QRect, nameRect);
    QFETCH(Field, salary);
    QFETCH(Field, stars);
    QFETCH(Field, contract);

    // Any number other than 0 and 1 selects the Mechanics row.
    const DepartmentRow &row = department == 0   ? designDepartment()
                               : department == 1 ? engineeringDepartment()
                                                 : mechanicsDepartment();
    QWidget window;
    DepartmentPage page(&window, row);
    QCOMPARE(window.findChild<QLabel *>("Label6")->text(), caption);
    QCOMPARE(window.findChild<QLabel *>(nameLabel)->geometry(), nameRect);
    QCOMPARE(window.findChild<FieldBox *>("Text1")->field(), salary);
    QCOMPARE(window.findChild<FieldBox *>("Text14")->field(), stars);
    // Line1 is only checked to exist; its look is not tested.
    QVERIFY(window.findChild<QWidget *>("Line1"));
    // Command4 is the contract plus; on team 1's empty field it stores 1, which shows that each
    // row binds its own contract field.
    appState().selectedteam = 1;
    window.findChild<QPushButton *>("Command4")->click();
    QCOMPARE((*appState().team(1))[contract], num(1));
}

void TestUiCommon::tabOrderByName()
{
    QWidget window;
    QStringList names;
    for (const char *name : {"a", "b", "c", "d"}) {
        auto *box = new QLineEdit(&window);
        box->setObjectName(name);
        // Prepending gives the list d, c, b, a, the opposite of creation order, so a pass proves
        // that the list sets the order.
        names.prepend(name); // the reverse of the order they were made in
    }
    // Tab order follows the list, so Tab from d must visit c, then b, then a.
    setTabOrderByName(&window, names);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget *>("d")->setFocus();
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"c", "b", "a"}));
}

void TestUiCommon::openingFocus()
{
    TestFrame frame(MenuWindow::Engineering);
    // The box is made on the frame's page, where focusOnOpen looks for the opening control.
    auto *box = new QLineEdit(frame.page());
    box->setObjectName("Text14");
    box->setText("250");
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.findChild<QWidget *>("Command43")->setFocus();
    // focusOnOpen is called through the MenuPage base of the frame.
    MenuPage &page = frame;
    page.focusOnOpen(); // no opening focus: stays where it was
    QCOMPARE(QApplication::focusWidget(), frame.findChild<QWidget *>("Command43"));
    // Once an opening control is named, focusOnOpen moves the focus there and selects its whole
    // text, as the checks below show.
    frame.setOpeningFocus("Text14");
    page.focusOnOpen();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("250"));
}

void TestUiCommon::missingControlIsReported()
{
    QWidget window;
    window.setObjectName("Form9");
    auto *box = new FieldBox(Field::teammoney, &window);
    box->setObjectName("Text1");
    // ignoreMessage makes the test fail unless exactly this critical message is logged, so each
    // expected report is also checked.
    QTest::ignoreMessage(QtCriticalMsg, "bindEnterChain: Form9 has no QWidget named Command99");
    const EnterLink links[] = {{"Text1", "Command99"}};
    bindEnterChain(&window, links);
    // A target that cannot be found leaves the box with no successor.
    QCOMPARE(box->next(), nullptr);

    // One message per missing control, in the row's order: minus button, picture, plus button.
    QTest::ignoreMessage(QtCriticalMsg, "StepperRows: Form9 has no QAbstractButton named Command1");
    QTest::ignoreMessage(QtCriticalMsg, "StepperRows: Form9 has no trv::PictureBox named Image1");
    QTest::ignoreMessage(QtCriticalMsg, "StepperRows: Form9 has no QAbstractButton named Command2");
    StepperRows rows;
    const StepperRow row[] = {{"Command1", "Image1", "Command2", Field::teammoney, barstepper, levelBar(greenSet())}};
    rows.bind(&window, row);
    // A row with any missing control is not bound at all.
    QCOMPARE(rows.size(), std::size_t(0));

    QTest::ignoreMessage(QtCriticalMsg, "setTabOrderByName: Form9 has no QWidget named Text2");
    setTabOrderByName(&window, {"Text1", "Text2"});
}

void TestUiCommon::fieldBoxStoresEveryChange()
{
    QWidget window;
    auto *box = new FieldBox(Field::teammoney, &window);
    window.show();
    QList<FieldValue> stored;
    // Connected after the box's own handling, so each signal sees the value the box has just
    // stored.
    connect(box, &QLineEdit::textChanged, this, [&] { stored << (*appState().team(2))[Field::teammoney]; });

    QTest::keyClicks(box, QStringLiteral("12a"));
    // Every keystroke is stored, as text, including the non-digit "a".
    QCOMPARE(stored, (QList<FieldValue>{FieldValue::text("1"), FieldValue::text("12"), FieldValue::text("12a")}));
    box->clear();
    // Clearing stores empty text, which differs from an empty FieldValue.
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text(QString()));
    box->showValue(num(-5000));
    // showValue stores what it shows: a number becomes its text.
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text("-5000"));
    // No length limit.
    const QString longText(40000, QLatin1Char('9'));
    box->showValue(FieldValue::text(longText));
    QCOMPARE(box->text(), longText);
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text(longText));
    // Only the selected team 2 changed; team 1's field is still empty.
    QCOMPARE((*appState().team(1))[Field::teammoney], FieldValue());

    // With team 12 selected, typing leaves every record unchanged.
    appState().selectedteam = 12;
    const auto before = appState().records;
    QTest::keyClicks(box, QStringLiteral("9"));
    QVERIFY(appState().records == before);
}

void TestUiCommon::fieldBoxClickSelectsAll()
{
    QWidget window;
    auto *box = new FieldBox(Field::teammoney, &window);
    box->resize(200, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setText(QStringLiteral("123456"));
    // A click inside the text selects all of it, so the next keystroke replaces the whole value.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("123456"));
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(box->text(), QStringLiteral("7"));
}

void TestUiCommon::enterMovesAlongChain()
{
    QWidget window;
    auto *first = new FieldBox(Field::teammoney, &window);
    first->setObjectName("first");
    auto *second = new FieldBox(Field::teampoints, &window);
    second->setObjectName("second");
    auto *list = new ChoiceList(&window);
    list->setObjectName("list");
    auto *button = new QPushButton(&window);
    button->setObjectName("button");
    auto *third = new FieldBox(Field::driver1age, &window);
    third->setObjectName("third");
    // first leads to second, second to the list, third to the button; the button and the list have
    // no links of their own.
    const EnterLink chain[] = {{"first", "second"}, {"second", "list"}, {"third", "button"}};
    bindEnterChain(&window, chain);
    QSignalSpy pressed(button, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Long text in second checks that the whole of it is selected, not just a part.
    second->setText("a much longer text");
    list->setEditText("Sweden");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->selectedText(), second->text());
    // The Enter key of the keypad moves along the chain as Return does.
    QTest::keyClick(second, Qt::Key_Enter);
    QVERIFY(list->hasFocus());
    // The list is editable, so its text is selected in its own line edit.
    QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("Sweden"));
    third->setFocus();
    QTest::keyClick(third, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), button);
    // Reaching the button by Enter only gives it focus; nothing presses it.
    QCOMPARE(pressed.count(), 0);
    // A box without a successor keeps the focus.
    first->setNext(nullptr);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestUiCommon::choiceListFillChoosesNothing()
{
    ChoiceList list;
    QSignalSpy chosen(&list, &ChoiceList::chosen);
    // fill leaves no entry chosen: index -1 and empty text.
    list.fill({"A", "B", "C"});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(list.currentText(), QString());
    // choose emits chosen once; the later fill clears the choice without a further signal, so the
    // count stays 1.
    list.choose(1);
    list.fill({"D", "E"});
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(list.currentText(), QString());
    QCOMPARE(chosen.count(), 1);
    // Filling with nothing empties the list.
    list.fill({});
    QCOMPARE(list.count(), 0);
}

void TestUiCommon::choiceListChoices()
{
    QWidget window;
    auto *list = new ChoiceList(&window);
    auto *elsewhere = new QLineEdit(&window);
    // Moved below the list so the two do not overlap and a click on it reaches it.
    elsewhere->move(0, 40);
    list->fill({"Austria", "Belgium", "Canada"});
    QSignalSpy chosen(list, &ChoiceList::chosen);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    list->choose(2);
    QCOMPARE(list->currentText(), QStringLiteral("Canada"));
    // takeFirst removes each signal as it is checked, so every later count starts from zero.
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 2);

    // A pick with the mouse from the open list.
    list->fill({"Austria", "Belgium", "Canada"});
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
    QCOMPARE(list->currentText(), QStringLiteral("Belgium"));

    list->fill({"Austria", "Belgium", "Canada"});
    list->setFocus();
    // Down from no choice picks entry 0 and emits it once.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 0);

    // Typing, even a whole entry, then Enter or leaving the list, picks nothing.
    list->fill({"Austria", "Belgium", "Canada"});
    list->setFocus();
    // The list is editable, so typing goes into its text part; even a whole entry name chooses
    // nothing.
    QTest::keyClicks(list, QStringLiteral("Belgium"));
    QTest::keyClick(list, Qt::Key_Return);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QVERIFY(elsewhere->hasFocus());
    QCOMPARE(chosen.count(), 0);
    // Return added no entry: still three entries and no choice.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 3);
}

void TestUiCommon::frameLayout_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("back");
    // Each item is written as objectName=caption; separators appear by name only.
    QTest::addColumn<QStringList>("fileItems"); // objectName=caption, separators by name
    QTest::addColumn<QStringList>("helpItems");

    // Four windows have a green page; the Commercial window's is grey.
    const QColor green(0, 255, 0), grey(179, 179, 179);
    // Builds a File menu list: three items, separator lijn1, the folder item, separator lijn2,
    // then exit.
    const auto file = [](const char *open, const char *save, const char *close, const char *dir, const char *exit) {
        return QStringList{QString::fromLatin1(open),  QString::fromLatin1(save),
                           QString::fromLatin1(close), "lijn1",
                           QString::fromLatin1(dir),   "lijn2",
                           QString::fromLatin1(exit)};
    };
    // Object names and captions differ between windows in spelling and case; each row keeps them
    // exactly, since frameCommands finds items through each window's traits.
    QTest::newRow("General") << MenuWindow::General << "Tarvanto Editor 3.1 General Menu" << green
                             << file("opensavedgame=&Open a saved game", "saveyourgame=&Save your saved game",
                                     "closegame=&Close the saved game", "settrvdir=Set &Tarvanto Directory",
                                     "close=&Exit")
                             << QStringList{"help=&Help topics", "about=&About..."};
    QTest::newRow("Design") << MenuWindow::Design << "Tarvanto Editor 3.1 Design menu" << green
                            << file("opensavedgame=&Open a saved game", "saveyourgame=&Save your saved game",
                                    "closegame=&Close the saved game", "settrvdir=Set &Tarvanto directory",
                                    "exit=&Exit")
                            << QStringList{"help=&Help Topics", "about=About..."};
    QTest::newRow("Engineering") << MenuWindow::Engineering << "Tarvanto Editor 3.1 Engineering Menu" << green
                                 << file("opensavedgame=&open a saved game", "savegame=&Save your game",
                                         "closesavedgame=&Close the saved game", "settrvdir=Set &Tarvanto directory",
                                         "exit=&Exit")
                                 << QStringList{"help=&Help Topics", "about=&About..."};
    QTest::newRow("Mechanics") << MenuWindow::Mechanics << "Tarvanto Editor 3.1 Mechanics Menu" << green
                               << file("opensavedgame=&Open a saved game", "savesavedgame=&Save your saved game",
                                       "closesavedgame=&Close the saved game", "Settrvdir=Set &Tarvanto directory",
                                       "exit=&Exit")
                               << QStringList{"Help=&Help Topics", "About=&About..."};
    QTest::newRow("Commercial") << MenuWindow::Commercial << "Tarvanto Editor 3.1 Commercial Menu" << grey
                                << file("opensavedgame=&Open a saved game", "savesavedgame=&Save your Saved game",
                                        "Closegame=&Close the saved game", "settrvdir=Set &Tarvanto directory",
                                        "exit=&Exit")
                                << QStringList{"help=&Help Topics", "about=&About..."};
}

void TestUiCommon::frameLayout()
{
    QFETCH(MenuWindow, window);
    QFETCH(QString, caption);
    QFETCH(QColor, back);
    QFETCH(QStringList, fileItems);
    QFETCH(QStringList, helpItems);

    TestFrame frame(window);
    QCOMPARE(frame.windowTitle(), caption);
    // WA_DeleteOnClose makes closing delete the frame; the QPointer checks in later tests depend
    // on this.
    QVERIFY(frame.testAttribute(Qt::WA_DeleteOnClose));
    // The colour is checked on the page, not on the frame.
    QCOMPARE(frame.page()->palette().color(QPalette::Window), back);

    // Lists a menu's entries in the same form as the data rows.
    const auto items = [](const QMenu *menu) {
        QStringList out;
        for (const QAction *a : menu->actions())
            out << (a->isSeparator() ? a->objectName() : a->objectName() + "=" + a->text());
        return out;
    };
    const QList<QAction *> menus = frame.menuBar()->actions();
    // Exactly two menus, File and then Help.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->menu()->objectName(), QStringLiteral("mnufile"));
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    QCOMPARE(items(menus[0]->menu()), fileItems);
    QCOMPARE(menus[1]->menu()->objectName(), QStringLiteral("mnuhelp"));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Help"));
    QCOMPARE(items(menus[1]->menu()), helpItems);

    auto *toolbar = frame.findChild<QToolBar *>("Toolbar1");
    QVERIFY(toolbar);
    QStringList keys, tips;
    for (const QAction *a : toolbar->actions()) {
        keys << a->objectName();
        tips << a->toolTip();
    }
    QCOMPARE(keys, (QStringList{"open", "save", "help", "end"}));
    QCOMPARE(tips, (QStringList{"Open a saved game", "Save your saved game", "Help", "Finish the editor"}));
    QCOMPARE(frame.statusBar()->objectName(), QStringLiteral("StatusBar1"));
    QCOMPARE(frame.statusBar()->currentMessage(), QString());

    auto *other = frame.findChild<QPushButton *>("Command43");
    QVERIFY(other);
    QCOMPARE(other->text(), QStringLiteral("Choose an other team"));
    QCOMPARE(other->geometry(), QRect(8, 136, 129, 25));
    QCOMPARE(frame.logo()->objectName(), QStringLiteral("Image25"));
    QCOMPARE(frame.logo()->geometry(), QRect(8, 72, 121, 57));
    // The logo has no picture until loadStep picks one.
    QVERIFY(!frame.logo()->hasPicture());

    const QStringList captions{"General menu", "Design menu", "Engineering menu", "Mechanics menu", "Commercial menu"};
    for (int k = 1; k <= 5; ++k) {
        auto *label = frame.findChild<ClickLabel *>(QStringLiteral("Label%1").arg(k));
        QVERIFY(label);
        QCOMPARE(label->text(), captions[k - 1]);
        // The x position is in twips divided by 15: Label1 sits at 2040 / 15 = 136 px and Label2
        // at 4440 / 15 = 296 px, each 160 px further right.
        QCOMPARE(label->geometry(), QRect((2040 + 2400 * (k - 1)) / 15, 40, 129, 25));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        const QFont f = label->font();
        QVERIFY(f.family() == QLatin1String("Maiandra GD") && f.pointSizeF() == 9.75 && f.bold() && f.italic());
        // A label is the window's own when its number equals the MenuWindow value, so Label1 to
        // Label5 follow the enum's order.
        const bool own = k == static_cast<int>(window);
        // The window's own label is no link and red; the other four are black links.
        QCOMPARE(label->isLink(), !own);
        QCOMPARE(textColour(label), own ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
}

void TestUiCommon::frameLinks_data()
{
    QTest::addColumn<MenuWindow>("window");
    // One row per window, named by the caption of its label.
    for (int w = 1; w <= 5; ++w)
        QTest::addRow("%s", qPrintable(menuLabelCaption(static_cast<MenuWindow>(w)))) << static_cast<MenuWindow>(w);
}

void TestUiCommon::frameLinks()
{
    QFETCH(MenuWindow, window);
    for (int k = 1; k <= 5; ++k) {
        // A fresh shell and frame for every label, since a click on a link closes and deletes the
        // frame.
        m_shell = FakeShell();
        // A QPointer becomes null when the frame is deleted, which the final check waits for.
        QPointer<TestFrame> frame = new TestFrame(window);
        m_shell.watched = frame;
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        auto *label = frame->findChild<ClickLabel *>(QStringLiteral("Label%1").arg(k));
        const QString name = label->objectName();

        if (k == static_cast<int>(window)) {
            // The window's own label: red, and pressing or clicking it does nothing.
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(textColour(label), QColor(255, 0, 0));
            QVERIFY(m_shell.calls.isEmpty());
            // Clicking its own label closed nothing, so the frame is deleted here.
            delete frame;
            continue;
        }
        // A press released outside the label: red, no switch.
        QTest::mousePress(label, Qt::RightButton);
        QCOMPARE(textColour(label), QColor(255, 0, 0));
        for (int other = 1; other <= 5; ++other) {
            if (other != k && other != static_cast<int>(window))
                QCOMPARE(textColour(frame->findChild<QWidget *>(QStringLiteral("Label%1").arg(other))),
                         QColor(0, 0, 0));
        }
        QTest::mousePress(label, Qt::LeftButton);
        // Releasing at (-5, -5), outside the label, must not count as a click.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(m_shell.calls.isEmpty());
        QVERIFY(frame->isVisible());

        // A click switches: openmenu closes the window, which must not then
        // take the way of the close box to the main window.
        QTest::mouseClick(label, Qt::LeftButton);
        // The calls hold nothing after openmenu; a close by way of the close box would add a
        // "main" call.
        QCOMPARE(m_shell.calls, QStringList{QStringLiteral("openmenu%1").arg(k)});
        // FakeShell closes the caller it is given, which must be the frame itself.
        QCOMPARE(m_shell.lastCaller.data(), frame.data());
        QTRY_VERIFY(!frame);
    }
}

void TestUiCommon::frameFileOpenOrder_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QStringList>("calls");
    // The General window shows the main window first and opens afterwards, when it is no longer on
    // screen; the other windows open while still visible and then show the main window.
    const QStringList general{"main", "open [window gone]"};
    const QStringList others{"open", "main"};
    QTest::newRow("General") << MenuWindow::General << general;
    QTest::newRow("Design") << MenuWindow::Design << others;
    QTest::newRow("Engineering") << MenuWindow::Engineering << others;
    QTest::newRow("Mechanics") << MenuWindow::Mechanics << others;
    QTest::newRow("Commercial") << MenuWindow::Commercial << others;
}

void TestUiCommon::frameFileOpenOrder()
{
    QFETCH(MenuWindow, window);
    QFETCH(QStringList, calls);
    // A cancelled and a successful open must give the same calls, and the window goes away in
    // both.
    for (const bool loaded : {false, true}) {
        m_shell = FakeShell();
        m_shell.onOpen = [loaded] { return loaded; };
        QPointer<TestFrame> frame = new TestFrame(window);
        m_shell.watched = frame;
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // opensavedgame is the item's object name in all five windows, so one name serves every
        // row.
        chooseMenuItem(frame, "opensavedgame");
        QCOMPARE(m_shell.calls, calls);
        QTRY_VERIFY(!frame);
    }
}

void TestUiCommon::frameCommands_data()
{
    // Commands with a space in their name are chosen by the test; any other name is a toolbar key.
    QTest::addColumn<QString>("command"); // object name of the action or button
    QTest::addColumn<QStringList>("calls");
    // Whether the frame is still on screen afterwards; false rows expect it deleted.
    QTest::addColumn<bool>("stays");

    // The menu item passes the window to saveCommand, while the toolbar save passes none, noted as
    // save(main).
    QTest::newRow("save item") << "save item" << QStringList{"save(window)"} << true;
    QTest::newRow("close item") << "close item" << QStringList{"close", "main"} << false;
    QTest::newRow("settrvdir") << "settrvdir" << QStringList{"setfolder"} << true;
    QTest::newRow("exit item") << "exit item" << QStringList{"exit"} << true;
    // Both help commands make the window go away; About leaves it open.
    QTest::newRow("help") << "help" << QStringList{"help"} << false;
    QTest::newRow("about") << "about" << QStringList{"about"} << true;
    // onOpen is unset, so openCommand returns false, as a cancelled open; the window stays.
    QTest::newRow("toolbar open, cancelled") << "open" << QStringList{"open"} << true;
    QTest::newRow("toolbar save") << "save" << QStringList{"save(main)"} << true;
    QTest::newRow("toolbar help") << "toolbar help" << QStringList{"help"} << false;
    QTest::newRow("toolbar end") << "end" << QStringList{"exit"} << true;
    // Command43 and the close box both lead to the main window and the frame goes away.
    QTest::newRow("Command43") << "Command43" << QStringList{"main"} << false;
    QTest::newRow("close box") << "close box" << QStringList{"main"} << false;
}

void TestUiCommon::frameCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, calls);
    QFETCH(bool, stays);

    // Every command runs on all five windows with a fresh shell each time.
    for (int w = 1; w <= 5; ++w) {
        m_shell = FakeShell();
        QPointer<TestFrame> frame = new TestFrame(static_cast<MenuWindow>(w));
        m_shell.watched = frame;
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // The traits give each window's own item names, which differ in spelling and case.
        const MenuWindowTraits &traits = frame->traits();

        if (command == "save item")
            chooseMenuItem(frame, traits.saveName);
        else if (command == "close item")
            chooseMenuItem(frame, traits.closeName);
        else if (command == "exit item")
            chooseMenuItem(frame, traits.exitName);
        else if (command == "settrvdir")
            chooseMenuItem(frame, traits.settrvdirName);
        else if (command == "help")
            chooseMenuItem(frame, traits.helpName);
        else if (command == "about")
            chooseMenuItem(frame, traits.aboutName);
        else if (command == "toolbar help")
            clickToolButton(frame, "help");
        else if (command == "Command43")
            QTest::mouseClick(frame->findChild<QPushButton *>("Command43"), Qt::LeftButton);
        else if (command == "close box")
            frame->close();
        else
            clickToolButton(frame, qPrintable(command));

        QCOMPARE(m_shell.calls, calls);
        if (stays) {
            QVERIFY(frame && frame->isVisible());
            // No command here redisplays the frame.
            QVERIFY(frame->shown.isEmpty());
            delete frame;
        } else {
            // WA_DeleteOnClose deletes through deleteLater, so the test waits for the event loop
            // rather than checking at once.
            QTRY_VERIFY(!frame);
        }
    }
}

void TestUiCommon::toolbarOpenRedisplays()
{
    TestFrame frame(MenuWindow::Mechanics);
    m_shell.watched = &frame;
    m_shell.onOpen = [] { return true; };
    // A bar on the page, given a picture, so the redisplay can be seen clearing it.
    auto *bar = new PictureBox(frame.page());
    designpicture(bar, "\\design\\carsetup3.kv");
    designpicture(frame.logo(), "\\design\\williamslogo.jpg");
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // No team to show: nothing is displayed.
    appState().selectedteam = 0;
    clickToolButton(&frame, "open");
    QVERIFY(frame.shown.isEmpty());
    m_shell.calls.clear();
    // Drawn again so the second open starts from a loaded bar whatever the first open did to it.
    designpicture(bar, "\\design\\carsetup3.kv");

    appState().selectedteam = 7;
    clickToolButton(&frame, "open");
    QCOMPARE(m_shell.calls, QStringList{"open"});
    QVERIFY(frame.isVisible());
    // The new game is shown as on a new window: bars start blank again.
    QCOMPARE(frame.shown, QList<int>{7});
    QCOMPARE(bar->file(), QString());
    // The logo still shows the picture it was given before the open.
    QCOMPARE(frame.logo()->file(), design("\\design\\williamslogo.jpg"));
}

void TestUiCommon::teamlogo_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<int>("team");
    QTest::addColumn<QString>("team9");
    QTest::addColumn<QString>("team10");
    QTest::addColumn<QString>("logo");

    const auto G = MenuWindow::General, D = MenuWindow::Design, C = MenuWindow::Commercial;
    // Teams 1 and 3 have fixed logos; the Commercial window takes the grey file of the same logo.
    QTest::newRow("General 1") << G << 1 << "Jaguar"
                               << "BAR"
                               << "\\design\\williamslogo.jpg";
    QTest::newRow("General 3") << G << 3 << "Jaguar"
                               << "BAR"
                               << "\\design\\bennetonlogo.jpg";
    QTest::newRow("Commercial 3") << C << 3 << "Jaguar"
                                  << "BAR"
                                  << "\\design\\bennetonlogogrey.jpg";
    // Team 9's logo follows the team-9 name: the name and its lower-case form bring their own
    // logo, while upper case or a trailing blank fall back to the base logo.
    QTest::newRow("Stewart") << G << 9 << "Stewart"
                             << "BAR"
                             << "\\design\\stewartlogo.jpg";
    QTest::newRow("stewart") << D << 9 << "stewart"
                             << "BAR"
                             << "\\design\\stewartlogo.jpg";
    QTest::newRow("Stewart grey") << C << 9 << "Stewart"
                                  << "BAR"
                                  << "\\design\\stewartlogogrey.jpg";
    QTest::newRow("STEWART") << G << 9 << "STEWART"
                             << "BAR"
                             << "\\design\\jaguarlogo.jpg";
    QTest::newRow("Stewart blank") << G << 9 << "Stewart "
                                   << "BAR"
                                   << "\\design\\jaguarlogo.jpg";
    // A team-9 name given to team 10 does not change team 10's logo.
    QTest::newRow("Stewart on 10") << G << 10 << "Stewart"
                                   << "BAR"
                                   << "\\design\\barlogo.jpg";
    // Which spelling of the team-10 name brings its own logo differs by window: the General window
    // takes one spelling in either case, the Design and Engineering windows the other.
    QTest::newRow("General Tyrrell") << G << 10 << "Jaguar"
                                     << "Tyrrell"
                                     << "\\design\\Tyrelllogo.jpg";
    QTest::newRow("General tyrrell") << G << 10 << "Jaguar"
                                     << "tyrrell"
                                     << "\\design\\Tyrelllogo.jpg";
    QTest::newRow("General Tyrell") << G << 10 << "Jaguar"
                                    << "Tyrell"
                                    << "\\design\\barlogo.jpg";
    QTest::newRow("Design Tyrrell") << D << 10 << "Jaguar"
                                    << "Tyrrell"
                                    << "\\design\\barlogo.jpg";
    QTest::newRow("Design Tyrell") << D << 10 << "Jaguar"
                                   << "Tyrell"
                                   << "\\design\\Tyrelllogo.jpg";
    QTest::newRow("Engineering tyrell") << MenuWindow::Engineering << 10 << "Jaguar"
                                        << "tyrell"
                                        << "\\design\\Tyrelllogo.jpg";
    QTest::newRow("Commercial Tyrell") << C << 10 << "Jaguar"
                                       << "Tyrell"
                                       << "\\design\\Tyrelllogogrey.jpg";
    // With no team selected, no logo is loaded.
    QTest::newRow("no team") << G << 0 << "Stewart"
                             << "Tyrrell" << QString();
}

void TestUiCommon::teamlogo()
{
    QFETCH(MenuWindow, window);
    QFETCH(int, team);
    QFETCH(QString, team9);
    QFETCH(QString, team10);
    QFETCH(QString, logo);

    // Writes the names before loadStep, which reads them back into team9name and team10name.
    writeTeamNames(team9, team10);
    appState().selectedteam = team;
    TestFrame frame(window);
    frame.loadStep();
    QCOMPARE(frame.logo()->file(), logo.isEmpty() ? QString() : design(logo));
    // The names are kept exactly as written, trailing blank included.
    QCOMPARE(appState().team9name, team9);
    QCOMPARE(appState().team10name, team10);

    // Without english.txt the base logo stays and the names are empty.
    QFile::remove(m_dir.filePath("english.txt"));
    TestFrame bare(window);
    bare.loadStep();
    QCOMPARE(appState().team10name, QString());
    // Team 10 rows that have a logo fall back to the base logo, grey on the Commercial window.
    if (team == 10 && !logo.isEmpty())
        QVERIFY(bare.logo()->file().endsWith(window == MenuWindow::Commercial ? "barlogogrey.jpg" : "barlogo.jpg"));
}

// QTEST_MAIN makes the QApplication that the widget tests need and runs every slot in order.
QTEST_MAIN(TestUiCommon)
#include "tst_uicommon.moc"
