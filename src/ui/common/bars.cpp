/*
 * Builds the picture sets that bars draw from and the rules that pick one picture for a number.
 * Each set is built on first use into a function-local static and returned by reference. A BarRule
 * holds its own set and, for banded bars, its thresholds. draw() passes the field's number to
 * exactbar or bandbar, which load the chosen file through designpicture.
 */
#include "ui/common/bars.h"

#include "ui/common/picturebox.h"

#include <array>

namespace trv {

// last is inclusive: last = 5 gives six files, for 0..5.
PictureSet PictureSet::numbered(const QString &pattern, int last)
{
    PictureSet set;
    for (int n = 0; n <= last; ++n)
        set.files.append(pattern.arg(n));
    return set;
}

const PictureSet &greenSet()
{
    static const PictureSet set = PictureSet::numbered(QStringLiteral("\\design\\licensing%1green.bmp"), 5);
    return set;
}

const PictureSet &greySet()
{
    static const PictureSet set = PictureSet::numbered(QStringLiteral("\\design\\licensing%1grey.bmp"), 5);
    return set;
}

const PictureSet &blackSet()
{
    static const PictureSet set = PictureSet::numbered(QStringLiteral("\\design\\licensing%1black.bmp"), 5);
    return set;
}

const PictureSet &progressSet()
{
    static const PictureSet set = PictureSet::numbered(QStringLiteral("\\design\\progress%1.kv"), 10);
    return set;
}

const PictureSet &carsetupSet()
{
    static const PictureSet set = PictureSet::numbered(QStringLiteral("\\design\\carsetup%1.kv"), 10);
    return set;
}

const PictureSet &dealSet(int product)
{
    // Product 5 reuses the grey set, whose six pictures fit its k + 1 = 6, and product 6 has no
    // number suffix; product 3 gets licensing03.bmp, licensing13.bmp, licensing23.bmp and
    // licensing33.bmp.
    static const std::array<PictureSet, kLicensingProducts> sets = [] {
        std::array<PictureSet, kLicensingProducts> all;
        for (int k = 1; k <= kLicensingProducts; ++k) {
            PictureSet &set = all[static_cast<std::size_t>(k - 1)];
            if (k == 5) {
                set = greySet();
                continue;
            }
            // Two one-digit numbers side by side: written out, as "%1%2"
            // style patterns would read "%12" as one placeholder.
            const QString suffix = k == 6 ? QString() : QString::number(k);
            for (int b = 0; b <= k; ++b)
                set.files.append(QStringLiteral("\\design\\licensing") + QString::number(b) + suffix +
                                 QStringLiteral(".bmp"));
        }
        return all;
    }();
    // at() throws std::out_of_range for a product outside 1..6.
    return sets.at(static_cast<std::size_t>(product - 1));
}

const QList<qint64> &dealThresholds(int product)
{
    static const std::array<QList<qint64>, kLicensingProducts> thresholds = [] {
        const QList<qint64> all{1000, 3000, 6000, 10000, 15000, 21000};
        std::array<QList<qint64>, kLicensingProducts> lists;
        for (int k = 1; k <= kLicensingProducts; ++k)
            lists[static_cast<std::size_t>(k - 1)] = all.first(k);
        return lists;
    }();
    return thresholds.at(static_cast<std::size_t>(product - 1));
}

void exactbar(PictureBox *bar, double value, const PictureSet &set)
{
    for (int n = 0; n <= set.last(); ++n) {
        // The double is compared exactly with the index, so 2.5, or 6 on a 0..5 set, draws
        // nothing.
        if (value == n)
            designpicture(bar, set.files.at(n));
    }
}

void bandbar(PictureBox *bar, double value, const QList<qint64> &thresholds, const PictureSet &set)
{
    int band = 0;
    // Counts the thresholds the value reaches: with 1000, 3000, 6000, a value of 4500 passes two
    // and draws picture 2, and 6000 draws picture 3.
    while (band < thresholds.size() && value >= static_cast<double>(thresholds.at(band)))
        ++band;
    // Guards a set with fewer pictures than thresholds plus one; each set dealSet builds holds
    // exactly one more picture than its thresholds.
    if (band <= set.last())
        designpicture(bar, set.files.at(band));
}

void BarRule::draw(PictureBox *bar, const FieldValue &value) const
{
    if (kind == Kind::Exact)
        exactbar(bar, value.asNumber(), set);
    else
        bandbar(bar, value.asNumber(), thresholds, set);
}

BarRule levelBar(const PictureSet &set)
{
    return BarRule{BarRule::Kind::Exact, set, {}};
}

BarRule moraleBar(const PictureSet &set)
{
    // A value of 100 or more passes all five thresholds and draws picture 5, so the set needs six
    // pictures.
    return BarRule{BarRule::Kind::Band, set, {20, 40, 60, 80, 100}};
}

BarRule dealBar(int product)
{
    return BarRule{BarRule::Kind::Band, dealSet(product), dealThresholds(product)};
}

} // namespace trv
