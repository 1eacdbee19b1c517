/*
 * Tests the general menu window (Form2) against a demo saved game. The tests cover its control
 * layout, its tab order, and how it shows a team record. They also check how typing, Enter, the
 * nationality lists and the plus/minus steppers write back into that record and, through saveGame,
 * into the file. initTestCase builds the demo game once and keeps its bytes. Before every test,
 * init rewrites the save file from those bytes and reopens it, and cleanup deletes the window
 * afterwards, so each test starts from the same loaded records. The tables at the top map fields
 * to control names and twip positions, and the helpers below them turn those into expected
 * geometry, bar pictures and file offsets.
 */
#include "fakeshell.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "ui/common/fieldbox.h"
#include "ui/common/levelstepper.h"
#include "ui/common/picturebox.h"
#include "windows/general/generalwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <map>
#include <tuple>

using namespace trv;

// Lets FieldValue travel through QTest data columns, as steppers_data needs.
Q_DECLARE_METATYPE(trv::FieldValue)

namespace {

// The window's control map, as the program documents it: driver 1's
// field and the controls of drivers 1, 2, 3.
struct BoxMap {
    // Driver 1's field; the other drivers' fields come from Form2::driverField.
    Field field;
    // Indexed 0 to 2 for drivers 1 to 3.
    std::array<const char *, 3> boxes;
    // Top edge in twips; the left edge comes from columnX.
    int top;
};
// Nationality has no row here because that row holds a combo list, listed in kLists.
const BoxMap kBoxes[] = {
    {Field::driver1age, {"Text3", "Text14", "Text25"}, 4200},
    {Field::driver1salary, {"Text4", "Text15", "Text26"}, 4680},
    {Field::driver1racebonus, {"Text5", "Text16", "Text27"}, 4920},
    {Field::driver1championshipbonus, {"Text6", "Text17", "Text28"}, 5160},
    {Field::driver1championships, {"Text7", "Text18", "Text29"}, 8280},
    {Field::driver1races, {"Text8", "Text19", "Text30"}, 8520},
    {Field::driver1wins, {"Text9", "Text20", "Text31"}, 8760},
    {Field::driver1points, {"Text10", "Text21", "Text32"}, 9000},
    {Field::driver1fastestlaps, {"Text11", "Text22", "Text33"}, 9240},
    {Field::driver1finish, {"Text12", "Text23", "Text34"}, 9480},
    {Field::driver1poles, {"Text13", "Text24", "Text35"}, 9720},
};

struct StepperMap {
    const char *minus;
    const char *plus;
    const char *bar;
    Field field;
    // Chooses the 20-wide picture bands in expectedBar and the morale cases in steppers_data
    // instead of the exact levels 0 to 5.
    bool morale;
};
// Order matters: layout() indexes this as driver * 8 + row, so each driver's rows must stay in
// screen order, with experience between concentration and stamina.
const StepperMap kSteppers[] = {
    {"Command1", "Command8", "Image4", Field::driver1speed, false},
    {"Command2", "Command9", "Image5", Field::driver1skill, false},
    {"Command3", "Command10", "Image6", Field::driver1overtaking, false},
    {"Command4", "Command11", "Image7", Field::driver1wetweather, false},
    {"Command5", "Command12", "Image8", Field::driver1concentration, false},
    {"Command49", "Command48", "Image28", Field::driver1experience, false},
    {"Command6", "Command13", "Image9", Field::driver1stamina, false},
    {"Command7", "Command14", "Image10", Field::driver1morale, true},
    {"Command15", "Command22", "Image11", Field::driver2speed, false},
    {"Command16", "Command23", "Image12", Field::driver2skill, false},
    {"Command17", "Command24", "Image13", Field::driver2overtaking, false},
    {"Command18", "Command25", "Image14", Field::driver2wetweather, false},
    {"Command19", "Command26", "Image15", Field::driver2concentration, false},
    {"Command47", "Command46", "Image27", Field::driver2experience, false},
    {"Command20", "Command27", "Image16", Field::driver2stamina, false},
    {"Command21", "Command28", "Image17", Field::driver2morale, true},
    {"Command29", "Command36", "Image18", Field::driver3speed, false},
    {"Command30", "Command37", "Image19", Field::driver3skill, false},
    {"Command31", "Command38", "Image20", Field::driver3overtaking, false},
    {"Command32", "Command39", "Image21", Field::driver3wetweather, false},
    {"Command33", "Command40", "Image22", Field::driver3concentration, false},
    {"Command45", "Command44", "Image26", Field::driver3experience, false},
    {"Command34", "Command41", "Image23", Field::driver3stamina, false},
    {"Command35", "Command42", "Image24", Field::driver3morale, true},
};

// kSteppers holds eight rows per driver, top to bottom from 6000, 240 apart.
constexpr int kBarRowsPerDriver = 8;

// The captions beside the rows and above the columns.
struct CaptionMap {
    const char *name;
    const char *text;
    int left, top, width, height;
    // Title labels use Maiandra GD and the others Lucida Sans; Heading labels are dark red and the
    // rest black.
    enum { Row, Heading, Title } look;
};
const CaptionMap kCaptionMap[] = {
    {"Label6", "Money", 2520, 1320, 735, 375, CaptionMap::Title},
    {"Label7", "Points", 2520, 1680, 735, 375, CaptionMap::Title},
    {"Label8", "Drivers", 720, 2760, 735, 375, CaptionMap::Title},
    {"Label12", "Age", 240, 4200, 495, 255, CaptionMap::Row},
    {"Label13", "Nationality", 240, 4440, 1095, 255, CaptionMap::Row},
    {"Label14", "Salary", 240, 4680, 1095, 255, CaptionMap::Row},
    {"Label15", "Racebonus", 240, 4920, 1095, 255, CaptionMap::Row},
    {"Label16", "Championship bonus", 240, 5160, 1935, 255, CaptionMap::Row},
    {"Label18", "Abilities:", 240, 5760, 1935, 255, CaptionMap::Heading},
    {"Label19", "Speed", 240, 6000, 1935, 255, CaptionMap::Row},
    {"Label20", "Skill", 240, 6240, 1935, 255, CaptionMap::Row},
    {"Label21", "Overtaking", 240, 6480, 1935, 255, CaptionMap::Row},
    {"Label22", "Wet Weather", 240, 6720, 1935, 255, CaptionMap::Row},
    {"Label23", "Concentration", 240, 6960, 1935, 255, CaptionMap::Row},
    {"Label17", "Experience", 240, 7200, 1935, 255, CaptionMap::Row},
    {"Label24", "Stamina", 240, 7440, 1935, 255, CaptionMap::Row},
    {"Label25", "Morale", 240, 7680, 1935, 255, CaptionMap::Row},
    {"Label26", "Career:", 240, 8040, 1935, 255, CaptionMap::Heading},
    {"Label27", "Championships", 240, 8280, 1935, 255, CaptionMap::Row},
    {"Label28", "Races", 240, 8520, 1935, 255, CaptionMap::Row},
    {"Label29", "Wins", 240, 8760, 1935, 255, CaptionMap::Row},
    {"Label30", "Points", 240, 9000, 1935, 255, CaptionMap::Row},
    {"Label31", "Fastest laps", 240, 9240, 1935, 255, CaptionMap::Row},
    {"Label32", "Finish", 240, 9480, 1935, 255, CaptionMap::Row},
    {"Label33", "Poles", 240, 9720, 1935, 255, CaptionMap::Row},
};

// The nationality list of drivers 1, 2 and 3.
const std::array<const char *, 3> kLists{"Combo1", "Combo3", "Combo5"};
// The salary box of each driver, where the display may leave the focus.
const std::array<const char *, 3> kSalaries{"Text4", "Text15", "Text26"};

// Converts twips to pixels at 15 twips per pixel with integer division, e.g. 4680 becomes 312 and
// 255 becomes 17.
QRect twipsBox(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Left edge of driver column k.
int columnX(int k)
{
    // Columns are 4680 twips apart: driver 1 at 2520, driver 2 at 7200, driver 3 at 11880.
    return 2520 + 4680 * (k - 1);
}

// The font must also be bold and italic, and the point size must match exactly, such as 8.25.
bool isFont(const QWidget *w, const char *family, qreal points)
{
    const QFont f = w->font();
    return f.family() == QLatin1String(family) && f.pointSizeF() == points && f.bold() && f.italic();
}

FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

// Path of the bar picture for level n, under the program directory that initTestCase sets.
QString green(int n)
{
    return designFile(appState().programdir, QStringLiteral("\\design\\licensing%1green.bmp").arg(n));
}

// The picture a freshly drawn bar shows for a value, or "" for none.
QString expectedBar(const FieldValue &value, bool morale)
{
    const double v = value.asNumber();
    // Morale uses bands of 20: -20 gives 0, 55 gives 2, 99 gives 4, and 100 or more gives 5.
    if (morale)
        return green(v < 20 ? 0 : v < 40 ? 1 : v < 60 ? 2 : v < 80 ? 3 : v < 100 ? 4 : 5);
    // Other bars show a picture only for exactly 0 to 5, so 6 or -1 gives "".
    for (int n = 0; n <= 5; ++n) {
        if (v == n)
            return green(n);
    }
    return {};
}

// The entries each nationality list should hold: kNationalityCount lines of the demo game text
// from kNationalityFirstLine, each passed through structuurnaam.
QStringList nationalityNames()
{
    const QStringList lines = demo::demoGameText();
    QStringList names;
    for (int i = 0; i < kNationalityCount; ++i)
        names << structuurnaam(lines.at(kNationalityFirstLine + i));
    return names;
}

// The cell of a driver's person value in the saved game.
qint64 personCell(const TeamRecord &record, Field field)
{
    // Searches all three driver roles for the person field whose value field is field. It returns
    // that role's anchor plus the field's offset, which the save tests use as the value's position
    // in the file.
    for (Role role : {Role::Driver1, Role::Driver2, Role::Driver3}) {
        for (const PersonField &pf : personFields(role)) {
            if (personValueField(role, pf) == field)
                return personAnchor(record.sourceRecord(role)) + pf.offset;
        }
    }
    // No role has the field; the save test's offset > 0 check catches this.
    return -1;
}

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void tabOrder();
    void displayShowsTeam_data();
    void displayShowsTeam();
    void displayNationalitiesAndFocus_data();
    void displayNationalitiesAndFocus();
    void displayValues();
    void displayClearedRecord();
    void displayWithoutGameText();
    void typingStoresIntoSelectedTeam();
    void enterChain_data();
    void enterChain();
    void nationalityChoice();
    void steppers_data();
    void steppers();
    void stepperWithoutTeam();
    void toolbarOpenShowsNewGame();
    void saveWithoutEditsChangesNothing();
    void saveWritesExactlyTheEditedCells();

private:
    Form2 *showGeneral(int team);
    template <typename T = QWidget> T *control(const char *name) { return namedChild<T>(m_window, name); }

    QTemporaryDir m_dir;
    // Path of the demo save that every test reopens.
    QString m_sav;
    // The save file's bytes as first written; init restores them and the save tests compare
    // against them.
    QByteArray m_original;
    FakeShell m_shell;
    // A QPointer becomes null if the window is destroyed elsewhere, so deleting it in cleanup is
    // then a no-op.
    QPointer<Form2> m_window;
};

void TestGeneral::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(demo::makeDemoGame(m_dir.path(), &error), qPrintable(error));
    m_sav = m_dir.filePath(QStringLiteral("save/demo.sav"));
    QFile f(m_sav);
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_original = f.readAll();
    appState().gamedir = m_dir.path();
    // Bar pictures resolve against TRV_DESIGN_DIR when it is set, otherwise against the temporary
    // game directory.
    appState().programdir = qEnvironmentVariable("TRV_DESIGN_DIR", m_dir.path());
    setShell(&m_shell);
}

void TestGeneral::init()
{
    QString error;
    // The save file is restored before it is opened, so edits saved by an earlier test never leak
    // into the next.
    QVERIFY(demo::writeFile(m_sav, m_original, &error));
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
    // Replacing the object in place clears recorded calls and hooks, while the pointer given to
    // setShell stays valid.
    m_shell = FakeShell();
}

void TestGeneral::cleanup()
{
    delete m_window;
}

Form2 *TestGeneral::showGeneral(int team)
{
    return openMenuWindow(m_window, m_shell, team);
}

// Builds a bare Form2 without showing a team, so every box, list, name and image must still be
// empty.
void TestGeneral::layout()
{
    delete m_window;
    m_window = new Form2;
    QCOMPARE(m_window->objectName(), QStringLiteral("Form2"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tarvanto Editor 3.1 General Menu"));
    // The page background is pure green.
    QCOMPARE(m_window->page()->palette().color(QPalette::Window), QColor(0, 255, 0));

    for (const CaptionMap &c : kCaptionMap) {
        auto *label = control<QLabel>(c.name);
        QCOMPARE(label->text(), QString::fromLatin1(c.text));
        QCOMPARE(label->geometry(), twipsBox(c.left, c.top, c.width, c.height));
        // The test name reports which caption failed.
        QVERIFY2(c.look == CaptionMap::Title ? isFont(label, "Maiandra GD", 8.25) : isFont(label, "Lucida Sans", 8.25),
                 c.name);
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 c.look == CaptionMap::Heading ? QColor(192, 0, 0) : QColor(0, 0, 0));
    }

    // Every line edit is 285 twips tall, right-aligned and empty.
    const auto checkBox = [&](const char *name, int left, int top, int width) {
        auto *box = control<QLineEdit>(name);
        QCOMPARE(box->geometry(), twipsBox(left, top, width, 285));
        QVERIFY(box->alignment() & Qt::AlignRight);
        QCOMPARE(box->text(), QString());
    };
    checkBox("Text1", 3480, 1320, 1455);
    checkBox("Text2", 3480, 1680, 1455);

    for (int k = 1; k <= 3; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        const int x = columnX(k);
        for (const BoxMap &row : kBoxes)
            checkBox(row.boxes[d], x, row.top, 1575);

        // The list is 240 twips tall, like its row.
        auto *list = control<QComboBox>(kLists[d]);
        // As tall as its row, so that it does not cover the Salary box below.
        QCOMPARE(list->geometry(), twipsBox(x, 4440, 1575, 240));
        QVERIFY(list->isEditable());
        QCOMPARE(list->count(), 0);

        auto *portrait = control<PictureBox>(qPrintable(QStringLiteral("Image%1").arg(k)));
        // The portrait is inset 240 twips into the column and 1095 twips square.
        QCOMPARE(portrait->geometry(), twipsBox(x + 240, 2280, 1095, 1095));
        auto *name = control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(8 + k)));
        QCOMPARE(name->geometry(), twipsBox(x + 120, 3600, 1335, 495));
        QVERIFY(name->alignment() & Qt::AlignLeft);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(name->text(), QString());
        QVERIFY(isFont(name, "Maiandra GD", 8.25));

        for (int r = 0; r < kBarRowsPerDriver; ++r) {
            // Picks driver d's row r, e.g. driver 2's morale is entry 8 + 7 = 15.
            const StepperMap &s = kSteppers[d * kBarRowsPerDriver + static_cast<std::size_t>(r)];
            // Rows sit 240 twips apart from 6000, so row 7, morale, is at 7680, level with the
            // Morale caption.
            const int top = 6000 + 240 * r;
            QCOMPARE(control(s.bar)->geometry(), twipsBox(x + 240, top, 1095, 255));
            // The minus button sits at the column's left edge and the plus button 1320 twips to
            // its right.
            for (const auto &[button, left, caption] :
                 {std::tuple{s.minus, x, "-"}, std::tuple{s.plus, x + 1320, "+"}}) {
                auto *b = control<QPushButton>(button);
                QCOMPARE(b->geometry(), twipsBox(left, top, 255, 255));
                QCOMPARE(b->text(), QString::fromLatin1(caption));
                QVERIFY(isFont(b, "Arial Black", 11.25));
            }
        }
    }
    // Every image starts blank and never stretches its picture.
    const QList<PictureBox *> images = m_window->findChildren<PictureBox *>();
    // 28 images: 3 portraits, 24 bars, and Image25, the picture in which displayWithoutGameText
    // expects a logo file.
    QCOMPARE(images.size(), 28);
    for (const PictureBox *image : images) {
        QCOMPARE(image->file(), QString());
        QVERIFY(!image->hasScaledContents());
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
}

void TestGeneral::tabOrder()
{
    // Expected tab order: the money and points boxes, then per driver the age box, the nationality
    // list and the other ten boxes, then Command1 to Command49.
    QStringList expected{"Text1", "Text2"};
    for (int k = 1; k <= 3; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        expected << QString::fromLatin1(kBoxes[0].boxes[d]) << QString::fromLatin1(kLists[d]);
        for (std::size_t r = 1; r < std::size(kBoxes); ++r)
            expected << QString::fromLatin1(kBoxes[r].boxes[d]);
    }
    for (int n = 1; n <= 49; ++n)
        expected << QStringLiteral("Command%1").arg(n);

    for (TeamRecord &r : appState().records) // no nationality: the display leaves the focus alone
        r.clear();
    showGeneral(1);
    // Tabs through the expected number of widgets and compares their names in order.
    QCOMPARE(tabWalk(expected.size()), expected);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
}

// One data row per team in kTeams.
void TestGeneral::displayShowsTeam_data()
{
    QTest::addColumn<int>("team");
    for (const TeamInfo &t : kTeams)
        QTest::addRow("%s", t.name) << t.number;
}

void TestGeneral::displayShowsTeam()
{
    QFETCH(int, team);
    // A copy is taken before showing, because displaying rewrites the shown team's record.
    const auto loaded = appState().records;
    const TeamRecord &before = loaded[static_cast<std::size_t>(team - 1)];
    showGeneral(team);
    const TeamRecord &after = *appState().team(team);

    // Each boxed field is shown as the text of its old value and stored back as that text, e.g. a
    // number -5000 becomes the text "-5000".
    const auto checkBox = [&](const char *name, Field field) {
        QCOMPARE(control<QLineEdit>(name)->text(), before[field].asText());
        QCOMPARE(after[field], FieldValue::text(before[field].asText()));
    };
    checkBox("Text1", Field::teammoney);
    checkBox("Text2", Field::teampoints);
    const QStringList names = nationalityNames();
    // The last driver with a nationality; the display puts focus in that driver's salary box.
    int lastNationality = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        for (const BoxMap &row : kBoxes)
            checkBox(row.boxes[d], Form2::driverField(row.field, k));

        const QString picture = before[Form2::driverField(Field::driver1picture, k)].asText();
        auto *portrait = control<PictureBox>(qPrintable(QStringLiteral("Image%1").arg(k)));
        QCOMPARE(portrait->file(), picture.isEmpty() ? QString() : gameFile(appState().gamedir, picture));
        QCOMPARE(portrait->hasPicture(), !picture.isEmpty());
        QCOMPARE(control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(8 + k)))->text(),
                 before[Form2::driverField(Field::driver1name, k)].asText());

        auto *list = control<QComboBox>(kLists[d]);
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        QCOMPARE(entries, names);
        const Field natField = Form2::driverField(Field::driver1nationality, k);
        const auto nat = static_cast<int>(before[natField].asNumber());
        QVERIFY(nat >= 1 && nat <= 14); // the demo game's drivers all have one
        QCOMPARE(list->currentIndex(), nat - 1);
        QCOMPARE(after[natField], num(nat));
        lastNationality = k;
    }
    for (const StepperMap &s : kSteppers) {
        QCOMPARE(control<PictureBox>(s.bar)->file(), expectedBar(before[s.field], s.morale));
        QCOMPARE(after[s.field], before[s.field]);
    }
    // Focus lands in that salary box with nothing selected.
    QVERIFY(control(kSalaries[static_cast<std::size_t>(lastNationality - 1)])->hasFocus());
    QCOMPARE(control<QLineEdit>(kSalaries[static_cast<std::size_t>(lastNationality - 1)])->selectedText(), QString());

    // Teams other than the shown one keep their loaded records.
    for (int t = 1; t <= kTeamCount; ++t) {
        if (t != team)
            QVERIFY(*appState().team(t) == loaded[static_cast<std::size_t>(t - 1)]);
    }
}

void TestGeneral::displayNationalitiesAndFocus_data()
{
    QTest::addColumn<QList<int>>("nationalities");
    QTest::addColumn<QString>("focus");
    // Only 1 to 14 count as nationalities. Focus goes to the salary box of the highest-numbered
    // driver with a valid one, e.g. {3, 4, 15} gives driver 2 and Text15, and none gives no focus.
    QTest::newRow("all three") << QList<int>{3, 5, 14} << "Text26";
    QTest::newRow("driver 3 is 0") << QList<int>{3, 4, 0} << "Text15";
    QTest::newRow("driver 3 is 15") << QList<int>{3, 4, 15} << "Text15";
    QTest::newRow("only driver 1") << QList<int>{1, -1, 0} << "Text4";
    QTest::newRow("none") << QList<int>{0, 15, -3} << QString();
}

void TestGeneral::displayNationalitiesAndFocus()
{
    QFETCH(QList<int>, nationalities);
    QFETCH(QString, focus);
    TeamRecord &record = *appState().team(5);
    for (int k = 1; k <= 3; ++k)
        record[Form2::driverField(Field::driver1nationality, k)] = num(nationalities[k - 1]);
    showGeneral(5);
    for (int k = 1; k <= 3; ++k) {
        const int v = nationalities[k - 1];
        auto *list = control<QComboBox>(kLists[static_cast<std::size_t>(k - 1)]);
        // An out-of-range value selects nothing and leaves the list's text empty.
        QCOMPARE(list->currentIndex(), v >= 1 && v <= 14 ? v - 1 : -1);
        if (list->currentIndex() < 0)
            QCOMPARE(list->currentText(), QString());
        // The stored number is left as it was, even when out of range.
        QCOMPARE(record[Form2::driverField(Field::driver1nationality, k)], num(v));
    }
    for (const char *salary : kSalaries)
        QCOMPARE(control(salary)->hasFocus(), focus == QLatin1String(salary));
}

void TestGeneral::displayValues()
{
    TeamRecord &record = *appState().team(4);
    record[Field::driver1speed] = num(6);
    record[Field::driver1skill] = num(-1);
    record[Field::driver3experience] = num(2);
    record[Field::driver2morale] = num(140);
    record[Field::driver1morale] = num(-20);
    record[Field::driver3morale] = num(99);
    record[Field::driver2picture] = FieldValue::text(QString());
    record[Field::driver3picture] = FieldValue::text(QStringLiteral("\\bmp\\dheads\\nosuchfile.bmp"));
    record[Field::driver1salary] = FieldValue::text(QStringLiteral("12abc"));
    record[Field::teammoney] = num(-5000);
    showGeneral(4);

    // Image4 is driver 1's speed bar: 6 lies outside 0 to 5, so no picture; Image5 is the same for
    // skill -1.
    QCOMPARE(control<PictureBox>("Image4")->file(), QString());
    QCOMPARE(control<PictureBox>("Image5")->file(), QString());
    // Driver 3's experience 2 gives picture 2, and the morale bars get 140 to 5, -20 to 0 and 99
    // to 4.
    QCOMPARE(control<PictureBox>("Image26")->file(), green(2));
    QCOMPARE(control<PictureBox>("Image17")->file(), green(5));
    QCOMPARE(control<PictureBox>("Image10")->file(), green(0));
    QCOMPARE(control<PictureBox>("Image24")->file(), green(4));
    // An empty portrait path leaves driver 2's image without a file.
    QCOMPARE(control<PictureBox>("Image2")->file(), QString());
    QVERIFY(control<PictureBox>("Image1")->hasPicture());
    // A portrait that is missing leaves its image empty.
    QVERIFY(!control<PictureBox>("Image3")->hasPicture());
    // Non-numeric text is shown and stored exactly as it was.
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("12abc"));
    QCOMPARE(record[Field::driver1salary], FieldValue::text(QStringLiteral("12abc")));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("-5000"));
    QCOMPARE(record[Field::teammoney], FieldValue::text(QStringLiteral("-5000")));
}

void TestGeneral::displayClearedRecord()
{
    // After closing the game, the records are cleared.
    closeGame(appState());
    showGeneral(8);
    for (const auto &row : kBoxes) {
        for (const char *name : row.boxes)
            QCOMPARE(control<QLineEdit>(name)->text(), QString());
    }
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(control<PictureBox>(qPrintable(QStringLiteral("Image%1").arg(k)))->file(), QString());
        QCOMPARE(control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(8 + k)))->text(), QString());
        QCOMPARE(control<QComboBox>(kLists[static_cast<std::size_t>(k - 1)])->currentIndex(), -1);
    }
    // Every bar shows level 0 for a cleared record.
    for (const StepperMap &s : kSteppers)
        QCOMPARE(control<PictureBox>(s.bar)->file(), green(0));
    // Showing an empty record leaves it equal to a default TeamRecord.
    QVERIFY(*appState().team(8) == TeamRecord());
}

void TestGeneral::displayWithoutGameText()
{
    const QString english = m_dir.filePath(QStringLiteral("english.txt"));
    const QString aside = english + QStringLiteral(".aside");
    // The game text file is moved aside only while the window opens.
    QVERIFY(QFile::rename(english, aside));
    showGeneral(3);
    // Restored before any check, so a failing check below cannot leave it missing for later tests.
    QVERIFY(QFile::rename(aside, english));
    for (const char *name : kLists)
        QCOMPARE(control<QComboBox>(name)->count(), 0);
    // Without the game text the lists stay empty, but values and the team logo still show.
    QCOMPARE(control<QLineEdit>("Text1")->text(), appState().team(3)->operator[](Field::teammoney).asText());
    QVERIFY(control<PictureBox>("Image25")->file().endsWith(QStringLiteral("bennetonlogo.jpg")));
}

void TestGeneral::typingStoresIntoSelectedTeam()
{
    const auto loaded = appState().records;
    showGeneral(2);
    auto *money = control<QLineEdit>("Text1");
    // A click selects the whole text, so the first key replaces it.
    QTest::mouseClick(money, Qt::LeftButton);
    QCOMPARE(money->selectedText(), money->text());
    // Every keystroke is stored at once as text, non-digits included.
    QTest::keyClick(money, Qt::Key_1);
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text("1"));
    QTest::keyClicks(money, QStringLiteral("2a"));
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text("12a"));

    auto *poles = control<QLineEdit>("Text35");
    poles->setFocus();
    poles->selectAll();
    QTest::keyClick(poles, Qt::Key_Delete);
    // Deleting everything stores empty text.
    QCOMPARE((*appState().team(2))[Field::driver3poles], FieldValue::text(QString()));
    for (int t = 1; t <= kTeamCount; ++t) {
        if (t != 2)
            QVERIFY(*appState().team(t) == loaded[static_cast<std::size_t>(t - 1)]);
    }
}

void TestGeneral::enterChain_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    // Each run lists the order Enter moves focus in. Driver 1's age leads to its nationality list,
    // its championship bonus leads to its first stepper button, and its career boxes lead on to
    // driver 2's age.
    const QStringList runs[] = {
        {"Text1", "Text2", "Text3", "Combo1"},
        {"Text4", "Text5", "Text6", "Command1"},
        {"Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "Text14", "Combo3"},
        {"Text15", "Text16", "Text17", "Command15"},
        {"Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Combo5"},
        {"Text26", "Text27", "Text28", "Command29"},
        {"Text29", "Text30", "Text31", "Text32", "Text33", "Text34", "Text35"},
    };
    for (const QStringList &run : runs) {
        for (int i = 0; i + 1 < run.size(); ++i)
            QTest::newRow(qPrintable(run[i])) << run[i] << run[i + 1];
    }
    // Enter in the last box, Text35, keeps focus there.
    QTest::newRow("Text35") << "Text35"
                            << "Text35";
}

void TestGeneral::enterChain()
{
    QFETCH(QString, box);
    QFETCH(QString, next);
    showGeneral(6);
    auto *from = control<QLineEdit>(qPrintable(box));
    QWidget *to = control(qPrintable(next));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY(to->hasFocus());
    // A box reached by Enter has its whole text selected, as does a list's text part.
    if (auto *successor = qobject_cast<QLineEdit *>(to)) {
        // For Text35 the focus stays put and no selection is checked.
        if (successor != from) {
            QVERIFY(!successor->text().isEmpty());
            QCOMPARE(successor->selectedText(), successor->text());
        }
    } else if (auto *list = qobject_cast<QComboBox *>(to)) {
        QVERIFY(!list->currentText().isEmpty());
        QCOMPARE(list->lineEdit()->selectedText(), list->currentText());
    } else {
        auto *button = qobject_cast<QPushButton *>(to);
        QVERIFY(button);
        checkEnterPresses(button);
    }
}

void TestGeneral::nationalityChoice()
{
    showGeneral(2);
    TeamRecord &record = *appState().team(2);
    // A pick from the list: the third entry.
    pickWithMouse(control<QComboBox>("Combo3"), 2);
    // The third entry, index 2, is stored as nationality 3.
    QCOMPARE(record[Field::driver2nationality], num(3));
    // A pick moves focus to that driver's salary box with its text selected.
    QVERIFY(control("Text15")->hasFocus());
    QCOMPARE(control<QLineEdit>("Text15")->selectedText(), control<QLineEdit>("Text15")->text());

    // The down arrow picks the next entry at once.
    auto *combo1 = control<QComboBox>("Combo1");
    combo1->setCurrentIndex(4);
    combo1->setFocus();
    // Down from index 4 selects index 5, stored as 6.
    QTest::keyClick(combo1, Qt::Key_Down);
    QCOMPARE(record[Field::driver1nationality], num(6));
    QVERIFY(control("Text4")->hasFocus());

    // Typing into the text part stores nothing, not even a whole other
    // entry followed by Enter or by leaving the list.
    auto *combo5 = control<QComboBox>("Combo5");
    const FieldValue before = record[Field::driver3nationality];
    // Nationality n sits at index n - 1, so index n % 14 is the next entry, wrapping 14 round to
    // index 0.
    const QString other = combo5->itemText((static_cast<int>(before.asNumber()) % 14));
    combo5->setFocus();
    combo5->lineEdit()->selectAll();
    QTest::keyClicks(combo5, other);
    QTest::keyClick(combo5, Qt::Key_Return);
    QTest::mouseClick(control("Text1"), Qt::LeftButton);
    QVERIFY(control("Text1")->hasFocus());
    // Neither Enter nor leaving the list stored the typed entry.
    QCOMPARE(record[Field::driver3nationality], before);
}

void TestGeneral::steppers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("field");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("after");
    // Left empty when the case expects the bar picture not to change.
    QTest::addColumn<QString>("picture"); // "" = the bar keeps what the display drew

    struct Case {
        FieldValue before;
        bool up;
        qint64 after;
        int picture; // -1: unchanged
    };
    // Level cases step by 1: up stops at 5, even from 2147483647, and down stops at 0, so -3 down
    // gives 0 but -3 up gives -2. Results outside 0 to 5, such as -2 or 6, leave the bar as drawn.
    const QList<Case> levelCases{{FieldValue(), false, 0, 0}, {FieldValue(), true, 1, 1},   {num(3), true, 4, 4},
                                 {num(3), false, 2, 2},       {num(0), false, 0, 0},        {num(5), true, 5, 5},
                                 {num(7), true, 5, 5},        {num(7), false, 6, -1},       {num(-3), false, 0, 0},
                                 {num(-3), true, -2, -1},     {num(2147483647), true, 5, 5}};
    // Morale cases step by 20: up stops at 100 and down at 0, so 130 down gives 110. The bar is
    // always redrawn in bands, e.g. 15 gives picture 0 and 110 gives picture 5.
    const QList<Case> moraleCases{{FieldValue(), true, 20, 1}, {num(90), true, 100, 5}, {num(100), true, 100, 5},
                                  {num(10), false, 0, 0},      {num(55), true, 75, 3},  {num(55), false, 35, 1},
                                  {num(130), false, 110, 5},   {num(-5), true, 15, 0}};
    for (const StepperMap &s : kSteppers) {
        for (const Case &c : s.morale ? moraleCases : levelCases) {
            // The row name joins the button, the field name and the value before the click.
            QTest::addRow("%s %s %s", c.up ? s.plus : s.minus, fieldName(s.field), qPrintable(c.before.asText()))
                << QString::fromLatin1(c.up ? s.plus : s.minus) << QString::fromLatin1(s.bar)
                << static_cast<int>(s.field) << c.before << c.after << (c.picture < 0 ? QString() : green(c.picture));
        }
    }
}

void TestGeneral::steppers()
{
    QFETCH(QString, button);
    QFETCH(QString, bar);
    QFETCH(int, field);
    QFETCH(FieldValue, before);
    QFETCH(qint64, after);
    QFETCH(QString, picture);
    // The field arrives as an int and is cast back to Field.
    const auto f = static_cast<Field>(field);

    (*appState().team(11))[f] = before;
    // Team 11 is records[10] below.
    showGeneral(11);
    // Records every image's file before the click, so any unexpected picture change is caught.
    QMap<QString, QString> bars;
    for (const PictureBox *b : m_window->findChildren<PictureBox *>())
        bars[b->objectName()] = b->file();
    auto expectedRecords = appState().records;
    expectedRecords[10][f] = num(after);

    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QVERIFY(appState().records == expectedRecords);
    // Only the named bar may change, and only when the case gives a picture.
    if (!picture.isEmpty())
        bars[bar] = picture;
    for (const PictureBox *b : m_window->findChildren<PictureBox *>())
        QCOMPARE(b->file(), bars.value(b->objectName()));
}

void TestGeneral::stepperWithoutTeam()
{
    showGeneral(1);
    // With no team selected, clicks on a bar stepper and a morale stepper must change no record
    // and no picture.
    appState().selectedteam = 0;
    const auto records = appState().records;
    const QString shown = control<PictureBox>("Image28")->file();
    QTest::mouseClick(control<QPushButton>("Command48"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Command7"), Qt::LeftButton);
    QVERIFY(appState().records == records);
    QCOMPARE(control<PictureBox>("Image28")->file(), shown);
}

void TestGeneral::toolbarOpenShowsNewGame()
{
    // A second game: other money for team 2 and a speed of 7 for its driver 1.
    QByteArray other = m_original;
    // The second game has money 123456 for team 2 and a speed of 7 for its driver 1.
    const qint64 moneyCell = teamFieldOffset(Field::teammoney, 2);
    demo::putValue(other, moneyCell, 123456);
    const qint64 speedCell = personCell(*appState().team(2), Field::driver1speed);
    demo::putValue(other, speedCell, 7);
    const QString otherPath = m_dir.filePath(QStringLiteral("save/other.sav"));
    QString error;
    QVERIFY(demo::writeFile(otherPath, other, &error));

    (*appState().team(2))[Field::driver1speed] = num(3);
    // Speed 3 in the current game draws picture 3, so an empty Image4 later shows the bar was
    // redrawn for the new game.
    showGeneral(2);
    QCOMPARE(control<PictureBox>("Image4")->file(), green(3));
    // The fake shell's open hook loads the second file.
    m_shell.onOpen = [&] { return openGame(appState(), otherPath, nullptr); };
    clickToolButton(m_window, "open");
    QCOMPARE(m_shell.calls, QStringList{"open"});
    QCOMPARE(appState().savedgamepath, otherPath);

    // The window stays open and now shows the new game's values.
    QVERIFY(m_window && m_window->isVisible());
    auto *money = control<QLineEdit>("Text1");
    QCOMPARE(money->text(), QStringLiteral("123456"));
    // Speed 7 has no bar picture.
    QCOMPARE(control<PictureBox>("Image4")->file(), QString());
    money->setFocus();
    // Moves the cursor to the end without selecting, so the 9 is appended.
    money->end(false);
    QTest::keyClick(money, Qt::Key_9);
    QCOMPARE((*appState().team(2))[Field::teammoney], FieldValue::text("1234569"));
    // Minus takes the new game's 7 down to 6, so edits go into the newly loaded records.
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE((*appState().team(2))[Field::driver1speed], num(6));
}

void TestGeneral::saveWithoutEditsChangesNothing()
{
    showGeneral(2);
    QString error;
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    QFile f(m_sav);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Even though the display rewrote boxed fields as text, saving them unchanged reproduces the
    // original bytes.
    QVERIFY(f.readAll() == m_original);
}

void TestGeneral::saveWritesExactlyTheEditedCells()
{
    showGeneral(2);
    const TeamRecord loaded = *appState().team(2);
    // Maps each file offset expected to change to its new 32-bit value.
    std::map<qint64, qint32> expected;

    const auto type = [&](const char *box, const QString &text) {
        auto *edit = control<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    };
    type("Text1", QStringLiteral("4321"));
    expected[teamFieldOffset(Field::teammoney, 2)] = 4321;
    type("Text15", QStringLiteral("98765"));
    expected[personCell(loaded, Field::driver2salary)] = 98765;
    type("Text33", QStringLiteral("12abc"));
    // Only the leading digits of "12abc" reach the file.
    expected[personCell(loaded, Field::driver3fastestlaps)] = 12;

    const auto nat3 = static_cast<int>(loaded[Field::driver3nationality].asNumber());
    // Picks the entry after the driver's current nationality, wrapping 14 round to 1.
    pickWithMouse(control<QComboBox>("Combo5"), nat3 % 14);
    expected[personCell(loaded, Field::driver3nationality)] = nat3 % 14 + 1;

    // The expected value is worked out from the current record with the same step rule before the
    // click changes it.
    const auto click = [&](const char *button, Field field, StepDirection direction, const StepRule &rule) {
        const qint64 value = trv::levelstep((*appState().team(2))[field], direction, rule);
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        expected[personCell(loaded, field)] = static_cast<qint32>(value);
    };
    click("Command8", Field::driver1speed, StepDirection::Up, barstepper);
    click("Command35", Field::driver3morale, StepDirection::Down, moralestepper);
    click("Command46", Field::driver2experience, StepDirection::Up, barstepper);

    QString error;
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    QFile f(m_sav);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QCOMPARE(saved.size(), m_original.size());
    for (const auto &[offset, value] : expected) {
        // Rejects the -1 that personCell returns when it finds no field.
        QVERIFY(offset > 0);
        QCOMPARE(demo::getValue(saved, offset), value);
    }
    // Any byte that differs must fall inside the 4 bytes of an expected cell.
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i] == m_original[i])
            continue;
        // upper_bound gives the first cell after i, so the one before it is the last cell starting
        // at or before i; e.g. a cell at 1000 covers bytes 1000 to 1003.
        auto cell = expected.upper_bound(i);
        QVERIFY2(cell != expected.begin() && i < std::prev(cell)->first + 4,
                 qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
}

QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
