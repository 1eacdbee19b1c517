// The program's fonts resolve to faces of their widths where the fonts
// themselves are missing, as on a desktop with only the set-up's fonts.
#include "ui/common/looks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <algorithm>

using namespace trv;

class TestLooks : public QObject
{
    Q_OBJECT
private slots:
    void fallbackFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("faces"); // the font or its stand-ins
        QTest::addColumn<bool>("condensed");    // a stand-in must be condensed
        QTest::newRow("captions") << "Maiandra GD"
                                  << QStringList{"Maiandra GD", "DejaVu Sans Condensed", "Liberation Sans Narrow"}
                                  << true;
        QTest::newRow("General rows") << "Lucida Sans"
                                      << QStringList{"Lucida Sans", "DejaVu Sans Condensed", "Liberation Sans Narrow"}
                                      << true;
        QTest::newRow("stepper buttons") << "Arial Black" << QStringList{"Arial Black", "DejaVu Sans"} << false;
        QTest::newRow("Arial") << "Arial" << QStringList{"Arial", "Liberation Sans"} << false;
        QTest::newRow("forms") << "MS Sans Serif"
                               << QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans"} << false;
    }

    void fallbackFaces()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, faces);
        QFETCH(bool, condensed);
        const QStringList installed = QFontDatabase::families();
        if (std::none_of(faces.begin(), faces.end(), [&](const QString &f) { return installed.contains(f); }))
            QSKIP("none of the faces is installed; tools/setup.sh installs them");

        const QFont font = menuFont(family.toLatin1().constData(), 9.75);
        const QFontInfo info(font);
        QVERIFY2(faces.contains(info.family()), qPrintable(family + " resolved to " + info.family()));
        QVERIFY(info.bold());
        QVERIFY(info.italic());
        if (condensed && info.family() != family)
            QVERIFY2(info.family().contains("Condensed") || info.family().contains("Narrow"),
                     qPrintable(info.family()));
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
