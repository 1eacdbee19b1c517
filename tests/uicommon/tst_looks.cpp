// The program's fonts resolve to faces of their widths where the fonts
// themselves are missing, as on a desktop with only the set-up's fonts; the
// program's style lets Enter press a focused button.
#include "ui/common/looks.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace trv;

// Checks the font fallback and the Enter handling that the program sets up; both slots are
// data-driven.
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
        // Skipped rather than failed when none of the faces is installed, since the result would
        // then depend on the desktop's fonts.
        if (std::none_of(faces.begin(), faces.end(), [&](const QString &f) { return installed.contains(f); }))
            QSKIP("none of the faces is installed; tools/setup.sh installs them");

        // menuFont must give a bold italic font at 9.75 pt, which the checks below verify on the
        // face it resolves to.
        const QFont font = menuFont(family.toLatin1().constData(), 9.75);
        const QFontInfo info(font);
        // QFontInfo reports the face actually matched, not the family that was asked for.
        QVERIFY2(faces.contains(info.family()), qPrintable(family + " resolved to " + info.family()));
        QVERIFY(info.bold());
        QVERIFY(info.italic());
        if (condensed && info.family() != family)
            QVERIFY2(info.family().contains("Condensed") || info.family().contains("Narrow"),
                     qPrintable(info.family()));
    }

    // Enter and the keypad's Enter press the focused button of a window;
    // in a box they press nothing. A dialog's button keeps the dialog's
    // choice.
    void enterOnAButton_data()
    {
        // Key and modifiers are kept as int columns and cast back when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterOnAButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Gives the widget focus before sending the key, since the test is about the focused
        // control.
        const auto press = [&](QWidget *w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        QWidget window;
        // Gives the plain window the program's look, which is what lets Enter press a focused
        // button.
        applyWindowLooks(&window);
        auto *box = new QLineEdit(&window);
        auto *button = new QPushButton(QStringLiteral("-"), &window);
        // Moved down so the button does not lie over the box.
        button->move(0, 40);
        QSignalSpy pressed(button, &QPushButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Enter in a box must press nothing, not even the only button.
        press(box);
        QCOMPARE(pressed.count(), 0);
        press(button);
        QCOMPARE(pressed.count(), 1);

        // The dialog gets none of the program's looks, so it keeps the usual dialog handling.
        QDialog dialog;
        auto *details = new QPushButton(QStringLiteral("Details"), &dialog);
        // With auto-default off the button is not the dialog's default, so Enter on it must not
        // press it.
        details->setAutoDefault(false);
        QSignalSpy detailsPressed(details, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Confirms the setting held once the dialog was shown.
        QVERIFY(!details->autoDefault());
        press(details);
        QCOMPARE(detailsPressed.count(), 0);
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
