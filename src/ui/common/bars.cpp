#include "ui/common/bars.h"

#include "ui/common/picturebox.h"

namespace trv {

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

void exactbar(PictureBox *bar, double value, const PictureSet &set)
{
    for (int n = 0; n <= set.last(); ++n) {
        if (value == n)
            designpicture(bar, set.files.at(n));
    }
}

void bandbar(PictureBox *bar, double value, const QList<qint64> &thresholds, const PictureSet &set)
{
    int band = 0;
    while (band < thresholds.size() && value >= static_cast<double>(thresholds.at(band)))
        ++band;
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
    return BarRule{BarRule::Kind::Band, set, {20, 40, 60, 80, 100}};
}

} // namespace trv
