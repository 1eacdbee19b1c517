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
#include <QDir>
#include <QFile>
#include <QLineEdit>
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

    // The program started on a fresh demo game in its own folders, with
    // the main window shown.
    void start(QString &prog, QString &sav)
    {
        const QString run = m_dir.filePath(QString::number(++m_runs));
        prog = run + "/prog";
        const QString game = run + "/game";
        QVERIFY(QDir().mkpath(prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(game, &error, {.portraits = false}), qPrintable(error));
        QFile cfg(prog + "/trvedit.cfg");
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(game.toUtf8() + "\r\n");
        cfg.close();
        sav = game + "/save/demo.sav";
        m.setUp(prog);
        m.shell->showMainWindow();
    }
    int m_runs = 0;

private slots:
    void cleanup() { m.tearDown(); }

    void oneEditFromLogoToFile()
    {
        QString prog, sav;
        start(prog, sav);
        const QByteArray original = testfiles::readAll(sav);
        auto *form1 = shownWindow<QWidget>("Form1");
        QVERIFY(form1);

        // A logo click without a game asks for one, then opens it.
        m.dialogs.answers = {sav};
        QTest::mouseClick(form1->findChild<PictureBox *>("Image2"), Qt::LeftButton);
        QCOMPARE(m.dialogs.messages, QStringList{"You have to load first a saved game !"});
        QVERIFY(appState().gameLoaded);
        QCOMPARE(appState().selectedteam, 2);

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

    // Engineering and Mechanics through the real program: the main window's
    // link, the windows' labels to each other, a set-up step saved from the
    // Mechanics File menu, a refused save, and the close box back to the
    // main window.
    void engineeringAndMechanics()
    {
        QString prog, sav;
        start(prog, sav);
        const QByteArray original = testfiles::readAll(sav);
        m.dialogs.answers = {sav};
        QTest::mouseClick(shownWindow<QWidget>("Form1")->findChild<PictureBox *>("Image2"), Qt::LeftButton);
        QVERIFY(appState().gameLoaded);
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
};

QTEST_MAIN(RoadTest)
#include "tst_road.moc"
