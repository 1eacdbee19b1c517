/*
 * Builds the modeless About box: an icon, title and version labels, a fixed description, an etched
 * rule and two buttons, each at a fixed position. The constructor creates and names every child,
 * and loadStep then fills the title and version by finding those labels by object name, so the
 * names set here and the ones looked up there must match. The System Info button calls
 * StartSysInfo, which looks for the information tool in two registry places and shows a message
 * when neither gives a program that starts.
 */
#include "app/about.h"

#include "app/registry.h"
#include "files/paths.h"
#include "ui/common/dialogs.h"
#include "ui/common/looks.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace trv {

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    applyWindowLooks(this);
    // Closing frees the box; AppShell keeps it in a QPointer, which then turns null, so the next
    // showAbout builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    // Enter and Escape press cmdOK; closing deletes the box.
    const QRect frame = twipsRect(2340, 1935, 5730, 3555);
    move(frame.topLeft());
    setFixedSize(frame.size());

    auto *picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    placeTwips(picIcon, 240, 240, 540, 540);
    QIcon icon = QApplication::windowIcon();
    // Without an application window icon the label still gets a picture, taken from the style's
    // standard set.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    // The pixmap takes the label's size, so this must come after placeTwips has sized the label.
    picIcon->setPixmap(icon.pixmap(picIcon->size()));

    auto *lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    placeTwips(lblTitle, 1050, 240, 3885, 360);
    lblTitle->setFont(menuFont("Maiandra GD", 11.25));
    setTextColour(lblTitle, Qt::black);

    auto *lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    placeTwips(lblVersion, 1050, 660, 3885, 345);
    lblVersion->setFont(menuFont("Maiandra GD", 14.25));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *lblDescription = new QLabel(
        QStringLiteral("This is a nice editor where you can change everything you want. Get in the Hall of Fame of "
                       "Tarvanto with this editor"),
        this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    placeTwips(lblDescription, 1050, 1125, 3885, 1170);
    setTextColour(lblDescription, Qt::black);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The etched rule: a grey line with a white one beneath it.
    lineControl(this, QStringLiteral("Line1(1)"), 90, 2445, 5654, 2445, QColor(128, 128, 128));
    // The white line sits 15 to the right of and 15 below the grey one, which gives the etched
    // look.
    lineControl(this, QStringLiteral("Line1(0)"), 105, 2460, 5654, 2460, QColor(255, 255, 255), 2);

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 4245, 2625, 1260, 345);
    cmdOK->setDefault(true);
    // With cmdSysInfo not auto-default, Enter still presses OK even while System Info has the
    // focus.
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    placeTwips(cmdSysInfo, 4260, 3075, 1245, 345);
    cmdSysInfo->setAutoDefault(false);
    // The box is the parent, so the fallback message appears over it.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(this); });

    // Runs last because it finds lblVersion and lblTitle by name, and they exist only from here
    // on.
    loadStep();
}

void AboutBox::loadStep()
{
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);
    findChild<QLabel *>(QStringLiteral("lblVersion"))
        ->setText(QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    findChild<QLabel *>(QStringLiteral("lblTitle"))->setText(kProgramTitle);
}

void StartSysInfo(QWidget *parent)
{
    QString path;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        // The first key's value is taken as the program's full path; when the key is found, an
        // empty value or a failed start goes straight to the message, and the second key is not
        // tried.
        if (!path.isEmpty() && dialogs().startProgram(path))
            return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), path)) {
        // The second key holds a folder; the program is started only when MSINFO32.EXE exists
        // there as a file.
        const QString tool = joinPath(path, QStringLiteral("\\MSINFO32.EXE"));
        if (QFileInfo(tool).isFile() && dialogs().startProgram(tool))
            return;
    }
    // Reached whenever neither lookup yields a program that starts.
    dialogs().message(parent, QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace trv
