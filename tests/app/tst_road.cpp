// The road of one edit through the real program: start, open the saved
// game, pick Ferrari, open the General menu, step driver 1's speed, type
// new money, save from the General window, and find exactly those cells
// changed in the file; then the Design menu, one chassis step, save again;
// then back to the main window. Other roads go through the Engineering and
// Mechanics windows and through the Commercial window, and one edits next
// season's offer of a cash sponsor in the sponsor-offer window.
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "demogame/demogame.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/layout.h"
#include "ui/common/fieldbox.h"
#include "ui/common/picturebox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

using namespace trv;

class RoadTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ShellFixture m;

private slots:
    void cleanup() { m.tearDown(); }

private:
    // A program folder and a fresh demo game in the temporary folder, named
    // after the road; the saved game's path and bytes.
    struct Road {
        QString prog;
        QString sav;
        QByteArray original;
    };
    void makeRoad(const QString &name, Road &road)
    {
        road.prog = m_dir.filePath("prog" + name);
        const QString game = m_dir.filePath("game" + name);
        QVERIFY(QDir().mkpath(road.prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(game, &error, {.portraits = false}), qPrintable(error));
        QFile cfg(road.prog + "/trvedit.cfg");
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(game.toUtf8() + "\r\n");
        cfg.close();
        road.sav = game + "/save/demo.sav";
        road.original = testfiles::readAll(road.sav);
    }

    // Starts the program on the road's demo game with the main window
    // shown; nothing is loaded yet.
    void start(const Road &road)
    {
        m.setUp(road.prog);
        m.shell->showMainWindow();
        QVERIFY(shownWindow<QWidget>("Form1"));
    }

    // Starts the program on a fresh demo game and opens it by a click on
    // Ferrari's logo, which asks for the game first and picks Ferrari.
    void startWithFerrari(Road &road)
    {
        makeRoad(QString::fromLatin1(QTest::currentTestFunction()), road);
        start(road);
        m.dialogs.answers = {road.sav};
        QTest::mouseClick(shownWindow<QWidget>("Form1")->findChild<PictureBox *>("Image2"), Qt::LeftButton);
        QCOMPARE(m.dialogs.messages, QStringList{"You have to load first a saved game !"});
        QVERIFY(appState().gameLoaded);
        QCOMPARE(appState().selectedteam, 2);
    }

private slots:
    void oneEditFromLogoToFile()
    {
        Road road;
        startWithFerrari(road);
        if (QTest::currentTestFailed())
            return;
        const auto &[prog, sav, original] = road;
        auto *form1 = shownWindow<QWidget>("Form1");

        QTest::mouseClick(form1->findChild<QWidget *>("Label1"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form2"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form1"));
        QWidget *form2 = shownWindow<QWidget>("Form2");
        QCOMPARE(form2->findChild<PictureBox *>("Image25")->file(), designFile(prog, "\\design\\ferrarilogo.jpg"));

        // "+" beside driver 1's speed, new money typed into its box.
        const qint64 speedCell = personAnchor(8 * (2 - 1) + 6) + 3116;
        const qint32 speed = demo::getValue(original, speedCell);
        const qint32 stepped = speed >= 5 ? 5 : speed + 1;
        QTest::mouseClick(form2->findChild<QPushButton *>("Command8"), Qt::LeftButton);
        auto *money = form2->findChild<QLineEdit *>("Text1");
        money->clear();
        QTest::keyClicks(money, "1234567");

        form2->findChild<QAction *>("saveyourgame")->trigger();
        QVERIFY2(m.dialogs.messages.size() == 1, qPrintable(m.dialogs.messages.join('\n')));

        const QByteArray after = testfiles::readAll(sav);
        QCOMPARE(after.size(), original.size());
        const qint64 moneyCell = teamFieldOffset(Field::teammoney, 2);
        const QList<qint64> changed = testfiles::changedCells(original, after);
        QList<qint64> expected{moneyCell};
        if (stepped != speed)
            expected.append(speedCell); // the person table lies above the team blocks
        QCOMPARE(changed, expected);
        QCOMPARE(demo::getValue(after, moneyCell), 1234567);
        QCOMPARE(demo::getValue(after, speedCell), stepped);

        // On to the Design window: next year's design stage one step, saved
        // into its one cell.
        QTest::mouseClick(form2->findChild<QWidget *>("Label2"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form3"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form2"));
        QWidget *form3 = shownWindow<QWidget>("Form3");
        const qint64 stageCell = 2396332 + 764 * (2 - 1);
        const qint32 stage = demo::getValue(after, stageCell);
        const bool up = stage < 10;
        QTest::mouseClick(form3->findChild<QPushButton *>(up ? "Command23" : "Command24"), Qt::LeftButton);
        form3->findChild<QAction *>("saveyourgame")->trigger();
        QCOMPARE(m.dialogs.messages.size(), 1);
        const QByteArray designed = testfiles::readAll(sav);
        QCOMPARE(testfiles::changedCells(after, designed), QList<qint64>{stageCell});
        QCOMPARE(demo::getValue(designed, stageCell), up ? stage + 1 : stage - 1);

        // "Choose an other team": the main window again, links hidden,
        // the team still picked.
        form3->findChild<QPushButton *>("Command43")->click();
        QTRY_VERIFY(shownWindow<QWidget>("Form1"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form3"));
        QVERIFY(!shownWindow<QWidget>("Form1")->findChild<QWidget *>("Label1")->isVisible());
        QCOMPARE(appState().selectedteam, 2);
    }

    // Next season's offer: Sponsors next year, a cash sponsor, deal "+" and
    // new cash, its save button, and only the offer's two cells change.
    void offerFromListToFile()
    {
        Road road;
        makeRoad("2", road);
        auto &[prog, sav, original] = road;
        // Brastemp's deal level to team 9, 1 of its cap 2, so "+" changes it.
        const qint64 record = 1719196;
        demo::putValue(original, record + 248, 1);
        QString error;
        QVERIFY(demo::writeFile(sav, original, &error));

        start(road);
        auto *form1 = shownWindow<QWidget>("Form1");
        m.dialogs.answers = {sav};
        QTest::mouseClick(form1->findChild<PictureBox *>("Image9"), Qt::LeftButton);
        QVERIFY(appState().gameLoaded);
        QCOMPARE(appState().selectedteam, 9);
        m.dialogs.messages.clear(); // the logo asked for a game first

        // The Commercial window, then its "Sponsors next year".
        QTest::mouseClick(form1->findChild<QWidget *>("Label5"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form6"));
        QTest::mouseClick(shownWindow<QWidget>("Form6")->findChild<QPushButton *>("Command31"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form7"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form6"));
        QWidget *form7 = shownWindow<QWidget>("Form7");
        auto *cash = form7->findChild<ChoiceList *>("Combo5");
        QCOMPARE(cash->currentText(), QStringLiteral("Cash Sponsors"));
        cash->choose(cash->findText("Brastemp"));
        QCOMPARE(form7->findChild<PictureBox *>("Image1")->file(), designFile(prog, "\\design\\brastem.bmp"));

        QTest::mouseClick(form7->findChild<QPushButton *>("Command2"), Qt::LeftButton);
        auto *box = form7->findChild<QLineEdit *>("Text1");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, "-5");
        QTest::mouseClick(form7->findChild<QPushButton *>("Command7"), Qt::LeftButton);
        QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join('\n')));

        const QByteArray after = testfiles::readAll(sav);
        QCOMPARE(testfiles::changedCells(original, after), (QList<qint64>{record + 248, record + 648}));
        QCOMPARE(demo::getValue(after, record + 248), 2);
        QCOMPARE(demo::getValue(after, record + 648), -5);

        // Back to the Commercial window of the same team.
        QTest::mouseClick(form7->findChild<QPushButton *>("Command41"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form6"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form7"));
        QCOMPARE(appState().selectedteam, 9);
    }


    // Engineering and Mechanics through the real program: the main window's
    // link, the windows' labels to each other, a set-up step saved from the
    // Mechanics File menu, a refused save, and the close box back to the
    // main window.
    void engineeringAndMechanics()
    {
        Road road;
        startWithFerrari(road);
        if (QTest::currentTestFailed())
            return;
        const auto &[prog, sav, original] = road;
        QTest::mouseClick(shownWindow<QWidget>("Form1")->findChild<PictureBox *>("Image9"), Qt::LeftButton);
        QCOMPARE(appState().selectedteam, 9);

        QTest::mouseClick(shownWindow<QWidget>("Form1")->findChild<QWidget *>("Label3"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form4"));
        QWidget *form4 = shownWindow<QWidget>("Form4");
        QCOMPARE(form4->focusWidget(), form4->findChild<QWidget *>("Text14"));
        QCOMPARE(form4->findChild<PictureBox *>("Image25")->file(), designFile(prog, "\\design\\jaguarlogo.jpg"));

        QTest::mouseClick(form4->findChild<QWidget *>("Label4"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form5"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form4"));
        QWidget *form5 = shownWindow<QWidget>("Form5");
        QCOMPARE(form5->focusWidget(), form5->findChild<QWidget *>("Command43"));

        // Car 2's Rain "+" (Command44, past the gap at Command43).
        const qint64 rainCell = 2775252 + 80 * (9 - 1) + 4 * 17;
        const qint32 rain = demo::getValue(original, rainCell);
        const qint32 stepped = rain >= 10 ? 10 : rain + 1;
        QTest::mouseClick(form5->findChild<QPushButton *>("Command44"), Qt::LeftButton);
        form5->findChild<QAction *>("savesavedgame")->trigger();
        QCOMPARE(m.dialogs.messages.size(), 1); // the one of the logo click
        const QByteArray after = testfiles::readAll(sav);
        QCOMPARE(testfiles::changedCells(original, after), stepped == rain ? QList<qint64>{} : QList<qint64>{rainCell});
        QCOMPARE(demo::getValue(after, rainCell), stepped);

        // Miles the saved game cannot hold: the save says so and writes nothing.
        auto *miles = form5->findChild<QLineEdit *>("Text15");
        miles->setText("99999999999");
        form5->findChild<QAction *>("savesavedgame")->trigger();
        QCOMPARE(m.dialogs.messages.size(), 2);
        QVERIFY(testfiles::readAll(sav) == after);

        QTest::mouseClick(form5->findChild<QWidget *>("Label3"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form4"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form5"));
        shownWindow<QWidget>("Form4")->close();
        QTRY_VERIFY(shownWindow<QWidget>("Form1"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form4"));
        QCOMPARE(m.exits, 0);
    }

    // The Commercial window from the main window's link: a cash box typed
    // over, a deal stepped, a sponsor picked, saved from the window.
    void commercialLeg()
    {
        Road road;
        startWithFerrari(road);
        if (QTest::currentTestFailed())
            return;
        const auto &[prog, sav, original] = road;
        QTest::mouseClick(shownWindow<QWidget>("Form1")->findChild<QWidget *>("Label5"), Qt::LeftButton);
        QTRY_VERIFY(shownWindow<QWidget>("Form6"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form1"));
        QWidget *form6 = shownWindow<QWidget>("Form6");
        QCOMPARE(form6->findChild<PictureBox *>("Image25")->file(), designFile(prog, "\\design\\ferrarilogogrey.jpg"));

        auto *cash = form6->findChild<QLineEdit *>("Text30"); // cars cash
        QTest::mouseClick(cash, Qt::LeftButton);
        QTest::keyClicks(cash, "777");
        const qint64 dealCell = teamFieldOffset(Field::carsdeal, 2);
        QCOMPARE(dealCell, 23500);
        const qint32 deal = demo::getValue(original, dealCell);
        QTest::mouseClick(form6->findChild<QPushButton *>("Command30"), Qt::LeftButton);
        auto *fuel = form6->findChild<QComboBox *>("Combo5");
        fuel->setFocus();
        QTest::keyClick(fuel, fuel->currentIndex() == 8 ? Qt::Key_Up : Qt::Key_Down);
        const qint32 fuelCode = fuel->currentIndex() + 19;

        form6->findChild<QAction *>("savesavedgame")->trigger();
        const QByteArray after = testfiles::readAll(sav);
        QMap<qint64, qint32> expected{{23572, 777}, {18772, fuelCode}};
        expected[dealCell] = deal + 2500 > 23000 ? 21000 : deal + 2500;
        QList<qint64> changed;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QCOMPARE(demo::getValue(after, it.key()), it.value());
            if (demo::getValue(original, it.key()) != it.value())
                changed << it.key();
        }
        QCOMPARE(testfiles::changedCells(original, after), changed);

        form6->findChild<QPushButton *>("Command43")->click();
        QTRY_VERIFY(shownWindow<QWidget>("Form1"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form6"));
    }
};

QTEST_MAIN(RoadTest)
#include "tst_road.moc"
