// The application shell driven through its real windows: start-up and the
// configuration file, the game folder, open / save / close, team picking
// and the arrow, switching to menu windows, help pages and the About box.
#include "scripteddialogs.h"
#include "testfiles.h"

#include "app/about.h"
#include "app/config.h"
#include "app/helppages.h"
#include "app/mainwindow.h"
#include "app/menuwindows.h"
#include "app/registry.h"
#include "demogame/demogame.h"
#include "files/filewrite.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"
#include "ui/common/menupage.h"
#include "ui/common/picturebox.h"
#include "ui/common/widgets.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace trv;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// A menu window as the switch sees it; it notes what happens in which order.
class FakeMenu : public QWidget, public MenuPage
{
public:
    FakeMenu(QStringList *log, QPointer<QWidget> caller) : m_log(log), m_caller(caller)
    {
        setObjectName(QStringLiteral("FakeMenu"));
        ++created;
    }
    void loadStep() override { *m_log << QStringLiteral("load shown=%1").arg(isVisible()); }
    void teamtext(int team) override
    {
        *m_log << QStringLiteral("teamtext %1 shown=%2 callerShown=%3")
                      .arg(team)
                      .arg(isVisible())
                      .arg(m_caller && m_caller->isVisible());
    }
    static inline int created = 0;

private:
    QStringList *m_log;
    QPointer<QWidget> m_caller;
};

// A registry holding the values a test gives it.
struct FakeRegistry final : Registry {
    QMap<QString, RegistryValue> values; // key + "|" + name
    QStringList asked;
    std::optional<RegistryValue> query(RegistryRoot, const QString &key, const QString &name) override
    {
        asked << key + u'|' + name;
        const auto it = values.constFind(key + u'|' + name);
        if (it == values.constEnd())
            return std::nullopt;
        return *it;
    }
};

const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

} // namespace

class AppTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_prog, m_game, m_save;
    ShellFixture m;

    QString cfgPath() const { return m_prog + QStringLiteral("/trvedit.cfg"); }
    void writeConfigLine(const QString &dir) { writeAll(cfgPath(), dir.toUtf8() + "\r\n"); }
    MainWindow *main() const { return m.shell->existingMainWindow(); }
    template <typename T = QWidget> T *child(QWidget *w, const QString &name) const
    {
        return w ? w->findChild<T *>(name) : nullptr;
    }
    PictureBox *image(int n) const { return child<PictureBox>(main(), QStringLiteral("Image%1").arg(n)); }
    QString design(const char *name) const { return designFile(m_prog, QString::fromLatin1(name)); }
    void trigger(QWidget *w, const char *action)
    {
        QAction *a = child<QAction>(w, QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }
    // Starts the program on the demo game folder.
    void start()
    {
        writeConfigLine(m_game);
        m.shell->showMainWindow();
        QVERIFY(main());
        QVERIFY(main()->isVisible());
    }
    // Runs a command of a window by name: a menu item or toolbar button,
    // a button or link (clicked), or "close" for the close box.
    void act(QWidget *w, const QString &name)
    {
        QVERIFY(w);
        if (name == QLatin1String("close")) {
            w->close();
        } else if (auto *a = child<QAction>(w, name)) {
            a->trigger();
        } else {
            QWidget *control = child(w, name);
            QVERIFY2(control, qPrintable(name));
            QTest::mouseClick(control, Qt::LeftButton);
        }
    }
    // The one top-level window on screen, or nullptr.
    static QWidget *onlyShownWindow()
    {
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QMenu *>(w))
                continue;
            if (shown)
                return nullptr;
            shown = w;
        }
        return shown;
    }
    // Starts on the demo game, opens it, picks Ferrari and goes to the
    // General window, where one "+" steps driver 1's speed; `cell` is that
    // speed's cell in the saved game.
    void generalWithOneStep(QWidget *&general, qint64 &cell)
    {
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        QVERIFY(appState().gameLoaded);
        QTest::mouseClick(image(2), Qt::LeftButton);
        QTest::mouseClick(child(main(), QStringLiteral("Label1")), Qt::LeftButton);
        general = shownWindow(QStringLiteral("Form2"));
        QVERIFY(general);
        cell = personAnchor(8 * (2 - 1) + int(Role::Driver1)) + 3116;
        const QByteArray file = readAll(m_save);
        QVERIFY(demo::getValue(file, cell) < 5); // room for one step
        QTest::mouseClick(child(general, QStringLiteral("Command8")), Qt::LeftButton);
        QCOMPARE(qint64((*appState().team(2))[Field::driver1speed].asNumber()), qint64(demo::getValue(file, cell)) + 1);
    }
    void setGameTextLine(int line, const QString &text)
    {
        QStringList lines = demo::demoGameText();
        lines[line] = rebuildLine(line, text);
        writeAll(m_game + QStringLiteral("/english.txt"), demo::encodeGameText(lines));
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_prog = m_dir->filePath(QStringLiteral("prog"));
        m_game = m_dir->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(m_prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(m_game, &error, {.portraits = false}), qPrintable(error));
        m_save = m_game + QStringLiteral("/save/demo.sav");
        m.setUp(m_prog);
        FakeMenu::created = 0;
    }

    void cleanup()
    {
        for (int k = 1; k <= 5; ++k)
            setMenuWindowFactory(static_cast<MenuWindow>(k), {});
        setRegistry(nullptr);
        m.tearDown();
        delete m_dir;
    }

    // Start-up: the configuration file names the game folder; only its
    // first line counts, and a readable file is never rewritten.
    void startupWithConfiguration_data()
    {
        QTest::addColumn<QByteArray>("suffix");
        QTest::newRow("one line") << QByteArray("\r\n");
        QTest::newRow("more lines") << QByteArray("\r\nsomething else\r\n");
        QTest::newRow("no line end") << QByteArray();
    }
    void startupWithConfiguration()
    {
        QFETCH(QByteArray, suffix);
        const QByteArray cfg = m_game.toUtf8() + suffix;
        writeAll(cfgPath(), cfg);
        m.shell->showMainWindow();
        QVERIFY(main() && main()->isVisible());
        QCOMPARE(appState().gamedir, m_game);
        QVERIFY(m.dialogs.opens.isEmpty());
        QCOMPARE(readAll(cfgPath()), cfg);
        QCOMPARE(main()->windowTitle(), QStringLiteral("Tarvanto Editor 3.1"));
        const char *logos[] = {"\\design\\williams.jpg", "\\design\\Ferrari.jpg", "\\design\\Benneton.jpg",
                               "\\design\\Mclaren.jpg",  "\\design\\Jordan.jpg",  "\\design\\Prost.jpg",
                               "\\design\\Sauber.jpg",   "\\design\\Arrows.jpg",  "\\design\\Jaguar.jpg",
                               "\\design\\BAR.jpg",      "\\design\\Minardi.jpg"};
        for (int k = 1; k <= 11; ++k) {
            QCOMPARE(image(k)->file(), design(logos[k - 1]));
            QCOMPARE(image(11 + k)->file(), QString()); // no arrow before a game is open
        }
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!child(main(), QStringLiteral("Label%1").arg(k))->isVisible());
        QVERIFY(child(main(), QStringLiteral("StatusBar1")));
        QCOMPARE(m.exits, 0);
    }

    // The toolbar's keys and tool tips, and the menu items' captions.
    void toolbarAndMenus()
    {
        start();
        auto *toolbar = child<QToolBar>(main(), QStringLiteral("Toolbar1"));
        QVERIFY(toolbar);
        QStringList keys, tips;
        for (QAction *a : toolbar->actions()) {
            keys << a->data().toString();
            tips << a->toolTip();
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(keys, (QStringList{"open", "save", "help", "end"}));
        QCOMPARE(tips, (QStringList{"Open a saved game", "Save your saved game", "Help", "Finish the editor"}));
        // Each menu: its name, caption and items in order ("-" a separator).
        const QList<QStringList> menus{
            {"menufile", "&File", "opensavedgame", "&Open a saved game", "savesavedgame", "&Save your saved game",
             "closegame", "&Close the saved game", "lijn1", "-", "settrvdir", "Set &Tarvanto directory", "lijn2", "-",
             "exit", "&Exit"},
            {"mnuchange", "&Change", "drivers", "&Drivers", "departements", "Departement &Managers", "sponsors",
             "&Sponsors"},
            {"menuhelp", "&Help", "help", "&Help Topics", "about", "&About..."},
        };
        const QList<QAction *> bar = main()->menuBar()->actions();
        QCOMPARE(bar.size(), menus.size());
        for (qsizetype i = 0; i < menus.size(); ++i) {
            QMenu *menu = bar[i]->menu();
            QVERIFY(menu);
            QStringList got{menu->objectName(), menu->title()};
            for (QAction *a : menu->actions())
                got << a->objectName() << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QCOMPARE(got, menus[i]);
        }
    }

    // Without a usable configuration file the program asks for trv.exe
    // (in any letter case) and writes the folder as one line.
    void startupAsksForFolder_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("exeName");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no file") << false << QStringLiteral("trv.exe") << QByteArray();
        QTest::newRow("empty file") << true << QStringLiteral("TRV.EXE") << QByteArray();
        QTest::newRow("folder gone") << true << QStringLiteral("trv.exe") << QByteArray("/nonexistent/tarvanto\r\n");
    }
    void startupAsksForFolder()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, exeName);
        QFETCH(QByteArray, content);
        if (fileExists)
            writeAll(cfgPath(), content);
        m.dialogs.answers = {m_game + u'/' + exeName};
        m.shell->showMainWindow();
        QVERIFY(main() && main()->isVisible());
        QCOMPARE(m.dialogs.opens.size(), 1);
        QCOMPARE(m.dialogs.opens[0].title, QStringLiteral("locate your trv directory"));
        QCOMPARE(m.dialogs.opens[0].folder, QDir::homePath());
        QCOMPARE(m.dialogs.opens[0].filter, kTrvDialogFilter);
        QCOMPARE(appState().gamedir, m_game);
        QCOMPARE(readAll(cfgPath()), m_game.toUtf8() + "\r\n");
        QVERIFY(m.dialogs.messages.isEmpty());
    }

    // Another file is refused and the question comes again; Cancel at
    // start-up ends the program and leaves the configuration as it was.
    void startupRefusesOtherFileAndEndsOnCancel()
    {
        writeAll(cfgPath(), {});
        m.dialogs.answers = {m_game + QStringLiteral("/english.txt")};
        m.shell->showMainWindow();
        QCOMPARE(m.dialogs.opens.size(), 2);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(QStringLiteral("english.txt")));
        QCOMPARE(m.exits, 1);
        QVERIFY(!main());
        QVERIFY(!shownWindow(QStringLiteral("Form1")));
        QCOMPARE(readAll(cfgPath()), QByteArray());
        QVERIFY(QFileInfo::exists(cfgPath()));
    }

    // Team slots 9 and 10 take their other logo only for the exact names.
    void teamSlotLogos_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("logo");
        QTest::newRow("Stewart") << 5705 << "Stewart" << 9 << "\\design\\stewart.jpg";
        QTest::newRow("stewart") << 5705 << "stewart" << 9 << "\\design\\stewart.jpg";
        QTest::newRow("STEWART") << 5705 << "STEWART" << 9 << "\\design\\Jaguar.jpg";
        QTest::newRow("Stewart blank") << 5705 << "Stewart " << 9 << "\\design\\Jaguar.jpg";
        QTest::newRow("Tyrrell") << 5706 << "Tyrrell" << 10 << "\\design\\Tyrell.jpg";
        QTest::newRow("tyrrell") << 5706 << "tyrrell" << 10 << "\\design\\Tyrell.jpg";
        QTest::newRow("Tyrell") << 5706 << "Tyrell" << 10 << "\\design\\BAR.jpg";
    }
    void teamSlotLogos()
    {
        QFETCH(int, line);
        QFETCH(QString, name);
        QFETCH(int, image);
        QFETCH(QString, logo);
        setGameTextLine(line, name);
        start();
        QCOMPARE(this->image(image)->file(), designFile(m_prog, logo));
    }

    // A missing or short english.txt gives the standard logos, no crash.
    void missingGameText_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("missing") << true;
        QTest::newRow("short") << false;
    }
    void missingGameText()
    {
        QFETCH(bool, remove);
        const QString path = m_game + QStringLiteral("/english.txt");
        if (remove)
            QVERIFY(QFile::remove(path));
        else
            writeAll(path, "SID000 \"x\"\r\n");
        start();
        QCOMPARE(image(9)->file(), design("\\design\\Jaguar.jpg"));
        QCOMPARE(image(10)->file(), design("\\design\\BAR.jpg"));
        QCOMPARE(appState().team9name, QString());
    }

    // The set-folder command rewrites the configuration, says so and ends;
    // Cancel or another file changes nothing and the editor goes on.
    void setFolder_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("changed");
        QTest::newRow("chosen") << QStringList{QStringLiteral("/elsewhere/game/Trv.Exe")} << true;
        QTest::newRow("cancelled") << QStringList{} << false;
        QTest::newRow("other file") << QStringList{QStringLiteral("/elsewhere/game/readme.txt")} << false;
    }
    void setFolder()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, changed);
        start();
        const QByteArray before = readAll(cfgPath());
        m.dialogs.answers = answers;
        trigger(main(), "settrvdir");
        QCOMPARE(m.dialogs.opens.last().title, QStringLiteral("locate your trv directory"));
        if (changed) {
            QCOMPARE(readAll(cfgPath()), QByteArray("/elsewhere/game\r\n"));
            QCOMPARE(m.dialogs.messages,
                     QStringList{QStringLiteral(
                         "You have to restart the editor to confirm the changes ! The editor will now end")});
            QCOMPARE(m.exits, 1);
        } else {
            QCOMPARE(readAll(cfgPath()), before);
            QCOMPARE(appState().gamedir, m_game);
            QCOMPARE(m.exits, 0);
            QVERIFY(main() && main()->isVisible());
        }
    }

    // Exit, the toolbar's "end" and the close box end the program.
    void endingCommands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit") << "exit";
        QTest::newRow("toolbar end") << "end";
        QTest::newRow("close box") << "close";
    }
    void endingCommands()
    {
        QFETCH(QString, how);
        start();
        if (how == QLatin1String("close"))
            main()->close();
        else
            trigger(main(), how.toLatin1().constData());
        QCOMPARE(m.exits, 1);
    }

    // Open: the dialog in the game's save folder, the records, the player
    // team and the arrow; a second Open offers the file chosen before.
    void openMarksPlayerTeam()
    {
        start();
        m.dialogs.answers = {m_save, m_save};
        trigger(main(), "open");
        QCOMPARE(m.dialogs.opens.size(), 1);
        QCOMPARE(m.dialogs.opens[0].folder, m_game + QStringLiteral("/save"));
        QCOMPARE(m.dialogs.opens[0].filter, QStringLiteral("Saved Tarvanto Games (*.sav);;All Files (*)"));
        QCOMPARE(m.dialogs.opens[0].selected, QString());
        QVERIFY(appState().gameLoaded);
        QCOMPARE(appState().savedgamepath, m_save);
        QCOMPARE(appState().playerteam, demo::kDemoPlayerTeam);
        for (int k = 1; k <= 11; ++k)
            QCOMPARE(image(11 + k)->file(), k == demo::kDemoPlayerTeam ? design("\\design\\pijl.bmp") : QString());
        QVERIFY(main()->cursor().shape() != Qt::WaitCursor);
        QVERIFY(m.dialogs.messages.isEmpty());

        trigger(main(), "opensavedgame");
        QCOMPARE(m.dialogs.opens[1].selected, m_save);
    }

    // The arrow follows the player team of each game; a value outside
    // 1..11 leaves it where it was.
    void arrowFollowsPlayerTeam_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("arrow");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("11") << 11 << 11;
        QTest::newRow("0") << 0 << demo::kDemoPlayerTeam;
        QTest::newRow("12") << 12 << demo::kDemoPlayerTeam;
    }
    void arrowFollowsPlayerTeam()
    {
        QFETCH(int, player);
        QFETCH(int, arrow);
        QByteArray game = demo::demoSavedGame();
        demo::putValue(game, kPlayerTeamOffset, player);
        const QString other = m_game + QStringLiteral("/save/other.sav");
        writeAll(other, game);
        start();
        m.dialogs.answers = {m_save, other};
        trigger(main(), "open");
        trigger(main(), "open");
        QCOMPARE(appState().playerteam, player);
        QCOMPARE(appState().savedgamepath, other);
        for (int k = 1; k <= 11; ++k)
            QCOMPARE(image(11 + k)->file(), k == arrow ? design("\\design\\pijl.bmp") : QString());
    }

    // Cancel in the Open dialog runs the load step again and changes no
    // game state.
    void openCancelled()
    {
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        const auto records = appState().records;
        setGameTextLine(5705, QStringLiteral("Stewart"));
        trigger(main(), "open");
        QVERIFY(records == appState().records);
        QCOMPARE(appState().savedgamepath, m_save);
        QVERIFY(appState().gameLoaded);
        QCOMPARE(image(9)->file(), design("\\design\\stewart.jpg")); // the load step ran
        QCOMPARE(image(11 + demo::kDemoPlayerTeam)->file(), design("\\design\\pijl.bmp"));
        QVERIFY(m.dialogs.messages.isEmpty());
        QCOMPARE(m.exits, 0);
    }

    // A file that is no saved game: one message with the file and the
    // reason, the pointer restored, nothing changed.
    void openFailed()
    {
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        const auto records = appState().records;
        const QString bad = m_game + QStringLiteral("/save/bad.sav");
        writeAll(bad, QByteArray(1000, '\x01'));
        m.dialogs.answers = {bad};
        trigger(main(), "open");
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(bad));
        QVERIFY(m.dialogs.messages[0].size() > bad.size() + 25);
        QVERIFY(records == appState().records);
        QCOMPARE(appState().savedgamepath, m_save);
        QVERIFY(main()->cursor().shape() != Qt::WaitCursor);

        // The next Open still offers the game that was loaded.
        m.dialogs.answers.clear();
        trigger(main(), "open");
        QCOMPARE(m.dialogs.opens.last().selected, m_save);
    }

    // Save writes the edited value in place: only its four bytes change.
    // When the folder could not be synced after, the user is told that, and
    // only that: the game is saved.
    void saveWritesInPlace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("folderUnsynced");
        QTest::newRow("menu") << "savesavedgame" << false;
        QTest::newRow("toolbar") << "save" << false;
        QTest::newRow("menu, folder not synced") << "savesavedgame" << true;
    }
    void saveWritesInPlace()
    {
        QFETCH(QString, how);
        QFETCH(bool, folderUnsynced);
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        const QByteArray before = readAll(m_save);
        const qint32 money = appState().team(2)->operator[](Field::teammoney).asNumber() + 12345;
        (*appState().team(2))[Field::teammoney] = FieldValue::number(money);
        WriteFault fault{.step = folderUnsynced ? WriteFault::Step::FolderSync : WriteFault::Step::None};
        appState().writeFaults = &fault;
        trigger(main(), how.toLatin1().constData());
        appState().writeFaults = nullptr;
        if (folderUnsynced)
            QCOMPARE(m.dialogs.messages, QStringList{m_save + " was saved, but the system could not confirm that the "
                                                              "change will survive a power cut: Input/output error"});
        else
            QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));
        const QByteArray after = readAll(m_save);
        QCOMPARE(after.size(), before.size());
        const qint64 cell = teamFieldOffset(Field::teammoney, 2);
        QCOMPARE(demo::getValue(after, cell), money);
        for (qint64 i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                QVERIFY2(i >= cell && i < cell + 4, qPrintable(QString::number(i)));
        QVERIFY(main()->cursor().shape() != Qt::WaitCursor);
    }

    // Save without a loaded game (never opened, after Close, after a failed
    // open) says so and writes nothing.
    void saveWithoutGame_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("never opened") << "";
        QTest::newRow("after close") << "close";
        QTest::newRow("after failed open") << "failed";
    }
    void saveWithoutGame()
    {
        QFETCH(QString, before);
        start();
        const QByteArray original = readAll(m_save);
        if (before == QLatin1String("close")) {
            m.dialogs.answers = {m_save};
            trigger(main(), "open");
            trigger(main(), "closegame");
        } else if (before == QLatin1String("failed")) {
            writeAll(m_game + QStringLiteral("/save/bad.sav"), "x");
            m.dialogs.answers = {m_game + QStringLiteral("/save/bad.sav")};
            trigger(main(), "open");
            m.dialogs.messages.clear();
        }
        trigger(main(), "savesavedgame");
        QCOMPARE(m.dialogs.messages, QStringList{QStringLiteral("You have to load first a saved game !")});
        QCOMPARE(readAll(m_save), original);
    }

    // A value the saved game cannot hold: the save is refused with the
    // reason and nothing is written.
    void saveRefused()
    {
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        const QByteArray original = readAll(m_save);
        (*appState().team(4))[Field::teammoney] = FieldValue::text(QStringLiteral("99999999999"));
        trigger(main(), "save");
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(m_save));
        QCOMPARE(readAll(m_save), original);
    }

    // Close empties the records and keeps the path, the teams and the window.
    void closeKeepsPathAndWindow()
    {
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        appState().selectedteam = 3;
        trigger(main(), "closegame");
        for (const TeamRecord &rec : appState().records)
            QVERIFY(rec == TeamRecord());
        QCOMPARE(appState().savedgamepath, m_save);
        QCOMPARE(appState().selectedteam, 3);
        QCOMPARE(appState().playerteam, demo::kDemoPlayerTeam);
        QCOMPARE(image(17)->file(), design("\\design\\pijl.bmp"));
    }

    // A logo click picks the team; without a game it asks for one first.
    void logoClick_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("loadedAfter");
        QTest::newRow("no game, chosen") << false << QStringList{QStringLiteral("SAVE")} << true << true;
        QTest::newRow("no game, cancelled") << false << QStringList{} << true << false;
        QTest::newRow("game open") << true << QStringList{} << false << true;
    }
    void logoClick()
    {
        QFETCH(bool, opened);
        QFETCH(QStringList, answers);
        QFETCH(bool, asks);
        QFETCH(bool, loadedAfter);
        start();
        if (opened) {
            m.dialogs.answers = {m_save};
            trigger(main(), "open");
        }
        for (QString &a : answers)
            a = m_save;
        m.dialogs.answers = answers;
        const int opensBefore = int(m.dialogs.opens.size());
        QTest::mouseClick(image(2), Qt::LeftButton);
        QCOMPARE(appState().selectedteam, 2);
        QCOMPARE(m.dialogs.messages,
                 asks ? QStringList{QStringLiteral("You have to load first a saved game !")} : QStringList{});
        QCOMPARE(m.dialogs.opens.size() - opensBefore, asks ? 1 : 0);
        QCOMPARE(appState().gameLoaded, loadedAfter);
        QCOMPARE(appState().savedgamepath.isEmpty(), !loadedAfter);
        for (int k = 1; k <= 5; ++k)
            QVERIFY(child(main(), QStringLiteral("Label%1").arg(k))->isVisible());

        // A second pick wins, and asks again only while no game is open.
        m.dialogs.messages.clear();
        QTest::mouseClick(image(7), Qt::LeftButton);
        QCOMPARE(appState().selectedteam, 7);
        QCOMPARE(m.dialogs.messages.isEmpty(), loadedAfter);
    }

    // The links turn red while pressed and black when released; released
    // outside they switch nothing.
    void linkColours()
    {
        start();
        QStringList log;
        for (int k = 1; k <= 5; ++k)
            setMenuWindowFactory(static_cast<MenuWindow>(k), [&log] { return new FakeMenu(&log, nullptr); });
        appState().selectedteam = 1;
        appState().savedgamepath = m_save;
        QTest::mouseClick(image(1), Qt::LeftButton);
        for (int k = 1; k <= 5; ++k) {
            QVERIFY2(main() && main()->isVisible(), "a link switched windows");
            auto *link = child<ClickLabel>(main(), QStringLiteral("Label%1").arg(k));
            QCOMPARE(link->textColour(), QColor(0, 0, 0));
            QTest::mousePress(link, Qt::LeftButton);
            QCOMPARE(link->textColour(), QColor(255, 0, 0));
            QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, link->height() + 20));
            QCOMPARE(link->textColour(), QColor(0, 0, 0));
            // The right button colours the link too, but clicks nothing.
            QTest::mousePress(link, Qt::RightButton);
            QCOMPARE(link->textColour(), QColor(255, 0, 0));
            QTest::mouseRelease(link, Qt::RightButton);
            QCOMPARE(link->textColour(), QColor(0, 0, 0));
        }
        QCOMPARE(FakeMenu::created, 0);
        QVERIFY(main()->isVisible());

        // Nor does the right button pick a team.
        QTest::mouseClick(image(5), Qt::RightButton);
        QCOMPARE(appState().selectedteam, 1);
    }

    // openmenu: load step, shown, caller gone, then the display for the
    // selected team; the way back makes a new main window with hidden links.
    void openmenuOrder_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("team");
        QTest::newRow("General, team 3") << 1 << 3;
        QTest::newRow("Commercial, team 11") << 5 << 11;
    }
    void openmenuOrder()
    {
        QFETCH(int, link);
        QFETCH(int, team);
        start();
        m.dialogs.answers = {m_save};
        trigger(main(), "open");
        QStringList log;
        QPointer<QWidget> caller = main();
        QPointer<FakeMenu> menu;
        setMenuWindowFactory(static_cast<MenuWindow>(link), [&] {
            menu = new FakeMenu(&log, caller);
            return menu.data();
        });
        QTest::mouseClick(image(team), Qt::LeftButton);
        QTest::mouseClick(child(main(), QStringLiteral("Label%1").arg(link)), Qt::LeftButton);
        QCOMPARE(log, (QStringList{QStringLiteral("load shown=0"),
                                   QStringLiteral("teamtext %1 shown=1 callerShown=0").arg(team)}));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(menu->windowState() & Qt::WindowMaximized);
        QVERIFY(!main());
        QTRY_VERIFY(caller.isNull());
        QCOMPARE(m.exits, 0);

        // Back on the main window: created anew, links hidden, arrow placed.
        m.shell->showMainWindow();
        menu->close();
        QVERIFY(main() && main()->isVisible());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!child(main(), QStringLiteral("Label%1").arg(k))->isVisible());
        QCOMPARE(image(11 + demo::kDemoPlayerTeam)->file(), design("\\design\\pijl.bmp"));
        QCOMPARE(appState().selectedteam, team);
        QTRY_VERIFY(menu.isNull());
    }

    // A window that does not exist yet opens nothing; without a picked
    // team the display does not run.
    void openmenuEdges()
    {
        start();
        QStringList log;
        appState().savedgamepath = m_save;
        QTest::mouseClick(image(4), Qt::LeftButton);
        for (int k = 2; k <= 5; ++k) {
            if (menuWindowFactory(static_cast<MenuWindow>(k)))
                continue;
            QTest::mouseClick(child(main(), QStringLiteral("Label%1").arg(k)), Qt::LeftButton);
            QVERIFY(main() && main()->isVisible());
            break;
        }

        appState().selectedteam = 0;
        setMenuWindowFactory(MenuWindow::Design, [&log] { return new FakeMenu(&log, nullptr); });
        m.shell->openmenu(MenuWindow::Design, main());
        QCOMPARE(log, QStringList{QStringLiteral("load shown=0")});
        QVERIFY(!main());
    }

    // The toolbar's open from a menu window loads the main window unseen;
    // showing it later does not run its load step again.
    void openFromMenuWindowKeepsMainUnseen()
    {
        writeConfigLine(m_game);
        m.dialogs.answers = {m_save};
        QVERIFY(m.shell->openCommand());
        MainWindow *unseen = main();
        QVERIFY(unseen && !unseen->isVisible());
        QCOMPARE(image(1)->file(), design("\\design\\williams.jpg"));
        QCOMPARE(image(17)->file(), design("\\design\\pijl.bmp"));
        QVERIFY(appState().gameLoaded);
        QFile::remove(cfgPath()); // a new load step would ask for the folder
        m.shell->showMainWindow();
        QCOMPARE(main(), unseen);
        QVERIFY(unseen->isVisible());
        QVERIFY(m.dialogs.opens.size() == 1);
    }

    // File > Save and the toolbar's save of a menu window write the loaded
    // game without the main window: no configuration is read, nothing is
    // asked, the program goes on and the window stays.
    void saveFromMenuWindowNeedsNoConfiguration_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("File > Save") << "saveyourgame";
        QTest::newRow("toolbar save") << "save";
    }
    void saveFromMenuWindowNeedsNoConfiguration()
    {
        QFETCH(QString, action);
        QWidget *general = nullptr;
        qint64 cell = 0;
        generalWithOneStep(general, cell);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::rename(cfgPath(), cfgPath() + QStringLiteral(".away")));
        const QByteArray before = readAll(m_save);
        const qsizetype asked = m.dialogs.opens.size();

        act(general, action);
        const QByteArray after = readAll(m_save);
        QCOMPARE(testfiles::changedCells(before, after), QList<qint64>{cell});
        QCOMPARE(demo::getValue(after, cell), demo::getValue(before, cell) + 1);
        QCOMPARE(m.exits, 0);
        QCOMPARE(m.dialogs.opens.size(), asked);
        QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));
        QCOMPARE(shownWindow(QStringLiteral("Form2")), general);
        QVERIFY(!main());
        QVERIFY(!QFileInfo::exists(cfgPath()));
    }

    // Once the program runs, Cancel at the question for the game folder
    // leaves it as it was: the game, its edits and the window the user is
    // on. The way to the window is taken from the General window.
    void cancelledFolderQuestionKeepsEverything_data()
    {
        QTest::addColumn<QStringList>("way");
        QTest::addColumn<QString>("action"); // "close": the close box
        QTest::newRow("General, toolbar open") << QStringList{} << "open";
        QTest::newRow("General, File > open") << QStringList{} << "opensavedgame";
        QTest::newRow("Design, File > open") << QStringList{"Label2"} << "opensavedgame";
        QTest::newRow("General, File > close") << QStringList{} << "closegame";
        QTest::newRow("General, Choose an other team") << QStringList{} << "Command43";
        QTest::newRow("Mechanics, close box") << QStringList{"Label4"} << "close";
        QTest::newRow("main window, Open cancelled") << QStringList{"Command43"} << "open";
        QTest::newRow("help topics, back") << QStringList{"help"} << "Command1";
        QTest::newRow("help topics, close box") << QStringList{"help"} << "close";
        QTest::newRow("name list, back") << QStringList{"Command43", "drivers"} << "Command2";
        QTest::newRow("name list, close box") << QStringList{"Command43", "drivers"} << "close";
    }
    void cancelledFolderQuestionKeepsEverything()
    {
        QFETCH(QStringList, way);
        QFETCH(QString, action);
        QWidget *general = nullptr;
        qint64 cell = 0;
        generalWithOneStep(general, cell);
        if (QTest::currentTestFailed())
            return;
        QPointer<QWidget> window = general;
        for (const QString &step : way) {
            act(window, step);
            window = onlyShownWindow();
            QVERIFY(window);
        }
        QFile::remove(cfgPath());
        const AppState before = appState();
        const QPointer<MainWindow> mainBefore = main();
        const qsizetype asked = m.dialogs.opens.size();

        act(window, action);
        QCOMPARE(m.exits, 0);
        QStringList titles;
        for (qsizetype i = asked; i < m.dialogs.opens.size(); ++i)
            titles << m.dialogs.opens[i].title;
        QCOMPARE(titles.count(kTrvDialogTitle), 1);
        QCOMPARE(titles.last(), kTrvDialogTitle);
        QVERIFY(window && window->isVisible());
        QCOMPARE(onlyShownWindow(), window.data());
        QCOMPARE(main(), mainBefore.data());
        QVERIFY(appState().records == before.records);
        QCOMPARE(appState().savedgamepath, before.savedgamepath);
        QCOMPARE(appState().gamedir, before.gamedir);
        QVERIFY(appState().gameLoaded);
        QVERIFY(!QFileInfo::exists(cfgPath()));

        // The edit is still there to be saved.
        const QByteArray original = readAll(m_save);
        m.shell->saveCommand(nullptr);
        QCOMPARE(testfiles::changedCells(original, readAll(m_save)), QList<qint64>{cell});
    }

    // Help pages: topics, installation, usage over the topics, back to the
    // editor; the close box does what the back button does.
    void helpPages()
    {
        start();
        trigger(main(), "help");
        QVERIFY(!main());
        auto *topics = shownWindow(QStringLiteral("Form10"));
        QVERIFY(topics);
        QCOMPARE(topics->windowTitle(), QStringLiteral("HELP"));
        QCOMPARE(child<QLabel>(topics, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Tarvanto Editor 3.1   Help topics"));

        // Usage opens over the topics page, whose back leads to the same one.
        QPointer<QWidget> firstTopics = topics;
        QTest::mouseClick(child(topics, QStringLiteral("Label3")), Qt::LeftButton);
        auto *usage = shownWindow(QStringLiteral("Form12"));
        QVERIFY(usage);
        QVERIFY(firstTopics && firstTopics->isVisible());
        QVERIFY(
            child<QLabel>(usage, QStringLiteral("Label6"))->text().contains(QStringLiteral("menu \"Change\". Click")));
        QTest::mouseClick(child(usage, QStringLiteral("Command3")), Qt::LeftButton);
        QVERIFY(!shownWindow(QStringLiteral("Form12")));
        QCOMPARE(shownWindow(QStringLiteral("Form10")), firstTopics.data());

        // Installation replaces the topics page; its back makes a new one.
        auto *label2 = child<ClickLabel>(firstTopics, QStringLiteral("Label2"));
        QTest::mousePress(label2, Qt::LeftButton);
        QCOMPARE(label2->textColour(), QColor(255, 0, 0));
        QTest::mouseRelease(label2, Qt::LeftButton);
        QVERIFY(shownWindow(QStringLiteral("Form11")));
        QTRY_VERIFY(firstTopics.isNull());
        shownWindow(QStringLiteral("Form11"))->close(); // close box = back
        topics = shownWindow(QStringLiteral("Form10"));
        QVERIFY(topics);
        QVERIFY(!shownWindow(QStringLiteral("Form11")));
        QCOMPARE(child<ClickLabel>(topics, QStringLiteral("Label2"))->textColour(), QColor(0, 0, 0));

        // Back to the editor: a new main window with its load step.
        QTest::mouseClick(child(topics, QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(main() && main()->isVisible());
        QVERIFY(!shownWindow(QStringLiteral("Form10")));
        QCOMPARE(image(1)->file(), design("\\design\\williams.jpg"));

        // The toolbar's help, and the topics page's close box.
        trigger(main(), "help");
        QVERIFY(!main());
        shownWindow(QStringLiteral("Form10"))->close();
        QVERIFY(main() && main()->isVisible());
        QVERIFY(!shownWindow(QStringLiteral("Form10")));
        QCOMPARE(m.exits, 0);
    }

    // The About box beside the main window: title, version, one instance.
    void aboutBox()
    {
        start();
        trigger(main(), "about");
        auto *about = shownWindow(QStringLiteral("frmAbout"));
        QVERIFY(about);
        QVERIFY(main()->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Tarvanto  Editor"));
        QCOMPARE(child<QLabel>(about, QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 3.2.0"));
        QCOMPARE(child<QLabel>(about, QStringLiteral("lblTitle"))->text(), QStringLiteral("Tarvanto  Editor"));
        trigger(main(), "about");
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += w->objectName() == QLatin1String("frmAbout");
        QCOMPARE(count, 1);

        QPointer<QWidget> guard = about;
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        trigger(main(), "about");
        guard = shownWindow(QStringLiteral("frmAbout"));
        QTest::mouseClick(child(guard, QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        trigger(main(), "about");
        guard = shownWindow(QStringLiteral("frmAbout"));
        QTest::keyClick(guard, Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(main()->isVisible());
    }

    // System Info: the tool named by the registry is started as that very
    // file; otherwise the message.
    void systemInfo_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("started"); // "" = the message
        QTest::newRow("no registry") << "none"
                                     << "";
        QTest::newRow("PATH") << "path"
                              << "/opt/tools/msinfo32 with blank.exe";
        QTest::newRow("PATH longer than 1024") << "long"
                                               << "";
        QTest::newRow("folder with the tool") << "folder"
                                              << "TOOL";
        QTest::newRow("folder without the tool") << "emptyfolder"
                                                 << "";
        QTest::newRow("tool fails to start") << "fails"
                                             << "";
    }
    void systemInfo()
    {
        QFETCH(QString, setup);
        QFETCH(QString, started);
        FakeRegistry reg;
        setRegistry(setup == QLatin1String("none") ? nullptr : &reg);
        const QString folder = m_dir->filePath(QStringLiteral("msinfo"));
        QVERIFY(QDir().mkpath(folder));
        if (setup == QLatin1String("path") || setup == QLatin1String("fails"))
            reg.values[kMsinfoKey + QStringLiteral("|PATH")] = {RegistryValue::Text,
                                                                QByteArray("/opt/tools/msinfo32 with blank.exe", 35)};
        if (setup == QLatin1String("long"))
            reg.values[kMsinfoKey + QStringLiteral("|PATH")] = {RegistryValue::Text, QByteArray(1025, 'a')};
        if (setup == QLatin1String("folder") || setup == QLatin1String("emptyfolder"))
            reg.values[kLocationKey + QStringLiteral("|MSINFO")] = {RegistryValue::Text, folder.toLatin1()};
        if (setup == QLatin1String("folder")) {
            writeAll(folder + QStringLiteral("/msinfo32.exe"), "x");
            started = folder + QStringLiteral("/msinfo32.exe");
        }
        m.dialogs.startResult = setup != QLatin1String("fails");
        start();
        trigger(main(), "about");
        auto *about = shownWindow(QStringLiteral("frmAbout"));
        QTest::mouseClick(child(about, QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        if (started.isEmpty()) {
            QCOMPARE(m.dialogs.messages, QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
        } else {
            QVERIFY(m.dialogs.messages.isEmpty());
            QCOMPARE(m.dialogs.started, QStringList{started});
        }
        if (setup == QLatin1String("path"))
            QCOMPARE(reg.asked, QStringList{kMsinfoKey + QStringLiteral("|PATH")});
    }

    // GetKeyValue: a terminating zero is dropped, a last character kept,
    // another kind counts as found and keeps the caller's text.
    void getKeyValue()
    {
        FakeRegistry reg;
        setRegistry(&reg);
        reg.values[QStringLiteral("k|zero")] = {RegistryValue::Text, QByteArray("abc", 4)};
        reg.values[QStringLiteral("k|plain")] = {RegistryValue::Text, QByteArray("abc")};
        reg.values[QStringLiteral("k|binary")] = {RegistryValue::Other, QByteArray("\x01\x02", 2)};
        reg.values[QStringLiteral("k|limit")] = {RegistryValue::Text, QByteArray(1024, 'b')};
        QString v = QStringLiteral("old");
        QVERIFY(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("k"), QStringLiteral("zero"), v));
        QCOMPARE(v, QStringLiteral("abc"));
        QVERIFY(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("k"), QStringLiteral("plain"), v));
        QCOMPARE(v, QStringLiteral("abc"));
        v = QStringLiteral("kept");
        QVERIFY(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("k"), QStringLiteral("binary"), v));
        QCOMPARE(v, QStringLiteral("kept"));
        QVERIFY(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("k"), QStringLiteral("limit"), v));
        QCOMPARE(v.size(), 1024);
        QVERIFY(!GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("k"), QStringLiteral("missing"), v));
        QCOMPARE(v, QString());
    }
};

QTEST_MAIN(AppTest)
#include "tst_app.moc"
