#pragma once

#include "model/fieldvalue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace trv {

class PictureBox;

// An ordered set of pictures of the program's design folder; picture N is
// files[N], a path such as "\design\licensing3green.bmp".
struct PictureSet {
    QStringList files;

    // The pictures pattern.arg(0) .. pattern.arg(last).
    static PictureSet numbered(const QString &pattern, int last);
    int last() const { return static_cast<int>(files.size()) - 1; }
};

// The sets the menu windows draw their bars from.
const PictureSet &greenSet();    // "\design\licensing<N>green.bmp", 0..5
const PictureSet &greySet();     // "\design\licensing<N>grey.bmp", 0..5
const PictureSet &blackSet();    // "\design\licensing<N>black.bmp", 0..5
const PictureSet &progressSet(); // "\design\progress<N>.kv", 0..10
const PictureSet &carsetupSet(); // "\design\carsetup<N>.kv", 0..10

// The licensing products' deal bars, product k = 1 (Fan Club) .. 6 (Cars):
// k + 1 pictures over the first k of the deal thresholds. Fan Club ..
// Video Games show "\design\licensing<b><k>.bmp", Chronometers the grey
// set, Cars "\design\licensing<b>.bmp".
inline constexpr int kLicensingProducts = 6;
const PictureSet &dealSet(int product);
const QList<qint64> &dealThresholds(int product);

// `exactbar`: the picture whose number equals the value. A value no
// picture matches loads nothing, so the bar keeps what it showed.
void exactbar(PictureBox *bar, double value, const PictureSet &set);

// `bandbar`: with thresholds t1 < ... < tn, picture 0 below t1, picture i
// for t_i <= value < t_(i+1), picture n from tn up. Always loads one picture.
void bandbar(PictureBox *bar, double value, const QList<qint64> &thresholds, const PictureSet &set);

// How one bar is drawn from its field: the rule and its pictures. An empty
// field counts as 0.
struct BarRule {
    enum class Kind { Exact, Band };
    Kind kind = Kind::Exact;
    PictureSet set;
    QList<qint64> thresholds;

    void draw(PictureBox *bar, const FieldValue &value) const;
};

// `exactbar` over a set (abilities, experience, manager morale, ratings).
BarRule levelBar(const PictureSet &set);
// `bandbar` at 20, 40, 60, 80, 100 over a six-picture set (morale).
BarRule moraleBar(const PictureSet &set);
// `bandbar` of product k's deal (1..6) over its thresholds and pictures.
BarRule dealBar(int product);

} // namespace trv
