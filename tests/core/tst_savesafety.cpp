#include "demogame/demogame.h"
#include "model/appstate.h"
#include "model/filewrite.h"
#include "savegame/gameio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "demofixture.h"
#include "testfiles.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace trv;
using demo::getValue;
using testfiles::changedCells;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// The two team-money cells that edit() changes.
constexpr qint64 kTeam1Money = 10712;
constexpr qint64 kTeam3Money = 10712 + 2 * 7824;

struct stat statOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// The names in a folder, hidden ones included: a save leaves no copy behind.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// How a save keeps the saved game (and every other file the program writes)
// as the user had it: owner, group, mode, further names, and all of its
// bytes when anything fails on the way.
class TestSaveSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_sav;
    QString m_saveFolder;
    QByteArray m_original;
    AppState m_state;

    void openAndEdit()
    {
        QString error;
        QVERIFY2(openGame(m_state, m_sav, &error), qPrintable(error));
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("111");
        (*m_state.team(3))[Field::teammoney] = FieldValue::text("333");
    }

    // The file holds the original with just the two edited cells changed.
    void checkEdited(const QString &path)
    {
        const QByteArray after = readAll(path);
        QCOMPARE(changedCells(m_original, after), (QList<qint64>{kTeam1Money, kTeam3Money}));
        QCOMPARE(getValue(after, kTeam1Money), 111);
        QCOMPARE(getValue(after, kTeam3Money), 333);
    }

private slots:
    void init()
    {
        clearWriteFault();
        QVERIFY(QDir(m_dir.path()).removeRecursively() && QDir().mkpath(m_dir.path()));
        testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, m_state);
        m_saveFolder = QFileInfo(m_sav).absolutePath();
    }
    void cleanup()
    {
        clearWriteFault();
        QFile::setPermissions(m_saveFolder, QFileDevice::Permissions(0x7755));
    }

    // A save replaces the file by a copy that has the original's owner,
    // group and mode, set-group bit included; a link keeps being a link to
    // the saved game. The same writer serves the text files.
    void replacementKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<uint>("gid");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("textFile");
        QTest::newRow("another user's game") << 4102u << 4102u << 0640u << false;
        QTest::newRow("set-group folder share") << 4102u << 50u << 02660u << false;
        QTest::newRow("saver's own game") << uint(::geteuid()) << uint(::getegid()) << 0600u << false;
        QTest::newRow("another user's text file") << 4102u << 4102u << 0644u << true;
    }
    void replacementKeepsOwnerGroupAndMode()
    {
        QFETCH(uint, uid);
        QFETCH(uint, gid);
        QFETCH(uint, mode);
        QFETCH(bool, textFile);
        if (uid != ::geteuid() && !isRoot())
            QSKIP("giving a file to another user needs the superuser");
        const QString path = textFile ? QDir(m_dir.path()).filePath("english.txt") : m_sav;
        const QByteArray path8 = QFile::encodeName(path);
        QCOMPARE(::chown(path8.constData(), uid, gid), 0);
        QCOMPARE(::chmod(path8.constData(), mode), 0);
        const ino_t before = statOf(path).st_ino;
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList names = namesIn(folder);

        QString error;
        if (textFile) {
            QVERIFY2(writeWholeFile(path, "SID000 \"x\"\r\n", &error), qPrintable(error));
            QCOMPARE(readAll(path), QByteArray("SID000 \"x\"\r\n"));
        } else {
            openAndEdit();
            QVERIFY2(saveGame(m_state, &error), qPrintable(error));
            checkEdited(m_sav);
        }
        const struct stat after = statOf(path);
        QCOMPARE(uint(after.st_uid), uid);
        QCOMPARE(uint(after.st_gid), gid);
        QCOMPARE(uint(after.st_mode & 07777), mode);
        QVERIFY(after.st_ino != before); // replaced, not written in place
        QCOMPARE(namesIn(folder), names);
    }

    // Saving through a symbolic link replaces the file it points to; the
    // link stays a link.
    void linkKeepsPointingAtTheGame()
    {
        const QString target = QDir(m_dir.path()).filePath("elsewhere.sav");
        QVERIFY(QFile::rename(m_sav, target));
        QVERIFY(QFile::link(target, m_sav));
        openAndEdit();
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QVERIFY(QFileInfo(m_sav).isSymLink());
        checkEdited(target);
    }

    // Where a copy could not take the file's place and keep it as it is,
    // the cells go into the file itself: its inode, owner, mode and every
    // other name stay, and only the edited cells change.
    void inPlaceWhereACopyCannotKeepTheFile_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("second name") << "link";
        QTest::newRow("owner cannot be given") << "owner";
        QTest::newRow("folder takes no new file") << "folder";
        QTest::newRow("read-only folder") << "readonly folder";
    }
    void inPlaceWhereACopyCannotKeepTheFile()
    {
        QFETCH(QString, why);
        const QString other = QDir(m_dir.path()).filePath("backup.sav");
        if (why == "link")
            QCOMPARE(::link(QFile::encodeName(m_sav).constData(), QFile::encodeName(other).constData()), 0);
        if (why == "owner")
            injectWriteFault({.ownerRefused = true});
        if (why == "folder")
            injectWriteFault({.folderRefused = true});
        if (why == "readonly folder") {
            if (isRoot())
                QSKIP("a folder's mode does not stop the superuser");
            QVERIFY(QFile::setPermissions(m_saveFolder, QFileDevice::Permissions(0x5555)));
        }
        const struct stat before = statOf(m_sav);
        const QStringList names = namesIn(m_saveFolder);

        openAndEdit();
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(m_sav);
        const struct stat after = statOf(m_sav);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(namesIn(m_saveFolder), names);
        if (why == "link") {
            QCOMPARE(after.st_nlink, nlink_t(2));
            checkEdited(other);
        }
        // The change check follows the file written in place.
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("112");
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QCOMPARE(getValue(readAll(m_sav), kTeam1Money), 112);
    }

    // A save written in place that fails part-way (a write refused after
    // some bytes, in the middle of a cell, or the sync) puts back what it
    // wrote, names the cause, and the next save goes through.
    void failedInPlaceSavePutsCellsBack_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("afterBytes");
        QTest::newRow("first cell") << int(WriteFault::Step::Write) << qint64(0);
        QTest::newRow("inside the second cell") << int(WriteFault::Step::Write) << qint64(6);
        QTest::newRow("sync") << int(WriteFault::Step::Sync) << qint64(0);
    }
    void failedInPlaceSavePutsCellsBack()
    {
        QFETCH(int, step);
        QFETCH(qint64, afterBytes);
        const QString other = QDir(m_dir.path()).filePath("backup.sav");
        QCOMPARE(::link(QFile::encodeName(m_sav).constData(), QFile::encodeName(other).constData()), 0);
        openAndEdit();
        const QByteArray fingerprint = m_state.savedgamefingerprint;

        injectWriteFault({static_cast<WriteFault::Step>(step), afterBytes});
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, m_sav + " was not saved. No space left on device");
        QCOMPARE(readAll(m_sav), m_original);
        QCOMPARE(m_state.savedgamefingerprint, fingerprint);

        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(other);
    }

    // A whole text file written in place (it has a second name) may grow or
    // shrink; a failure puts its old content and length back.
    void textFileInPlace_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("step");
        QTest::newRow("shorter") << QByteArray("SID000 \"a\"\r\n") << int(WriteFault::Step::None);
        QTest::newRow("longer") << QByteArray(5000, 'x') << int(WriteFault::Step::None);
        QTest::newRow("shorter, sync fails") << QByteArray("SID000 \"a\"\r\n") << int(WriteFault::Step::Sync);
        QTest::newRow("longer, write fails") << QByteArray(5000, 'x') << int(WriteFault::Step::Write);
    }
    void textFileInPlace()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, step);
        const QString path = QDir(m_dir.path()).filePath("english.txt");
        const QString other = QDir(m_dir.path()).filePath("english-copy.txt");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const QByteArray old = readAll(path);

        injectWriteFault({static_cast<WriteFault::Step>(step), 100});
        QString error;
        const bool written = writeWholeFile(path, content, &error);
        QCOMPARE(written, step == int(WriteFault::Step::None));
        QCOMPARE(readAll(other), written ? content : old);
        if (!written)
            QCOMPARE(error, path + " was not saved. No space left on device");
        QCOMPARE(statOf(path).st_nlink, nlink_t(2));
    }

    // A sync of the copy that fails (as a disk that fills when the data
    // reaches it) is never reported as saved and leaves the file whole. A
    // failed sync of the folder after the rename is reported too, and the
    // next save goes through.
    void failedSyncIsNeverSaved()
    {
        openAndEdit();
        QString error;
        injectWriteFault({WriteFault::Step::Sync});
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, m_sav + " was not saved. No space left on device");
        QCOMPARE(readAll(m_sav), m_original);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});

        injectWriteFault({WriteFault::Step::FolderSync});
        QVERIFY(!saveGame(m_state, &error));
        QVERIFY2(error.startsWith(m_sav + " was not saved. ") && error.contains("may not last"), qPrintable(error));
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("112");
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QCOMPARE(getValue(readAll(m_sav), kTeam1Money), 112);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});
    }

    // On a file system that is really full, the copy cannot be written:
    // the save says why and the game stays whole. A game with a second name
    // is written in place, which needs no new room.
    void fullDisk()
    {
        if (!isRoot())
            QSKIP("mounting a small file system needs the superuser");
        QTemporaryDir mountPoint;
        const QByteArray where = QFile::encodeName(mountPoint.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4m") != 0)
            QSKIP("this system does not let a test mount a file system");
        struct Unmount {
            QByteArray where;
            ~Unmount() { ::umount(where.constData()); }
        } unmount{where};

        const QString sav = QDir(mountPoint.path()).filePath("full.sav");
        writeAll(sav, m_original);
        // Fill what is left.
        QFile filler(QDir(mountPoint.path()).filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();

        m_sav = sav;
        openAndEdit();
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, sav + " was not saved. No space left on device");
        QCOMPARE(readAll(sav), m_original);
        QCOMPARE(namesIn(mountPoint.path()), (QStringList{"filler", "full.sav"}));

        const QString other = QDir(mountPoint.path()).filePath("other.sav");
        QCOMPARE(::link(QFile::encodeName(sav).constData(), QFile::encodeName(other).constData()), 0);
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(other);
    }
};

QTEST_GUILESS_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
