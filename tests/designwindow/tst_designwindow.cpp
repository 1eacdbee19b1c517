// The Design menu window, opened as the program opens it (openmenu) on the
// demo game: what it shows, its boxes and Enter chain, its 58 buttons and
// what File > Save makes of the edits.
#include "fakeshell.h"
#include "scripteddialogs.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/layout.h"
#include "ui/common/picturebox.h"
#include "windows/design/designwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

#include <map>

using namespace trv;

// Registering FieldValue lets pageSteppers_data use it as a column type and pageSteppers fetch it
// with QFETCH.
Q_DECLARE_METATYPE(trv::FieldValue)

namespace {

// Shorthand for a numeric FieldValue, used both to seed records and to build the values the checks
// compare against.
FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

// How a pair draws its value: Green and Progress pick a picture by whole value (0 to 5 and 0 to
// 10), Band picks a picture by steps of 20, and Contract writes text into a box.
enum class Set { Green, Progress, Band, Contract };

// The window's controls as the program documents them: each "-"/"+" pair
// with what it shows, the field it steps and how it draws the value.
struct Pair {
    const char *minus;
    // Object name of a PictureBox, or for the Contract pair of a QLineEdit; shownNow reads either
    // kind.
    const char *shown;
    const char *plus;
    Field field;
    Set set;
};

// The lower half, in display order.
const Pair kBars[] = {
    {"Command8", "Image3", "Command7", Field::activesuspension, Set::Green},
    {"Command10", "Image4", "Command9", Field::automaticgears, Set::Green},
    {"Command12", "Image5", "Command11", Field::powerbrakes, Set::Green},
    {"Command14", "Image6", "Command13", Field::tractioncontrol, Set::Green},
    {"Command16", "Image7", "Command15", Field::chassisthisyeardesign, Set::Progress},
    {"Command18", "Image8", "Command17", Field::chassisthisyearcfd, Set::Progress},
    {"Command20", "Image9", "Command19", Field::chassisthisyearmodeldesign, Set::Progress},
    {"Command22", "Image10", "Command21", Field::chassisthisyearwindtunnel, Set::Progress},
    {"Command24", "Image11", "Command23", Field::chassisnextyeardesign, Set::Progress},
    {"Command26", "Image12", "Command25", Field::chassisnextyearcfd, Set::Progress},
    {"Command28", "Image13", "Command27", Field::chassisnextyearmodeldesign, Set::Progress},
    {"Command30", "Image14", "Command29", Field::chassisnextyearwindtunnel, Set::Progress},
    {"Command32", "Image15", "Command31", Field::brakesperformance, Set::Green},
    {"Command34", "Image16", "Command33", Field::clutchperformance, Set::Green},
    {"Command36", "Image17", "Command35", Field::electronicsperformance, Set::Green},
    {"Command38", "Image18", "Command37", Field::gearboxperformance, Set::Green},
    {"Command40", "Image19", "Command39", Field::hydraulicsperformance, Set::Green},
    {"Command42", "Image20", "Command41", Field::suspensionperformance, Set::Green},
    {"Command45", "Image21", "Command44", Field::throttleperformance, Set::Green},
    {"Command47", "Image22", "Command46", Field::brakesreliability, Set::Green},
    {"Command49", "Image23", "Command48", Field::clutchreliability, Set::Green},
    {"Command51", "Image24", "Command50", Field::electronicsreliability, Set::Green},
    {"Command53", "Image26", "Command52", Field::gearboxreliability, Set::Green},
    {"Command55", "Image27", "Command54", Field::hydraulicsreliability, Set::Green},
    {"Command57", "Image28", "Command56", Field::suspensionreliability, Set::Green},
    {"Command59", "Image29", "Command58", Field::throttlereliability, Set::Green},
};

// The department page's pairs.
const Pair kPagePairs[] = {
    {"Command1", "Image1", "Command2", Field::designmanagermorale, Set::Green},
    {"Command3", "Text4", "Command4", Field::designmanagercontractlength, Set::Contract},
    {"Command5", "Image2", "Command6", Field::designteammorale, Set::Band},
};

// The bound boxes and their fields.
const std::pair<const char *, Field> kBoxes[] = {
    {"Text1", Field::designmanagersalary},
    {"Text2", Field::designmanagerracebonus},
    {"Text3", Field::designmanagerchampionshipbonus},
    {"Text5", Field::designstaffexcellent},
    {"Text6", Field::designstaffverygood},
    {"Text7", Field::designstaffgood},
    {"Text8", Field::designstaffaverage},
    {"Text9", Field::designstafftrainee},
    {"Text10", Field::designstarsexcellent},
    {"Text11", Field::designstarsverygood},
    {"Text12", Field::designstarsgood},
    {"Text13", Field::designstarsaverage},
    {"Text14", Field::designstarstrainee},
    {"Text15", Field::chassishandling},
};

// Team slot used unless a test names another; records are indexed from 0, so its record is
// records[kTeam - 1].
constexpr int kTeam = 11;

} // namespace

// Each test starts from the untouched demo save, reopened by init, and opens its own Design window
// through openDesign.
class TestDesignWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void tabOrder();
    void display_data();
    void display();
    void displayAfterCloseAndSaveWithoutGame();
    void missingPicturesAndGameText();
    void boxesStoreRawText();
    void enterChain_data();
    void enterChain();
    void buttons_data();
    void buttons();
    void irregularButtons();
    void pageSteppers_data();
    void pageSteppers();
    void toolbarOpenShowsNewGame();
    void closeBoxIsChooseOtherTeam();
    void saveWithoutEditsChangesNothing();
    void saveWritesExactlyTheEditedCells();

private:
    // Sets the selected team first, because the window reads that team's record when it opens.
    Form3 *openDesign(int team = kTeam);
    // Expected picture path for value n of a Set: Progress uses the progress pictures, and every
    // other Set uses the green licensing pictures.
    QString picture(Set set, qint64 n) const;
    // What a freshly opened window shows for a value: a picture path, or
    // "" when the value has none (the bar stays blank).
    QString shownFor(Set set, const FieldValue &value) const;
    // What a control shows right now: the text of a line edit, or the file of a picture box.
    QString shownNow(const char *name) const;
    // Saves through the window's own menu item, so the save path is the one a user takes.
    void saveFromWindow();
    // qFatal ends the whole run rather than failing one test, so a renamed control stops every
    // test at its first lookup.
    template <typename T = QWidget> T *control(const char *name) const
    {
        T *w = m_window ? m_window->findChild<T *>(QLatin1String(name)) : nullptr;
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Owns the program and game folders for the run; they are removed when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_prog;
    QString m_game;
    QString m_sav;
    // Bytes of the demo save as first written; init writes them back before every test so one
    // test's save cannot leak into the next.
    QByteArray m_original;
    ShellFixture m;
    // QPointer turns null once the window is destroyed, which closeBoxIsChooseOtherTeam waits for.
    QPointer<Form3> m_window;
};

// Builds the program folder and the demo game once for all tests: a link to the real pictures, a
// demo game without portraits, and a config file naming the game folder.
void TestDesignWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.filePath("prog");
    m_game = m_dir.filePath("game");
    QVERIFY(QDir().mkpath(m_prog));
    // The program's pictures, so that the bars really draw.
    const QString pictures = qEnvironmentVariable("TRV_DESIGN_DIR") + "/design";
    QVERIFY2(QDir(pictures).exists(), qPrintable(pictures));
    // A link rather than a copy; missingPicturesAndGameText renames this link aside to hide every
    // picture at once.
    QVERIFY(QFile::link(pictures, m_prog + "/design"));
    QString error;
    QVERIFY2(demo::makeDemoGame(m_game, &error, {.portraits = false}), qPrintable(error));
    QFile cfg(m_prog + "/trvedit.cfg");
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    // The game folder on one CRLF-terminated line.
    cfg.write(m_game.toUtf8() + "\r\n");
    cfg.close();
    m_sav = m_game + "/save/demo.sav";
    m_original = testfiles::readAll(m_sav);
}

// Restores the save bytes before the shell and game are set up, so openGame always loads the
// original file.
void TestDesignWindow::init()
{
    testfiles::writeAll(m_sav, m_original);
    m.setUp(m_prog);
    appState().gamedir = m_game;
    QString error;
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
}

void TestDesignWindow::cleanup()
{
    m.tearDown();
}

// Opens the window the way the program's menu does and returns it; a window that fails to open
// ends the run.
Form3 *TestDesignWindow::openDesign(int team)
{
    appState().selectedteam = team;
    m.shell->openmenu(MenuWindow::Design, nullptr);
    m_window = shownWindow<Form3>("Form3");
    if (!m_window)
        qFatal("the Design window did not open");
    // An inactive window only warns here; the focus checks in the tests still catch a real focus
    // problem.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("window not active");
    return m_window;
}

// Names use backslashes as the program writes them; designFile turns them into the path under
// m_prog that the window is expected to use.
QString TestDesignWindow::picture(Set set, qint64 n) const
{
    const QString name = set == Set::Progress ? QStringLiteral("\\design\\progress%1.kv")
                                              : QStringLiteral("\\design\\licensing%1green.bmp");
    return designFile(m_prog, name.arg(n));
}

// Worked cases: Band 60 gives picture 3 and 130 gives 5; Green 7 or -1 gives "" (blank bar);
// Progress 9 gives progress picture 9; Contract 3 gives "3 years".
QString TestDesignWindow::shownFor(Set set, const FieldValue &value) const
{
    const double v = value.asNumber();
    switch (set) {
    case Set::Contract:
        // "1 year" only for a non-empty 1; every other value, including an empty one, gets its
        // text plus " years".
        return v == 1 && !value.isEmpty() ? QStringLiteral("1 year") : value.asText() + " years";
    case Set::Band:
        return picture(set, v < 20 ? 0 : v < 40 ? 1 : v < 60 ? 2 : v < 80 ? 3 : v < 100 ? 4 : 5);
    case Set::Green:
    case Set::Progress:
        break;
    }
    const int last = set == Set::Progress ? 10 : 5;
    // Only whole values inside the set's range draw. The qint64 comparison rejects fractions, so
    // 2.5 stays blank.
    return v >= 0 && v <= last && v == qint64(v) ? picture(set, qint64(v)) : QString();
}

// Tries a line edit first so Text4 can be read; any other name must be a PictureBox, or the run
// stops.
QString TestDesignWindow::shownNow(const char *name) const
{
    if (auto *box = m_window->findChild<QLineEdit *>(QLatin1String(name)))
        return box->text();
    return control<PictureBox>(name)->file();
}

void TestDesignWindow::saveFromWindow()
{
    chooseMenuItem(m_window, "saveyourgame");
}

// Positions are listed in twips and compared at 15 twips per pixel. For example, a bar at left
// 3120, top 4680, size 1215×255 must sit at (208, 312) with size 81×17, using integer division.
void TestDesignWindow::layout()
{
    openDesign();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tarvanto Editor 3.1 Design menu"));
    const auto twips = [](int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); };
    // Bars and buttons: the lower half's panels, row by row.
    struct Panel {
        // first indexes kBars, count is the number of rows, top is the first row's top edge and
        // pitch is the spacing between rows; the three lefts place "-", bar and "+".
        int first, count, top, pitch, minusLeft, barLeft, plusLeft;
    };
    // The five panels cover kBars indexes 0 to 25 exactly, once each. For example, the third row
    // of the first panel has its top at 4680 + 2 × 360 = 5400.
    const Panel panels[] = {{0, 4, 4680, 360, 2640, 3120, 4560},
                            {4, 4, 6720, 240, 2520, 3000, 4440},
                            {8, 4, 8520, 240, 2520, 3000, 4440},
                            {12, 7, 5400, 360, 8520, 9000, 10440},
                            {19, 7, 5400, 360, 11760, 12240, 13680}};
    for (const Panel &p : panels) {
        for (int r = 0; r < p.count; ++r) {
            const Pair &pair = kBars[p.first + r];
            const int top = p.top + p.pitch * r;
            QCOMPARE(control(pair.shown)->geometry(), twips(p.barLeft, top, 1215, 255));
            QCOMPARE(control<QPushButton>(pair.minus)->text(), QStringLiteral("-"));
            QCOMPARE(control(pair.minus)->geometry(), twips(p.minusLeft, top, 255, 255));
            QCOMPARE(control<QPushButton>(pair.plus)->text(), QStringLiteral("+"));
            QCOMPARE(control(pair.plus)->geometry(), twips(p.plusLeft, top, 255, 255));
        }
    }
    // A sample of the captions: red headings against black item names, each with its text,
    // top-left corner, colour and font.
    const struct {
        const char *name, *text;
        int left, top;
        QColor colour;
    } captions[] = {
        {"Label26", "Driving Aids", 120, 4200, QColor(192, 0, 0)},
        {"Label27", "Active Suspension", 480, 4680, Qt::black},
        {"Label30", "Traction Control", 480, 5760, Qt::black},
        {"Label31", "Chassis this year", 120, 6240, QColor(192, 0, 0)},
        {"Label33", "CFD Simulation", 360, 6960, Qt::black},
        {"Label36", "Chassis next year", 120, 8040, QColor(192, 0, 0)},
        {"Label40", "Wind Tunnel", 360, 9240, Qt::black},
        {"Label41", "Technology", 6120, 4200, QColor(192, 0, 0)},
        {"Label48", "Throttle", 6360, 7560, Qt::black},
        {"Label49", "Performance", 8880, 4800, QColor(192, 0, 0)},
        {"Label50", "Reliability", 12120, 4800, QColor(192, 0, 0)},
        {"Label52", "Chassis Handling", 6240, 8520, Qt::black},
    };
    for (const auto &c : captions) {
        auto *label = control<QLabel>(c.name);
        QCOMPARE(label->text(), QString::fromLatin1(c.text));
        QCOMPARE(label->geometry().topLeft(), QPoint(c.left / 15, c.top / 15));
        QCOMPARE(label->palette().color(QPalette::WindowText), c.colour);
        QCOMPARE(label->font().family(), QStringLiteral("Maiandra GD"));
    }
    // Text15 sits among the lower half's controls and is checked on its own.
    auto *handling = control<QLineEdit>("Text15");
    QCOMPARE(handling->geometry(), twips(8280, 8520, 975, 285));
    QVERIFY(handling->alignment() & Qt::AlignLeft);
    // The contract box is display only; boxesStoreRawText shows that typing into it changes
    // nothing.
    QVERIFY(control<QLineEdit>("Text4")->isReadOnly());
    // 26 bars, two page bars, the logo; 58 step buttons and Command43.
    QCOMPARE(m_window->page()->findChildren<PictureBox *>().size(), 29);
    QCOMPARE(m_window->page()->findChildren<QPushButton *>().size(), 59);
}

// Expected Tab order: Command43, the manager's three boxes and the page pairs, the staff and stars
// boxes Text5 to Text14, then every step button from Command7 to Command59, and Text15 last.
void TestDesignWindow::tabOrder()
{
    QStringList expected{"Command43", "Text1",    "Text2",    "Text3",    "Command1", "Command2",
                         "Text4",     "Command3", "Command4", "Command5", "Command6"};
    for (int n = 5; n <= 14; ++n)
        expected << QStringLiteral("Text%1").arg(n);
    // Command43 is skipped here because it already leads the list.
    for (int n = 7; n <= 59; ++n) {
        if (n != 43)
            expected << QStringLiteral("Command%1").arg(n);
    }
    expected << "Text15";

    openDesign();
    QCOMPARE(tabWalk(expected.size()), expected);
    // Focus must end on Command43, the control the window focuses when it opens.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command43"));
}

// values: one per bar of kBars, or none to keep the loaded ones.
void TestDesignWindow::display_data()
{
    QTest::addColumn<QList<FieldValue>>("values");
    QList<FieldValue> inSet, fives, outside;
    for (std::size_t i = 0; i < std::size(kBars); ++i) {
        const bool progress = kBars[i].set == Set::Progress;
        inSet << num(static_cast<qint64>(i) % (progress ? 11 : 6));
        fives << num(5);
        outside << num(i % 3 == 0 ? -1 : progress ? 11 : 6);
    }
    QTest::newRow("loaded") << QList<FieldValue>();
    QTest::newRow("in each set") << inSet;
    QTest::newRow("5 everywhere") << fives;
    QTest::newRow("outside each set") << outside;
}

// Seeds team 11's bars and page values, opens the window and compares each control with shownFor,
// then checks what opening did to the records.
void TestDesignWindow::display()
{
    QFETCH(QList<FieldValue>, values);
    TeamRecord &record = *appState().team(kTeam);
    for (qsizetype i = 0; i < values.size(); ++i)
        record[kBars[i].field] = values[i];
    // Markup in the name checks that the label shows it literally rather than as rich text.
    record[Field::designmanagername] = FieldValue::text("<i>Ada</i> Wynn");
    record[Field::designmanagercontractlength] = num(3);
    // Team morale 60 falls in the third band of 20, so Image2 must show band picture 3.
    record[Field::designteammorale] = num(60);
    record[Field::chassishandling] = num(-7);
    const TeamRecord before = record;
    // Snapshot of every team, used below to show that opening touched only team 11.
    const auto others = appState().records;

    openDesign();
    for (const Pair &p : kBars)
        QCOMPARE(shownNow(p.shown), shownFor(p.set, before[p.field]));
    for (const Pair &p : kPagePairs)
        QCOMPARE(shownNow(p.shown), shownFor(p.set, before[p.field]));
    QCOMPARE(control<QLabel>("Label51")->text(), QStringLiteral("<i>Ada</i> Wynn"));
    QCOMPARE(control<QLabel>("Label51")->textFormat(), Qt::PlainText);
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("3 years"));
    QCOMPARE(control<QLineEdit>("Text15")->text(), QStringLiteral("-7"));
    // A bar with a picture really shows it.
    QVERIFY(control<PictureBox>("Image2")->hasPicture());

    // The boxed fields now hold their text; nothing else changed.
    TeamRecord expected = before;
    // Opening turns each boxed field into a text value holding its own text; expected records that
    // change so the comparison proves nothing else moved.
    for (const auto &[box, field] : kBoxes) {
        QCOMPARE(control<QLineEdit>(box)->text(), before[field].asText());
        expected[field] = FieldValue::text(before[field].asText());
    }
    QVERIFY(*appState().team(kTeam) == expected);
    // Teams 1 to 10, the slots before team 11, are checked against their state before opening.
    for (int t = 1; t < kTeam; ++t)
        QVERIFY(*appState().team(t) == others[static_cast<std::size_t>(t - 1)]);
    QCOMPARE(QApplication::focusWidget(), control("Command43"));
}

// With no game loaded, team 4's record is empty, yet every bar draws picture 0 and the contract
// reads " years". Opening adds no fields to the empty record, and saving is refused with a
// message.
void TestDesignWindow::displayAfterCloseAndSaveWithoutGame()
{
    closeGame(appState());
    openDesign(4);
    for (const Pair &p : kBars)
        QCOMPARE(shownNow(p.shown), picture(p.set, 0));
    QCOMPARE(shownNow("Image1"), picture(Set::Green, 0));
    QCOMPARE(shownNow("Image2"), picture(Set::Green, 0));
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral(" years"));
    QCOMPARE(control<QLabel>("Label51")->text(), QString());
    for (const auto &[box, field] : kBoxes)
        QCOMPARE(control<QLineEdit>(box)->text(), QString());
    // Empty boxes leave their fields empty.
    QVERIFY(*appState().team(4) == TeamRecord());
    QCOMPARE(QApplication::focusWidget(), control("Command43"));

    // Save without a game writes nothing and says why; the window stays.
    saveFromWindow();
    QCOMPARE(m.dialogs.messages, QStringList{"You have to load first a saved game !"});
    QVERIFY(testfiles::readAll(m_sav) == m_original);
    QVERIFY(m_window && m_window->isVisible());
}

// The game text and the picture link are put back right after opening, so only the window built
// without them is tested, and the following tests find the files again.
void TestDesignWindow::missingPicturesAndGameText()
{
    const QString english = m_game + "/english.txt";
    QVERIFY(QFile::rename(english, english + ".aside"));
    QVERIFY(QFile::rename(m_prog + "/design", m_prog + "/design.aside"));
    openDesign(10);
    QVERIFY(QFile::rename(english + ".aside", english));
    QVERIFY(QFile::rename(m_prog + "/design.aside", m_prog + "/design"));

    QCOMPARE(appState().team10name, QString());
    QCOMPARE(m_window->logo()->file(), designFile(m_prog, "\\design\\barlogo.jpg"));
    QVERIFY(!m_window->logo()->hasPicture());
    for (const Pair &p : kBars)
        QVERIFY(!control<PictureBox>(p.shown)->hasPicture());
    // A step still stores its value.
    const FieldValue before = (*appState().team(10))[Field::powerbrakes];
    QTest::mouseClick(control<QPushButton>("Command11"), Qt::LeftButton);
    QCOMPARE((*appState().team(10))[Field::powerbrakes], num(qMin<qint64>(before.asNumber() + 1, 5)));
}

// Typed text is stored exactly as typed, with no number parsing: the leading space and letters in
// " 12ab" stay. The check after each click shows that a click selects the whole text, so typing
// replaces it.
void TestDesignWindow::boxesStoreRawText()
{
    const auto loaded = appState().records;
    openDesign(3);
    const auto type = [&](const char *name, const QString &text) {
        auto *box = control<QLineEdit>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        if (!box->isReadOnly())
            QCOMPARE(box->selectedText(), box->text());
        QTest::keyClicks(box, text);
    };
    TeamRecord &record = *appState().team(3);
    type("Text1", " 12ab");
    QCOMPARE(record[Field::designmanagersalary], FieldValue::text(" 12ab"));
    type("Text9", "");
    // Typing nothing leaves the selected text in place; Delete then removes it, and the field
    // holds empty text.
    QTest::keyClick(control("Text9"), Qt::Key_Delete);
    QCOMPARE(record[Field::designstafftrainee], FieldValue::text(QString()));
    type("Text15", "-4");
    QCOMPARE(record[Field::chassishandling], FieldValue::text("-4"));

    // The contract text takes no typing and stores nothing.
    const FieldValue contract = record[Field::designmanagercontractlength];
    const QString shown = control<QLineEdit>("Text4")->text();
    type("Text4", "9");
    QCOMPARE(control<QLineEdit>("Text4")->text(), shown);
    QCOMPARE(record[Field::designmanagercontractlength], contract);

    for (int t = 1; t <= kTeamCount; ++t) {
        if (t != 3)
            QVERIFY(*appState().team(t) == loaded[static_cast<std::size_t>(t - 1)]);
    }
}

// Enter moves focus along a fixed chain: Text1, Text2, Text3, then Command1; Text5 to Text13 each
// go to the next box; Text14 jumps to Command8, the first bar's "-". Text15 and the read-only
// Text4 keep focus.
void TestDesignWindow::enterChain_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    const QStringList run{"Text1", "Text2", "Text3", "Command1"};
    for (qsizetype i = 0; i + 1 < run.size(); ++i)
        QTest::newRow(qPrintable(run[i])) << run[i] << run[i + 1];
    for (int n = 5; n <= 13; ++n)
        QTest::addRow("Text%d", n) << QStringLiteral("Text%1").arg(n) << QStringLiteral("Text%1").arg(n + 1);
    QTest::newRow("Text14") << "Text14"
                            << "Command8";
    QTest::newRow("Text15") << "Text15"
                            << "Text15";
    QTest::newRow("Text4") << "Text4"
                           << "Text4";
}

void TestDesignWindow::enterChain()
{
    QFETCH(QString, box);
    QFETCH(QString, next);
    openDesign(6);
    checkEnterLink(m_window, box, next);
}

// Every button of the window: from a value in the middle of its range,
// the click stores one step and redraws exactly its own control.
void TestDesignWindow::buttons_data()
{
    // Field and Set travel as ints because neither enum is registered as a metatype; buttons()
    // casts them back.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("set");
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");

    // Adds two rows per pair, "-" and "+", each ending one step away from before.
    const auto add = [](const Pair &p, qint64 before, qint64 step) {
        for (const auto &[button, sign] : {std::pair{p.minus, -1}, std::pair{p.plus, 1}}) {
            QTest::newRow(button) << QString::fromLatin1(button) << QString::fromLatin1(p.shown)
                                  << static_cast<int>(p.field) << static_cast<int>(p.set) << before
                                  << before + sign * step;
        }
    };
    // Start values sit inside each range so neither end's limit applies. For example, team morale
    // 40 moves by 20 to band 1 or band 3, and the contract at 2 goes to 1 ("1 year") or 3 ("3
    // years").
    for (const Pair &p : kPagePairs)
        add(p, p.set == Set::Band ? 40 : 2, p.set == Set::Band ? 20 : 1);
    for (const Pair &p : kBars)
        add(p, p.set == Set::Progress ? 7 : 3, 1);
}

// Clicks one button and checks three things: exactly one record cell changed, exactly one control
// was redrawn, and focus stayed on the clicked button.
void TestDesignWindow::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(int, field);
    QFETCH(int, set);
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    const auto f = static_cast<Field>(field);

    (*appState().team(kTeam))[f] = num(before);
    openDesign();
    std::map<QString, QString> controls;
    // Snapshot of everything the window shows: all bars, the page controls and the bound boxes,
    // keyed by object name.
    const auto look = [&] {
        std::map<QString, QString> now;
        for (const Pair &p : kBars)
            now[p.shown] = shownNow(p.shown);
        for (const Pair &p : kPagePairs)
            now[p.shown] = shownNow(p.shown);
        for (const auto &[box, unused] : kBoxes)
            now[box] = shownNow(box);
        return now;
    };
    controls = look();
    auto records = appState().records;

    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    records[kTeam - 1][f] = num(after);
    QVERIFY(appState().records == records);
    const QString drawn = shownFor(static_cast<Set>(set), num(after));
    // Makes sure each row really changes what is shown, so an unredrawn control cannot pass.
    QVERIFY(drawn != controls[shown]);
    controls[shown] = drawn;
    QCOMPARE(look(), controls);
    QCOMPARE(QApplication::focusWidget(), control(qPrintable(button)));
}

// Covers the buttons whose wiring breaks the usual pattern: clamping from a value out of range,
// swapped numbering for the throttle, and a bar drawn into Image26.
void TestDesignWindow::irregularButtons()
{
    TeamRecord &record = *appState().team(kTeam);
    record[Field::activesuspension] = num(7);
    record[Field::throttleperformance] = num(2);
    record[Field::gearboxreliability] = num(4);
    openDesign();
    QCOMPARE(control<PictureBox>("Image3")->file(), QString());

    // Command7 is the "+" of Active Suspension: a loaded 7 becomes 5.
    QTest::mouseClick(control<QPushButton>("Command7"), Qt::LeftButton);
    // The "+" clamps to the top of the set instead of adding one: 7 becomes 5, not 8.
    QCOMPARE(record[Field::activesuspension], num(5));
    QCOMPARE(control<PictureBox>("Image3")->file(), picture(Set::Green, 5));
    // Command44/Command45 step the throttle's performance into Image21.
    QTest::mouseClick(control<QPushButton>("Command44"), Qt::LeftButton);
    QCOMPARE(record[Field::throttleperformance], num(3));
    QCOMPARE(control<PictureBox>("Image21")->file(), picture(Set::Green, 3));
    QTest::mouseClick(control<QPushButton>("Command45"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Command45"), Qt::LeftButton);
    QCOMPARE(record[Field::throttleperformance], num(1));
    QCOMPARE(control<PictureBox>("Image21")->file(), picture(Set::Green, 1));
    // Command53 is the "-" of the gearbox's reliability, drawn into Image26.
    QTest::mouseClick(control<QPushButton>("Command53"), Qt::LeftButton);
    QCOMPARE(record[Field::gearboxreliability], num(3));
    QCOMPARE(control<PictureBox>("Image26")->file(), picture(Set::Green, 3));
    // Image25 holds a logo picture, which is why the gearbox reliability bar uses Image26.
    QCOMPARE(control<PictureBox>("Image25")->file(), designFile(m_prog, "\\design\\minardilogo.jpg"));

    // A "-" guards only its own end: a loaded 7 gives 6 and the bar stays.
    record[Field::tractioncontrol] = num(7);
    const QString drawn = control<PictureBox>("Image6")->file();
    QTest::mouseClick(control<QPushButton>("Command14"), Qt::LeftButton);
    QCOMPARE(record[Field::tractioncontrol], num(6));
    QCOMPARE(control<PictureBox>("Image6")->file(), drawn);
}

void TestDesignWindow::pageSteppers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("after");
    // Contract: the "+" stops at 10 while the "-" accepts 14 and goes down to 0, and an empty
    // value becomes 1. Morale: 10 "-" gives 0, while values outside 0 to 100 (130, -30) still move
    // by 20.
    QTest::addColumn<QString>("shown"); // Text4's text, or Image2's picture number

    QTest::newRow("contract 0 +") << "Command4" << num(0) << qint64(1) << "1 year";
    QTest::newRow("contract 1 +") << "Command4" << num(1) << qint64(2) << "2 years";
    QTest::newRow("contract 1 -") << "Command3" << num(1) << qint64(0) << "0 years";
    QTest::newRow("contract 10 +") << "Command4" << num(10) << qint64(10) << "10 years";
    QTest::newRow("contract 14 -") << "Command3" << num(14) << qint64(13) << "13 years";
    QTest::newRow("contract empty +") << "Command4" << FieldValue() << qint64(1) << "1 year";
    QTest::newRow("team morale 80 +") << "Command6" << num(80) << qint64(100) << "5";
    QTest::newRow("team morale 90 -") << "Command5" << num(90) << qint64(70) << "3";
    QTest::newRow("team morale 10 -") << "Command5" << num(10) << qint64(0) << "0";
    QTest::newRow("team morale 130 -") << "Command5" << num(130) << qint64(110) << "5";
    QTest::newRow("team morale -30 +") << "Command6" << num(-30) << qint64(-10) << "0";
}

// The button name chooses the field: Command3 and Command4 step the contract, and every other
// button steps team morale.
void TestDesignWindow::pageSteppers()
{
    QFETCH(QString, button);
    QFETCH(FieldValue, before);
    QFETCH(qint64, after);
    QFETCH(QString, shown);
    const bool contract = button == "Command3" || button == "Command4";
    const Field field = contract ? Field::designmanagercontractlength : Field::designteammorale;
    (*appState().team(kTeam))[field] = before;
    openDesign();
    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE((*appState().team(kTeam))[field], num(after));
    if (contract)
        QCOMPARE(control<QLineEdit>("Text4")->text(), shown);
    else
        QCOMPARE(control<PictureBox>("Image2")->file(), picture(Set::Band, shown.toInt()));
}

// Opening a second game from the toolbar must redraw the open window from the new record, and
// later steps must work on the new values.
void TestDesignWindow::toolbarOpenShowsNewGame()
{
    // A second game: other values for Minardi's handling, an aid of 7 and a
    // next-year stage of 9.
    QByteArray other = m_original;
    // Byte offsets of team 11's cells in the save; the trailing comments name the fields.
    demo::putValue(other, 2404036, 321); // chassishandling
    demo::putValue(other, 2404460, 7);   // activesuspension
    demo::putValue(other, 2403972, 9);   // chassisnextyeardesign
    const QString otherPath = m_game + "/save/other.sav";
    testfiles::writeAll(otherPath, other);

    (*appState().team(kTeam))[Field::activesuspension] = num(2);
    openDesign();
    QCOMPARE(control<PictureBox>("Image3")->file(), picture(Set::Green, 2));
    // Queued answer for the file dialog that the toolbar's open action shows.
    m.dialogs.answers = {otherPath};
    clickToolButton(m_window, "open");
    QCOMPARE(appState().savedgamepath, otherPath);
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(control<QLineEdit>("Text15")->text(), QStringLiteral("321"));
    QCOMPARE(control<PictureBox>("Image3")->file(), QString());
    QCOMPARE(control<PictureBox>("Image11")->file(), picture(Set::Progress, 9));
    // Command24 is the "-" of next year's design, so the newly loaded 9 becomes 8.
    QTest::mouseClick(control<QPushButton>("Command24"), Qt::LeftButton);
    QCOMPARE((*appState().team(kTeam))[Field::chassisnextyeardesign], num(8));
}

// The window's close box and Command43 both return to the main window with Label2 hidden and team
// 5 still selected. The loop runs both cases in turn.
void TestDesignWindow::closeBoxIsChooseOtherTeam()
{
    for (const bool closeBox : {true, false}) {
        openDesign(5);
        if (closeBox)
            m_window->close();
        else
            QTest::mouseClick(control<QPushButton>("Command43"), Qt::LeftButton);
        // Waits until the window is destroyed, since that may happen after the click returns.
        QTRY_VERIFY(m_window.isNull());
        QWidget *main = shownWindow("Form1");
        QVERIFY(main);
        QVERIFY(!main->findChild<QWidget *>("Label2")->isVisible());
        QCOMPARE(appState().selectedteam, 5);
    }
}

// Opening rewrites the boxed fields as text (see display), yet a save right after must leave the
// file byte for byte as loaded and show no message.
void TestDesignWindow::saveWithoutEditsChangesNothing()
{
    openDesign();
    saveFromWindow();
    QCOMPARE(m.dialogs.messages, QStringList());
    QVERIFY(testfiles::readAll(m_sav) == m_original);
}

void TestDesignWindow::saveWritesExactlyTheEditedCells()
{
    openDesign();
    TeamRecord &record = *appState().team(kTeam);
    std::map<qint64, qint32> expected;

    // Minardi's cells: team block 78240 and design block 7640 bytes above
    // team 1's; the design manager is person record 83 (anchor 391076).
    auto *staff = control<QLineEdit>("Text5");
    QTest::mouseClick(staff, Qt::LeftButton);
    QTest::keyClicks(staff, "77");
    expected[88020] = 77; // designstaffexcellent
    auto *handling = control<QLineEdit>("Text15");
    QTest::mouseClick(handling, Qt::LeftButton);
    // The cell receives -12, so the trailing "x" is dropped when saving, even though the record
    // keeps the raw text.
    QTest::keyClicks(handling, "-12x");
    expected[2404036] = -12; // chassishandling

    // A step that changes the value: "+" unless the value is at its cap.
    const auto step = [&](const Pair &p, qint64 cap, qint64 by, std::initializer_list<qint64> cells) {
        const auto v = static_cast<qint64>(record[p.field].asNumber());
        const bool up = v + by <= cap;
        QTest::mouseClick(control<QPushButton>(up ? p.plus : p.minus), Qt::LeftButton);
        const qint64 now = up ? v + by : v - by;
        QCOMPARE(record[p.field], num(now));
        for (qint64 cell : cells)
            expected[cell] = static_cast<qint32>(now);
    };
    step(kPagePairs[1], 10, 1, {391232});              // contract length
    step(kPagePairs[2], 100, 20, {87784});             // team morale
    step(kBars[0], 5, 1, {2404460, 2404476, 2404492}); // active suspension, three copies
    step(kBars[22], 5, 1, {2404284, 2404340});         // gearbox reliability, two copies
    step(kBars[8], 10, 1, {2403972});                  // next year's design stage
    // Each expected value must differ from the original bytes, or changedCells could not see the
    // write.
    for (const auto &[cell, value] : expected)
        QVERIFY(demo::getValue(m_original, cell) != value);
    // Checks the offset mapping for an unedited field of team 11.
    QCOMPARE(teamFieldOffset(Field::chassisthisyeardesign, kTeam), qint64(2404128));

    saveFromWindow();
    QCOMPARE(m.dialogs.messages, QStringList());
    const QByteArray saved = testfiles::readAll(m_sav);
    QList<qint64> cells;
    for (const auto &[cell, value] : expected) {
        cells << cell;
        QCOMPARE(demo::getValue(saved, cell), value);
    }
    // Keys of a std::map iterate in ascending order, so the saved file must differ from the
    // original in exactly these cells, reported in ascending order.
    QCOMPARE(testfiles::changedCells(m_original, saved), cells);
}

QTEST_MAIN(TestDesignWindow)
#include "tst_designwindow.moc"
