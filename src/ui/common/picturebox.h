#pragma once

#include <QLabel>

namespace trv {

// An image control: shows a picture file, read afresh at every draw, at
// the picture's own size from the control's top left corner (never
// stretched). The format comes from the file's content, so the ".kv" bars
// load like BMPs. A missing or unreadable file leaves the control empty.
// file() is the file last asked for, whether or not it could be shown.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Shows the file at this path; the empty path clears the control.
    void setPicture(const QString &path);
    void clearPicture() { setPicture(QString()); }
    QString file() const { return m_file; }
    bool hasPicture() const;

private:
    QString m_file;
};

// A new, empty image control on `parent`, placed in twips.
PictureBox *newPictureBox(QWidget *parent, const QString &name, int left, int top, int width, int height);

// `designpicture`: "\design\<file>" of the program folder into the control.
void designpicture(PictureBox *box, const QString &name);

} // namespace trv
