#include "demogame/demogame.h"
#include "files/filewrite.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/savedgamefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "demofixture.h"
#include "fileowners.h"
#include "testfiles.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace trv;
using demo::getValue;
using testfiles::ActAs;
using testfiles::attributesOf;
using testfiles::changedCells;
using testfiles::isRoot;
using testfiles::maySwitchUsers;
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
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A small tmpfs of its own, filled up to its last byte but for the files
// put there first; unmounted at its end. Only the superuser may mount it.
class FullDisk
{
public:
    QTemporaryDir mountPoint;
    bool mounted = false;

    FullDisk()
    {
        m_where = QFile::encodeName(mountPoint.path());
        mounted = ::mount("tmpfs", m_where.constData(), "tmpfs", 0, "size=4m") == 0;
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount(m_where.constData());
    }
    QString filePath(const QString &name) const { return QDir(mountPoint.path()).filePath(name); }
    void fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QByteArray m_where;
};

// A file's inode flags (chattr), -1 where they cannot be read.
int flagsOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = -1;
    ::close(fd);
    return flags;
}

// Sets the inode flags `more` and clears `fewer`; false where the file
// system keeps no such flags.
bool setFlags(const QString &path, int more, int fewer = 0)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = (flagsOf(path) | more) & ~fewer;
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set && (flagsOf(path) & (more | fewer)) == more;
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
    WriteFault m_faults; // what the next saves meet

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
        QVERIFY(QDir(m_dir.path()).removeRecursively() && QDir().mkpath(m_dir.path()));
        // Other users may look into the game folder, as into a home folder.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7755)));
        testfiles::makeDemoFixture(m_dir.path(), m_sav, m_original, m_state);
        m_saveFolder = QFileInfo(m_sav).absolutePath();
        m_faults = {};
        m_state.writeFaults = &m_faults;
    }
    void cleanup()
    {
        m_faults = {};
        setFlags(m_saveFolder, 0, FS_APPEND_FL | FS_IMMUTABLE_FL);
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
        QTest::newRow("set-group folder share") << 4102u << 50u << 02770u << false;
        QTest::newRow("saver's own game") << uint(::geteuid()) << uint(::getegid()) << 0600u << false;
        QTest::newRow("another user's text file") << 4102u << 4102u << 0644u << true;
    }
    void replacementKeepsOwnerGroupAndMode()
    {
        QFETCH(uint, uid);
        QFETCH(uint, gid);
        QFETCH(uint, mode);
        QFETCH(bool, textFile);
        if ((uid != ::geteuid() || gid != ::getegid()) && !maySwitchUsers())
            QSKIP("giving a file to another user or group needs the superuser");
        const QString path = textFile ? QDir(m_dir.path()).filePath("english.txt") : m_sav;
        const QByteArray path8 = QFile::encodeName(path);
        QCOMPARE(::chown(path8.constData(), uid, gid), 0);
        QCOMPARE(::chmod(path8.constData(), mode), 0);
        const ino_t before = statOf(path).st_ino;
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList names = namesIn(folder);

        QString error;
        if (textFile) {
            QVERIFY2(writeWholeFile(path, "SID000 \"x\"\r\n", &error, &m_faults), qPrintable(error));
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
    // other name stay, only the edited cells change, and no copy is left
    // behind: the file has a second name; the saver may write the file but
    // not give it away; the copy's mode did not take (so the check after
    // giving it must see that); the folder takes no new file; the folder
    // takes new files but lets none replace another (append-only), or takes
    // none at all (immutable).
    void inPlaceWhereACopyCannotKeepTheFile_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("second name") << "link";
        QTest::newRow("owner cannot be given") << "owner";
        QTest::newRow("mode not kept") << "mode";
        QTest::newRow("folder takes no new file") << "folder";
        QTest::newRow("read-only folder") << "readonly folder";
        QTest::newRow("append-only folder") << "append-only";
        QTest::newRow("immutable folder") << "immutable";
    }
    void inPlaceWhereACopyCannotKeepTheFile()
    {
        QFETCH(QString, why);
        const QString other = QDir(m_dir.path()).filePath("backup.sav");
        std::optional<ActAs> saver;
        if (why == "link")
            QCOMPARE(::link(QFile::encodeName(m_sav).constData(), QFile::encodeName(other).constData()), 0);
        if (why == "owner") {
            if (!maySwitchUsers())
                QSKIP("a game of another user needs the superuser");
            // The group may write the game, and anyone the folder.
            QCOMPARE(::chown(QFile::encodeName(m_sav).constData(), 4102, 4103), 0);
            QCOMPARE(::chmod(QFile::encodeName(m_sav).constData(), 0664), 0);
            QCOMPARE(::chmod(QFile::encodeName(m_saveFolder).constData(), 0777), 0);
        }
        if (why == "mode")
            m_faults.afterMetadata = [](int copy) { ::fchmod(copy, 0600); };
        if (why == "folder")
            m_faults.folderRefused = true;
        if (why == "readonly folder") {
            if (isRoot())
                QSKIP("a folder's mode does not stop the superuser");
            QVERIFY(QFile::setPermissions(m_saveFolder, QFileDevice::Permissions(0x5555)));
        }
        const struct stat before = statOf(m_sav);
        const QStringList names = namesIn(m_saveFolder);
        openAndEdit();
        if (why == "append-only" && !setFlags(m_saveFolder, FS_APPEND_FL))
            QSKIP("this file system keeps no append-only folders, or only the superuser sets them");
        if (why == "immutable" && !setFlags(m_saveFolder, FS_IMMUTABLE_FL))
            QSKIP("this file system keeps no immutable folders, or only the superuser sets them");
        if (why == "owner")
            saver.emplace(4103, 4103);

        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QCOMPARE(error, QString());
        checkEdited(m_sav);
        const struct stat after = statOf(m_sav);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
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
        QCOMPARE(namesIn(m_saveFolder), names);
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

        m_faults = {static_cast<WriteFault::Step>(step), afterBytes};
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

        m_faults = {static_cast<WriteFault::Step>(step), 100};
        QString error;
        const bool written = writeWholeFile(path, content, &error, &m_faults);
        QCOMPARE(written, step == int(WriteFault::Step::None));
        QCOMPARE(readAll(other), written ? content : old);
        if (!written)
            QCOMPARE(error, path + " was not saved. No space left on device");
        QCOMPARE(statOf(path).st_nlink, nlink_t(2));
    }

    // A sync of the copy that fails (as a disk that fills when the data
    // reaches it) is never reported as saved and leaves the file whole. A
    // failed sync of the folder after the rename is said as what it is: the
    // game is saved, and the next save compares against it.
    void failedSyncIsNeverSaved()
    {
        openAndEdit();
        QString error;
        m_faults = {WriteFault::Step::Sync};
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, m_sav + " was not saved. No space left on device");
        QCOMPARE(readAll(m_sav), m_original);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});

        m_faults = {WriteFault::Step::FolderSync};
        QVERIFY(saveGame(m_state, &error));
        QCOMPARE(error, m_sav + " was saved, but the system could not confirm that the change will survive a power "
                                "cut: Input/output error");
        checkEdited(m_sav);
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("112");
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QCOMPARE(error, QString());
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
        const FullDisk disk;
        if (!disk.mounted)
            QSKIP("this system does not let a test mount a file system");
        const QString sav = disk.filePath("full.sav");
        writeAll(sav, m_original);
        disk.fill();

        m_sav = sav;
        openAndEdit();
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, sav + " was not saved. No space left on device");
        QCOMPARE(readAll(sav), m_original);
        QCOMPARE(namesIn(disk.mountPoint.path()), (QStringList{"filler", "full.sav"}));

        const QString other = disk.filePath("other.sav");
        QCOMPARE(::link(QFile::encodeName(sav).constData(), QFile::encodeName(other).constData()), 0);
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(other);
    }

    // A sparse game on a full disk, written in place: a cell that falls
    // into a hole finds no room. Only what was written is put back, so the
    // message says the file was not saved and no more; the file is whole.
    void sparseGameOnFullDisk()
    {
        if (!isRoot())
            QSKIP("mounting a small file system needs the superuser");
        const FullDisk disk;
        if (!disk.mounted)
            QSKIP("this system does not let a test mount a file system");
        // Its last whole page is empty, and only the pages that hold
        // anything take room.
        constexpr qint64 kPage = 4096;
        const qint64 hole = (m_original.size() / kPage - 1) * kPage;
        m_original.replace(hole, kPage, QByteArray(kPage, '\0'));
        const QString sav = disk.filePath("sparse.sav");
        {
            QFile f(sav);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (qint64 at = 0; at < m_original.size(); at += kPage)
                if (at != hole)
                    QVERIFY(f.seek(at) && f.write(m_original.mid(at, kPage)) == qMin(kPage, m_original.size() - at));
            QVERIFY(f.resize(m_original.size()));
        }
        QCOMPARE(readAll(sav), m_original);
        const QString other = disk.filePath("other.sav");
        QCOMPARE(::link(QFile::encodeName(sav).constData(), QFile::encodeName(other).constData()), 0);
        disk.fill();

        QString error;
        QVERIFY2(openGame(m_state, sav, &error), qPrintable(error));
        const PlannedWrite cells[] = {{kTeam1Money, 111}, {hole + 8, 1}};
        QVERIFY(!writeSavedGameCells(m_state, cells, &error));
        QCOMPARE(error, sav + " was not saved. No space left on device");
        QCOMPARE(readAll(sav), m_original);
    }

    // The copy keeps every extended attribute: the ACL (so that a user it
    // names can still read the game, and its mask does not become the
    // group's bits) and a user's own attribute, whether the superuser or
    // the owner saves. One the folder would give the copy (a default ACL)
    // is not added. Where an attribute did not take on the copy (the check
    // after giving them must see it), the game is written in place and
    // keeps them all.
    void keepsExtendedAttributes_data()
    {
        QTest::addColumn<QString>("saver");
        QTest::addColumn<bool>("withAcl");
        QTest::addColumn<bool>("folderAcl");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("flags");
        const int noDumpNoAtime = FS_NODUMP_FL | FS_NOATIME_FL;
        QTest::newRow("superuser saves another's game") << "root" << true << false << false << 0;
        QTest::newRow("owner saves his game") << "owner" << true << false << false << noDumpNoAtime;
        QTest::newRow("folder with a default ACL") << "root" << false << true << false << 0;
        QTest::newRow("attribute not kept") << "root" << true << false << true << 0;
        QTest::newRow("inode flags") << "root" << false << false << false << noDumpNoAtime;
    }
    void keepsExtendedAttributes()
    {
        QFETCH(QString, saver);
        QFETCH(bool, withAcl);
        QFETCH(bool, folderAcl);
        QFETCH(bool, refused);
        QFETCH(int, flags);
        if (!maySwitchUsers())
            QSKIP("files of other users need the superuser");
        if (flags && !setFlags(m_sav, flags))
            QSKIP("this file system keeps no such inode flags");
        const QByteArray path8 = QFile::encodeName(m_sav);
        QCOMPARE(::chown(path8.constData(), 4102, 4102), 0);
        QCOMPARE(::chmod(path8.constData(), 0640), 0);
        // The owner reads and writes, user 4103 may read, the group reads,
        // though the mask would let it write.
        const QByteArray access =
            testfiles::aclBytes({.owner = 6, .namedUser = 4103, .named = 4, .group = 4, .mask = 6, .other = 0});
        // Every new file in the folder would let user 4103 do anything.
        const QByteArray inherited =
            testfiles::aclBytes({.owner = 7, .namedUser = 4103, .named = 7, .group = 5, .mask = 7, .other = 5});
        if ((withAcl && !testfiles::setAttribute(m_sav, "system.posix_acl_access", access)) ||
            (folderAcl && !testfiles::setAttribute(m_saveFolder, "system.posix_acl_default", inherited)))
            QSKIP("this file system keeps no ACL");
        if (withAcl)
            QVERIFY(testfiles::setAttribute(m_sav, "user.origin", "week 12 backup"));
        if (saver == "owner")
            QVERIFY(QFile::setPermissions(m_saveFolder, QFileDevice::Permissions(0x7777)));
        const struct stat before = statOf(m_sav);
        const auto attributes = attributesOf(m_sav);
        QCOMPARE(attributes.size(), withAcl ? 2 : 0);

        openAndEdit();
        if (refused)
            m_faults.afterMetadata = [](int copy) { ::fremovexattr(copy, "user.origin"); };
        QString error;
        {
            std::optional<ActAs> owner;
            if (saver == "owner")
                owner.emplace(4102, 4102);
            QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        }
        checkEdited(m_sav);
        const struct stat after = statOf(m_sav);
        QCOMPARE(after.st_ino != before.st_ino, !refused);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(attributesOf(m_sav), attributes);
        QCOMPARE(flagsOf(m_sav) & (FS_NODUMP_FL | FS_NOATIME_FL), flags);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});
        if (withAcl) {
            const ActAs named(4103, 4103);
            QFile game(m_sav);
            QVERIFY2(game.open(QIODevice::ReadOnly), qPrintable(game.errorString()));
        }
    }

    // In a folder with the set-group bit, the copy takes the folder's group;
    // it is given the game's own group and replaces it, by the superuser
    // as by the owner.
    void setGroupFolder_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::newRow("superuser's own game") << 0u;
        QTest::newRow("owner's game") << 4102u;
    }
    void setGroupFolder()
    {
        QFETCH(uint, uid);
        if (!maySwitchUsers())
            QSKIP("a folder of another group needs the superuser");
        const QByteArray folder8 = QFile::encodeName(m_saveFolder);
        QCOMPARE(::chown(folder8.constData(), 0, 50), 0);
        QCOMPARE(::chmod(folder8.constData(), 02777), 0);
        QCOMPARE(::chown(QFile::encodeName(m_sav).constData(), uid, uid), 0);
        const struct stat before = statOf(m_sav);

        openAndEdit();
        QString error;
        {
            std::optional<ActAs> owner;
            if (uid != 0)
                owner.emplace(uid, uid);
            QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        }
        checkEdited(m_sav);
        const struct stat after = statOf(m_sav);
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(after.st_gid, gid_t(uid));
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // A name of 250 bytes, which leaves no room for a longer one beside it.
    void longName()
    {
        const QString sav = QDir(m_saveFolder).filePath(QString(246, u'w') + ".sav");
        QVERIFY(QFile::rename(m_sav, sav));
        m_sav = sav;
        const ino_t before = statOf(sav).st_ino;
        openAndEdit();
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(sav);
        QVERIFY(statOf(sav).st_ino != before);
        QCOMPARE(namesIn(m_saveFolder), QStringList{QFileInfo(sav).fileName()});
    }

    // A folder the saver may add to but not read (mode 0733) cannot be
    // opened for its sync; that is no failure: the game is saved and said
    // saved, and so is a second save and a text file there.
    void folderThatCannotBeRead()
    {
        if (!maySwitchUsers())
            QSKIP("acting as another user needs the superuser");
        const QString text = QDir(m_saveFolder).filePath("notes.txt");
        writeAll(text, "old\r\n");
        QCOMPARE(::chown(QFile::encodeName(text).constData(), 4102, 4102), 0);
        QCOMPARE(::chown(QFile::encodeName(m_sav).constData(), 4102, 4102), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_saveFolder).constData(), 0733), 0);
        openAndEdit();

        const ActAs user(4102, 4102);
        QString error;
        QVERIFY(saveGame(m_state, &error));
        QCOMPARE(error, QString());
        checkEdited(m_sav);
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("112");
        QVERIFY(saveGame(m_state, &error));
        QCOMPARE(error, QString());
        QCOMPARE(getValue(readAll(m_sav), kTeam1Money), 112);
        for (const QByteArray content : {"first\r\n", "second\r\n"}) {
            QVERIFY(writeWholeFile(text, content, &error, &m_faults));
            QCOMPARE(error, QString());
            QCOMPARE(readAll(text), content);
        }
    }

    // Two saves of one game at once (two editors): the second starts just
    // before the first writes its first byte. The second waits for the
    // first, then finds the file changed and is refused; the first's edits
    // are kept and nothing is said saved that is not. Both ways of writing.
    void twoSavesAtOnce_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("by a copy") << false;
        QTest::newRow("in place") << true;
    }
    void twoSavesAtOnce()
    {
        QFETCH(bool, inPlace);
        const QString other = QDir(m_dir.path()).filePath("backup.sav");
        if (inPlace)
            QCOMPARE(::link(QFile::encodeName(m_sav).constData(), QFile::encodeName(other).constData()), 0);
        QString error;
        QVERIFY2(openGame(m_state, m_sav, &error), qPrintable(error));
        AppState second = m_state;
        (*m_state.team(1))[Field::teammoney] = FieldValue::text("111");
        (*second.team(3))[Field::teammoney] = FieldValue::text("333");

        std::thread secondSave;
        bool secondSaved = true;
        QString secondError;
        std::promise<void> secondWaits;
        WriteFault secondFaults;
        secondFaults.atLockWait = [&] { secondWaits.set_value(); };
        second.writeFaults = &secondFaults;
        m_faults.atFirstWrite = [&] {
            secondSave = std::thread([&] { secondSaved = saveGame(second, &secondError); });
            // Without a lock the second save would be done long before.
            secondWaits.get_future().wait_for(std::chrono::seconds(5));
        };
        const bool firstSaved = saveGame(m_state, &error);
        secondSave.join();

        QVERIFY2(firstSaved, qPrintable(error));
        QVERIFY(!secondSaved);
        QCOMPARE(secondError, m_sav + " was not saved. The file has changed on disk since it was opened and must be "
                                      "opened again.");
        const QByteArray after = readAll(m_sav);
        QCOMPARE(changedCells(m_original, after), QList<qint64>{kTeam1Money});
        QCOMPARE(getValue(after, kTeam1Money), 111);
    }

    // A configuration file written through a symbolic link: a link to no
    // file yet makes that file and stays a link; a loop, or a link into a
    // missing folder, is refused with its cause and left as it is.
    void linkedConfigFile_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reason");
        QTest::newRow("to no file yet") << "conf/drivers.cfg"
                                        << "conf/drivers.cfg"
                                        << "";
        QTest::newRow("to a link to no file yet") << "second.lnk"
                                                  << "conf/drivers.cfg"
                                                  << "";
        QTest::newRow("a loop") << "drivers.cfg"
                                << ""
                                << "Too many levels of symbolic links";
        QTest::newRow("into a missing folder") << "gone/drivers.cfg"
                                               << ""
                                               << "No such file or directory";
    }
    void linkedConfigFile()
    {
        QFETCH(QString, link);
        QFETCH(QString, written);
        QFETCH(QString, reason);
        const QDir dir(m_dir.path());
        QVERIFY(dir.mkpath("conf"));
        QVERIFY(QFile::link("conf/drivers.cfg", dir.filePath("second.lnk")));
        const QString path = dir.filePath("drivers.cfg");
        QVERIFY(QFile::link(link, path));

        QString error;
        QCOMPARE(writeWholeFile(path, "names\r\n", &error, &m_faults), reason.isEmpty());
        QCOMPARE(error, reason.isEmpty() ? QString() : path + " was not saved. " + reason);
        QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(dir.filePath(link)).absoluteFilePath());
        if (!written.isEmpty())
            QCOMPARE(readAll(dir.filePath(written)), QByteArray("names\r\n"));
        QCOMPARE(namesIn(dir.filePath("conf")), written.isEmpty() ? QStringList() : QStringList{"drivers.cfg"});
    }

    // A rename the system refuses because the game is a mount point of its
    // own (a file bound into a container), lies on another file system, or
    // lies in a folder that lets no file replace it: the game is written in
    // place instead, after the same checks, and no copy is left.
    void refusedRenameWritesInPlace_data()
    {
        QTest::addColumn<int>("cause");
        QTest::newRow("busy") << EBUSY;
        QTest::newRow("another file system") << EXDEV;
        QTest::newRow("not permitted (sticky or append-only folder)") << EPERM;
    }
    void refusedRenameWritesInPlace()
    {
        QFETCH(int, cause);
        const ino_t before = statOf(m_sav).st_ino;
        openAndEdit();
        m_faults = {.step = WriteFault::Step::Rename, .error = cause};
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        checkEdited(m_sav);
        QCOMPARE(statOf(m_sav).st_ino, before);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});
    }
    // What writing takes away is given back: a set-user bit the owner's own
    // write clears, a capability any write clears. By a copy they are given
    // after the content; in place (a second name) they are put back after
    // the cells.
    void keepsWhatWritingClears_data()
    {
        QTest::addColumn<bool>("byOwner");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("capability");
        QTest::addColumn<bool>("secondName");
        QTest::newRow("owner's set-user game") << true << 04664u << false << false;
        QTest::newRow("owner's set-user game, second name") << true << 04664u << false << true;
        QTest::newRow("capability") << false << 0755u << true << false;
        QTest::newRow("capability, second name") << false << 0755u << true << true;
    }
    void keepsWhatWritingClears()
    {
        QFETCH(bool, byOwner);
        QFETCH(uint, mode);
        QFETCH(bool, capability);
        QFETCH(bool, secondName);
        if (!maySwitchUsers())
            QSKIP("capabilities and other users' files need the superuser");
        const QByteArray path8 = QFile::encodeName(m_sav);
        if (byOwner) {
            QCOMPARE(::chown(path8.constData(), 4102, 4102), 0);
            QCOMPARE(::chmod(QFile::encodeName(m_saveFolder).constData(), 0777), 0);
        }
        QCOMPARE(::chmod(path8.constData(), mode), 0);
        // Version 2, effective, and one permitted capability (binding a low
        // port).
        const QByteArray lowPort("\x01\x00\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                                 20);
        if (capability && !testfiles::setAttribute(m_sav, "security.capability", lowPort))
            QSKIP("this file system keeps no capabilities");
        if (secondName)
            QCOMPARE(::link(path8.constData(), QFile::encodeName(m_sav + ".bak").constData()), 0);
        const struct stat before = statOf(m_sav);
        const auto attributes = attributesOf(m_sav);

        openAndEdit();
        QString error;
        {
            std::optional<ActAs> owner;
            if (byOwner)
                owner.emplace(4102, 4102);
            QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        }
        checkEdited(m_sav);
        const struct stat after = statOf(m_sav);
        QCOMPARE(after.st_ino == before.st_ino, secondName);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(uint(after.st_mode & 07777), mode);
        QCOMPARE(attributesOf(m_sav), attributes);
    }

    // A file made for the first time is made as its folder makes files: with
    // the umask's mode, or the folder's default ACL (whose mask keeps the
    // group's and named users' write), as a program making it with mode 0666
    // would get.
    void newFileAsItsFolderMakesFiles_data()
    {
        QTest::addColumn<bool>("folderAcl");
        QTest::newRow("plain folder") << false;
        QTest::newRow("folder with a default ACL") << true;
    }
    void newFileAsItsFolderMakesFiles()
    {
        QFETCH(bool, folderAcl);
        const QDir dir(m_dir.filePath("conf"));
        QVERIFY(dir.mkpath("."));
        const QByteArray inherited =
            testfiles::aclBytes({.owner = 7, .namedUser = 4103, .named = 7, .group = 7, .mask = 7, .other = 5});
        if (folderAcl && !testfiles::setAttribute(dir.path(), "system.posix_acl_default", inherited))
            QSKIP("this file system keeps no ACL");
        const QString reference = dir.filePath("made.cfg");
        const int fd = ::open(QFile::encodeName(reference).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        QVERIFY(fd >= 0);
        ::close(fd);

        const QString path = dir.filePath("trvedit.cfg");
        QString error;
        QVERIFY2(writeWholeFile(path, "/games/tarvanto\r\n", &error, &m_faults), qPrintable(error));
        QCOMPARE(error, QString());
        QCOMPARE(readAll(path), QByteArray("/games/tarvanto\r\n"));
        QCOMPARE(statOf(path).st_mode, statOf(reference).st_mode);
        QCOMPARE(attributesOf(path), attributesOf(reference));
        QCOMPARE(attributesOf(path).contains("system.posix_acl_access"), folderAcl);
        QCOMPARE(namesIn(dir.path()), (QStringList{"made.cfg", "trvedit.cfg"}));
    }

    // While the save waits for another program's lock on the game, the name
    // it was given is made to name another file: the link repointed (at a
    // file of the superuser's elsewhere, then at a copy of the game), or
    // the file itself replaced (by a link to the superuser's file, then by
    // a copy of the game). The save follows the name to the file it names
    // once the lock is free, checks that one and writes it alone: the
    // superuser's file and the file first locked stay as they were.
    void nameRepointedWhileTheSaveWaits_data()
    {
        QTest::addColumn<bool>("replaceTarget");
        QTest::newRow("link repointed") << false;
        QTest::newRow("file replaced") << true;
    }
    void nameRepointedWhileTheSaveWaits()
    {
        QFETCH(bool, replaceTarget);
        const QDir dir(m_dir.path());
        const QString target = dir.filePath("shared/game.sav");
        const QString copy = dir.filePath("shared/copy.sav");
        const QString rootsFile = dir.filePath("root/secrets.txt");
        QVERIFY(dir.mkpath("shared") && dir.mkpath("root"));
        writeAll(rootsFile, "the superuser's own file\n");
        QVERIFY(QFile::rename(m_sav, target));
        QVERIFY(QFile::link(target, m_sav));
        writeAll(copy, m_original);
        openAndEdit();

        const int held = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        const ino_t first = statOf(target).st_ino;
        m_faults.atLockWait = [&] {
            if (replaceTarget) {
                QVERIFY(testfiles::repointLink(target, rootsFile));
                QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) == 0);
            } else {
                QVERIFY(testfiles::repointLink(m_sav, rootsFile));
                QVERIFY(testfiles::repointLink(m_sav, copy));
            }
            ::close(held);
        };
        QString error;
        QVERIFY2(saveGame(m_state, &error), qPrintable(error));
        QCOMPARE(readAll(rootsFile), QByteArray("the superuser's own file\n"));
        checkEdited(m_sav);
        QVERIFY(QFileInfo(m_sav).isSymLink());
        if (!replaceTarget) {
            QCOMPARE(statOf(target).st_ino, first);
            QCOMPARE(readAll(target), m_original);
        }
        QCOMPARE(namesIn(dir.filePath("shared")), replaceTarget ? QStringList{"game.sav"}
                                                                : (QStringList{"copy.sav", "game.sav"}));
    }

    // A program that takes no lock puts another file in the game's place
    // while the save writes its copy: the save does not rename over a file
    // it never checked. It says why, the other file stays, and no copy is
    // left behind.
    void replacedWhileTheCopyIsWritten()
    {
        openAndEdit();
        const QString other = QDir(m_dir.path()).filePath("other.sav");
        writeAll(other, "another program's file\n");
        m_faults.atSync = [&] {
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_sav).constData()) == 0);
        };
        QString error;
        QVERIFY(!saveGame(m_state, &error));
        QCOMPARE(error, m_sav + " was not saved. Another program replaced the file while it was being saved.");
        QCOMPARE(readAll(m_sav), QByteArray("another program's file\n"));
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});
    }

    // Another program replaces the game and locks the new file every few
    // moments while the save waits: the save waits no longer than its time
    // in all, then says the file is busy and writes nothing.
    void lockWaitIsBoundedInAll()
    {
        std::atomic<int> replaced = 0;
        constexpr int kReplacements = 10;
        const int first = ::open(QFile::encodeName(m_sav).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(first >= 0 && ::flock(first, LOCK_EX) == 0);
        std::thread other([&] {
            int held = first;
            for (int i = 0; i < kReplacements; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const QByteArray next = QFile::encodeName(m_sav + ".next");
                const int fd = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0 || ::write(fd, m_original.constData(), size_t(m_original.size())) != m_original.size() ||
                    ::flock(fd, LOCK_EX) != 0 || ::rename(next.constData(), QFile::encodeName(m_sav).constData()))
                    break;
                ::close(std::exchange(held, fd));
                ++replaced;
            }
            ::close(held);
        });
        openAndEdit();
        m_faults.lockWait = std::chrono::seconds(1);
        QString error;
        const bool saved = saveGame(m_state, &error);
        const int seen = replaced;
        other.join();

        QVERIFY(!saved);
        QCOMPARE(error, m_sav + " was not saved. Another program is saving the file at this moment; save again when "
                                "it has finished.");
        QVERIFY2(seen < kReplacements, "the save waited until the other program stopped");
        QCOMPARE(replaced.load(), kReplacements);
        QCOMPARE(readAll(m_sav), m_original);
        QCOMPARE(namesIn(m_saveFolder), QStringList{"demo.sav"});
    }
};

QTEST_GUILESS_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
