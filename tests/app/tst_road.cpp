// The road of one edit through the real program: start, open the saved
// game, pick Ferrari, open the General menu, step driver 1's speed, type
// new money, save from the General window, and find exactly those cells
// changed in the file; then back to the main window.
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "demogame/demogame.h"
#include "model/appstate.h"
#include "model/paths.h"
#include "savegame/layout.h"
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

    // Starts the program on a fresh demo game, opens it by a logo click
    // (which picks Ferrari) and leaves the main window on screen.
    void startWithFerrari(QString &prog, QString &sav, QByteArray &original)
    {
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        prog = root + "/prog";
        const QString game = root + "/game";
        QVERIFY(QDir().mkpath(prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(game, &error, {.portraits = false}), qPrintable(error));
        QFile cfg(prog + "/trvedit.cfg");
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(game.toUtf8() + "\r\n");
        cfg.close();
        sav = game + "/save/demo.sav";
        original = testfiles::readAll(sav);

        m.setUp(prog);
        m.shell->showMainWindow();
        auto *form1 = shownWindow<QWidget>("Form1");
        QVERIFY(form1);

        // A logo click without a game asks for one, then opens it.
        m.dialogs.answers = {sav};
        QTest::mouseClick(form1->findChild<PictureBox *>("Image2"), Qt::LeftButton);
        QCOMPARE(m.dialogs.messages, QStringList{"You have to load first a saved game !"});
        QVERIFY(appState().gameLoaded);
        QCOMPARE(appState().selectedteam, 2);
    }

private slots:
    void cleanup() { m.tearDown(); }

    void oneEditFromLogoToFile()
    {
        QString prog, sav;
        QByteArray original;
        startWithFerrari(prog, sav, original);
        if (QTest::currentTestFailed())
            return;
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

        // "Choose an other team": the main window again, links hidden,
        // the team still picked.
        form2->findChild<QPushButton *>("Command43")->click();
        QTRY_VERIFY(shownWindow<QWidget>("Form1"));
        QTRY_VERIFY(!shownWindow<QWidget>("Form2"));
        QVERIFY(!shownWindow<QWidget>("Form1")->findChild<QWidget *>("Label1")->isVisible());
        QCOMPARE(appState().selectedteam, 2);
    }

    // The Commercial window from the main window's link: a cash box typed
    // over, a deal stepped, a sponsor picked, saved from the window.
    void commercialLeg()
    {
        QString prog, sav;
        QByteArray original;
        startWithFerrari(prog, sav, original);
        if (QTest::currentTestFailed())
            return;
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
