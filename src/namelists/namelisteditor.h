#pragma once

#include <QByteArray>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace trv {

// `Form13`: renames teams, drivers, department managers or sponsors by
// rewriting their lines of english.txt. The mode is `namelistmode`:
// 1 drivers, 2 department managers, 3 sponsors.
class NameListEditor : public QWidget
{
    Q_OBJECT
public:
    explicit NameListEditor(QWidget *parent = nullptr);

    // Form_Load: caption, headings and the names of the mode.
    void loadStep();
    // "Save this list": english.txt again, with the shown lines rebuilt
    // from the boxes or the list. Refused when the file changed on disk
    // since the names were shown, so that a name another program wrote is
    // not put back. False when nothing was written (the user was told why).
    bool save();
    // "Back to Main screen".
    void back();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A line of english.txt and where its name is shown.
    struct Binding {
        int line;
        QLineEdit *box; // modes 1 and 2
        int listEntry;  // mode 3
    };
    std::vector<Binding> bindings() const;
    QString shownText(const Binding &b) const;
    void replaceSponsor();

    std::vector<QLineEdit *> m_text1; // Text1(0)..Text1(43)
    std::vector<QLineEdit *> m_text2; // Text2(0)..Text2(10)
    std::vector<QLabel *> m_headings; // Label4, Label1, Label2, Label3, Label5
    std::vector<QWidget *> m_frame;   // lines around columns 0..3
    std::vector<QWidget *> m_frame4;  // lines around column 4
    QListWidget *m_list = nullptr;
    QLineEdit *m_text3 = nullptr;
    int m_mode = 0;
    // english.txt as it was when the names were shown, then as the last
    // save wrote it; nothing when it could not be read.
    std::optional<QByteArray> m_shownFile;
};

} // namespace trv
