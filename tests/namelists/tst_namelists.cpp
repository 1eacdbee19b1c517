// The name-list editor: its three modes, what a save rewrites in
// english.txt (only the shown lines, every other byte kept) and how it
// refuses what the file cannot hold.
#include "../app/scripteddialogs.h"

#include "app/mainwindow.h"
#include "demogame/demogame.h"
#include "files/filewrite.h"
#include "model/appstate.h"
#include "namelists/namelisteditor.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"
#include "savegame/layout.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "fileowners.h"
#include "testfiles.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace trv;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The numbers of the lines that differ between two files of equal length.
QList<int> changedLines(const QByteArray &before, const QByteArray &after)
{
    const auto a = lines(before), b = lines(after);
    QList<int> out;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            out << i;
    return out;
}

QByteArray gameLine(int line, const QString &text)
{
    return *encodeAnsi(rebuildLine(line, text)) + "\r";
}

} // namespace

class NameListTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_prog, m_game, m_text;
    QByteArray m_original;
    ShellFixture m;

    // Opens the editor from the main window's Change menu.
    NameListEditor *openEditor(const char *item)
    {
        m.shell->showMainWindow();
        MainWindow *main = m.shell->existingMainWindow();
        if (!main)
            return nullptr;
        main->findChild<QAction *>(QString::fromLatin1(item))->trigger();
        return shownWindow<NameListEditor>(QStringLiteral("Form13"));
    }
    QLineEdit *box(QWidget *w, const QString &name) { return w->findChild<QLineEdit *>(name); }
    void save(QWidget *w)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_prog = m_dir->filePath(QStringLiteral("prog"));
        m_game = m_dir->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(m_prog));
        QString error;
        QVERIFY2(demo::makeDemoGame(m_game, &error, {.portraits = false}), qPrintable(error));
        m_text = m_game + QStringLiteral("/english.txt");
        // Past the usual end: more lines, and one holding every byte value
        // but the line ends, which must come back unchanged.
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            if (b != '\n' && b != '\r')
                all.push_back(char(b));
        writeAll(m_text, readAll(m_text) + "SID007173 \"extra\"\r\n" + all + "\r\n");
        m_original = readAll(m_text);
        writeAll(m_prog + QStringLiteral("/trvedit.cfg"), m_game.toUtf8() + "\r\n");
        m.setUp(m_prog);
    }

    void cleanup()
    {
        m.tearDown();
        delete m_dir;
    }

    // Modes 1 and 2: the names in their boxes; a save rewrites only the
    // edited lines, keeps every other byte and writes drivers.cfg too.
    void boxModes_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headings"); // Label1..Label3
        QTest::addColumn<bool>("fifthColumn");
        QTest::addColumn<QString>("edited"); // a box of column 1..4
        QTest::addColumn<int>("editedLine");
        QTest::addColumn<int>("untouchedLine"); // a line of the other mode
        QTest::newRow("drivers") << QByteArray("drivers") << "Changing the Driver names"
                                 << QStringList{"First driver", "Second driver", "Testdriver"} << false << "Text1(25)"
                                 << 5802 + 8 * 3 << 5797 + 8 * 3;
        QTest::newRow("managers") << QByteArray("departements") << "Changing Departement Manager names"
                                  << QStringList{"Commercial", "Design", "Engineering"} << true << "Text2(10)"
                                  << 5800 + 8 * 10 << 5803 + 8 * 10;
    }
    void boxModes()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, caption);
        QFETCH(QStringList, headings);
        QFETCH(bool, fifthColumn);
        QFETCH(QString, edited);
        QFETCH(int, editedLine);
        QFETCH(int, untouchedLine);
        NameListEditor *w = openEditor(item.constData());
        QVERIFY(w);
        QVERIFY(!m.shell->existingMainWindow());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("Team"));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label%1").arg(k))->text(), headings[k - 1]);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label5"))->isVisible(), fifthColumn);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label5"))->text(), QStringLiteral("Mechanics"));
        QCOMPARE(box(w, QStringLiteral("Text2(0)"))->isVisible(), fifthColumn);
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("Line6"))->isVisible(), fifthColumn);
        QVERIFY(box(w, QStringLiteral("Text1(43)"))->isVisible());
        QVERIFY(!w->findChild<QListWidget *>(QStringLiteral("List1"))->isVisible());

        const GameText text = *GameText::read(m_text, nullptr);
        for (int t = 0; t < 11; ++t)
            QCOMPARE(box(w, QStringLiteral("Text1(%1)").arg(t))->text(), text.text(5697 + t));
        QCOMPARE(box(w, edited)->text(), text.text(editedLine));

        // A click selects the whole name; typing replaces it.
        QLineEdit *teamBox = box(w, QStringLiteral("Text1(1)"));
        QTest::mouseClick(teamBox, Qt::LeftButton);
        QCOMPARE(teamBox->selectedText(), teamBox->text());
        QTest::keyClicks(teamBox, QStringLiteral("Scuderia \"Rossa\""));
        box(w, edited)->setText(QStringLiteral("Jöran Øberg"));
        save(w);
        QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));

        const QByteArray after = readAll(m_text);
        QCOMPARE(changedLines(m_original, after), (QList<int>{5698, editedLine}));
        QCOMPARE(lines(after)[5698], gameLine(5698, QStringLiteral("Scuderia \"Rossa\"")));
        QCOMPARE(lines(after)[editedLine], gameLine(editedLine, QStringLiteral("Jöran Øberg")));
        QCOMPARE(lines(after)[untouchedLine], lines(m_original)[untouchedLine]);
        QCOMPARE(readAll(m_prog + QStringLiteral("/drivers.cfg")), after);
        QCOMPARE(GameText::read(m_text, nullptr)->text(5698), QStringLiteral("Scuderia \"Rossa\""));
        QVERIFY(w->isVisible());
    }

    // Saving without a change gives back the same bytes.
    void saveWithoutChange()
    {
        NameListEditor *w = openEditor("departements");
        save(w);
        QCOMPARE(readAll(m_text), m_original);
    }

    // Mode 3: the sponsor list; a double click copies, Enter replaces the
    // selected entry, and a save rewrites entry n on line 4876 + n.
    void sponsorMode()
    {
        NameListEditor *w = openEditor("sponsors");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Changing the Sponsor names"));
        auto *list = w->findChild<QListWidget *>(QStringLiteral("List1"));
        QLineEdit *text3 = box(w, QStringLiteral("Text3"));
        QVERIFY(list->isVisible() && text3->isVisible());
        QVERIFY(!box(w, QStringLiteral("Text1(0)"))->isVisible());
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("Label4"))->isVisible());
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Line2"))->isVisible());
        QCOMPARE(list->count(), 98);
        const GameText text = *GameText::read(m_text, nullptr);
        for (int n = 0; n < 98; ++n)
            QCOMPARE(list->item(n)->text(), text.text(4876 + n));

        // Enter with no entry selected does nothing.
        text3->setText(QStringLiteral("Nobody"));
        QTest::keyClick(text3, Qt::Key_Return);
        for (int n = 0; n < 98; ++n)
            QCOMPARE(list->item(n)->text(), text.text(4876 + n));

        // Double-click entry 5, select entry 9, Enter: entry 9 gets entry 5's name.
        const QRect r5 = list->visualItemRect(list->item(5));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r5.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r5.center());
        QCOMPARE(text3->text(), text.text(4881));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(9)).center());
        QCOMPARE(list->currentRow(), 9);
        QTest::keyClick(text3, Qt::Key_Return);
        QCOMPARE(list->count(), 98);
        QCOMPARE(list->item(9)->text(), text.text(4881));
        QCOMPARE(text3->text(), text.text(4881));
        text3->setText(QStringLiteral("Nordlicht Bräu"));
        QTest::keyClick(text3, Qt::Key_Enter);
        QCOMPARE(list->item(9)->text(), QStringLiteral("Nordlicht Bräu"));

        save(w);
        const QByteArray after = readAll(m_text);
        QCOMPARE(changedLines(m_original, after), QList<int>{4885});
        QCOMPARE(lines(after)[4885], gameLine(4885, QStringLiteral("Nordlicht Bräu")));
    }

    // A name is cut at its first line break; a name Windows-1252 cannot
    // hold is refused and nothing is written.
    void namesTheFileCannotHold()
    {
        NameListEditor *w = openEditor("drivers");
        box(w, QStringLiteral("Text1(11)"))->setText(QStringLiteral("Ada\nLovelace"));
        save(w);
        QCOMPARE(changedLines(m_original, readAll(m_text)), QList<int>{5801});
        QCOMPARE(lines(readAll(m_text))[5801], gameLine(5801, QStringLiteral("Ada")));

        const QByteArray before = readAll(m_text);
        QFile::remove(m_prog + QStringLiteral("/drivers.cfg"));
        box(w, QStringLiteral("Text1(12)"))->setText(QStringLiteral("Kenji 健二"));
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(QStringLiteral("Kenji 健二")));
        QCOMPARE(readAll(m_text), before);
        QVERIFY(!QFileInfo::exists(m_prog + QStringLiteral("/drivers.cfg")));
    }

    // A missing, short or oversized english.txt: empty boxes, and a save
    // that says why it writes nothing.
    void missingOrShortGameText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "Cannot read";
        QTest::newRow("short") << "short"
                               << "english.txt has 5700 lines; at least 5884 are needed. Nothing was saved.";
        QTest::newRow("one line") << "one"
                                  << "english.txt has 1 line; at least 5884 are needed. Nothing was saved.";
        QTest::newRow("past 16 MB") << "huge"
                                    << "english.txt is too large: it has 16777217 bytes, and at most 16777216 "
                                       "are read.";
    }
    void missingOrShortGameText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == "missing")
            QFile::remove(m_text);
        if (kind == "short")
            writeAll(m_text, lines(m_original).mid(0, 5700).join('\n') + '\n');
        if (kind == "one")
            writeAll(m_text, lines(m_original).join(' '));
        if (kind == "huge")
            QVERIFY(QFile(m_text).resize(16777217));
        const QByteArray before = readAll(m_text);
        NameListEditor *w = openEditor("drivers");
        QVERIFY(w);
        QCOMPARE(box(w, QStringLiteral("Text1(11)"))->text(), QString());
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(QStringLiteral("english.txt")));
        QVERIFY2(m.dialogs.messages[0].contains(reason), qPrintable(m.dialogs.messages[0]));
        QCOMPARE(readAll(m_text), before);
        QCOMPARE(QFileInfo::exists(m_text), kind != "missing");
        QVERIFY(!QFileInfo::exists(m_prog + QStringLiteral("/drivers.cfg")));
    }

    // english.txt changed on disk after the list was shown (another program
    // renamed someone, or the file came only now): the save writes nothing,
    // so no shown box puts an old name back, and says the list must be
    // opened again; the list opened again saves and keeps the change.
    void outsideChangeRefusesTheSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a shown line") << "shown";
        QTest::newRow("a line no list shows") << "other";
        QTest::newRow("the file was missing when shown") << "missing";
    }
    void outsideChangeRefusesTheSave()
    {
        QFETCH(QString, kind);
        if (kind == "missing")
            QVERIFY(QFile::rename(m_text, m_text + ".away"));
        NameListEditor *w = openEditor("drivers");
        QVERIFY(w);
        QByteArray changed = m_original;
        const int line = kind == "other" ? 100 : 5801;
        changed.replace(lines(m_original)[line] + '\n', gameLine(line, QStringLiteral("Renamed Outside")) + '\n');
        QVERIFY(changed != m_original);
        if (kind == "missing")
            QVERIFY(QFile::remove(m_text + ".away"));
        writeAll(m_text, changed);

        save(w);
        QCOMPARE(m.dialogs.messages,
                 QStringList{m_text + " was not saved. The file has changed on disk since the list was shown and the "
                                      "list must be opened again."});
        QCOMPARE(readAll(m_text), changed);
        QVERIFY(!QFileInfo::exists(m_prog + QStringLiteral("/drivers.cfg")));

        w->back();
        w = openEditor("drivers");
        QCOMPARE(box(w, QStringLiteral("Text1(11)"))->text(),
                 kind == "other" ? GameText::parse(m_original).text(5801) : QStringLiteral("Renamed Outside"));
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QCOMPARE(readAll(m_text), changed);
    }

    // When the working copy cannot be written, the user is told and
    // english.txt stays as it was.
    void failedWriteKeepsGameText()
    {
        QVERIFY(QDir().mkpath(m_prog + QStringLiteral("/drivers.cfg")));
        NameListEditor *w = openEditor("drivers");
        box(w, QStringLiteral("Text1(11)"))->setText(QStringLiteral("Changed"));
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY(m.dialogs.messages[0].contains(QStringLiteral("drivers.cfg")));
        QCOMPARE(readAll(m_text), m_original);
        QCOMPARE(QDir(m_game).entryList(QDir::Files), (QStringList{"english.txt", "trv.exe"}));
    }

    // A save keeps what it does not change: each line's own line end, a
    // last line without one, and a name of any length.
    void keepsWhatItDoesNotChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("LF line ends") << "lf";
        QTest::newRow("no end on the last line") << "noend";
        QTest::newRow("a name of 40,000 characters") << "long";
        QTest::newRow("a bare CR ending the last, shown line") << "barecr";
    }
    void keepsWhatItDoesNotChange()
    {
        QFETCH(QString, kind);
        QByteArray text = m_original;
        if (kind == "lf")
            text.replace("\r\n", "\n");
        if (kind == "noend")
            text.chop(2);
        if (kind == "barecr") // the file ends in the test driver of team 11
            text = lines(text).mid(0, 5803 + 8 * 10 + 1).join('\n');
        if (kind == "long")
            text.replace(gameLine(5801, structuurnaam(decodeAnsi(lines(text)[5801].chopped(1)))) + '\n',
                         gameLine(5801, QString(40000, u'n')) + '\n');
        QVERIFY(text != m_original || kind == "noend");
        writeAll(m_text, text);
        NameListEditor *w = openEditor("drivers");
        save(w);
        QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));
        QCOMPARE(readAll(m_text), text);

        // An edit changes its line's text only, not its line end.
        box(w, QStringLiteral("Text1(12)"))->setText(QStringLiteral("Edited"));
        save(w);
        const QByteArray after = readAll(m_text);
        QCOMPARE(changedLines(text, after), QList<int>{5809});
        const QByteArray end = kind == "lf" ? "\n" : "\r\n";
        QVERIFY(after.contains(*encodeAnsi(rebuildLine(5809, u"Edited")) + end));
        QCOMPARE(after.right(20), text.right(20));
    }

    // A game text file without write permission is refused, also for the
    // superuser; a file that is replaced keeps its permissions.
    void permissionsOfTheGameText()
    {
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto mask = QFileDevice::Permissions(0x7077);
        QVERIFY(QFile::setPermissions(m_text, readOnly));
        NameListEditor *w = openEditor("drivers");
        box(w, QStringLiteral("Text1(11)"))->setText(QStringLiteral("Changed"));
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QVERIFY2(m.dialogs.messages[0].contains(QStringLiteral("english.txt was not saved. The file is read-only.")),
                 qPrintable(m.dialogs.messages[0]));
        QCOMPARE(readAll(m_text), m_original);
        QCOMPARE(QFileInfo(m_text).permissions() & mask, readOnly);
        QVERIFY(!QFileInfo::exists(m_prog + QStringLiteral("/drivers.cfg")));

        const auto own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(m_text, own));
        save(w);
        QCOMPARE(m.dialogs.messages.size(), 1);
        QCOMPARE(changedLines(m_original, readAll(m_text)), QList<int>{5801});
        QCOMPARE(QFileInfo(m_text).permissions() & mask, own);
    }

    // In a game folder its user may add to but not read (mode 0733), the
    // folder cannot be synced after the rename; that is no failure. Each
    // save goes through without a word, also the next one.
    void gameFolderThatCannotBeRead()
    {
        if (!testfiles::maySwitchUsers())
            QSKIP("acting as another user needs the superuser");
        QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7755)));
        QCOMPARE(::chown(QFile::encodeName(m_text).constData(), 4102, 4102), 0);
        QCOMPARE(::chown(QFile::encodeName(m_prog).constData(), 4102, 4102), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_game).constData(), 0733), 0);
        NameListEditor *w = openEditor("drivers");
        QVERIFY(w);
        for (const QString &name : {QStringLiteral("First Name"), QStringLiteral("Second Name")}) {
            box(w, QStringLiteral("Text1(11)"))->setText(name);
            {
                const testfiles::ActAs user(4102, 4102);
                save(w);
            }
            QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));
            QCOMPARE(GameText::parse(readAll(m_text)).text(5801), name);
        }
        QVERIFY(QFile::setPermissions(m_game, QFileDevice::Permissions(0x7755)));
    }

    // Another program saves english.txt while the list is saved: the list's
    // save waits for its lock, then finds the file changed and writes
    // nothing, so the other program's names are kept.
    void waitsForAnotherSave()
    {
        NameListEditor *w = openEditor("drivers");
        QVERIFY(w);
        box(w, QStringLiteral("Text1(11)"))->setText(QStringLiteral("Mine"));
        QByteArray theirs = m_original;
        theirs.replace(lines(m_original)[5802] + '\n', gameLine(5802, QStringLiteral("Theirs")) + '\n');
        QVERIFY(theirs != m_original);

        const int held = ::open(QFile::encodeName(m_text).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            QFile next(m_text + ".new");
            if (next.open(QIODevice::WriteOnly) && next.write(theirs) == theirs.size() && next.flush())
                ::rename(QFile::encodeName(next.fileName()).constData(), QFile::encodeName(m_text).constData());
            ::close(held);
        });
        save(w);
        other.join();
        QCOMPARE(m.dialogs.messages,
                 QStringList{m_text + " was not saved. The file has changed on disk since the list was shown and the "
                                      "list must be opened again."});
        QCOMPARE(readAll(m_text), theirs);
        QVERIFY(!QFileInfo::exists(m_prog + QStringLiteral("/drivers.cfg")));
    }

    // english.txt is a link, repointed while the list's save waits for
    // another program's lock on it: at a file of the superuser's elsewhere,
    // then at a copy of the names. The save follows the link to the file it
    // names once the lock is free, checks that one and writes it alone;
    // the superuser's file and the first target stay as they were.
    void linkRepointedWhileTheSaveWaits()
    {
        const QString target = m_game + QStringLiteral("/names/english.txt");
        const QString copy = m_game + QStringLiteral("/names/copy.txt");
        const QString rootsFile = m_dir->filePath(QStringLiteral("secrets.txt"));
        QVERIFY(QDir().mkpath(m_game + QStringLiteral("/names")));
        QVERIFY(QFile::rename(m_text, target) && QFile::link(target, m_text));
        writeAll(copy, m_original);
        writeAll(rootsFile, "the superuser's own file\n");
        NameListEditor *w = openEditor("drivers");
        QVERIFY(w);
        box(w, QStringLiteral("Text1(11)"))->setText(QStringLiteral("Mine"));

        const int held = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        WriteFault faults;
        faults.atLockWait = [&] {
            QVERIFY(testfiles::repointLink(m_text, rootsFile));
            QVERIFY(testfiles::repointLink(m_text, copy));
            ::close(held);
        };
        appState().writeFaults = &faults;
        save(w);
        appState().writeFaults = nullptr;
        QVERIFY2(m.dialogs.messages.isEmpty(), qPrintable(m.dialogs.messages.join(u'\n')));
        QCOMPARE(readAll(rootsFile), QByteArray("the superuser's own file\n"));
        QCOMPARE(readAll(target), m_original);
        QCOMPARE(changedLines(m_original, readAll(copy)), QList<int>{5801});
        QVERIFY(QFileInfo(m_text).isSymLink());
    }

    // A person renamed here while a game is open keeps his edits: the save
    // writes him into the record he was loaded from.
    void renamedPersonKeepsHisEdits()
    {
        const QString sav = m_game + QStringLiteral("/save/demo.sav");
        const QByteArray original = readAll(sav);
        NameListEditor *w = openEditor("drivers");
        QString error;
        QVERIFY2(openGame(appState(), sav, &error), qPrintable(error));
        box(w, QStringLiteral("Text1(15)"))->setText(QStringLiteral("Renamed Driver")); // Jordan's first driver
        save(w);
        QCOMPARE(changedLines(m_original, readAll(m_text)), QList<int>{5801 + 8 * 4});

        (*appState().team(5))[Field::driver1salary] = FieldValue::text(QStringLiteral("654321"));
        QVERIFY2(saveGame(appState(), &error), qPrintable(error));
        const qint64 salary = personAnchor(8 * 4 + int(Role::Driver1));
        QCOMPARE(testfiles::changedCells(original, readAll(sav)), QList<qint64>{salary});
        QCOMPARE(demo::getValue(readAll(sav), salary), 654321);
    }

    // Back, or the close box, shows a new main window and drops edits.
    void backToMainScreen_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("button") << false;
        QTest::newRow("close box") << true;
    }
    void backToMainScreen()
    {
        QFETCH(bool, closeBox);
        NameListEditor *w = openEditor("drivers");
        QPointer<NameListEditor> guard = w;
        box(w, QStringLiteral("Text1(0)"))->setText(QStringLiteral("Not saved"));
        if (closeBox)
            w->close();
        else
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(m.shell->existingMainWindow() && m.shell->existingMainWindow()->isVisible());
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(readAll(m_text), m_original);
        QCOMPARE(m.exits, 0);
    }
};

QTEST_MAIN(NameListTest)
#include "tst_namelists.moc"
