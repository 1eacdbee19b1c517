// The Engineering (Form4) and Mechanics (Form5) menu windows on the demo
// game: load step, frame names, tab order, display, boxes, Enter chains,
// manager and car set-up steppers, toolbar open, close box and the bytes
// of a save.
#include "demofixture.h"
#include "fakeshell.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "ui/common/levelstepper.h"
#include "ui/common/picturebox.h"
#include "windows/engineering/engineeringwindow.h"
#include "windows/mechanics/mechanicswindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

using namespace trv;

// Registers the three trv types with Qt's meta-type system, which QTest::addColumn and QFETCH need
// for data columns of these types.
Q_DECLARE_METATYPE(trv::FieldValue)
Q_DECLARE_METATYPE(trv::MenuWindow)
Q_DECLARE_METATYPE(trv::Field)

namespace {

// Short names for the two windows under test; static_cast<int> of each is also compared with the
// number of a menu label in frame.
constexpr MenuWindow kEng = MenuWindow::Engineering;
constexpr MenuWindow kMech = MenuWindow::Mechanics;

// Wraps a number as a FieldValue, so expected record values compare with what the windows store
// after a stepper click.
FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

// Resolves a design file against appState().programdir; initTestCase sets that directory before
// any data function runs, so paths built in data rows and in tests agree.
QString design(const QString &relative)
{
    return designFile(appState().programdir, relative);
}
// Path of morale bar picture n, the file expected in Image1 and Image2; rows use pictures 0 to 5.
QString green(int n)
{
    return design(QStringLiteral("\\design\\licensing%1green.bmp").arg(n));
}
// Path of set-up bar picture n; the tests expect pictures 0 to 10 and a blank file for values
// outside that range.
QString carsetup(int n)
{
    return design(QStringLiteral("\\design\\carsetup%1.kv").arg(n));
}

// The forty set-up buttons as the window's layout names them: per row and
// car the "-" button, the "+" button, the bar and the field.
struct SetupButtons {
    // Object names of the step-down button, the step-up button and the picture bar, looked up with
    // control().
    const char *minus, *plus, *bar;
    Field field;
};
// Row order matches the index i of setupCell: entry 3 is car 1 tarmac and entry 18 is car 2 heat,
// which saveWritesExactlyTheEditedCells relies on. The minus and plus numbers swap within each
// pair of rows, and from car 2 braking on the plus buttons skip Command43.
const SetupButtons kSetup[] = {
    {"Command8", "Command18", "Image3", Field::car1setupspeed},
    {"Command7", "Command17", "Image4", Field::car1setupgrip},
    {"Command10", "Command20", "Image5", Field::car1setupsurface},
    {"Command9", "Command19", "Image6", Field::car1setuptarmac},
    {"Command12", "Command22", "Image7", Field::car1setupdust},
    {"Command11", "Command21", "Image8", Field::car1setupovertaking},
    {"Command14", "Command24", "Image9", Field::car1setupbraking},
    {"Command13", "Command23", "Image10", Field::car1setuprain},
    {"Command16", "Command26", "Image11", Field::car1setupheat},
    {"Command15", "Command25", "Image12", Field::car1setupwind},
    {"Command28", "Command38", "Image13", Field::car2setupspeed},
    {"Command27", "Command37", "Image14", Field::car2setupgrip},
    {"Command30", "Command40", "Image15", Field::car2setupsurface},
    {"Command29", "Command39", "Image16", Field::car2setuptarmac},
    {"Command32", "Command42", "Image17", Field::car2setupdust},
    {"Command31", "Command41", "Image18", Field::car2setupovertaking},
    {"Command34", "Command45", "Image19", Field::car2setupbraking},
    {"Command33", "Command44", "Image20", Field::car2setuprain},
    {"Command36", "Command47", "Image21", Field::car2setupheat},
    {"Command35", "Command46", "Image22", Field::car2setupwind},
};

// The boxed fields of each window, by box name.
struct BoxField {
    // Object name of a QLineEdit in the window.
    const char *box;
    Field field;
};
std::vector<BoxField> boxFields(MenuWindow w)
{
    const bool eng = w == kEng;
    const Field first = eng ? Field::engineeringmanagername : Field::mechanicsmanagername;
    // at(place) counts from the manager name field, which is place 1, so this assumes a
    // department's fields lie one after another in the Field enum; at(4) is first plus 3. Places
    // 2, 3 and 7 get no box here; the contract shown in Text4 is checked on its own.
    const auto at = [first](int place) { return static_cast<Field>(static_cast<int>(first) + place - 1); };
    std::vector<BoxField> out{{"Text1", at(4)}, {"Text2", at(5)}, {"Text3", at(6)}};
    static const char *const staff[] = {"Text5",  "Text6",  "Text7",  "Text8",  "Text9",
                                        "Text10", "Text11", "Text12", "Text13", "Text14"};
    // Text5 to Text14 take places 8 to 17.
    for (int i = 0; i < 10; ++i)
        out.push_back({staff[i], at(8 + i)});
    static const BoxField eng6[] = {{"Text15", Field::costcarthisyear},        {"Text16", Field::costcarnextyear},
                                    {"Text17", Field::costupgradechassis},     {"Text18", Field::costupgradetechnology},
                                    {"Text19", Field::costupgradedrivingaids}, {"Text20", Field::costspareparts}};
    static const BoxField mech10[] = {{"Text15", Field::testingmiles},    {"Text16", Field::testingmilecost},
                                      {"Text17", Field::car1maintenance}, {"Text18", Field::car2maintenance},
                                      {"Text19", Field::car3maintenance}, {"Text20", Field::car4maintenance},
                                      {"Text21", Field::car1damage},      {"Text22", Field::car2damage},
                                      {"Text23", Field::car3damage},      {"Text24", Field::car4damage}};
    // Engineering ends with six cost boxes and Mechanics with ten testing, maintenance and damage
    // boxes, giving 19 and 23 boxes in all.
    if (eng)
        out.insert(out.end(), std::begin(eng6), std::end(eng6));
    else
        out.insert(out.end(), std::begin(mech10), std::end(mech10));
    return out;
}

// The manager's morale, contract and the department's team morale.
struct ManagerFields {
    Field morale, contract, teamMorale;
};
// Picks, by department, the three fields that the manager steppers change and that Image1, Text4
// and Image2 show.
ManagerFields managerFields(MenuWindow w)
{
    if (w == kEng)
        return {Field::engineeringmanagermorale, Field::engineeringmanagercontractlength, Field::engineeringteammorale};
    return {Field::mechanicsmanagermorale, Field::mechanicsmanagercontractlength, Field::mechanicsteammorale};
}

// Used as the prefix of data row names.
const char *windowName(MenuWindow w)
{
    return w == kEng ? "Engineering" : "Mechanics";
}

// The cell of a person value in the saved game.
qint64 personCell(const TeamRecord &record, Role role, Field field)
{
    // Finds the field's offset inside the role's person block and adds the block's anchor taken
    // from the record's source record; a field the role does not list gives -1, which the offset >
    // 0 check in saveWritesExactlyTheEditedCells turns into a failure.
    for (const auto &[f, offset] : roleFields(role).values) {
        if (f == field)
            return personAnchor(record.sourceRecord(role)) + offset;
    }
    return -1;
}

// Set-up value i (0..19, car 1 then car 2) of team t.
qint64 setupCell(int team, int i)
{
    // Each team has 80 bytes of set-up data, twenty 4-byte values; for team 7 and i 3 this gives
    // 2775252 + 480 + 12 = 2775744.
    return 2775252 + 80 * (team - 1) + 4 * i;
}

} // namespace

// Each test starts from the unedited demo save, opens one window through open(), drives it with
// simulated clicks and keys, and checks the records in appState(), the pictures shown and, for
// saves, the file bytes.
class TestEngMech : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frame_data();
    void frame();
    void loadStep_data();
    void loadStep();
    void tabOrder_data();
    void tabOrder();
    void displayShowsTeam_data();
    void displayShowsTeam();
    void displayAfterClose_data();
    void displayAfterClose();
    void displaySetupValues();
    void typingStoresIntoSelectedTeam_data();
    void typingStoresIntoSelectedTeam();
    void enterChain_data();
    void enterChain();
    void managerSteppers_data();
    void managerSteppers();
    void setupButtonsSweep();
    void setupResults_data();
    void setupResults();
    void toolbarOpenShowsNewGame_data();
    void toolbarOpenShowsNewGame();
    void closeBox_data();
    void closeBox();
    void saveWithoutEditsChangesNothing();
    void saveWritesExactlyTheEditedCells();
    void refusedSaveLeavesFileIdentical();

private:
    // The two windows as the rows of a test.
    static void bothWindows_data();
    // Builds the window for a menu as the shell's openmenu would and keeps it in m_window.
    MenuFrame *open(MenuWindow w, int team);
    // qFatal ends the whole run, not only the current test, when no child has this object name and
    // type.
    template <typename T = QWidget> T *control(const char *name)
    {
        T *c = m_window->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Maps object name to file for every PictureBox on the page; tests take it before and after a
    // click to check that only the expected bar changed.
    QMap<QString, QString> barFiles() const
    {
        QMap<QString, QString> files;
        for (const PictureBox *b : m_window->page()->findChildren<PictureBox *>())
            files[b->objectName()] = b->file();
        return files;
    }

    // Holds the fixture files for the whole run and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_sav;
    // Bytes of the demo save as built; init writes them back before each test because some tests
    // save into m_sav.
    QByteArray m_original;
    FakeShell m_shell;
    // A QPointer goes null once the window is deleted elsewhere, which closeBox waits for, and
    // deleting a null pointer in cleanup or open does nothing.
    QPointer<MenuFrame> m_window;
};

void TestEngMech::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fills m_sav with the demo save's path and m_original with its bytes.
    testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, appState());
    // Design files come from TRV_DESIGN_DIR when it is set, otherwise from the temporary
    // directory.
    appState().programdir = qEnvironmentVariable("TRV_DESIGN_DIR", m_dir.path());
    // Windows reach the shell through setShell, so they talk to FakeShell and tests read what they
    // asked for from m_shell.calls.
    setShell(&m_shell);
}

void TestEngMech::init()
{
    // Every test gets the unedited save and the default names Jaguar and BAR in slots 9 and 10,
    // which loadStep overrides per row.
    testfiles::writeAll(m_sav, m_original);
    testfiles::writeTeamNames(m_dir.path(), QStringLiteral("Jaguar"), QStringLiteral("BAR"));
    QString error;
    // Reloads appState() from the file, dropping any edits a previous test made to the records.
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
    // Resets the fake shell's recorded calls and settings such as onOpen left by the previous
    // test.
    m_shell = FakeShell();
}

void TestEngMech::cleanup()
{
    // The shell's pointer to the window is dropped before the window is deleted.
    m_shell.watched = nullptr;
    delete m_window;
}

// As openmenu opens a menu window: load step, shown, display, opening focus.
MenuFrame *TestEngMech::open(MenuWindow w, int team)
{
    // Deletes any window from an earlier call in the same test, as saveWritesExactlyTheEditedCells
    // opens both windows in turn.
    delete m_window;
    // The selected team is set before the window is built, so the load step already sees it;
    // loadStep's rows depend on that for the logo.
    appState().selectedteam = team;
    // The cast gives both branches of the conditional the common MenuFrame type.
    m_window = w == kEng ? static_cast<MenuFrame *>(new Form4) : new Form5;
    m_shell.watched = m_window;
    m_window->loadStep();
    m_window->showMaximized();
    // A window that never becomes active only warns here; tests that need the focus then fail at
    // their own checks.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("window not active");
    // The display step runs after the window is shown, and the opening focus is set last, so
    // tabOrder starts from the control the window opens on.
    m_window->teamtext(team);
    m_window->focusOnOpen();
    return m_window;
}

void TestEngMech::frame_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // Menu entries are listed as object name = text with separators left out; the two windows
    // differ in names and case, such as savegame against savesavedgame and &open against &Open,
    // and these rows hold those differences.
    QTest::newRow("Engineering") << kEng << "Form4"
                                 << "Tarvanto Editor 3.1 Engineering Menu"
                                 << QStringList{"opensavedgame=&open a saved game",
                                                "savegame=&Save your game",
                                                "closesavedgame=&Close the saved game",
                                                "settrvdir=Set &Tarvanto directory",
                                                "exit=&Exit",
                                                "help=&Help Topics",
                                                "about=&About..."};
    QTest::newRow("Mechanics") << kMech << "Form5"
                               << "Tarvanto Editor 3.1 Mechanics Menu"
                               << QStringList{"opensavedgame=&Open a saved game",
                                              "savesavedgame=&Save your saved game",
                                              "closesavedgame=&Close the saved game",
                                              "Settrvdir=Set &Tarvanto directory",
                                              "exit=&Exit",
                                              "Help=&Help Topics",
                                              "About=&About..."};
}

void TestEngMech::frame()
{
    QFETCH(MenuWindow, window);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    open(window, 4);
    QCOMPARE(m_window->objectName(), name);
    QCOMPARE(m_window->windowTitle(), title);
    // The page background must be pure green.
    QCOMPARE(m_window->page()->palette().color(QPalette::Window), QColor(0, 255, 0));
    QStringList shown;
    for (const QAction *menu : m_window->menuBar()->actions()) {
        for (const QAction *a : menu->menu()->actions()) {
            if (!a->isSeparator())
                shown << a->objectName() + u'=' + a->text();
        }
    }
    QCOMPARE(shown, items);

    // Each other menu label opens its window; the window's own does nothing.
    for (int k = 1; k <= 5; ++k) {
        auto *label = control(qPrintable(QStringLiteral("Label%1").arg(k)));
        m_shell.calls.clear();
        if (k == static_cast<int>(window)) {
            QTest::mouseClick(label, Qt::LeftButton);
            QVERIFY(m_shell.calls.isEmpty());
            continue;
        }
        // closeCallerOnOpenmenu is cleared before every click, so each label is clicked with the
        // same shell setting.
        m_shell.closeCallerOnOpenmenu = false;
        QTest::mouseClick(label, Qt::LeftButton);
        // Each click asks the shell for exactly one call, openmenu with the label's number.
        QCOMPARE(m_shell.calls, QStringList{QStringLiteral("openmenu%1").arg(k)});
    }
}

void TestEngMech::loadStep_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<int>("team");
    QTest::addColumn<QString>("team9");
    QTest::addColumn<QString>("team10");
    QTest::addColumn<QString>("logo");
    for (MenuWindow w : {kEng, kMech}) {
        const auto row = [w](const char *what) -> QTestData & { return QTest::addRow("%s %s", windowName(w), what); };
        // The logo depends on the selected team and the names in slots 9 and 10: team 3 gets its
        // own logo whatever slot 9 holds; team 9 named Stewart or stewart gets stewartlogo but
        // STEWART gets jaguarlogo; team 10 named tyrell or Tyrell gets Tyrelllogo but Tyrrell gets
        // barlogo.
        row("team 3, Stewart in slot 9") << w << 3 << "Stewart"
                                         << "BAR"
                                         << "bennetonlogo.jpg";
        row("Stewart") << w << 9 << "Stewart"
                       << "BAR"
                       << "stewartlogo.jpg";
        row("stewart") << w << 9 << "stewart"
                       << "BAR"
                       << "stewartlogo.jpg";
        row("STEWART") << w << 9 << "STEWART"
                       << "BAR"
                       << "jaguarlogo.jpg";
        row("tyrell") << w << 10 << "Jaguar"
                      << "tyrell"
                      << "Tyrelllogo.jpg";
        row("Tyrell") << w << 10 << "Jaguar"
                      << "Tyrell"
                      << "Tyrelllogo.jpg";
        row("Tyrrell") << w << 10 << "Jaguar"
                       << "Tyrrell"
                       << "barlogo.jpg";
    }
}

void TestEngMech::loadStep()
{
    QFETCH(MenuWindow, window);
    QFETCH(int, team);
    QFETCH(QString, team9);
    QFETCH(QString, team10);
    QFETCH(QString, logo);
    // The names are written before open so the load step reads them.
    testfiles::writeTeamNames(m_dir.path(), team9, team10);
    open(window, team);
    // Both the file chosen and that the picture actually loaded are checked.
    QCOMPARE(m_window->logo()->file(), design(QStringLiteral("\\design\\") + logo));
    QVERIFY(m_window->logo()->hasPicture());
}

void TestEngMech::tabOrder_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QStringList>("order");
    QStringList eng;
    // Engineering's order starts at the staff boxes from Text14 down to Text5, then the stepper
    // buttons and boxes, then Command43 and the cost boxes Text15 to Text20: 27 controls.
    for (int n = 14; n >= 5; --n)
        eng << QStringLiteral("Text%1").arg(n);
    eng << "Command6"
        << "Command5"
        << "Command4"
        << "Command3"
        << "Text4"
        << "Command2"
        << "Command1"
        << "Text3"
        << "Text2"
        << "Text1"
        << "Command43";
    for (int n = 15; n <= 20; ++n)
        eng << QStringLiteral("Text%1").arg(n);
    QTest::newRow("Engineering") << kEng << eng;

    // Mechanics starts at Command43, runs through the boxes Text1 to Text24, then the set-up
    // buttons Command7 to Command47 without Command43, which already leads: 71 controls.
    QStringList mech{"Command43", "Text1",    "Text2",    "Text3",    "Command1", "Command2",
                     "Text4",     "Command3", "Command4", "Command5", "Command6"};
    for (int n = 5; n <= 24; ++n)
        mech << QStringLiteral("Text%1").arg(n);
    for (int n = 7; n <= 47; ++n) {
        if (n != 43)
            mech << QStringLiteral("Command%1").arg(n);
    }
    QTest::newRow("Mechanics") << kMech << mech;
}

// The window opens on the first control of its order; Tab runs through the
// order and back to its start.
void TestEngMech::tabOrder()
{
    QFETCH(MenuWindow, window);
    QFETCH(QStringList, order);
    open(window, 2);
    QStringList visited;
    // One more step than the order's length, so the last visit checks that Tab wraps to the first
    // control; Mechanics makes 72 visits.
    for (qsizetype i = 0; i <= order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TestEngMech::displayShowsTeam_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<int>("team");
    for (MenuWindow w : {kEng, kMech}) {
        for (int team : {1, 6, 11})
            QTest::addRow("%s team %d", windowName(w), team) << w << team;
    }
}

// Every box shows its field and leaves its text in the selected team's
// record; the bars, the contract and the name follow the record; no other
// team changes.
void TestEngMech::displayShowsTeam()
{
    QFETCH(MenuWindow, window);
    QFETCH(int, team);
    // A reference into appState(), so the edits below are what the window displays.
    TeamRecord &record = *appState().team(team);
    const ManagerFields m = managerFields(window);
    const Field nameField = window == kEng ? Field::engineeringmanagername : Field::mechanicsmanagername;
    // Markup in the name checks that the name label shows it as plain text rather than rich text.
    record[nameField] = FieldValue::text(QStringLiteral("<i>Jo</i> Kay"));
    // Morale 3 should show picture 3, contract 1 the singular "1 year", and team morale 59 picture
    // 2, where 60 already shows picture 3 in managerSteppers.
    record[m.morale] = num(3);
    record[m.contract] = num(1);
    record[m.teamMorale] = num(59);
    // Copies of all records and of this team before opening, for the checks that only this team's
    // boxed fields change.
    const auto loaded = appState().records;
    const TeamRecord before = record;
    open(window, team);

    for (const BoxField &b : boxFields(window)) {
        QCOMPARE(control<QLineEdit>(b.box)->text(), before[b.field].asText());
        // After display each boxed field holds the shown text as a text value, even where the
        // field held a number.
        QCOMPARE(record[b.field], FieldValue::text(before[b.field].asText()));
    }
    auto *name = control<QLabel>(window == kEng ? "Label33" : "Label63");
    QCOMPARE(name->text(), QStringLiteral("<i>Jo</i> Kay"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(control<PictureBox>("Image1")->file(), green(3));
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("1 year"));
    QVERIFY(control<QLineEdit>("Text4")->isReadOnly());
    QCOMPARE(control<PictureBox>("Image2")->file(), green(2));
    if (window == kMech) {
        for (const SetupButtons &s : kSetup) {
            const double v = before[s.field].asNumber();
            // Set-up values 0 to 10 show their picture; any other value leaves the bar blank.
            QCOMPARE(control<PictureBox>(s.bar)->file(), v >= 0 && v <= 10 ? carsetup(static_cast<int>(v)) : QString());
        }
    }
    // The name and the three manager fields keep their values; only boxed fields are rewritten as
    // text.
    for (const Field f : {nameField, m.morale, m.contract, m.teamMorale})
        QCOMPARE(record[f], before[f]);
    // Records are zero-based, so team t is entry t - 1.
    for (int t = 1; t <= kTeamCount; ++t) {
        if (t != team)
            QVERIFY(*appState().team(t) == loaded[static_cast<std::size_t>(t - 1)]);
    }
}

void TestEngMech::bothWindows_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::newRow("Engineering") << kEng;
    QTest::newRow("Mechanics") << kMech;
}

void TestEngMech::displayAfterClose_data()
{
    bothWindows_data();
}

void TestEngMech::displayAfterClose()
{
    QFETCH(MenuWindow, window);
    // With the game closed the records hold no values.
    closeGame(appState());
    open(window, 5);
    for (const BoxField &b : boxFields(window))
        QCOMPARE(control<QLineEdit>(b.box)->text(), QString());
    QCOMPARE(control<QLabel>(window == kEng ? "Label33" : "Label63")->text(), QString());
    // An empty contract still gets the suffix, with nothing before it.
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral(" years"));
    // Empty morale values show picture 0 rather than a blank bar.
    QCOMPARE(control<PictureBox>("Image1")->file(), green(0));
    QCOMPARE(control<PictureBox>("Image2")->file(), green(0));
    if (window == kMech) {
        for (const SetupButtons &s : kSetup)
            QCOMPARE(control<PictureBox>(s.bar)->file(), carsetup(0));
    }
    // Opening on a closed game leaves the selected record equal to a default TeamRecord.
    QVERIFY(*appState().team(5) == TeamRecord());
}

// Values without a picture leave their bar blank; car 2's row shows in its
// own bar.
void TestEngMech::displaySetupValues()
{
    TeamRecord &record = *appState().team(8);
    // Cases: 10 is the top picture, 11 and -1 have none, car 2 braking shows in Image19, and an
    // empty value counts as 0.
    record[Field::car1setupspeed] = num(10);
    record[Field::car1setupgrip] = num(11);
    record[Field::car1setupbraking] = num(-1);
    record[Field::car2setupbraking] = num(4);
    record[Field::car2setupwind] = FieldValue();
    // Manager morale 6 has no picture, while team morale 140 still shows picture 5.
    record[Field::mechanicsmanagermorale] = num(6);
    record[Field::mechanicsteammorale] = num(140);
    open(kMech, 8);
    QCOMPARE(control<PictureBox>("Image3")->file(), carsetup(10));
    QCOMPARE(control<PictureBox>("Image4")->file(), QString());
    QCOMPARE(control<PictureBox>("Image9")->file(), QString());
    QCOMPARE(control<PictureBox>("Image19")->file(), carsetup(4));
    QCOMPARE(control<PictureBox>("Image22")->file(), carsetup(0));
    QCOMPARE(control<PictureBox>("Image1")->file(), QString());
    QCOMPARE(control<PictureBox>("Image2")->file(), green(5));
    QVERIFY(control<PictureBox>("Image3")->hasPicture());
    // Display does not pull an out-of-range value back into range.
    QCOMPARE(record[Field::car1setupgrip], num(11));
}

void TestEngMech::typingStoresIntoSelectedTeam_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<Field>("field");
    QTest::newRow("Engineering cost") << kEng << "Text15" << Field::costcarthisyear;
    QTest::newRow("Engineering salary") << kEng << "Text1" << Field::engineeringmanagersalary;
    QTest::newRow("Mechanics miles") << kMech << "Text15" << Field::testingmiles;
    QTest::newRow("Mechanics damage") << kMech << "Text24" << Field::car4damage;
}

// A click selects everything; what is typed is stored raw, in the selected
// team only; the contract box takes no typing.
void TestEngMech::typingStoresIntoSelectedTeam()
{
    QFETCH(MenuWindow, window);
    QFETCH(QString, box);
    QFETCH(Field, field);
    open(window, 3);
    const auto shown = appState().records;
    auto *edit = control<QLineEdit>(qPrintable(box));
    // Two clicks, after which the whole text must be selected so that typing replaces it.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, QStringLiteral("12a"));
    // The text is stored as typed, with no check that it is a number.
    QCOMPARE((*appState().team(3))[field], FieldValue::text("12a"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE((*appState().team(3))[field], FieldValue::text(QString()));

    auto *contract = control<QLineEdit>("Text4");
    const QString years = contract->text();
    contract->setFocus();
    // The contract box is read-only, so the typed key leaves its text as it was.
    QTest::keyClicks(contract, QStringLiteral("7"));
    QCOMPARE(contract->text(), years);

    auto expected = shown;
    // Team 3 is entry 2; only the typed field differs from the records as they were right after
    // opening.
    expected[2][field] = FieldValue::text(QString());
    QVERIFY(appState().records == expected);
}

void TestEngMech::enterChain_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    // Adds one row per neighbouring pair in run, naming the box that gets Enter and the control
    // that should get the focus.
    const auto runs = [](MenuWindow w, const QStringList &run) {
        for (qsizetype i = 0; i + 1 < run.size(); ++i)
            QTest::addRow("%s %s", windowName(w), qPrintable(run[i])) << w << run[i] << run[i + 1];
    };
    QStringList down;
    for (int n = 5; n <= 24; ++n)
        down << QStringLiteral("Text%1").arg(n);
    runs(kEng, {"Text1", "Text2", "Text3", "Command1"});
    // Engineering's chain runs Text5 to Text20, the first 16 names, and Enter in Text20 keeps the
    // focus there.
    runs(kEng, down.mid(0, 16));
    QTest::newRow("Engineering Text20") << kEng << "Text20"
                                        << "Text20";
    runs(kMech, {"Text1", "Text2", "Text3", "Command1"});
    // Mechanics' chain runs Text5 to Text24 and then to the button Command8.
    runs(kMech, down + QStringList{"Command8"});
}

// Enter moves the focus along the chain and selects the next box's text; a
// button at the end only gets the focus.
void TestEngMech::enterChain()
{
    QFETCH(MenuWindow, window);
    QFETCH(QString, box);
    QFETCH(QString, next);
    open(window, 6);
    checkEnterLink(m_window, box, next);
}

void TestEngMech::managerSteppers_data()
{
    QTest::addColumn<MenuWindow>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("which"); // 0 morale, 1 contract, 2 team morale
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("shown"); // picture N, a text, or "" for a bar left as it was

    // shown is a picture path for a bar, the contract text when which is 1, or empty when the bar
    // must keep its file.
    struct Case {
        const char *button;
        int which;
        FieldValue before;
        qint64 after;
        QString shown;
    };
    // Traced cases: Command2 on morale 3 gives 4 but on 5 or 7 gives 5, and on -2 gives -1 with
    // the bar left as it was; Command1 on -2 gives 0; Command4 on contract 10 stays 10 while
    // Command3 on 12 gives 11; team morale moves by 20, so Command6 on 90 gives 100, Command5 on
    // 130 gives 110 and on -50 gives 0. An empty value acts as 0.
    const QList<Case> cases{
        {"Command2", 0, num(3), 4, green(4)},        {"Command2", 0, num(5), 5, green(5)},
        {"Command1", 0, num(0), 0, green(0)},        {"Command1", 0, num(7), 6, {}},
        {"Command2", 0, num(7), 5, green(5)},        {"Command2", 0, num(-2), -1, {}},
        {"Command1", 0, num(-2), 0, green(0)},       {"Command3", 1, num(2), 1, "1 year"},
        {"Command3", 1, num(1), 0, "0 years"},       {"Command4", 1, num(10), 10, "10 years"},
        {"Command3", 1, num(12), 11, "11 years"},    {"Command4", 1, num(-2), -1, "-1 years"},
        {"Command6", 2, num(40), 60, green(3)},      {"Command5", 2, num(50), 30, green(1)},
        {"Command6", 2, num(90), 100, green(5)},     {"Command5", 2, num(10), 0, green(0)},
        {"Command5", 2, num(130), 110, green(5)},    {"Command5", 2, num(-50), 0, green(0)},
        {"Command6", 2, num(-50), -30, green(0)},    {"Command1", 0, FieldValue(), 0, green(0)},
        {"Command2", 0, FieldValue(), 1, green(1)},  {"Command4", 1, FieldValue(), 1, "1 year"},
        {"Command6", 2, FieldValue(), 20, green(1)},
    };
    for (MenuWindow w : {kEng, kMech}) {
        for (const Case &c : cases) {
            // Row names use the value's text, so rows for an empty value end with nothing after
            // "on".
            QTest::addRow("%s %s on %s", windowName(w), c.button, qPrintable(c.before.asText()))
                << w << QString::fromLatin1(c.button) << c.which << c.before << c.after << c.shown;
        }
    }
}

// One click on a manager stepper: the field of the selected team only, and
// the one control that shows it.
void TestEngMech::managerSteppers()
{
    QFETCH(MenuWindow, window);
    QFETCH(QString, button);
    QFETCH(int, which);
    QFETCH(FieldValue, before);
    QFETCH(qint64, after);
    QFETCH(QString, shown);
    const ManagerFields m = managerFields(window);
    const Field field = which == 0 ? m.morale : which == 1 ? m.contract : m.teamMorale;
    (*appState().team(9))[field] = before;
    open(window, 9);
    auto bars = barFiles();
    const QString contract = control<QLineEdit>("Text4")->text();
    // The expected records are copied after opening, since display already rewrote the boxed
    // fields as text; only the click's change is then compared. Team 9 is entry 8.
    auto expected = appState().records;
    expected[8][field] = num(after);

    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QVERIFY(appState().records == expected);
    if (which == 1) {
        QCOMPARE(control<QLineEdit>("Text4")->text(), shown);
    } else {
        QCOMPARE(control<QLineEdit>("Text4")->text(), contract);
        // An empty shown means the bar keeps the file it had before the click.
        if (!shown.isEmpty())
            bars[which == 0 ? "Image1" : "Image2"] = shown;
    }
    // No other bar on the page may change.
    QCOMPARE(barFiles(), bars);
}

// Every one of the forty buttons steps its own field and redraws its own
// bar, and nothing else.
void TestEngMech::setupButtonsSweep()
{
    TeamRecord &record = *appState().team(4);
    // All twenty fields start at 5, in the middle of the picture range.
    for (const SetupButtons &s : kSetup)
        record[s.field] = num(5);
    open(kMech, 4);
    for (const SetupButtons &s : kSetup) {
        for (const auto &[button, value] : {std::pair{s.minus, 4}, std::pair{s.plus, 6}}) {
            // The field and its bar are put back to 5 before each click, so one click's result
            // never carries into the next; minus must give 4 and plus 6, forty clicks in all.
            record[s.field] = num(5);
            designpicture(control<PictureBox>(s.bar), "\\design\\carsetup5.kv");
            auto expected = appState().records;
            expected[3][s.field] = num(value);
            auto bars = barFiles();
            bars[s.bar] = carsetup(value);
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
            QVERIFY2(appState().records == expected, button);
            QVERIFY2(barFiles() == bars, button);
        }
    }
}

void TestEngMech::setupResults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<Field>("field");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<int>("picture"); // -1: the bar keeps what it showed

    struct Case {
        FieldValue before;
        qint64 minus;
        int minusPicture;
        qint64 plus;
        int plusPicture;
    };
    // Traced cases: plus on 11, 12 or 2147483647 gives 10; minus on any negative value gives 0;
    // plus on -3 gives -2 and minus on 12 gives 11, both leaving the bar as it was; an empty value
    // counts as 0.
    const QList<Case> cases{
        {FieldValue(), 0, 0, 1, 1},
        {num(0), 0, 0, 1, 1},
        {num(10), 9, 9, 10, 10},
        {num(11), 10, 10, 10, 10},
        {num(12), 11, -1, 10, 10},
        {num(-1), 0, 0, 0, 0},
        {num(-3), 0, 0, -2, -1},
        {num(2147483647), 2147483646, -1, 10, 10},
        {num(-16777216), 0, 0, -16777215, -1},
    };
    // Two rows of each car, among them the swapped pairs and the buttons
    // around the gap at Command43.
    for (const std::size_t row : {std::size_t{0}, std::size_t{5}, std::size_t{16}, std::size_t{17}}) {
        // Rows 0, 5, 16 and 17 are car 1 speed and overtaking and car 2 braking and rain.
        const SetupButtons &s = kSetup[row];
        for (const Case &c : cases) {
            QTest::addRow("%s on %s", s.minus, qPrintable(c.before.asText()))
                << QString::fromLatin1(s.minus) << QString::fromLatin1(s.bar) << s.field << c.before << c.minus
                << c.minusPicture;
            QTest::addRow("%s on %s", s.plus, qPrintable(c.before.asText()))
                << QString::fromLatin1(s.plus) << QString::fromLatin1(s.bar) << s.field << c.before << c.plus
                << c.plusPicture;
        }
    }
}

void TestEngMech::setupResults()
{
    QFETCH(QString, button);
    QFETCH(QString, bar);
    QFETCH(Field, field);
    QFETCH(FieldValue, before);
    QFETCH(qint64, after);
    QFETCH(int, picture);
    (*appState().team(2))[field] = before;
    open(kMech, 2);
    // The bar's file is read after opening, as the expected result for the cases where no picture
    // matches.
    const QString shownBefore = control<PictureBox>(qPrintable(bar))->file();
    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE((*appState().team(2))[field], num(after));
    QCOMPARE(control<PictureBox>(qPrintable(bar))->file(), picture < 0 ? shownBefore : carsetup(picture));
}

void TestEngMech::toolbarOpenShowsNewGame_data()
{
    bothWindows_data();
}

// The toolbar's open of another game: the window shows the new game, its
// bars cleared and drawn again, and edits go into the new records.
void TestEngMech::toolbarOpenShowsNewGame()
{
    QFETCH(MenuWindow, window);
    const Field box = window == kEng ? Field::costcarthisyear : Field::testingmiles;
    // A second save that differs from the first in team 2's boxed field, car 1 grip (12, outside
    // the picture range) and car 2 speed (7).
    QByteArray other = m_original;
    demo::putValue(other, teamFieldOffset(box, 2), 4455);
    demo::putValue(other, setupCell(2, 1), 12); // car 1 grip
    demo::putValue(other, setupCell(2, 10), 7); // car 2 speed
    const QString otherPath = m_dir.filePath(QStringLiteral("save/other.sav"));
    testfiles::writeAll(otherPath, other);

    (*appState().team(2))[Field::car1setupgrip] = num(3);
    // Team 2's car 1 grip is set to 3 in the first game, so its bar shows a picture that the new
    // game must clear.
    open(window, 2);
    // When the window asks the shell to open, the fake shell loads the second save into
    // appState().
    m_shell.onOpen = [&] { return openGame(appState(), otherPath, nullptr); };
    clickToolButton(m_window, "open");
    QCOMPARE(m_shell.calls, QStringList{"open"});
    // The window must survive the open, so m_window is still not null.
    QVERIFY(m_window && m_window->isVisible());

    auto *edit = control<QLineEdit>("Text15");
    QCOMPARE(edit->text(), QStringLiteral("4455"));
    if (window == kMech) {
        // Grip 12 has no picture, so a blank Image4 shows the bar was cleared rather than left at
        // picture 3.
        QCOMPARE(control<PictureBox>("Image4")->file(), QString());
        QCOMPARE(control<PictureBox>("Image13")->file(), carsetup(7));
        QTest::mouseClick(control<QPushButton>("Command17"), Qt::LeftButton);
        // Plus on 12 gives 10, a result reached only from the new game's value.
        QCOMPARE((*appState().team(2))[Field::car1setupgrip], num(10));
    }
    edit->setFocus();
    // end(false) moves the cursor to the end without selecting, so the key appends instead of
    // replacing.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_1);
    QCOMPARE((*appState().team(2))[box], FieldValue::text("44551"));
}

void TestEngMech::closeBox_data()
{
    bothWindows_data();
}

// The title bar's close box leads back to the main window.
void TestEngMech::closeBox()
{
    QFETCH(MenuWindow, window);
    open(window, 1);
    m_window->close();
    // Closing asks the shell for the main window and nothing else.
    QCOMPARE(m_shell.calls, QStringList{"main"});
    // QTRY_VERIFY runs the event loop while it waits, so a deletion that the window schedules also
    // counts.
    QTRY_VERIFY(!m_window);
}

void TestEngMech::saveWithoutEditsChangesNothing()
{
    // Opening both windows rewrites boxed fields as text, yet the saved bytes must match the
    // original.
    open(kEng, 10);
    open(kMech, 10);
    QString error;
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    QVERIFY(testfiles::readAll(m_sav) == m_original);
}

void TestEngMech::saveWritesExactlyTheEditedCells()
{
    constexpr int team = 7;
    // Team 7's record before any window opens, whose source records personCell uses.
    const TeamRecord loaded = *appState().team(team);
    std::map<qint64, qint32> expected;
    // One click then typing: the test expects the typed text to replace the box's text.
    const auto type = [&](const char *box, const QString &text) {
        auto *edit = control<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    };
    const auto click = [&](const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); };

    open(kEng, team);
    type("Text18", QStringLiteral("765432"));
    // Text18 of Engineering is the technology upgrade cost.
    expected[teamFieldOffset(Field::costupgradetechnology, team)] = 765432;
    (*appState().team(team))[Field::engineeringmanagermorale] = num(2);
    // Morale 2 and Command2 give 3.
    click("Command2");
    expected[personCell(loaded, Role::Engineering, Field::engineeringmanagermorale)] = 3;

    open(kMech, team);
    type("Text15", QStringLiteral("321x"));
    // The save stores 321 for the typed "321x", as the expected map states.
    expected[teamFieldOffset(Field::testingmiles, team)] = 321;
    type("Text19", QStringLiteral("45"));
    expected[teamFieldOffset(Field::car3maintenance, team)] = 45;
    (*appState().team(team))[Field::mechanicsmanagercontractlength] = num(4);
    click("Command3");
    // Contract 4 and Command3 give 3.
    expected[personCell(loaded, Role::Mechanics, Field::mechanicsmanagercontractlength)] = 3;
    (*appState().team(team))[Field::car1setuptarmac] = num(6);
    click("Command9"); // car 1 tarmac "-"
    // Tarmac 6 and its minus button give 5 in set-up value 3.
    expected[setupCell(team, 3)] = 5;
    (*appState().team(team))[Field::car2setupheat] = num(2);
    click("Command47"); // car 2 heat "+"
    // Heat 2 and its plus button give 3; setupCell(7, 18) is 2775252 + 480 + 72 = 2775804.
    expected[setupCell(team, 18)] = 3;

    QString error;
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    const QByteArray saved = testfiles::readAll(m_sav);
    QList<qint64> cells;
    // The map lists offsets in ascending order; a cell whose expected value equals the original is
    // not counted, so cells holds just the bytes that must differ.
    for (const auto &[offset, value] : expected) {
        QVERIFY(offset > 0);
        QCOMPARE(demo::getValue(saved, offset), value);
        if (demo::getValue(m_original, offset) != value)
            cells << offset;
    }
    // changedCells must name exactly these cells, so no other byte of the file changed.
    QCOMPARE(testfiles::changedCells(m_original, saved), cells);
}

// A typed value the saved game cannot hold: the save is refused, names the
// team and field, and writes nothing.
void TestEngMech::refusedSaveLeavesFileIdentical()
{
    open(kMech, 5);
    auto *miles = control<QLineEdit>("Text15");
    QTest::mouseClick(miles, Qt::LeftButton);
    // A value the saved game cannot hold for testing miles.
    QTest::keyClicks(miles, QStringLiteral("-16777217"));
    // A second pending edit, the car 1 speed plus, must not reach the file either.
    QTest::mouseClick(control<QPushButton>("Command18"), Qt::LeftButton);
    QString error;
    QVERIFY(!saveGame(appState(), &error));
    // The error names the field.
    QVERIFY2(error.contains(QStringLiteral("testingmiles")), qPrintable(error));
    QVERIFY(testfiles::readAll(m_sav) == m_original);
}

// QTEST_MAIN builds the application object that the widgets need and runs every slot; the moc
// include compiles the Q_OBJECT class declared in this file.
QTEST_MAIN(TestEngMech)
#include "tst_engmech.moc"
