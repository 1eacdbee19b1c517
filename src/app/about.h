#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace trv {

// The program's version information.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 0;

// `frmAbout`: title, version, a description and a button that starts the
// system information tool. Modeless; closing it deletes it.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

private:
    void loadStep();
};

// Starts the system's information tool, or says that it cannot.
void StartSysInfo(QWidget *parent);

} // namespace trv
