#include "model/fieldvalue.h"
#include "savegame/codec.h"

#include <QTemporaryDir>
#include <QTest>

using namespace trv;

namespace {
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
        QTest::newRow("lowest") << QByteArray::fromHex("000000ff") << true << -16777216;
        QTest::newRow("highest") << QByteArray::fromHex("ffffff7f") << true << 2147483647;
        QTest::newRow("mixed") << QByteArray::fromHex("01020304") << true << 67305985;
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
        if (valid)
            QCOMPARE(*v, value);
    }

    // The text a box holds goes to the file by its leading number.
    void encodeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: refused
        QTest::newRow("empty") << "" << QByteArray::fromHex("00000000");
        QTest::newRow("minus one") << "-1" << QByteArray::fromHex("ffffffff");
        QTest::newRow("lowest") << "-16777216" << QByteArray::fromHex("000000ff");
        QTest::newRow("highest") << "2147483647" << QByteArray::fromHex("ffffff7f");
        QTest::newRow("trailing letters") << "12abc" << QByteArray::fromHex("0c000000");
        QTest::newRow("inner blank") << "1 000" << QByteArray::fromHex("e8030000");
        QTest::newRow("comma stops") << "1,500" << QByteArray::fromHex("01000000");
        QTest::newRow("half to even down") << "2.5" << QByteArray::fromHex("02000000");
        QTest::newRow("half to even up") << "3.5" << QByteArray::fromHex("04000000");
        QTest::newRow("negative half") << "-2.5" << QByteArray::fromHex("feffffff");
        QTest::newRow("small negative is zero") << "-0.4" << QByteArray::fromHex("00000000");
        QTest::newRow("negative half to zero") << "-0.5" << QByteArray::fromHex("00000000");
        QTest::newRow("exponent") << "1.5e3" << QByteArray::fromHex("dc050000");
        QTest::newRow("letter first") << "abc" << QByteArray::fromHex("00000000");
        QTest::newRow("tab and newline dropped") << "\t4\n2" << QByteArray::fromHex("2a000000");
        QTest::newRow("too high") << "2147483648" << QByteArray();
        QTest::newRow("too low") << "-16777217" << QByteArray();
        QTest::newRow("huge exponent") << "1e999" << QByteArray();
    }
    void encodeText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const auto b = encodeValue(leadingNumber(text));
        QCOMPARE(b.has_value(), !bytes.isEmpty());
        if (b)
            QCOMPARE(bytesOf(*b), bytes);
    }

    void roundTripAcrossRange()
    {
        for (qint64 v : {qint64(-16777216), qint64(-16777215), qint64(-65536), qint64(-257), qint64(-1), qint64(0),
                         qint64(1), qint64(255), qint64(256), qint64(65535), qint64(16777216), qint64(2147483647)}) {
            const auto b = encodeValue(double(v));
            QVERIFY(b);
            QCOMPARE(qint64(*decodeValue(b->data())), v);
        }
    }

    // One value in one command: only its four bytes change, and the file
    // keeps its length; a value past the end is refused, not appended.
    void singleValueInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sav");
        QByteArray original(64, '\x5a');
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        QString error;
        QVERIFY(opslaan(path, 8, "-2", &error));
        QCOMPARE(*openen(path, 8, &error), -2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray expected = original;
        expected.replace(8, 4, QByteArray::fromHex("feffffff"));
        QCOMPARE(f.readAll(), expected);
        f.close();

        QVERIFY(!opslaan(path, 62, "1", &error));
        QVERIFY(!openen(path, 61, &error));
        QVERIFY(!opslaan(path, 0, "99999999999", &error));
        QVERIFY(!opslaan(dir.filePath("missing.sav"), 0, "1", &error));
        QVERIFY(!QFile::exists(dir.filePath("missing.sav")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
    }
};

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
