// Writes the demo game folder: makedemo <folder>
#include "demogame/demogame.h"

#include <QCoreApplication>
#include <QTextStream>

// Exits with 2 on wrong usage, 1 when the folder cannot be built, and 0 on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so exactly one folder argument means a size of 2.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: makedemo <folder>\n";
        return 2;
    }
    QString error;
    if (!trv::demo::makeDemoGame(args.at(1), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
