#include "model/appstate.h"
#include "model/paths.h"
#include "savegame/gameio.h"
#include "savegame/gametext.h"

#include <QDir>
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
