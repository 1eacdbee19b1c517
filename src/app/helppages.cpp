/*
 * Builds the three help windows and the ways between them. Every HelpPage frees itself when closed
 * and sends both its back button and its close box through goBack, so the page is left only when
 * goBack succeeds. The topics page leads back to the main window through the shell; it opens the
 * installation page in its own place, or the usage page on top of itself. Both of those pages lead
 * back to the topics page, which the shell reuses while it is still open and not leaving. The
 * usage page's sample controls are connected to nothing.
 */
#include "app/helppages.h"

#include "ui/common/looks.h"
#include "ui/common/shell.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"
#include "ui/common/windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace trv {

namespace {

// Word wrap with top-left alignment lets a long text fill the height h; points is the font size.
QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h, qreal points)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, x, y, w, h);
    label->setFont(menuFont("Maiandra GD", points));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    placeTwips(b, x, y, w, h);
    return b;
}

// A help topic: red while the button is held on it, black when released.
ClickLabel *topicLabel(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h)
{
    auto *label = new ClickLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, x, y, w, h);
    label->setFont(menuFont("Maiandra GD", 14.25));
    label->setCursor(Qt::PointingHandCursor);
    // The colour follows only press and release; the topic itself opens on clicked.
    QObject::connect(label, &ClickLabel::pressed, label, [label] { label->setTextColour(QColor(255, 0, 0)); });
    QObject::connect(label, &ClickLabel::released, label, [label] { label->setTextColour(QColor(0, 0, 0)); });
    return label;
}

} // namespace

HelpPage::HelpPage(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    applyWindowLooks(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("HELP"));
}

void HelpPage::back()
{
    // When goBack fails, as HelpTopicsPage's does when no main window can be shown, the page stays
    // on screen.
    if (goBack())
        leaveWindow(this);
}

void HelpPage::closeEvent(QCloseEvent *event)
{
    closeLikeBack(this, event, [this] { return goBack(); });
}

HelpTopicsPage::HelpTopicsPage(QWidget *parent) : HelpPage(QStringLiteral("Form10"), parent)
{
    textLabel(this, QStringLiteral("Label1"), QStringLiteral("Tarvanto Editor 3.1   Help topics"), 600, 480, 6495, 375,
              14.25);
    auto *installation =
        topicLabel(this, QStringLiteral("Label2"), QStringLiteral("Installation"), 840, 1920, 1695, 375);
    auto *usage =
        topicLabel(this, QStringLiteral("Label3"), QStringLiteral("How to use the editor"), 840, 2280, 3255, 375);
    auto *back = button(this, QStringLiteral("Command1"), QStringLiteral("Back to the editor"), 9120, 8760, 1575, 495);
    // The topics open on clicked, not on pressed, so pressing and then moving off a label opens
    // nothing.
    connect(installation, &ClickLabel::clicked, this, &HelpTopicsPage::showInstallation);
    connect(usage, &ClickLabel::clicked, this, &HelpTopicsPage::showUsage);
    connect(back, &QPushButton::clicked, this, &HelpPage::back);
}

bool HelpTopicsPage::goBack()
{
    // showMainWindow is false when the main window cannot be made because its load step found no
    // game folder; the topics page then stays open.
    return shell().showMainWindow();
}

void HelpTopicsPage::showInstallation()
{
    // The page has no parent and frees itself when closed; it is shown before this page is left,
    // so a window stays on screen throughout.
    auto *page = new InstallationPage;
    showMaximizedWindow(page);
    leaveWindow(this);
}

// The usage page opens over this page, which stays open beneath it.
void HelpTopicsPage::showUsage()
{
    // Since this page is not left, the usage page's way back finds it still open in the shell and
    // raises it instead of building a new one.
    auto *page = new UsagePage;
    showMaximizedWindow(page);
}

InstallationPage::InstallationPage(QWidget *parent) : HelpPage(QStringLiteral("Form11"), parent)
{
    textLabel(this, QStringLiteral("Label2"), QStringLiteral("Installation"), 3960, 840, 1695, 375, 14.25);
    textLabel(this, QStringLiteral("Label1"),
              QStringLiteral("Get the editor and first run its tools/setup.sh, which installs the Qt 6 libraries. "
                             "Without them the editor cannot run. Then run tools/run.sh, which builds the editor "
                             "and starts it. At the first start, choose the trv.exe of your game."),
              600, 1680, 7815, 1815, 14.25);
    auto *back = button(this, QStringLiteral("Command1"), QStringLiteral("Back to Help topics"), 8640, 8640, 2055, 615);
    connect(back, &QPushButton::clicked, this, &HelpPage::back);
}

bool InstallationPage::goBack()
{
    // showHelpTopics builds a new topics page when the old one is gone or leaving, so the back
    // button always leaves this page.
    shell().showHelpTopics();
    return true;
}

UsagePage::UsagePage(QWidget *parent) : HelpPage(QStringLiteral("Form12"), parent)
{
    textLabel(this, QStringLiteral("Label3"), QStringLiteral("How to use the editor"), 3360, 600, 3255, 375, 14.25);
    textLabel(this, QStringLiteral("Label2"),
              QStringLiteral("First you load a saved game. It takes a little time, and then you see your team"), 480,
              1440, 10215, 375, 11.25);

    // A sample text box only; nothing reads it.
    auto *text1 = new TextBox(this);
    text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(text1, 480, 2160, 1215, 285);
    textLabel(this, QStringLiteral("Label1"),
              QStringLiteral("This is a textbox. you can fill in what number you want."), 2040, 2160, 8655, 375, 11.25);

    QFont small(QStringLiteral("Arial Black"));
    small.setPointSizeF(8.25);
    small.setBold(true);
    small.setItalic(true);
    // Two sample buttons, "-" at x 600 and "+" at x 960, each 255 wide; the tuples hold C strings,
    // hence fromLatin1.
    for (auto [name, text, x] : {std::tuple{"Command1", "-", 600}, std::tuple{"Command2", "+", 960}}) {
        auto *b = button(this, QString::fromLatin1(name), QString::fromLatin1(text), x, 2640, 255, 195);
        b->setFont(small);
    }
    textLabel(this, QStringLiteral("Label4"),
              QStringLiteral("These are small buttons where you can change everything like the game, morale, "
                             "licensing, carsetup,..."),
              2040, 2640, 8655, 735, 11.25);

    auto *combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("Combo1"));
    placeTwips(combo1, 480, 3600, 1215, 315);
    textLabel(this, QStringLiteral("Label5(0)"),
              QStringLiteral("with this you can change nationality of the driver, also the sponsors on the moment "
                             "from the season where you drive"),
              1920, 3600, 8655, 735, 11.25);

    textLabel(this, QStringLiteral("Label6"),
              QStringLiteral("You can change the driver names in the menu \"Change\". Click on the name you want to "
                             "change, type your new name and save it. Your game will never be the same."),
              480, 4800, 10215, 735, 11.25);

    auto *check1 = new QCheckBox(QStringLiteral("Check1"), this);
    check1->setObjectName(QStringLiteral("Check1"));
    placeTwips(check1, 480, 5760, 255, 255);
    // Ticked only so the sample shows a checked box.
    check1->setChecked(true);
    textLabel(this, QStringLiteral("Label5(1)"),
              QStringLiteral("with this you can change the bonuses of you technical sponsors"), 840, 5760, 8655, 375,
              11.25);

    auto *back = button(this, QStringLiteral("Command3"), QStringLiteral("Back to Help topics"), 8640, 8520, 2055, 615);
    connect(back, &QPushButton::clicked, this, &HelpPage::back);
}

bool UsagePage::goBack()
{
    // As on the installation page, the way back always succeeds.
    shell().showHelpTopics();
    return true;
}

} // namespace trv
