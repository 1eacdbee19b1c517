/*
 * Builds the image controls: a picture file is read by its content and shown at its own size from
 * the top left. newPictureBox places an empty control in twips, and designpicture fills one from
 * the program folder's design files.
 */
#include "ui/common/picturebox.h"

#include "files/paths.h"
#include "model/appstate.h"
#include "ui/common/twips.h"

#include <QImageReader>
#include <QPixmap>

namespace trv {

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setScaledContents(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QString &path)
{
    m_file = path;
    if (path.isEmpty()) {
        clear();
        return;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // A null image (a missing file or an unknown format) clears the control rather than keeping
    // the picture it showed before.
    if (image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(image));
}

bool PictureBox::hasPicture() const
{
    // True only while a pixmap is shown, so a file that was asked for but failed to read gives
    // false.
    return !pixmap().isNull();
}

PictureBox *newPictureBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    placeTwips(box, left, top, width, height);
    return box;
}

void designpicture(PictureBox *box, const QString &name)
{
    box->setPicture(designFile(appState().programdir, name));
}

} // namespace trv
