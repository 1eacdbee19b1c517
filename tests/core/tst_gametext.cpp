#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace trv;

namespace {

// Writes english.txt into dir with the given bytes.
bool writeEnglishText(const QTemporaryDir &dir, const QByteArray &bytes)
{
    QFile f(dir.filePath("english.txt"));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestGameText : public QObject
{
    Q_OBJECT
private slots:
    void cutRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << R"(SID004876 "Brightwave")"
                               << "Brightwave";
        QTest::newRow("empty text") << R"(SID004876 "")"
                                    << "";
        QTest::newRow("inner quotes") << R"(SID005800 "The "Fox" Grey")"
                                      << R"(The "Fox" Grey)";
        QTest::newRow("blank after quote") << "SID005800 \"Name\" "
                                           << "Name\"";
        QTest::newRow("blanks kept") << R"(SID005800 " Name ")"
                                     << " Name ";
        QTest::newRow("too short") << "SID00"
                                   << "";
    }
    void cutRule()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QCOMPARE(structuurnaam(line), text);
    }

    void rebuildIsInverseOfCut()
    {
        QCOMPARE(rebuildLine(4876, u""), QStringLiteral(R"(SID004876 "")"));
        QCOMPARE(rebuildLine(4876, u"").size(), 12);
        for (const QString &s : {QString(), QStringLiteral("A \"quoted\" name"), QStringLiteral(" x ")})
            QCOMPARE(structuurnaam(rebuildLine(5801, s)), s);
    }

    void everyByteSurvivesDecodeAndEncode()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        const QString text = decodeAnsi(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0xE9), QChar(0xE9));
        QCOMPARE(encodeAnsi(text).value(), all);
        QVERIFY(!encodeAnsi(QStringLiteral("\u4e2d")).has_value());
    }

    // Lines are counted by position; CR LF and a missing last line end both work.
    void readsLinesByPosition()
    {
        QTemporaryDir dir;
        QVERIFY(writeEnglishText(dir, "SID000 \"a\"\r\nSID007 \"b\xe9\"\r\nlast"));
        QString error;
        const auto text = GameText::read(dir.filePath("english.txt"), &error);
        QVERIFY(text);
        QCOMPARE(text->lineCount(), 3);
        QCOMPARE(text->line(1), QString::fromUtf8("SID007 \"b\u00e9\""));
        QCOMPARE(text->line(2), QStringLiteral("last"));
        QCOMPARE(text->line(99), QString());
        QVERIFY(!GameText::read(dir.filePath("nothing.txt"), &error));
        QVERIFY(error.contains("nothing.txt"));
        QVERIFY(!readGameText(dir.path(), 5935, &error));
        QVERIFY(error.contains("5935"));
    }

    // A load reads only the lines it takes: earlier lines are empty, the
    // reading stops after the last asked line, a short file still fails.
    void readsOnlyTheAskedLines()
    {
        QTemporaryDir dir;
        QVERIFY(
            writeEnglishText(dir, "SID000 \"a\"\r\nSID001 \"b\"\r\nSID002 \"c\"\r\nSID003 \"d\"\r\nSID004 \"e\"\r\n"));
        QString error;
        const auto text = GameText::read(dir.filePath("english.txt"), &error, 1, 2);
        QVERIFY(text);
        QCOMPARE(text->lineCount(), 3);
        QCOMPARE(text->line(0), QString());
        QCOMPARE(text->line(1), QStringLiteral("SID001 \"b\""));
        QCOMPARE(text->line(2), QStringLiteral("SID002 \"c\""));
        QCOMPARE(text->line(3), QString());
        QVERIFY(readGameText(dir.path(), 4, &error, 2, 3));
        QVERIFY(!readGameText(dir.path(), 7, &error, 2, 6));
        QVERIFY(error.contains("has 5 lines"));
    }

    // The lines skipped before the first asked one are counted right
    // whatever their lengths: empty lines, lines longer than the reader's
    // blocks, line ends on either side of a block's edge, LF and CR LF.
    void skipsLinesOfAnyLength_data()
    {
        QTest::addColumn<int>("first");
        QTest::newRow("from the start") << 0;
        QTest::newRow("after one line") << 1;
        QTest::newRow("after short lines") << 40;
        QTest::newRow("after a long line") << 101;
        QTest::newRow("in the long lines") << 103;
        QTest::newRow("the last line") << 299;
        QTest::newRow("past the end") << 300;
    }
    void skipsLinesOfAnyLength()
    {
        QFETCH(int, first);
        QByteArray bytes;
        for (int i = 0; i < 300; ++i) {
            const int length = i >= 100 && i < 105 ? 300 + 97 * i % 400 : (i * 37) % 23;
            bytes += QByteArray(length, static_cast<char>('a' + i % 26)) + QByteArray::number(i);
            bytes += i % 3 ? "\r\n" : "\n";
        }
        QTemporaryDir dir;
        QVERIFY(writeEnglishText(dir, bytes));
        const auto all = GameText::read(dir.filePath("english.txt"), nullptr);
        const auto part = GameText::read(dir.filePath("english.txt"), nullptr, first, first + 1);
        QVERIFY(all && part);
        QCOMPARE(part->lineCount(), std::min(all->lineCount(), first + 2));
        QCOMPARE(part->line(first), all->line(first));
        QCOMPARE(part->line(first + 1), all->line(first + 1));
        if (first > 0)
            QCOMPARE(part->line(first - 1), QString());
    }

    // A line count is right and reads as English, whatever lines the
    // reader skips: a last line without a line end counts, also where it
    // ends the file at the end of one of the reader's blocks.
    void countsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("count");
        QTest::newRow("empty file") << QByteArray() << 0 << "0 lines";
        QTest::newRow("one short line") << QByteArray("x") << 1 << "1 line";
        QTest::newRow("one line of whole blocks") << QByteArray(512, 'x') << 1 << "1 line";
        QTest::newRow("one line ending a block") << QByteArray(511, 'x') + '\n' << 1 << "1 line";
        QTest::newRow("a last line ending a block") << "a\n" + QByteArray(510, 'b') << 2 << "2 lines";
        QTest::newRow("two ended lines") << QByteArray("a\r\nb\r\n") << 2 << "2 lines";
    }
    void countsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        QFETCH(QString, count);
        QTemporaryDir dir;
        QVERIFY(writeEnglishText(dir, bytes));
        QCOMPARE(GameText::read(dir.filePath("english.txt"), nullptr)->lineCount(), lines);
        QCOMPARE(GameText::read(dir.filePath("english.txt"), nullptr, 5795, 5934)->lineCount(), lines);
        QString error;
        QVERIFY(!readGameText(dir.path(), 5935, &error, 5795, 5934));
        QCOMPARE(error, dir.filePath("english.txt") + " has " + count + "; at least 5935 are needed");
    }

    // A file past 16 MB is no game's: every reading of it is refused, and
    // says so, without reading it. One of exactly 16 MB is still read.
    void refusesAnOversizedFile_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("error");
        QTest::newRow("at the limit") << qint64(16777216) << "has 1 line; at least 5935 are needed";
        QTest::newRow("one byte past it")
            << qint64(16777217) << "is too large: it has 16777217 bytes, and at most 16777216 are read.";
    }
    void refusesAnOversizedFile()
    {
        QFETCH(qint64, size);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("english.txt");
        {
            // A file of zero bytes, one line, sparse where the system allows.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
        }
        const bool refused = size > 16777216;
        QString message;
        QCOMPARE(readGameTextFile(path, &message).has_value(), !refused);
        QCOMPARE(GameText::read(path, &message, 5705, 5706).has_value(), !refused);
        QVERIFY(!readGameText(dir.path(), 5935, &message, 5795, 5934));
        QCOMPARE(message, path + u' ' + error);
    }

    // A file that gives no size (as the system's status files) is read to
    // its end, and still never past the limit.
    void readsAFileThatGivesNoSize()
    {
        const QString path = QStringLiteral("/proc/self/status");
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
            QSKIP("needs a file that gives no size");
        QString error;
        const auto all = readWholeFile(path, &error);
        QVERIFY2(all && all->startsWith("Name:") && all->endsWith('\n'), qPrintable(error));
        QVERIFY(!readWholeFile(path, &error, 16));
        QCOMPARE(error, path + " is too large: it has more than 16 bytes, and at most 16 are read.");
    }

    void teamNamesAndCaseInsensitivePaths()
    {
        QTemporaryDir dir;
        QStringList lines;
        for (int i = 0; i < 5707; ++i)
            lines << rebuildLine(i, i == 5705 ? u"Stewart" : i == 5706 ? u"tyrrell" : u"x");
        QDir(dir.path()).mkpath("Game/BMP");
        QFile f(dir.filePath("Game/ENGLISH.TXT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toLatin1());
        f.close();
        QCOMPARE(gameFile(dir.filePath("Game"), "\\english.txt"), dir.filePath("Game/ENGLISH.TXT"));
        QCOMPARE(gameFile(dir.filePath("Game"), "\\bmp\\dheads\\6.bmp"), dir.filePath("Game/BMP/dheads/6.bmp"));

        AppState state;
        state.gamedir = dir.filePath("Game");
        readteamnames(state);
        QCOMPARE(state.team9name, QStringLiteral("Stewart"));
        QCOMPARE(state.team10name, QStringLiteral("tyrrell"));
        state.gamedir = dir.filePath("Nowhere");
        readteamnames(state);
        QVERIFY(state.team9name.isEmpty() && state.team10name.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGameText)
#include "tst_gametext.moc"
