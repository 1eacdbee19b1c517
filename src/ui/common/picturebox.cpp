#include "ui/common/picturebox.h"

#include "model/appstate.h"
#include "model/paths.h"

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
    if (image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(image));
}

bool PictureBox::hasPicture() const
{
    return !pixmap().isNull();
}

void designpicture(PictureBox *box, const QString &name)
{
    box->setPicture(designFile(appState().programdir, name));
}

} // namespace trv
