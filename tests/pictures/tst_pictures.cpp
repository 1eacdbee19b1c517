// The design folder: every picture the windows ask for exists under its exact
// name, loads by content at the size of the control it goes into, and is
// drawn as its name says.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sponsor logos, as the Commercial and offer windows name them.
const char *const kSponsorLogos =
    "benson buzzin gaulois blondes marlbor marrano playlif red west east compaq winfrie winfiel bridges goodyea "
    "micheli hart bmw Ferrari coswort mercede honda peugeot mecachr toyota ford mugenho petrobr shell agip "
    "mobil repsol total elf texaco esso brastem danka diverse eagle Ixion parmala zepter akai d2 federal korean "
    "lifter mild minicha asprey fiat general skf telecom tommy autospo capital interco masterc pearl soliver "
    "boss british camozzi compute loctite sun fondmet bossini avex kickers roces ventura visa agfa alcatel bic "
    "canal playsta sodexho baumler catia fkg magneti petrona silicon hewlett hsbc lear mci visteon biofox "
    "brother lycra morse piaa safra ykk automot castrol falke komatsu sonax univers brembo serra telearg";

QStringList sponsorLogoNames()
{
    QStringList names;
    for (const QString &stem : QString::fromLatin1(kSponsorLogos).split(u' '))
        names << stem + QStringLiteral(".bmp");
    return names;
}

struct Expected {
    QString name;
    QSize size;
    QByteArray format; // as QImageReader names it, from the content
};

// The names as the windows spell them, with the sizes of their controls
// (twips / 15).
QList<Expected> expectedPictures()
{
    const QSize mainLogo(113, 33), menuLogo(121, 57), arrow(41, 25);
    const QSize narrowBar(73, 17), bar(81, 17), setupBar(129, 17), dealBar(153, 17);
    QList<Expected> out;
    for (const char *n : {"williams", "Ferrari", "Benneton", "Mclaren", "Jordan", "Prost", "Sauber", "Arrows", "Jaguar",
                          "BAR", "Minardi", "stewart", "Tyrell"})
        out.append({QLatin1String(n) + QLatin1String(".jpg"), mainLogo, "jpeg"});
    for (const char *n : {"williams", "ferrari", "benneton", "mclaren", "jordan", "prost", "sauber", "arrows", "jaguar",
                          "bar", "minardi", "stewart", "Tyrell"}) {
        out.append({QLatin1String(n) + QLatin1String("logo.jpg"), menuLogo, "jpeg"});
        out.append({QLatin1String(n) + QLatin1String("logogrey.jpg"), menuLogo, "jpeg"});
    }
    out.append({QStringLiteral("pijl.bmp"), arrow, "bmp"});
    out.append({QStringLiteral("trvedit.bmp"), QSize(64, 64), "bmp"});
    for (int n = 0; n <= 5; ++n) {
        out.append({QStringLiteral("licensing%1green.bmp").arg(n), narrowBar, "bmp"});
        out.append({QStringLiteral("licensing%1grey.bmp").arg(n), bar, "bmp"});
        out.append({QStringLiteral("licensing%1black.bmp").arg(n), bar, "bmp"});
    }
    for (int n = 0; n <= 6; ++n)
        out.append({QStringLiteral("licensing%1.bmp").arg(n), bar, "bmp"});
    for (int k = 1; k <= 4; ++k)
        for (int b = 0; b <= k; ++b)
            out.append({QStringLiteral("licensing%1%2.bmp").arg(b).arg(k), bar, "bmp"});
    for (int n = 0; n <= 10; ++n) {
        out.append({QStringLiteral("progress%1.kv").arg(n), bar, "bmp"});
        out.append({QStringLiteral("carsetup%1.kv").arg(n), setupBar, "bmp"});
    }
    // Deal bars: a sample of size triples and fill steps, the no-fill names
    // and the step-by-step fills of sizes 3, 2, 2.
    for (const char *n : {"deal322", "deal322100", "deal322200", "deal322300", "deal322310", "deal322320", "deal322321",
                          "deal322322", "deal300", "deal300300", "deal320", "deal324", "deal243", "deal243243",
                          "deal000", "deal444", "deal444444", "deal100", "deal100100"})
        out.append({QLatin1String(n) + QLatin1String(".bmp"), dealBar, "bmp"});
    for (const QString &name : sponsorLogoNames())
        out.append({name, QSize(73, 41), "bmp"});
    return out;
}

int luma(const QColor &c)
{
    return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
}

QImage load(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

class DesignTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QProcess tool;
        tool.start(QStringLiteral(MAKEDESIGN_PATH), {m_dir.path()});
        QVERIFY(tool.waitForFinished(120000));
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 tool.readAllStandardError().constData());
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        for (const Expected &e : expectedPictures())
            QTest::newRow(qPrintable(e.name)) << e.name << e.size << e.format;
    }

    // Exists under the exact name, format from content, size of its control.
    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        const QString path = QDir(m_dir.path()).filePath(name);
        QVERIFY2(QDir(m_dir.path()).entryList(QDir::Files).contains(name), qPrintable(name));
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
    }

    // Nothing but the expected names and deal bars, and every deal bar is
    // named by single-digit sizes and optional fills; sizes 2, 4, 4 mean
    // "no deal" and have no picture.
    void noOtherFiles()
    {
        QSet<QString> expected;
        for (const Expected &e : expectedPictures())
            expected.insert(e.name);
        static const QRegularExpression deal(QStringLiteral("^deal(\\d)(\\d)(\\d)(\\d\\d\\d)?\\.bmp$"));
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files)) {
            if (expected.contains(name))
                continue;
            const QRegularExpressionMatch m = deal.match(name);
            QVERIFY2(m.hasMatch(), qPrintable(name));
            QVERIFY2(!name.startsWith(QLatin1String("deal244")), qPrintable(name));
            const QString fills = m.captured(4);
            if (fills.isEmpty())
                continue;
            // The long name is used only once the first part has a fill.
            QVERIFY2(fills.at(0) != QLatin1Char('0'), qPrintable(name));
            for (int part = 0; part < 3; ++part)
                QVERIFY2(fills.at(part).digitValue() <= m.captured(1 + part).toInt(), qPrintable(name));
        }
        QVERIFY(!QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("deal244.bmp"))));
    }

    // The grey window's logos hold no colour.
    void greyLogosAreGrey()
    {
        const QStringList greys = QDir(m_dir.path()).entryList({QStringLiteral("*logogrey.jpg")}, QDir::Files);
        QCOMPARE(greys.size(), 13);
        for (const QString &name : greys) {
            const QImage image = load(QDir(m_dir.path()).filePath(name));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const int spread =
                        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
                    QVERIFY2(spread <= 8, qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
                }
        }
    }

    // Within a set every level looks different, and the coloured logos
    // differ from their grey twins and from each other.
    void levelsDiffer_data()
    {
        QTest::addColumn<QStringList>("names");
        auto set = [](const QString &pattern, int from, int to) {
            QStringList names;
            for (int n = from; n <= to; ++n)
                names << pattern.arg(n);
            return names;
        };
        QTest::newRow("green") << set(QStringLiteral("licensing%1green.bmp"), 0, 5);
        QTest::newRow("grey") << set(QStringLiteral("licensing%1grey.bmp"), 0, 5);
        QTest::newRow("black") << set(QStringLiteral("licensing%1black.bmp"), 0, 5);
        QTest::newRow("cars deal") << set(QStringLiteral("licensing%1.bmp"), 0, 6);
        QTest::newRow("video games deal") << set(QStringLiteral("licensing%14.bmp"), 0, 4);
        QTest::newRow("progress") << set(QStringLiteral("progress%1.kv"), 0, 10);
        QTest::newRow("carsetup") << set(QStringLiteral("carsetup%1.kv"), 0, 10);
        QTest::newRow("deal 3 2 2") << QStringList{"deal322.bmp", "deal322100.bmp", "deal322300.bmp", "deal322310.bmp",
                                                   "deal322322.bmp"};
        QTest::newRow("logos") << QStringList{"williamslogo.jpg", "williamslogogrey.jpg", "ferrarilogo.jpg",
                                              "jaguarlogo.jpg",   "stewartlogo.jpg",      "barlogo.jpg",
                                              "Tyrelllogo.jpg"};
        QTest::newRow("main logos") << QStringList{"Jaguar.jpg", "stewart.jpg", "BAR.jpg", "Tyrell.jpg"};
        QTest::newRow("sponsors of one code")
            << QStringList{"compaq.bmp", "winfrie.bmp", "winfiel.bmp", "hart.bmp", "bmw.bmp", "lifter.bmp", "mild.bmp"};
    }

    void levelsDiffer()
    {
        QFETCH(QStringList, names);
        QList<QImage> images;
        for (const QString &name : names) {
            images.append(load(QDir(m_dir.path()).filePath(name)));
            QVERIFY2(!images.last().isNull(), qPrintable(name));
        }
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j], qPrintable(names[i] + QLatin1String(" = ") + names[j]));
    }

    // Every sponsor logo shows its name readably: a good share of its inner
    // pixels differs clearly in brightness from the plate (taken at the
    // corner inside the rule).
    void sponsorLogosShowText()
    {
        const QStringList names = sponsorLogoNames();
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 108);
        for (const QString &name : names) {
            const QImage image = load(QDir(m_dir.path()).filePath(name));
            QVERIFY2(!image.isNull(), qPrintable(name));
            const QColor plate = image.pixelColor(4, 4);
            int contrasting = 0;
            for (int y = 4; y < image.height() - 4; ++y)
                for (int x = 4; x < image.width() - 4; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::abs(luma(c) - luma(plate)) > 100)
                        ++contrasting;
                }
            QVERIFY2(contrasting >= 25, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrasting)));
        }
    }

    // The build's own design folder holds the same pictures.
    void buildFolderComplete()
    {
        const QByteArray bin = qgetenv("TRV_DESIGN_DIR");
        if (bin.isEmpty())
            QSKIP("TRV_DESIGN_DIR not set");
        const QDir built(QString::fromLocal8Bit(bin) + QStringLiteral("/design"));
        QCOMPARE(built.entryList(QDir::Files), QDir(m_dir.path()).entryList(QDir::Files));
    }

    // A folder that cannot be made, or no folder at all, fails the tool so
    // that the build stops.
    void toolFailsLoudly_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("folder is a file") << true;
        QTest::newRow("no argument") << false;
    }

    void toolFailsLoudly()
    {
        QFETCH(bool, blocked);
        QTemporaryDir scratch;
        QStringList args;
        if (blocked) {
            const QString file = scratch.filePath(QStringLiteral("occupied"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            args << file;
        }
        QProcess tool;
        tool.start(QStringLiteral(MAKEDESIGN_PATH), args);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY(tool.exitCode() != 0);
        QVERIFY(!tool.readAllStandardError().isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(DesignTest)
#include "tst_pictures.moc"
