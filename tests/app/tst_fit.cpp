// Every window of the program, opened the way a user opens it on the demo
// game: each text shows whole with the font the window gives it, in a
// colour other than its background; no control covers another; menu bar,
// toolbar and status bar look alike on every window; the toolbar lies over
// the top 420 twips of the client area, from whose top every place is
// measured, and neither it nor the status bar covers a control; every
// control shows on the screens the windows are used on; no text box cuts a
// text. A new window is one more row in windows_data().
#include "layoutfit.h"
#include "scripteddialogs.h"
#include "testfiles.h"

#include "app/about.h"
#include "app/appshell.h"
#include "app/helppages.h"
#include "app/mainwindow.h"
#include "demogame/demogame.h"
#include "model/appstate.h"
#include "namelists/namelisteditor.h"
#include "ui/common/fieldbox.h"
#include "ui/common/looks.h"
#include "ui/common/menuframe.h"
#include "ui/common/picturebox.h"
#include "ui/common/toolbar.h"
#include "windows/offers/offerwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <utility>

using namespace trv;

namespace {

// Opens a window and runs `check` once for every state of it worth looking
// at (each team, each list entry).
using Opener = std::function<void(const std::function<void(QWidget *, const QString &)> &check)>;

} // namespace

Q_DECLARE_METATYPE(Opener)

class FitTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    ShellFixture m;

    MainWindow *main() const { return m.shell->existingMainWindow(); }

    // The main window with the demo game loaded and team `team` picked.
    MainWindow *mainWithTeam(int team)
    {
        m.shell->showMainWindow();
        if (appState().savedgamepath.isEmpty()) {
            m.dialogs.answers = {m_dir->filePath(QStringLiteral("game/save/demo.sav"))};
            main()->findChild<QAction *>(QStringLiteral("opensavedgame"))->trigger();
        }
        QTest::mouseClick(main()->findChild<PictureBox *>(QStringLiteral("Image%1").arg(team)), Qt::LeftButton);
        return main();
    }

    // A menu window opened from the main window, shown for every team.
    Opener menuWindow(MenuWindow window)
    {
        return [this, window](const auto &check) {
            m.shell->openmenu(window, mainWithTeam(1));
            auto *frame = findShown<MenuFrame>();
            QVERIFY(frame);
            for (int team = 1; team <= 11; ++team) {
                appState().selectedteam = team;
                frame->redisplay();
                check(frame, QStringLiteral("team %1").arg(team));
            }
        };
    }

    // The shown top-level window of this class.
    template <typename T> static T *findShown()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && w->isVisible())
                return t;
        return nullptr;
    }

    // A top-level window of this class, made and shown as the program shows it.
    template <typename T> static Opener plainWindow()
    {
        return [](const auto &check) {
            auto *w = new T;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            check(w, QString());
        };
    }

    // The colour a window's menu bar, toolbar and status bar show at their
    // free right ends, by the bar's class name.
    static QMap<QString, QColor> barColours(QWidget *window)
    {
        QMap<QString, QColor> colours;
        const QImage shot = window->grab().toImage();
        for (const QWidget *bar : window->findChildren<QWidget *>()) {
            if (bar->isVisible() && (qobject_cast<const QMenuBar *>(bar) || qobject_cast<const QToolBar *>(bar) ||
                                     qobject_cast<const QStatusBar *>(bar)))
                colours[QString::fromLatin1(bar->metaObject()->className())] =
                    shot.pixelColor(bar->mapTo(window, QPoint(bar->width() - 3, bar->height() / 2)));
        }
        return colours;
    }

    // Menu bar, toolbar and status bar look the same on every window: as on
    // a plain window with the program's looks, whatever the window's colour.
    static QStringList barProblems(QWidget *window)
    {
        static const QMap<QString, QColor> plain = [] {
            QMainWindow w;
            applyWindowLooks(&w);
            w.menuBar()->addMenu(QStringLiteral("&File"));
            addClientArea(&w, Qt::white, [](ToolKey) {});
            w.resize(400, 300);
            w.show();
            return barColours(&w);
        }();
        QStringList found;
        const QMap<QString, QColor> shown = barColours(window);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (it.value() != plain.value(it.key()))
                found << window->objectName() + u'.' + it.key() +
                             QStringLiteral(" shows %1, a plain window's %2")
                                 .arg(it.value().name(), plain.value(it.key()).name());
        return found;
    }

private slots:
    void initTestCase()
    {
        const QStringList installed = QFontDatabase::families();
        const QStringList usable{"Maiandra GD",     "Segoe UI", "DejaVu Sans Condensed",
                                 "Liberation Sans", "Arial",    "Nimbus Sans"};
        if (std::none_of(usable.begin(), usable.end(), [&](const QString &f) { return installed.contains(f); }))
            QSKIP("none of the program's display fonts is installed");
    }

    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        const QString prog = m_dir->filePath(QStringLiteral("prog"));
        const QString game = m_dir->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(game, &error, {.portraits = false}), qPrintable(error));
        testfiles::writeAll(prog + QStringLiteral("/trvedit.cfg"), game.toUtf8() + "\r\n");
        m.setUp(prog);
    }

    void cleanup()
    {
        m.tearDown();
        delete m_dir;
        m_dir = nullptr;
    }

    void windows_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("main window") << Opener([this](const auto &check) {
            for (int team = 1; team <= 11; ++team)
                check(mainWithTeam(team), QStringLiteral("team %1").arg(team));
        });
        QTest::newRow("help topics") << plainWindow<HelpTopicsPage>();
        QTest::newRow("installation help") << plainWindow<InstallationPage>();
        QTest::newRow("usage help") << plainWindow<UsagePage>();
        QTest::newRow("About box") << Opener([this](const auto &check) {
            m.shell->showMainWindow();
            m.shell->showAbout();
            auto *about = findShown<AboutBox>();
            QVERIFY(about);
            check(about, QString());
        });
        for (const char *action : {"drivers", "departements", "sponsors"}) {
            QTest::newRow(qPrintable(QStringLiteral("name lists, ") + QLatin1String(action)))
                << Opener([this, action](const auto &check) {
                       mainWithTeam(1)->findChild<QAction *>(QLatin1String(action))->trigger();
                       auto *editor = findShown<NameListEditor>();
                       QVERIFY(editor);
                       check(editor, QString());
                   });
        }
        QTest::newRow("General") << menuWindow(MenuWindow::General);
        QTest::newRow("Design") << menuWindow(MenuWindow::Design);
        QTest::newRow("Engineering") << menuWindow(MenuWindow::Engineering);
        QTest::newRow("Mechanics") << menuWindow(MenuWindow::Mechanics);
        QTest::newRow("Commercial") << menuWindow(MenuWindow::Commercial);
        // The offer window in both its layouts: every entry of every list.
        QTest::newRow("Sponsors next year") << Opener([this](const auto &check) {
            m.shell->openmenu(MenuWindow::Commercial, mainWithTeam(1));
            auto *commercial = findShown<MenuFrame>();
            QVERIFY(commercial);
            QTest::mouseClick(commercial->findChild<QWidget *>(QStringLiteral("Command31")), Qt::LeftButton);
            auto *offer = findShown<Form7>();
            QVERIFY(offer);
            check(offer, QStringLiteral("at opening"));
            for (int k = 1; k <= 5; ++k) {
                auto *list = offer->findChild<ChoiceList *>(QStringLiteral("Combo%1").arg(k));
                QVERIFY(list);
                for (int i = 0; i < list->count(); ++i) {
                    list->choose(i);
                    check(offer, list->objectName() + QStringLiteral(" ") + list->itemText(i));
                }
            }
        });
    }

    void windows()
    {
        QFETCH(Opener, open);
        QStringList found;
        QSet<QString> seen;
        open([&](QWidget *window, const QString &state) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Each problem once, with the first state that shows it.
            // Toolbar 420 twips, status bar 300 twips; the screens the
            // windows are looked at on.
            QStringList problems = layoutfit::problems(window) + barProblems(window) +
                                   layoutfit::dockProblems(window, 28, 20);
            for (const QSize screen : {QSize(1280, 1024), QSize(1366, 768)})
                problems += layoutfit::clipProblems(window, screen);
            for (const QString &problem : problems)
                if (!seen.contains(problem)) {
                    seen.insert(problem);
                    found << (state.isEmpty() ? problem : problem + QStringLiteral(" (") + state + u')');
                }
        });
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // One rule for every text box of every window: none cuts a text, however
    // long (a list's text part is the list's, not a box).
    void boxes_data() { windows_data(); }
    void boxes()
    {
        QFETCH(Opener, open);
        const QString text(40000, u'7');
        QStringList cut;
        bool done = false;
        open([&](QWidget *window, const QString &) {
            if (std::exchange(done, true))
                return;
            for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
                if (qobject_cast<QComboBox *>(box->parentWidget()))
                    continue;
                box->setText(text);
                if (box->text() != text)
                    cut << layoutfit::who(box);
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(FitTest)
#include "tst_fit.moc"
