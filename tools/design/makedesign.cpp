// Draws the program's own pictures into a folder: makedesign <folder>
#include "designtable.h"
#include "draw.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSet>
#include <QTextStream>

namespace {

// The pictures use DejaVu Sans; register the face from its usual place when
// the font database does not list it.
void ensureFont()
{
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        return;
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    // The bold face is registered too, since the logos' names are drawn bold; each registration's
    // result is ignored here and only checked as a whole below.
    for (const char *file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(dir + QLatin1String(file));
    // A missing face only gives a warning: the pictures are still drawn, in whatever face Qt
    // substitutes.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QTextStream(stderr) << "makedesign: DejaVu Sans not found, names are drawn in the default font\n";
}

bool writeAll(const QString &folder, QString *error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    const QDir dir(folder);
    // Names are compared exactly, letter case included; a repeated name stops the run before its
    // second file is written.
    QSet<QString> seen;
    for (const design::Picture &picture : design::designTable()) {
        if (seen.contains(picture.name)) {
            *error = QStringLiteral("%1 is listed twice").arg(picture.name);
            return false;
        }
        seen.insert(picture.name);
        // The format comes from the file's extension, so ".kv" bars are written as BMP data.
        QImageWriter writer(dir.filePath(picture.name), design::formatFor(picture.name));
        if (qstrcmp(design::formatFor(picture.name), "JPG") == 0)
            writer.setQuality(92);
        // The first failed write ends the run; files written before it stay in the folder.
        if (!writer.write(design::drawPicture(picture))) {
            *error = QStringLiteral("%1: %2").arg(dir.filePath(picture.name), writer.errorString());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Builds and tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before ensureFont and drawPicture use the font database.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 means a usage error, 1 a failed write.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: makedesign <folder>\n";
        return 2;
    }
    ensureFont();
    QString error;
    if (!writeAll(args.at(1), &error)) {
        QTextStream(stderr) << "makedesign: " << error << '\n';
        return 1;
    }
    return 0;
}
