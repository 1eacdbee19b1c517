/*
 * Tests the savegame codec, which maps four little-endian bytes to a number and back, turns typed
 * box text into that number, and reads one stored value from a file at an offset. The data
 * functions feed rows to each test through QFETCH. initTestCase builds a comma-decimal locale
 * once, and the encodeText rows switch to it and must switch back to the C locale. singleRead
 * writes a 64-byte file and probes good offsets, bad offsets and paths that are not regular files.
 */
#include "model/fieldvalue.h"
#include "savegame/codec.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <utility>

#include <sys/stat.h>

using namespace trv;

namespace {
// Copies an encoded four-byte array into a QByteArray so it can be compared with the hex rows.
QByteArray bytesOf(const std::array<unsigned char, 4> &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), 4);
}
} // namespace

class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint32>("value");
        QTest::newRow("zero") << QByteArray::fromHex("00000000") << true << 0;
        QTest::newRow("minus one") << QByteArray::fromHex("ffffffff") << true << -1;
        // Bytes are little-endian, so the top byte is last: 0xff with zeros below gives -16777216,
        // the lowest value accepted.
        QTest::newRow("lowest") << QByteArray::fromHex("000000ff") << true << -16777216;
        QTest::newRow("highest") << QByteArray::fromHex("ffffff7f") << true << 2147483647;
        // 0x04030201 = 67108864 + 196608 + 512 + 1 = 67305985.
        QTest::newRow("mixed") << QByteArray::fromHex("01020304") << true << 67305985;
        // A top byte of 0x80 or 0xfe is refused; these rows check that both are rejected.
        QTest::newRow("top 128") << QByteArray::fromHex("00000080") << false << 0;
        QTest::newRow("top 254") << QByteArray::fromHex("000000fe") << false << 0;
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(qint32, value);
        const auto v = decodeValue(reinterpret_cast<const unsigned char *>(bytes.constData()));
        QCOMPARE(v.has_value(), valid);
        // The value is only compared when the bytes are accepted, because a refused row has no
        // value.
        if (valid)
            QCOMPARE(*v, value);
    }

    // A comma-decimal system language, made for the test run: the number
    // rule must read typed text the same under it as under the C locale.
    void initTestCase()
    {
        const QString dir = m_locales.path();
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"), {"-i", "de_DE", "-f", "ISO-8859-1", dir + "/de_DE"});
        // Waits up to two minutes for localedef to finish. If it fails, m_commaLocale stays empty
        // and the comma rows are skipped rather than failed.
        if (localedef.waitForFinished(120000) && localedef.exitCode() == 0) {
            // LOCPATH points setlocale at the freshly built locale in the temporary directory.
            qputenv("LOCPATH", QFile::encodeName(dir));
            m_commaLocale = "de_DE";
        }
    }

    // The text a box holds goes to the file by its leading number, in every
    // system language.
    void encodeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: refused
        QTest::addColumn<bool>("comma");
        // "1 000" gives 1000 (0x3e8) because inner blanks are dropped. "1,500" gives 1 in both
        // locales because the comma ends the number. Rounding is half to even, so 2.5 gives 2, 3.5
        // gives 4 and -0.5 gives 0. The "too" rows sit one past each end of the range.
        const std::pair<const char *, std::pair<QString, QByteArray>> cases[] = {
            {"empty", {"", QByteArray::fromHex("00000000")}},
            {"minus one", {"-1", QByteArray::fromHex("ffffffff")}},
            {"lowest", {"-16777216", QByteArray::fromHex("000000ff")}},
            {"highest", {"2147483647", QByteArray::fromHex("ffffff7f")}},
            {"trailing letters", {"12abc", QByteArray::fromHex("0c000000")}},
            {"inner blank", {"1 000", QByteArray::fromHex("e8030000")}},
            {"comma stops", {"1,500", QByteArray::fromHex("01000000")}},
            {"point fraction", {"2.7", QByteArray::fromHex("03000000")}},
            {"half to even down", {"2.5", QByteArray::fromHex("02000000")}},
            {"half to even up", {"3.5", QByteArray::fromHex("04000000")}},
            {"negative half", {"-2.5", QByteArray::fromHex("feffffff")}},
            {"small negative is zero", {"-0.4", QByteArray::fromHex("00000000")}},
            {"negative half to zero", {"-0.5", QByteArray::fromHex("00000000")}},
            {"exponent", {"1.5e3", QByteArray::fromHex("dc050000")}},
            {"plus sign", {"+7", QByteArray::fromHex("07000000")}},
            {"point first", {".5e1", QByteArray::fromHex("05000000")}},
            {"letter first", {"abc", QByteArray::fromHex("00000000")}},
            {"tab and newline dropped", {"\t4\n2", QByteArray::fromHex("2a000000")}},
            {"tiny exponent", {"5e-999", QByteArray::fromHex("00000000")}},
            {"too high", {"2147483648", QByteArray()}},
            {"too low", {"-16777217", QByteArray()}},
            {"huge exponent", {"1e999", QByteArray()}},
            {"long paste of digits", {QString(100000, u'9'), QByteArray()}},
        };
        // Each case is added once per locale, so the 23 cases make 46 rows.
        for (bool comma : {false, true})
            for (const auto &[name, c] : cases)
                QTest::addRow("%s, %s", comma ? "comma locale" : "C locale", name) << c.first << c.second << comma;
    }
    void encodeText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, comma);
        if (comma) {
            if (m_commaLocale.isEmpty() || !std::setlocale(LC_ALL, m_commaLocale.constData()))
                QSKIP("No comma-decimal locale could be made (localedef)");
            // Confirms that the locale really uses a comma decimal point, so the row tests what it
            // claims to.
            QCOMPARE(std::localeconv()->decimal_point, ",");
        }
        const auto b = encodeValue(leadingNumber(text));
        // The C locale is restored before any QCOMPARE, since a failing compare returns early and
        // would otherwise leave the comma locale in place for later rows.
        std::setlocale(LC_ALL, "C");
        QCOMPARE(b.has_value(), !bytes.isEmpty());
        if (b)
            QCOMPARE(bytesOf(*b), bytes);
    }

    void roundTripAcrossRange()
    {
        // The values sit at byte boundaries near both ends of the accepted range.
        for (qint64 v : {qint64(-16777216), qint64(-16777215), qint64(-65536), qint64(-257), qint64(-1), qint64(0),
                         qint64(1), qint64(255), qint64(256), qint64(65535), qint64(16777216), qint64(2147483647)}) {
            const auto b = encodeValue(double(v));
            QVERIFY(b);
            QCOMPARE(qint64(*decodeValue(b->data())), v);
        }
    }

    // One value read in one command, as the sponsor-offer window reads:
    // past the end, a missing file and anything but a regular file are
    // refused (a pipe would block the read for ever).
    void singleRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sav");
        QByteArray original(64, '\x5a');
        // Bytes fe ff ff ff at offset 8 store -2. The filler around them keeps neighbouring bytes
        // from matching by chance.
        original.replace(8, 4, QByteArray::fromHex("feffffff"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        QString error;
        QCOMPARE(*openen(path, 8, &error), -2);
        // Offset 61 leaves only three of the four bytes needed in a 64-byte file.
        QVERIFY(!openen(path, 61, &error));
        QVERIFY(error.contains("offset 61"));
        QVERIFY(!openen(dir.filePath("missing.sav"), 0, &error));
        const QString fifo = dir.filePath("fifo.sav");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!openen(fifo, 0, &error));
        QVERIFY2(error.contains("not a regular file"), qPrintable(error));
        // /dev/zero is a device, not a regular file, so it is refused too.
        QVERIFY(!openen(QStringLiteral("/dev/zero"), 0, &error));
    }

private:
    // Holds the built locale files for the whole test run, because LOCPATH keeps pointing here.
    QTemporaryDir m_locales;
    QByteArray m_commaLocale;
};

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
