/*
 * Tests the Commercial window (Form6) against a demo saved game that is built once in a temporary
 * folder. initTestCase makes the game, points appState's game and program folders at it, and
 * installs a FakeShell. Before each test, init restores the save bytes and the game text, reopens
 * the game and resets the shell; after each test, cleanup deletes the window. A test edits
 * appState's team records or the game text, shows the window for one team through showCommercial,
 * then checks the widgets, the records and, in the save tests, exactly which byte cells changed in
 * the file. The tables kSlots, kBoxes and kDealFields/kDealImages/kDealPlus tie widget names to
 * record fields so the data-driven tests can loop over them.
 */
#include "fakeshell.h"

#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "sponsors/sponsortable.h"
#include "testfiles.h"
#include "ui/common/fieldbox.h"
#include "ui/common/picturebox.h"
#include "windows/commercial/commercialwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

using namespace trv;
using sponsors::SponsorList;

// Both declarations are needed before Field and FieldValue can be QTest data columns and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(trv::Field)
Q_DECLARE_METATYPE(trv::FieldValue)

namespace {

// Shorthand for a numeric FieldValue; used both to store values into records and as the expected
// value in comparisons.
FieldValue num(qint64 v)
{
    return FieldValue::number(v);
}

// An empty name gives an empty path, so rows that expect no picture can compare against QString().
// Any other name is resolved against appState().programdir, which initTestCase takes from
// TRV_DESIGN_DIR or else the temporary folder.
QString design(const QString &file)
{
    return file.isEmpty() ? QString() : designFile(appState().programdir, file);
}

// Grey licensing picture for level n. For example, grey(3) resolves "\\design\\licensing3grey.bmp"
// under the program folder. It serves morale, team morale, demand bars and product 5's deal bar.
QString grey(int n)
{
    return design(QStringLiteral("\\design\\licensing%1grey.bmp").arg(n));
}

// The lists, their slot fields and their images, as the window documents them.
struct SlotMap {
    // Each row gives the combo's object name, the team field holding the slot's sponsor code, the
    // picture box for its logo, and the sponsor list the logo is looked up in. A row's index is
    // the "slot" column of the data tables: 0 team, 1 engine, 2 tyre, 3 fuel, 4 to 9 cash sponsors
    // 1 to 6.
    const char *list;
    Field code;
    const char *image;
    SponsorList kind;
};
// The order matters: listSelection reads slots 8 and 9 as Combo10 and Combo11 when it checks their
// entry.
const SlotMap kSlots[] = {
    {"Combo2", Field::teamsponsor, "Image3", SponsorList::Team},
    {"Combo3", Field::enginesponsor, "Image4", SponsorList::Engine},
    {"Combo4", Field::tyresponsor, "Image5", SponsorList::Tyre},
    {"Combo5", Field::fuelsponsor, "Image6", SponsorList::Fuel},
    {"Combo6", Field::cashsponsor1, "Image7", SponsorList::Cash},
    {"Combo7", Field::cashsponsor2, "Image8", SponsorList::Cash},
    {"Combo8", Field::cashsponsor3, "Image9", SponsorList::Cash},
    {"Combo9", Field::cashsponsor4, "Image10", SponsorList::Cash},
    {"Combo10", Field::cashsponsor5, "Image11", SponsorList::Cash},
    {"Combo11", Field::cashsponsor6, "Image12", SponsorList::Cash},
};

// The 28 boxes, their fields and where Enter moves the focus.
struct BoxMap {
    // A null next means Enter must leave the focus on the box itself. The data row turns it into
    // an empty string, and boxesStoreAndEnter tests for that.
    const char *box;
    Field field;
    const char *next;
};
// Text2 and Text4 are absent: the royalty and contract boxes are written only by their steppers,
// and Text2 is checked to be read-only in layout.
const BoxMap kBoxes[] = {
    {"Text1", Field::commercialmanagersalary, "Command32"},
    {"Text3", Field::sellingshares, nullptr},
    {"Text5", Field::commercialstaffexcellent, "Text6"},
    {"Text6", Field::commercialstaffverygood, "Text7"},
    {"Text7", Field::commercialstaffgood, "Text8"},
    {"Text8", Field::commercialstaffaverage, "Text9"},
    {"Text9", Field::commercialstafftrainee, "Text10"},
    {"Text10", Field::commercialstarsexcellent, "Text11"},
    {"Text11", Field::commercialstarsverygood, "Text12"},
    {"Text12", Field::commercialstarsgood, "Text13"},
    {"Text13", Field::commercialstarsaverage, "Text14"},
    {"Text14", Field::commercialstarstrainee, "Combo2"},
    {"Text15", Field::teamsponsormoney, "Text16"},
    {"Text16", Field::enginesponsormoney, "Text17"},
    {"Text17", Field::tyresponsormoney, "Text18"},
    {"Text18", Field::fuelsponsormoney, "Text19"},
    {"Text19", Field::cashsponsor1money, "Text20"},
    {"Text20", Field::cashsponsor2money, "Text21"},
    {"Text21", Field::cashsponsor3money, "Text22"},
    {"Text22", Field::cashsponsor4money, "Text23"},
    {"Text23", Field::cashsponsor5money, "Text24"},
    {"Text24", Field::cashsponsor6money, "Command7"},
    {"Text25", Field::fanclubcash, "Text26"},
    {"Text26", Field::clothingcash, "Text27"},
    {"Text27", Field::publishingcash, "Text28"},
    {"Text28", Field::videogamescash, "Text29"},
    {"Text29", Field::chronometerscash, "Text30"},
    {"Text30", Field::carscash, nullptr},
};

// The picture of product k's deal band b (k = 1 Fan Club .. 6 Cars).
QString dealPicture(int k, int b)
{
    // Product 5 uses the grey set and product 6 the plain "licensing<band>.bmp". The others append
    // band then product, so k = 2 with band 3 gives "\\design\\licensing32.bmp". Band runs from 0
    // up to k.
    if (k == 5)
        return grey(b);
    if (k == 6)
        return design(QStringLiteral("\\design\\licensing%1.bmp").arg(b));
    return design(QStringLiteral("\\design\\licensing") + QString::number(b) + QString::number(k) + ".bmp");
}

// Indexed by product minus one. The "-" buttons are not listed; steppers_data derives them as
// Command19 + 2k beside these Command20 + 2k "+" buttons.
const Field kDealFields[] = {Field::fanclubdeal,    Field::clothingdeal,     Field::publishingdeal,
                             Field::videogamesdeal, Field::chronometersdeal, Field::carsdeal};
const char *const kDealImages[] = {"Image19", "Image20", "Image21", "Image22", "Image23", "Image24"};
const char *const kDealPlus[] = {"Command20", "Command22", "Command24", "Command26", "Command28", "Command30"};

// Puts a name on a line of the game text, in the line's own frame.
void setName(QStringList &lines, int i, const QString &name)
{
    // Keeps the first eleven characters and the final character of the line and replaces
    // everything between them with the name.
    lines[i] = lines[i].left(11) + name + lines[i].right(1);
}

// The sponsor name on english.txt line i of the demo game.
QString demoName(int line)
{
    return structuurnaam(demo::demoGameText().at(line));
}

} // namespace

// Each test slot runs between init and cleanup, and each _data slot feeds the rows of its partner.
class TestCommercial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frame();
    void logo_data();
    void logo();
    void layout_data();
    void layout();
    void display_data();
    void display();
    void displayAfterClose();
    void listContents();
    void listSelection_data();
    void listSelection();
    void gameTextNames();
    void missingGameText();
    void pickStoresIntoSelectedTeam_data();
    void pickStoresIntoSelectedTeam();
    void logos();
    void boxesStoreAndEnter_data();
    void boxesStoreAndEnter();
    void steppers_data();
    void steppers();
    void dealRuns_data();
    void dealRuns();
    void frameFaultsMended();
    void saveWithoutEditsChangesNothing();
    void saveWritesExactlyTheEditedCells();

private:
    // Used repeatedly to show the window again for a team, also after game text or records were
    // changed, and it sets m_window.
    Form6 *showCommercial(int team);
    void writeGameText(const QStringList &lines);
    // Looks up a named child of the current m_window, so a window must have been shown or built
    // first.
    template <typename T = QWidget> T *control(const char *name) { return namedChild<T>(m_window, name); }

    QTemporaryDir m_dir;
    QString m_sav;
    // The demo save's bytes as first made; init writes them back so every test starts from the
    // same file.
    QByteArray m_original;
    FakeShell m_shell;
    // A QPointer becomes null when the window is deleted elsewhere, so cleanup's delete is then a
    // no-op.
    QPointer<Form6> m_window;
};

void TestCommercial::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(demo::makeDemoGame(m_dir.path(), &error, {.portraits = false}), qPrintable(error));
    m_sav = m_dir.filePath(QStringLiteral("save/demo.sav"));
    m_original = testfiles::readAll(m_sav);
    appState().gamedir = m_dir.path();
    // Design pictures may live outside the temporary game; the environment variable points there,
    // otherwise the game folder is used.
    appState().programdir = qEnvironmentVariable("TRV_DESIGN_DIR", m_dir.path());
    // From here on, navigation from the window goes to the fake shell, whose recorded calls the
    // tests compare.
    setShell(&m_shell);
}

void TestCommercial::init()
{
    // The file and english.txt are restored before openGame, so the records loaded come from
    // unchanged data even after a test wrote over them.
    testfiles::writeAll(m_sav, m_original);
    writeGameText(demo::demoGameText());
    QString error;
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
    // A fresh FakeShell drops the calls, onOpen handler and caller left by the previous test.
    m_shell = FakeShell();
}

void TestCommercial::cleanup()
{
    delete m_window;
}

void TestCommercial::writeGameText(const QStringList &lines)
{
    // Tests that rename sponsors or teams call this before showing the window, so the window's
    // lists and logos reflect the new text.
    testfiles::writeAll(m_dir.filePath(QStringLiteral("english.txt")), demo::encodeGameText(lines));
}

Form6 *TestCommercial::showCommercial(int team)
{
    return openMenuWindow(m_window, m_shell, team);
}

void TestCommercial::frame()
{
    showCommercial(4);
    QCOMPARE(m_window->objectName(), QStringLiteral("Form6"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tarvanto Editor 3.1 Commercial Menu"));
    // The page's window colour is checked as grey 0xB3B3B3.
    QCOMPARE(m_window->page()->palette().color(QPalette::Window), QColor(0xB3, 0xB3, 0xB3));
    QCOMPARE(control<QAction>("Closegame")->text(), QStringLiteral("&Close the saved game"));
    QCOMPARE(control<QAction>("savesavedgame")->text(), QStringLiteral("&Save your Saved game"));
    QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("Commercial menu"));
    QCOMPARE(control<PictureBox>("Image25")->file(), design("\\design\\mclarenlogogrey.jpg"));

    // A link leads to its window through openmenu.
    QTest::mouseClick(control<QLabel>("Label3"), Qt::LeftButton);
    // Clicking the Label3 link only asks the shell for menu 3; no window opens here.
    QCOMPARE(m_shell.calls, QStringList{"openmenu3"});

    // "Sponsors next year" asks for the offer window from this window.
    showCommercial(4);
    m_shell.calls.clear();
    auto *next = control<QPushButton>("Command31");
    QCOMPARE(next->text(), QStringLiteral("Sponsors next year"));
    QTest::mouseClick(next, Qt::LeftButton);
    // The offer window is asked for by the numeric value of MenuWindow::SponsorOffer, with this
    // window recorded as the caller.
    QCOMPARE(m_shell.calls, QStringList{QStringLiteral("openmenu%1").arg(int(MenuWindow::SponsorOffer))});
    QCOMPARE(m_shell.lastCaller.data(), static_cast<QWidget *>(m_window.data()));
}

void TestCommercial::logo_data()
{
    QTest::addColumn<int>("team");
    QTest::addColumn<QString>("team9");
    QTest::addColumn<QString>("team10");
    QTest::addColumn<QString>("logo");
    // The logo follows the team names written into the game text. "Stewart" on team 9 finds the
    // Stewart logo, but "STEWART" falls back to Jaguar's. Lowercase "tyrell" on team 10 finds the
    // Tyrell logo, while "Tyrrell" falls back to BAR and "Tyrell" on team 9 to Jaguar.
    QTest::newRow("Stewart") << 9 << "Stewart"
                             << "BAR"
                             << "\\design\\stewartlogogrey.jpg";
    QTest::newRow("STEWART") << 9 << "STEWART"
                             << "BAR"
                             << "\\design\\jaguarlogogrey.jpg";
    QTest::newRow("tyrell") << 10 << "Jaguar"
                            << "tyrell"
                            << "\\design\\Tyrelllogogrey.jpg";
    QTest::newRow("Tyrrell") << 10 << "Jaguar"
                             << "Tyrrell"
                             << "\\design\\barlogogrey.jpg";
    QTest::newRow("Tyrell on 9") << 9 << "Jaguar"
                                 << "Tyrell"
                                 << "\\design\\jaguarlogogrey.jpg";
}

void TestCommercial::logo()
{
    QFETCH(int, team);
    QFETCH(QString, team9);
    QFETCH(QString, team10);
    QFETCH(QString, logo);
    QStringList lines = demo::demoGameText();
    // kTeam9NameLine holds team 9's name and the next line holds team 10's.
    setName(lines, kTeam9NameLine, team9);
    setName(lines, kTeam9NameLine + 1, team10);
    writeGameText(lines);
    showCommercial(team);
    QCOMPARE(control<PictureBox>("Image25")->file(), design(logo));
}

void TestCommercial::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    // Rows are in twips at 15 per pixel. Label6 at (2160, 1320) sized 2415x255 must sit at (144,
    // 88) sized 161x17.
    const auto row = [](const char *name, int l, int t, int w, int h, const char *text = nullptr) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h)
                            << (text ? QString::fromUtf8(text) : QString());
    };
    row("Label6", 2160, 1320, 2415, 255, "Commercial Manager:");
    row("Label53", 4680, 1320, 2415, 255);
    row("Label8", 2520, 2160, 2055, 255, "Royalty");
    row("Command32", 5520, 2160, 255, 255, "-");
    row("Text2", 5880, 2160, 615, 285);
    row("Command33", 6600, 2160, 255, 255, "+");
    row("Label12", 2520, 2880, 2055, 255, "Contract Lenght");
    row("Label26", 120, 4200, 975, 255, "Sponsors");
    row("Command31", 120, 4680, 1575, 255, "Sponsors next year");
    row("Label9", 120, 5520, 1455, 255, "Selling Shares");
    row("Text3", 120, 5880, 1575, 285);
    row("Label27", 2520, 4200, 1695, 255, "Team Sponsor");
    row("Combo2", 4320, 4200, 1815, 315);
    row("Text15", 6240, 4200, 1575, 285);
    row("Label36", 2520, 7560, 1695, 255, "Cash Sponsor 6");
    row("Combo11", 4320, 7560, 1815, 315);
    row("Image3", 720, 8280, 1095, 615);
    row("Image4", 4680, 8280, 1095, 615);
    row("Image12", 7320, 9240, 1095, 615);
    row("Label37", 8160, 4200, 975, 255, "Licensing");
    row("Label44", 10560, 4680, 975, 255, "Demand");
    row("Label45", 13440, 4680, 495, 255, "Deal");
    row("Label38", 8280, 5160, 1455, 255, "Fan Club");
    row("Command7", 9960, 5160, 255, 255, "-");
    row("Image13", 10440, 5160, 1215, 255);
    row("Command8", 11880, 5160, 255, 255, "+");
    row("Command29", 12600, 6960, 255, 255, "-");
    row("Image24", 13080, 6960, 1215, 255);
    row("Command30", 14520, 6960, 255, 255, "+");
    row("Label52", 12840, 7440, 495, 255, "Cash");
    row("Label46", 10560, 7920, 1455, 255, "Fan Club");
    row("Label51", 10560, 9720, 1455, 255, "Cars");
    row("Text30", 12240, 9720, 1575, 285);
}

void TestCommercial::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    // Built directly rather than through showCommercial: only placement and fixed captions are
    // checked, not data.
    m_window = new Form6;
    QWidget *w = control(qPrintable(name));
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    // Labels without an expected text (Label53, filled from the game) are not compared; buttons
    // are always compared.
    if (auto *label = qobject_cast<QLabel *>(w); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), text);
    if (name == "Text2")
        QVERIFY(static_cast<QLineEdit *>(w)->isReadOnly());
    if (name == "Text3")
        QVERIFY(static_cast<QLineEdit *>(w)->alignment() & Qt::AlignLeft);
}

// Each row stores a value into team 3 and names the control and what it must show. Royalty gets "
// %" and contract gets "year"/"years" even when empty. Morale outside 0..5 shows no picture. Team
// morale bands by 20 between grey(0) and grey(5): 19 gives 0, 20 gives 1, 99 gives 4, 120 and
// above give 5, and negatives or empty give 0.
void TestCommercial::display_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown"); // a text, or a picture's full path; "" for none

    const FieldValue none;
    const auto text = [](const char *tag, Field f, FieldValue v, const char *c, const QString &shown) {
        QTest::newRow(tag) << f << v << QString::fromLatin1(c) << shown;
    };
    text("name markup", Field::commercialmanagername, FieldValue::text("<b>Ann</b>"), "Label53", "<b>Ann</b>");
    text("salary -5", Field::commercialmanagersalary, num(-5), "Text1", "-5");
    text("salary typed", Field::commercialmanagersalary, FieldValue::text("12ab"), "Text1", "12ab");
    text("royalty 0", Field::commercialmanagerroyalty, num(0), "Text2", "0 %");
    text("royalty 100", Field::commercialmanagerroyalty, num(100), "Text2", "100 %");
    text("royalty empty", Field::commercialmanagerroyalty, none, "Text2", " %");
    text("contract 1", Field::commercialmanagercontractlength, num(1), "Text4", "1 year");
    text("contract 0", Field::commercialmanagercontractlength, num(0), "Text4", "0 years");
    text("contract empty", Field::commercialmanagercontractlength, none, "Text4", " years");
    text("morale 0", Field::commercialmanagermorale, num(0), "Image1", grey(0));
    text("morale 5", Field::commercialmanagermorale, num(5), "Image1", grey(5));
    text("morale 6", Field::commercialmanagermorale, num(6), "Image1", "");
    text("morale -1", Field::commercialmanagermorale, num(-1), "Image1", "");
    text("team morale 19", Field::commercialteammorale, num(19), "Image2", grey(0));
    text("team morale 20", Field::commercialteammorale, num(20), "Image2", grey(1));
    text("team morale 99", Field::commercialteammorale, num(99), "Image2", grey(4));
    text("team morale 120", Field::commercialteammorale, num(120), "Image2", grey(5));
    text("team morale -20", Field::commercialteammorale, num(-20), "Image2", grey(0));
    text("team morale empty", Field::commercialteammorale, none, "Image2", grey(0));
    text("shares", Field::sellingshares, num(37), "Text3", "37");
    text("star trainee", Field::commercialstarstrainee, num(4), "Text14", "4");
    text("amount", Field::cashsponsor6money, num(250000), "Text24", "250000");
    text("cash", Field::carscash, num(-7), "Text30", "-7");
    text("demand 0", Field::fanclubdemand, num(0), "Image13", grey(0));
    text("demand 5", Field::carsdemand, num(5), "Image18", grey(5));
    text("demand 6", Field::clothingdemand, num(6), "Image14", "");
    text("demand -1", Field::publishingdemand, num(-1), "Image15", "");
    // Each product's deal just below and at each of its thresholds.
    const qint64 thresholds[] = {1000, 3000, 6000, 10000, 15000, 21000};
    for (int k = 1; k <= 6; ++k) {
        const Field f = kDealFields[k - 1];
        const char *image = kDealImages[k - 1];
        QTest::newRow(qPrintable(QStringLiteral("deal %1 negative").arg(k)))
            << f << num(-500) << image << dealPicture(k, 0);
        QTest::newRow(qPrintable(QStringLiteral("deal %1 empty").arg(k))) << f << none << image << dealPicture(k, 0);
        for (int b = 1; b <= k; ++b) {
            const qint64 t = thresholds[b - 1];
            QTest::newRow(qPrintable(QStringLiteral("deal %1 at %2").arg(k).arg(t)))
                << f << num(t) << image << dealPicture(k, b);
            QTest::newRow(qPrintable(QStringLiteral("deal %1 at %2").arg(k).arg(t - 1)))
                << f << num(t - 1) << image << dealPicture(k, b - 1);
        }
        QTest::newRow(qPrintable(QStringLiteral("deal %1 high").arg(k)))
            << f << num(2147483647) << image << dealPicture(k, k);
    }
}

void TestCommercial::display()
{
    QFETCH(Field, field);
    QFETCH(FieldValue, value);
    QFETCH(QString, control);
    QFETCH(QString, shown);

    (*appState().team(3))[field] = value;
    const TeamRecord other = *appState().team(4);
    showCommercial(3);
    QWidget *w = this->control(qPrintable(control));
    if (auto *picture = qobject_cast<PictureBox *>(w))
        QCOMPARE(picture->file(), shown);
    else if (auto *label = qobject_cast<QLabel *>(w)) {
        QCOMPARE(label->text(), shown);
        // Labels are plain text, so a manager name with markup appears literally.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    } else
        QCOMPARE(static_cast<QLineEdit *>(w)->text(), shown);
    QVERIFY(*appState().team(4) == other);

    // Coming back shows the same again.
    showCommercial(3);
    if (auto *picture = qobject_cast<PictureBox *>(w = this->control(qPrintable(control))))
        QCOMPARE(picture->file(), shown);
}

void TestCommercial::displayAfterClose()
{
    const FieldValue shares = (*appState().team(5))[Field::sellingshares];
    // After closeGame the window for team 5 must show empty boxes and lists, the bare " %" and "
    // years" suffixes, and the zero-band pictures.
    closeGame(appState());
    showCommercial(5);
    QCOMPARE(control<QLabel>("Label53")->text(), QString());
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral(" %"));
    QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral(" years"));
    // Close empties the selling shares too.
    QVERIFY(!shares.isEmpty());
    QCOMPARE(control<QLineEdit>("Text3")->text(), QString());
    QCOMPARE(control<QLineEdit>("Text15")->text(), QString());
    QCOMPARE(control<PictureBox>("Image1")->file(), grey(0));
    QCOMPARE(control<PictureBox>("Image2")->file(), grey(0));
    QCOMPARE(control<PictureBox>("Image13")->file(), grey(0));
    QCOMPARE(control<PictureBox>("Image19")->file(), dealPicture(1, 0));
    QCOMPARE(control<PictureBox>("Image24")->file(), dealPicture(6, 0));
    for (const SlotMap &s : kSlots) {
        QCOMPARE(control<QComboBox>(s.list)->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(s.list)->currentText(), QString());
        QCOMPARE(control<PictureBox>(s.image)->file(), QString());
    }
}

void TestCommercial::listContents()
{
    showCommercial(1);
    struct Expect {
        const char *list;
        int count;
        int firstLine;
        int lastLine;
    };
    const Expect lists[] = {{"Combo2", 78, 4876, 4973}, {"Combo3", 8, 4886, 4893},  {"Combo4", 3, 4883, 4885},
                            {"Combo5", 9, 4894, 4902},  {"Combo6", 71, 4903, 4973}, {"Combo11", 71, 4903, 4973}};
    for (const Expect &e : lists) {
        auto *list = control<QComboBox>(e.list);
        QCOMPARE(list->count(), e.count);
        QCOMPARE(list->itemText(0), demoName(e.firstLine));
        QCOMPARE(list->itemText(e.count - 1), demoName(e.lastLine));
    }
    QCOMPARE(control<QComboBox>("Combo2")->itemText(6), demoName(4882));
    QCOMPARE(control<QComboBox>("Combo2")->itemText(7), demoName(4903));
    // Shown again for another team: the same counts.
    showCommercial(11);
    QCOMPARE(control<QComboBox>("Combo2")->count(), 78);
    QCOMPARE(control<QComboBox>("Combo9")->count(), 71);
}

void TestCommercial::listSelection_data()
{
    // The entry is the expected current index; -1 means the code is not in that slot's list. For
    // example, team code 8 is a tyre code, and cash codes 0, 99 or empty lie outside 28..98.
    QTest::addColumn<int>("slot");
    QTest::addColumn<FieldValue>("code");
    QTest::addColumn<int>("entry");
    QTest::newRow("team 1") << 0 << num(1) << 0;
    QTest::newRow("team 7") << 0 << num(7) << 6;
    QTest::newRow("team cash 28") << 0 << num(28) << 7;
    QTest::newRow("team cash 98") << 0 << num(98) << 77;
    QTest::newRow("team tyre code") << 0 << num(8) << -1;
    QTest::newRow("engine 11") << 1 << num(11) << 0;
    QTest::newRow("engine 18") << 1 << num(18) << 7;
    QTest::newRow("engine team code") << 1 << num(5) << -1;
    QTest::newRow("tyre 8") << 2 << num(8) << 0;
    QTest::newRow("tyre 10") << 2 << num(10) << 2;
    QTest::newRow("fuel 19") << 3 << num(19) << 0;
    QTest::newRow("fuel 27") << 3 << num(27) << 8;
    QTest::newRow("cash 28") << 4 << num(28) << 0;
    QTest::newRow("cash 98") << 9 << num(98) << 70;
    QTest::newRow("cash 0") << 5 << num(0) << -1;
    QTest::newRow("cash 99") << 6 << num(99) << -1;
    QTest::newRow("cash empty") << 7 << FieldValue() << -1;
}

void TestCommercial::listSelection()
{
    QFETCH(int, slot);
    QFETCH(FieldValue, code);
    QFETCH(int, entry);
    // Cash sponsors 5 and 6 both hold code 40, which is entry 12 (40 - 28), unless the row itself
    // overwrites one of those slots.
    const SlotMap &s = kSlots[slot];
    // Two cash slots with one code: duplicates are allowed.
    (*appState().team(6))[Field::cashsponsor5] = num(40);
    (*appState().team(6))[Field::cashsponsor6] = num(40);
    (*appState().team(6))[s.code] = code;
    showCommercial(6);
    auto *list = control<QComboBox>(s.list);
    QCOMPARE(list->currentIndex(), entry);
    // Showing the window must leave the stored code as it was, even when the list cannot show it.
    QCOMPARE((*appState().team(6))[s.code].asNumber(), code.asNumber());
    QCOMPARE((*appState().team(6))[s.code].isEmpty(), code.isEmpty());
    if (entry < 0) {
        QCOMPARE(list->currentText(), QString());
        QCOMPARE(control<PictureBox>(s.image)->file(), QString());
    } else {
        QCOMPARE(list->currentText(), demoName(4875 + static_cast<int>(code.asNumber())));
        // The line edit's cursor at 0 shows the start of a long name.
        QCOMPARE(list->lineEdit()->cursorPosition(), 0); // a long name shows its beginning
        // commercialLogo looks up a logo by list kind and name; every demo name used in these rows
        // has one.
        const auto logo = sponsors::commercialLogo(s.kind, list->currentText());
        QVERIFY(logo);
        QCOMPARE(control<PictureBox>(s.image)->file(), design(*logo));
    }
    QCOMPARE(control<QComboBox>("Combo10")->currentIndex(), slot == 8 ? entry : 12);
    QCOMPARE(control<QComboBox>("Combo11")->currentIndex(), slot == 9 ? entry : 12);
}

void TestCommercial::gameTextNames()
{
    // A renamed sponsor shows its new name and finds no logo; Windows-1252
    // names read as written; no CR is left at the end of an entry.
    QStringList lines = demo::demoGameText();
    // Renamed lines keep their codes but lose their logos, which shows that the lookup goes by
    // name.
    setName(lines, 4876, QStringLiteral("Zébra Œuvre €"));
    setName(lines, 4886, QStringLiteral("Renamed Motors"));
    writeGameText(lines);
    (*appState().team(1))[Field::teamsponsor] = num(1);
    (*appState().team(1))[Field::enginesponsor] = num(11);
    showCommercial(1);
    QCOMPARE(control<QComboBox>("Combo2")->currentText(), QStringLiteral("Zébra Œuvre €"));
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), QStringLiteral("Renamed Motors"));
    QCOMPARE(control<PictureBox>("Image3")->file(), QString());
    QCOMPARE(control<PictureBox>("Image4")->file(), QString());
    QVERIFY(!control<QComboBox>("Combo6")->itemText(70).contains('\r'));
    QCOMPARE((*appState().team(1))[Field::enginesponsor], num(11));

    // A sponsor line too short to cut gives an empty entry in its place.
    lines[4887] = QStringLiteral("short");
    writeGameText(lines);
    showCommercial(1);
    QCOMPARE(control<QComboBox>("Combo3")->count(), 8);
    QCOMPARE(control<QComboBox>("Combo3")->itemText(1), QString());
}

void TestCommercial::missingGameText()
{
    const TeamRecord before = *appState().team(2);
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0)
            QFile::remove(m_dir.filePath("english.txt"));
        else
            writeGameText(demo::demoGameText().mid(0, 4974));
        showCommercial(2);
        for (const SlotMap &s : kSlots) {
            QCOMPARE(control<QComboBox>(s.list)->count(), 0);
            QCOMPARE(control<PictureBox>(s.image)->file(), QString());
        }
        // A missing text must not clear or rewrite team 2's stored sponsor codes.
        for (const SlotMap &s : kSlots)
            QCOMPARE((*appState().team(2))[s.code], before[s.code]);
    }
}

void TestCommercial::pickStoresIntoSelectedTeam_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("code");
    // The code follows from the entry. In the team list, entries 0..6 are codes 1..7 and entry 7
    // on is cash code 28 onward (entry 9 gives 30). Engine entries add 11, tyre add 8, fuel add
    // 19, and cash lists add 28 (entry 70 gives 98).
    QTest::newRow("Combo2 team") << 0 << 3 << 4;
    QTest::newRow("Combo2 cash") << 0 << 9 << 30;
    QTest::newRow("Combo3") << 1 << 7 << 18;
    QTest::newRow("Combo4") << 2 << 1 << 9;
    QTest::newRow("Combo5") << 3 << 8 << 27;
    QTest::newRow("Combo6") << 4 << 0 << 28;
    QTest::newRow("Combo7") << 5 << 70 << 98;
    QTest::newRow("Combo8") << 6 << 2 << 30;
    QTest::newRow("Combo9") << 7 << 5 << 33;
    QTest::newRow("Combo10") << 8 << 10 << 38;
    QTest::newRow("Combo11") << 9 << 20 << 48;
}

void TestCommercial::pickStoresIntoSelectedTeam()
{
    QFETCH(int, slot);
    QFETCH(int, entry);
    QFETCH(int, code);
    const SlotMap &s = kSlots[slot];
    showCommercial(8);
    // After the display, which stores each box's text back.
    const auto records = appState().records;
    pickWithMouse(control<QComboBox>(s.list), entry);
    QCOMPARE((*appState().team(8))[s.code], num(code));
    auto expected = records;
    expected[7][s.code] = num(code);
    QVERIFY(appState().records == expected);
    const auto logo = sponsors::commercialLogo(s.kind, control<QComboBox>(s.list)->itemText(entry));
    QVERIFY(logo);
    QCOMPARE(control<PictureBox>(s.image)->file(), design(*logo));
}

void TestCommercial::logos()
{
    QStringList lines = demo::demoGameText();
    setName(lines, 4882, QStringLiteral("Winfield"));  // code 7
    setName(lines, 4914, QStringLiteral("Mildseven")); // code 39
    writeGameText(lines);
    TeamRecord &r = *appState().team(9);
    r[Field::teamsponsor] = num(30); // a cash name in the team slot
    r[Field::cashsponsor1] = num(39);
    showCommercial(9);
    // Code 30 is a cash name yet still shown, with its logo, in the team slot.
    QCOMPARE(control<QComboBox>("Combo2")->currentText(), QStringLiteral("Diversey Lever"));
    QCOMPARE(control<PictureBox>("Image3")->file(), design("\\design\\diverse.bmp"));
    QCOMPARE(control<PictureBox>("Image7")->file(), QString()); // Mildseven: no logo here

    // "Winfield" has no logo here: the slot keeps the picture it showed,
    // while the code is stored.
    pickWithMouse(control<QComboBox>("Combo2"), 6);
    QCOMPARE(r[Field::teamsponsor], num(7));
    QCOMPARE(control<PictureBox>("Image3")->file(), design("\\design\\diverse.bmp"));

    // Typed text chooses and draws nothing.
    auto *list = control<QComboBox>("Combo6");
    // Typing replaces the edit's text but is not a pick: the stored code stays 39 and no logo is
    // drawn.
    list->lineEdit()->clear();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("Brastemp"));
    QCOMPARE(control<PictureBox>("Image7")->file(), QString());
    QCOMPARE(r[Field::cashsponsor1], num(39));
    // A pick in another slot must not redraw Image7.
    pickWithMouse(control<QComboBox>("Combo3"), 0);
    QCOMPARE(control<PictureBox>("Image7")->file(), QString());
}

void TestCommercial::boxesStoreAndEnter_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("next");
    for (const BoxMap &b : kBoxes)
        QTest::newRow(b.box) << QString::fromLatin1(b.box) << b.field << QString::fromLatin1(b.next);
}

void TestCommercial::boxesStoreAndEnter()
{
    QFETCH(QString, box);
    QFETCH(Field, field);
    QFETCH(QString, next);
    TeamRecord &r = *appState().team(10);
    // Team 10 is records[9]. Its team sponsor is given code 2 so that Combo2 has text when Enter
    // moves there from Text14.
    r[Field::teamsponsor] = num(2);
    const auto records = appState().records;
    showCommercial(10);
    auto *edit = control<QLineEdit>(qPrintable(box));
    QTest::mouseClick(edit, Qt::LeftButton);
    // A click selects the whole text, so the typed "12x" replaces it rather than appending to it.
    QCOMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, QStringLiteral("12x"));
    // The box stores its text into the record at once and unparsed, as FieldValue::text.
    QCOMPARE(r[field], FieldValue::text("12x"));
    // Eleven team records; all but team 10's must be unchanged.
    for (int t = 0; t < 11; ++t) {
        if (t != 9)
            QVERIFY(appState().records[t] == records[t]);
    }

    QTest::keyClick(edit, Qt::Key_Return);
    if (next.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), edit);
        return;
    }
    QWidget *target = control(qPrintable(next));
    QWidget *focus = QApplication::focusWidget();
    // Focus may land on a combo's own line edit, hence the check of the parent widget.
    QVERIFY(focus == target || (focus && focus->parentWidget() == target));
    if (auto *list = qobject_cast<QComboBox *>(target)) {
        QVERIFY(!list->currentText().isEmpty());
        QCOMPARE(list->lineEdit()->selectedText(), list->currentText());
        // Moving into Combo2 with Enter must not change the team sponsor code.
        QCOMPARE(r[Field::teamsponsor], num(2));
    } else if (auto *nextEdit = qobject_cast<QLineEdit *>(target)) {
        QCOMPARE(nextEdit->selectedText(), nextEdit->text());
    } else if (auto *button = qobject_cast<QAbstractButton *>(target)) {
        checkEnterPresses(button);
    }
}

void TestCommercial::steppers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Field>("field");
    QTest::addColumn<FieldValue>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("control");
    // "keep" means the picture must be the one shown before the click.
    QTest::addColumn<QString>("shown"); // text, picture, or "keep" for unchanged
    const auto row = [](const char *button, Field f, FieldValue before, qint64 after, const char *c,
                        const QString &shown) {
        QTest::newRow(button) << QString::fromLatin1(button) << f << before << after << QString::fromLatin1(c) << shown;
    };
    // Royalty "-" at 0 stays 0 and "+" at 150 gives 100. Morale steps by 1 from empty to 1,
    // contract steps by 1 even below 0, and team morale steps by 20: 30 gives 10 or 50.
    row("Command32", Field::commercialmanagerroyalty, num(0), 0, "Text2", "0 %");
    row("Command33", Field::commercialmanagerroyalty, num(150), 100, "Text2", "100 %");
    row("Command1", Field::commercialmanagermorale, num(9), 8, "Image1", "keep");
    row("Command2", Field::commercialmanagermorale, FieldValue(), 1, "Image1", grey(1));
    row("Command3", Field::commercialmanagercontractlength, num(2), 1, "Text4", "1 year");
    row("Command4", Field::commercialmanagercontractlength, num(-3), -2, "Text4", "-2 years");
    row("Command5", Field::commercialteammorale, num(30), 10, "Image2", grey(0));
    row("Command6", Field::commercialteammorale, num(30), 50, "Image2", grey(2));
    const Field demand[] = {Field::fanclubdemand,    Field::clothingdemand,     Field::publishingdemand,
                            Field::videogamesdemand, Field::chronometersdemand, Field::carsdemand};
    for (int k = 0; k < 6; ++k) {
        const QString bar = QStringLiteral("Image%1").arg(13 + k);
        const QString minus = QStringLiteral("Command%1").arg(7 + 2 * k);
        const QString plus = QStringLiteral("Command%1").arg(8 + 2 * k);
        // Demand "-" stops at 0, so Fan Club at 0 stays 0. "+" adds one even from -3, which gives
        // -2 with the picture kept.
        QTest::newRow(qPrintable(minus)) << minus << demand[k] << num(k) << qint64(k == 0 ? 0 : k - 1) << bar
                                         << grey(k == 0 ? 0 : k - 1);
        QTest::newRow(qPrintable(plus)) << plus << demand[k] << num(k == 5 ? -3 : k) << qint64(k == 5 ? -2 : k + 1)
                                        << bar << (k == 5 ? QStringLiteral("keep") : grey(k + 1));
    }
    // Deal "-" one step down (to 0 below the step); "+" over the limit
    // stores the reset value, which may lower the value.
    struct Deal {
        // "-" takes minusFrom to minusTo showing minusBand, and "+" takes plusFrom to plusTo
        // showing plusBand. For Clothing, 4000 + 2000 goes past its limit and is stored as 3000.
        qint64 minusFrom, minusTo, plusFrom, plusTo;
        int minusBand, plusBand;
    };
    const Deal deals[] = {{1500, 500, 5000, 2000, 0, 1}, {9000, 7000, 4000, 3000, 2, 2},
                          {1000, 0, 8000, 10000, 0, 3},  {12000, 10000, 12000, 10000, 4, 4},
                          {2000, 0, 13000, 15500, 0, 5}, {21000, 18500, 22500, 21000, 5, 6}};
    for (int k = 0; k < 6; ++k) {
        const QString minus = QStringLiteral("Command%1").arg(19 + 2 * k);
        const QString plus = QStringLiteral("Command%1").arg(20 + 2 * k);
        const Deal &d = deals[k];
        QTest::newRow(qPrintable(minus)) << minus << kDealFields[k] << num(d.minusFrom) << d.minusTo
                                         << QString::fromLatin1(kDealImages[k]) << dealPicture(k + 1, d.minusBand);
        QTest::newRow(qPrintable(plus)) << plus << kDealFields[k] << num(d.plusFrom) << d.plusTo
                                        << QString::fromLatin1(kDealImages[k]) << dealPicture(k + 1, d.plusBand);
    }
}

void TestCommercial::steppers()
{
    QFETCH(QString, button);
    QFETCH(Field, field);
    QFETCH(FieldValue, before);
    QFETCH(qint64, after);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    (*appState().team(11))[field] = before;
    showCommercial(11);
    // The snapshot is taken after display, so only the stepped field may differ once the button is
    // clicked.
    const auto records = appState().records;
    QWidget *w = this->control(qPrintable(control));
    auto *picture = qobject_cast<PictureBox *>(w);
    const QString was = picture ? picture->file() : QString();
    QTest::mouseClick(this->control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE((*appState().team(11))[field], num(after));
    if (picture)
        QCOMPARE(picture->file(), shown == "keep" ? was : shown);
    else
        QCOMPARE(static_cast<QLineEdit *>(w)->text(), shown);
    auto expected = records;
    expected[10][field] = num(after);
    QVERIFY(appState().records == expected);
    // Display and stepper agree on the picture.
    if (picture && shown != "keep") {
        // A fresh display of the stored value must give the same picture the stepper drew.
        showCommercial(11);
        QCOMPARE(this->control<PictureBox>(qPrintable(control))->file(), shown);
    }
}

void TestCommercial::dealRuns_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QList<int>>("bands");
    // Each list holds the value after successive "+" clicks from 0. Fan Club goes 1000, 2000, then
    // stays 2000, because one more step passes its limit and the reset value is stored. Cars goes
    // from 22500 back to 21000.
    QTest::newRow("Fan Club") << 1 << QList<qint64>{1000, 2000, 2000} << QList<int>{1, 1, 1};
    QTest::newRow("Clothing") << 2 << QList<qint64>{2000, 4000, 3000, 5000, 3000} << QList<int>{1, 2, 2, 2, 2};
    QTest::newRow("Publishing") << 3 << QList<qint64>{2000, 4000, 6000, 8000, 10000, 6000}
                                << QList<int>{1, 2, 3, 3, 3, 3};
    QTest::newRow("Video Games") << 4 << QList<qint64>{2000, 4000, 6000, 8000, 10000, 12000, 10000}
                                 << QList<int>{1, 2, 3, 3, 4, 4, 4};
    QTest::newRow("Chronometers") << 5 << QList<qint64>{2500, 5000, 7500, 10000, 12500, 15000, 15000}
                                  << QList<int>{1, 2, 3, 4, 4, 5, 5};
    QTest::newRow("Cars") << 6 << QList<qint64>{2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000, 22500, 21000}
                          << QList<int>{1, 2, 3, 4, 4, 5, 5, 5, 6, 6};
}

void TestCommercial::dealRuns()
{
    QFETCH(int, product);
    QFETCH(QList<qint64>, values);
    QFETCH(QList<int>, bands);
    const Field field = kDealFields[product - 1];
    (*appState().team(1))[field] = num(0);
    showCommercial(1);
    auto *bar = control<PictureBox>(kDealImages[product - 1]);
    auto *plus = control<QPushButton>(kDealPlus[product - 1]);
    for (qsizetype i = 0; i < values.size(); ++i) {
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE((*appState().team(1))[field], num(values[i]));
        QCOMPARE(bar->file(), dealPicture(product, bands[i]));
    }
    // "+" on the largest value a cell holds: the reset value, no overflow.
    (*appState().team(1))[field] = num(2147483647);
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE((*appState().team(1))[field], num(dealstepper[product - 1].clampValue));
    (*appState().team(1))[Field::commercialmanagerroyalty] = num(2147483647);
    // Royalty "+" from the same value still shows 100 %.
    QTest::mouseClick(control<QPushButton>("Command33"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("100 %"));
}

void TestCommercial::frameFaultsMended()
{
    // The toolbar's open shows the new game, its lists and bars anew.
    QByteArray other = m_original;
    // Team blocks are 7824 bytes apart, so team 3 lies 2 * 7824 past team 1's cells. Team 1's cars
    // cash is at 15748 and its cash sponsor 1 at 10936 + 16.
    demo::putValue(other, 15748 + 7824 * 2, 4242);    // cars cash of team 3
    demo::putValue(other, 10936 + 16 + 7824 * 2, 98); // cash sponsor 1 of team 3
    const QString otherPath = m_dir.filePath(QStringLiteral("save/other.sav"));
    testfiles::writeAll(otherPath, other);
    showCommercial(3);
    // The toolbar's open goes through the shell; this handler loads the other file into appState,
    // which the window must then redisplay.
    m_shell.onOpen = [&] { return openGame(appState(), otherPath, nullptr); };
    clickToolButton(m_window, "open");
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(control<QLineEdit>("Text30")->text(), QStringLiteral("4242"));
    // Code 98 is the last cash entry, index 70.
    QCOMPARE(control<QComboBox>("Combo6")->currentIndex(), 70);
    QCOMPARE(control<PictureBox>("Image7")->file(), design("\\design\\telearg.bmp"));

    // The close box leads back to the main window.
    m_shell.calls.clear();
    m_window->close();
    QCOMPARE(m_shell.calls, QStringList{"main"});

    // Missing pictures leave their images empty.
    QTemporaryDir bare;
    const QString programdir = appState().programdir;
    // The window takes its pictures from the program folder when shown. The folder is restored
    // right after so later shows find them again.
    appState().programdir = bare.path();
    showCommercial(3);
    appState().programdir = programdir;
    for (const char *image : {"Image1", "Image3", "Image13", "Image24", "Image25"})
        QVERIFY(!control<PictureBox>(image)->hasPicture());

    // A typed value the saved game cannot hold: nothing written, and why.
    showCommercial(3);
    auto *salary = control<QLineEdit>("Text1");
    QTest::mouseClick(salary, Qt::LeftButton);
    // The click selects the old salary, so the typed digits replace it.
    QTest::keyClicks(salary, QStringLiteral("99999999999"));
    QString error;
    QVERIFY(!saveGame(appState(), &error));
    QVERIFY(!error.isEmpty());
    // After the toolbar open the loaded game is other.sav, so that is the file that must be
    // untouched.
    QVERIFY(testfiles::readAll(otherPath) == other);
    // Nor with no game loaded.
    closeGame(appState());
    QVERIFY(!saveGame(appState(), &error));
    QVERIFY(!error.isEmpty());
}

void TestCommercial::saveWithoutEditsChangesNothing()
{
    // Slot codes outside their lists' ranges are saved back as they were.
    QByteArray original = m_original;
    // Team 2's cells lie one block of 7824 bytes past team 1's. The sponsor slots sit at 10936, +4
    // for engine, +16 and +20 for cash 1 and 2, here given codes no list holds.
    const qint64 team2 = 7824;
    demo::putValue(original, 10936 + team2, 0);       // team sponsor of team 2
    demo::putValue(original, 10936 + 4 + team2, 5);   // engine sponsor: a team code
    demo::putValue(original, 10936 + 16 + team2, 99); // cash sponsor 1
    demo::putValue(original, 10936 + 20 + team2, -4); // cash sponsor 2
    testfiles::writeAll(m_sav, original);
    QString error;
    QVERIFY2(openGame(appState(), m_sav, &error), qPrintable(error));
    // Every team's window is shown first, so any write-back from display would reach the records
    // before the save.
    for (int team = 1; team <= 11; ++team)
        showCommercial(team);
    showCommercial(2);
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    QCOMPARE(testfiles::changedCells(original, testfiles::readAll(m_sav)), QList<qint64>{});
}

void TestCommercial::saveWritesExactlyTheEditedCells()
{
    showCommercial(2);
    const TeamRecord loaded = *appState().team(2);
    // Team 2's commercial manager is person record 10 of the demo game.
    QCOMPARE(loaded.sourceRecord(Role::Commercial), 10);
    // The manager's cells lie from this anchor: salary at +0, royalty +16, morale +20, contract
    // +156.
    QCOMPARE(personAnchor(10), 130028);
    std::map<qint64, qint32> expected;
    const auto type = [&](const char *box, const char *text, qint64 offset, qint32 value) {
        auto *edit = control<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QString::fromLatin1(text));
        expected[offset] = value;
    };
    const auto click = [&](const char *button, Field field, qint64 offset) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        // The expected cell value is whatever the stepper stored, read back after the click.
        expected[offset] = static_cast<qint32>((*appState().team(2))[field].asNumber());
    };
    type("Text1", "4321", 130028, 4321);   // manager salary
    type("Text3", "17", 18652, 17);        // selling shares
    type("Text7", "3", 17212, 3);          // normal staff, good
    type("Text17", "55000", 19308, 55000); // tyre sponsor amount
    // Saved as 9: only the leading digits of the typed text reach the file.
    type("Text27", "9abc", 23560, 9);      // publishing cash
    click("Command33", Field::commercialmanagerroyalty, 130044);
    click("Command2", Field::commercialmanagermorale, 130048);
    click("Command3", Field::commercialmanagercontractlength, 130184);
    click("Command6", Field::commercialteammorale, 16984);
    click("Command16", Field::chronometersdemand, 23472);
    click("Command21", Field::clothingdeal, 23484);
    // Entry 10 of the team list is cash code 31 (10 - 7 + 28), the same code as entry 3 of a cash
    // list.
    pickWithMouse(control<QComboBox>("Combo2"), 10); // a cash name as team sponsor: code 31
    expected[18760] = 31;
    pickWithMouse(control<QComboBox>("Combo8"), 3); // cash sponsor 3: code 31
    expected[18784] = 31;

    QString error;
    QVERIFY2(saveGame(appState(), &error), qPrintable(error));
    const QByteArray saved = testfiles::readAll(m_sav);
    QCOMPARE(saved.size(), m_original.size());
    for (const auto &[offset, value] : expected)
        QCOMPARE(demo::getValue(saved, offset), value);
    QList<qint64> changed;
    // Only cells whose value really differs from the original count as changed, so a stepper that
    // leaves a value as it was adds nothing.
    for (const auto &[offset, value] : expected) {
        if (demo::getValue(m_original, offset) != value)
            changed << offset;
    }
    std::sort(changed.begin(), changed.end());
    QCOMPARE(testfiles::changedCells(m_original, saved), changed);
    // The sponsor table and the team's offer cells are not among them.
    for (qint64 cell : changed)
        QVERIFY(cell < 1677184 && cell != 12628 + 7824 && cell != 12632 + 7824 && cell != 12636 + 7824);
}

QTEST_MAIN(TestCommercial)
#include "tst_commercial.moc"
