#pragma once

// The program's own pictures, one row per file of the design folder. Each
// row names the file, its size in pixels and what to draw (the kind with its
// parameters). New pictures are new rows: see designTable().

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <variant>

namespace design {

// A team's own emblem: its name in a bold face over a band in its colours.
struct TeamDesign {
    const char *title; // the name drawn on the logo
    QColor band;       // colour of the band behind the name
    QColor accent;     // second colour: stripes and corner
    QColor text;       // colour of the name
};

// The main window's small logo (a slanted band) or the menu windows' larger
// badge; `grey` draws the badge in shades of grey for the grey window.
struct Logo {
    enum Shape { Band, Badge };
    const TeamDesign *team;
    Shape shape;
    bool grey = false;
};

// The arrow that marks the player's team, pointing right at its logo.
struct Arrow {
    QColor fill;
    QColor outline;
    QColor background; // the main window's colour around the arrow
};

// Colours of one family of bars.
struct BarStyle {
    QColor frame;      // outer edge
    QColor trough;     // inside of the frame and of the empty segments
    QColor fillTop;    // filled segment, top of its gradient
    QColor fillBottom; // filled segment, bottom of its gradient
};

// A bar of `segments` equal segments of which the first `filled` are full.
struct Bar {
    int segments;
    int filled;
    const BarStyle *style;
};

// The deal bar of a technical offer: three groups of cells (customer,
// partner and works part) of sizes a, b, c with fills x, y, z.
struct DealBar {
    std::array<int, 3> sizes;
    std::array<int, 3> fills;
};

// A sponsor's logo: its name in plain type on a plate of one colour.
struct SponsorPlate {
    QString title;
    QColor plate;
    QColor text;
};

// The program's icon: a chequered flag over the arrow, on the windows' green.
struct Icon {
};

using Drawing = std::variant<Logo, Arrow, Bar, DealBar, SponsorPlate, Icon>;

struct Picture {
    QString name; // file name in the design folder, letter case as used
    QSize size;   // pixels
    Drawing what;
};

// Every picture of the design folder.
QList<Picture> designTable();

} // namespace design
