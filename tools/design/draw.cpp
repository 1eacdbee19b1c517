#include "draw.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>

namespace design {
namespace {

// The largest bold DejaVu Sans face, at most `maxPixels` high, in which
// `text` fits `width`.
QFont fittedFont(const QString &text, qreal width, int maxPixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    for (int px = maxPixels; px > 6; --px) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    font.setPixelSize(6);
    return font;
}

void drawCentredText(QPainter &p, const QRectF &box, const QString &text, const QColor &colour, int maxPixels,
                     const QColor &shadow = QColor())
{
    p.setFont(fittedFont(text, box.width(), maxPixels));
    if (shadow.isValid()) {
        p.setPen(shadow);
        p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    }
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A dark or light shadow that sets the name off its band.
QColor shadowFor(const QColor &text)
{
    return text.lightness() > 128 ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 90);
}

// Main window logo: a slanted band in the team colour with an accent
// stripe along its lower edge and the name across it, on a light card.
void drawBandLogo(QPainter &p, const QSize &size, const TeamDesign &team)
{
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(246, 246, 242));

    const qreal slant = h * 0.35;
    QPolygonF band;
    band << QPointF(slant + 2, 3) << QPointF(w - 2, 3) << QPointF(w - 2 - slant, h - 6) << QPointF(2, h - 6);
    QLinearGradient fill(0, 3, 0, h - 6);
    fill.setColorAt(0, team.band.lighter(118));
    fill.setColorAt(1, team.band.darker(112));
    p.setPen(QPen(team.band.darker(140), 0.8));
    p.setBrush(fill);
    p.drawPolygon(band);
    p.setPen(Qt::NoPen);

    QPolygonF stripe;
    stripe << QPointF(2, h - 5) << QPointF(w - 2 - slant, h - 5) << QPointF(w - 2 - slant - 1.2, h - 3)
           << QPointF(0.8, h - 3);
    // A near-white accent would vanish on the light card: use a dark band tone instead.
    p.setBrush(team.accent.lightness() > 235 ? team.band.darker(150) : team.accent);
    p.drawPolygon(stripe);

    drawCentredText(p, QRectF(slant, 3, w - 2 * slant, h - 9), QString::fromLatin1(team.title), team.text,
                    int(h * 0.56), shadowFor(team.text));

    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

// Menu windows' logo: a rounded badge in the team colour, a diagonal accent
// corner and three speed lines, the name large in the middle.
void drawBadgeLogo(QPainter &p, const QSize &size, const TeamDesign &team)
{
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(246, 246, 242));

    const QRectF badge(3, 3, w - 6, h - 6);
    QPainterPath shape;
    shape.addRoundedRect(badge, 8, 8);
    QLinearGradient fill(0, badge.top(), 0, badge.bottom());
    fill.setColorAt(0, team.band.lighter(125));
    fill.setColorAt(0.55, team.band);
    fill.setColorAt(1, team.band.darker(125));
    p.setPen(QPen(team.band.darker(170), 1.2));
    p.setBrush(fill);
    p.drawPath(shape);

    // Accent corner, clipped to the badge.
    p.save();
    p.setClipPath(shape);
    QPolygonF corner;
    corner << QPointF(w - 24, badge.top()) << QPointF(w, badge.top()) << QPointF(w, badge.top() + 24);
    p.setPen(Qt::NoPen);
    p.setBrush(team.accent);
    p.drawPolygon(corner);
    QPolygonF corner2;
    corner2 << QPointF(w - 30, badge.top()) << QPointF(w - 27, badge.top()) << QPointF(w, badge.top() + 27)
            << QPointF(w, badge.top() + 30);
    p.drawPolygon(corner2);
    p.restore();

    // Speed lines under the name.
    p.setPen(QPen(team.accent, 2, Qt::SolidLine, Qt::RoundCap));
    const qreal base = h - 13;
    for (int i = 0; i < 3; ++i) {
        const qreal y = base + 3 * i;
        p.drawLine(QPointF(14 + 6 * i, y), QPointF(w * 0.42 - 6 * i, y));
    }

    drawCentredText(p, QRectF(8, 8, w - 30, h - 22), QString::fromLatin1(team.title), team.text, int(h * 0.42),
                    shadowFor(team.text));
}

// The name on one line, or on two split at a blank or after a hyphen,
// where the longer line comes out shortest.
QStringList nameLines(const QString &name, const QFont &font)
{
    const QFontMetricsF fm(font);
    QStringList best{name};
    qreal bestWidth = fm.horizontalAdvance(name);
    for (qsizetype i = 1; i + 1 < name.size(); ++i) {
        QStringList split;
        if (name.at(i) == u' ')
            split = {name.left(i), name.mid(i + 1)};
        else if (name.at(i) == u'-')
            split = {name.left(i + 1), name.mid(i + 1)};
        else
            continue;
        const qreal width = std::max(fm.horizontalAdvance(split[0]), fm.horizontalAdvance(split[1]));
        if (width < bestWidth) {
            best = split;
            bestWidth = width;
        }
    }
    return best;
}

// Sponsor logo: a plate of one colour with a thin inner rule, the name in
// plain type as large as fits, on one line or two.
void drawSponsorPlate(QPainter &p, const QSize &size, const SponsorPlate &logo)
{
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), logo.plate);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(logo.plate.darker(170), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    QColor rule = logo.text;
    rule.setAlpha(120);
    p.setPen(QPen(rule, 1));
    p.drawRect(QRectF(2.5, 2.5, w - 5, h - 5));

    const QRectF box(5, 4, w - 10, h - 8);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setHintingPreference(QFont::PreferFullHinting);
    QStringList lines;
    // The largest size at which one of the layouts fits the box.
    for (int px = 18; px >= 6; --px) {
        font.setPixelSize(px);
        lines = nameLines(logo.title, font);
        const QFontMetricsF fm(font);
        qreal widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= box.width() && fm.height() * lines.size() <= box.height())
            break;
    }
    p.setFont(font);
    p.setPen(logo.text);
    const qreal lineHeight = QFontMetricsF(font).height();
    const qreal top = box.center().y() - lineHeight * lines.size() / 2;
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(box.left(), top + lineHeight * i, box.width(), lineHeight), Qt::AlignCenter, lines[i]);
}

// Right-pointing arrow: a short shaft and a broad head.
void drawArrow(QPainter &p, const QSize &size, const Arrow &arrow)
{
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), arrow.background);
    const qreal mid = h / 2, shaft = h * 0.18, head = w * 0.52;
    QPolygonF poly;
    poly << QPointF(3, mid - shaft) << QPointF(head, mid - shaft) << QPointF(head, 2) << QPointF(w - 3, mid)
         << QPointF(head, h - 2) << QPointF(head, mid + shaft) << QPointF(3, mid + shaft);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, arrow.fill.lighter(135));
    fill.setColorAt(1, arrow.fill.darker(115));
    p.setPen(QPen(arrow.outline, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(poly);
}

void drawIcon(QPainter &p, const QSize &size)
{
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(0, 255, 0));
    p.setPen(QPen(QColor(0, 90, 0), 2));
    p.setBrush(QColor(0, 200, 0));
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 10, 10);
    // A chequered flag in the top half.
    const qreal cell = w / 8;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            p.fillRect(QRectF(cell * (c + 1), cell * (r + 1), cell, cell), (r + c) % 2 ? Qt::black : Qt::white);
    p.save();
    p.translate(0, h / 2);
    drawArrow(p, QSize(int(w), int(h / 2 - 4)), Arrow{QColor(208, 16, 16), QColor(72, 0, 0), Qt::transparent});
    p.restore();
}

// One cell of a bar, crisp on the pixel grid.
void drawCell(QPainter &p, const QRect &cell, bool full, const QColor &top, const QColor &bottom, const QColor &trough,
              const QColor &edge)
{
    if (full) {
        QLinearGradient g(0, cell.top(), 0, cell.bottom());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(cell, g);
        p.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), top.lighter(130));
    } else {
        p.fillRect(cell, trough);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

// The frame around a bar: an outer edge and the trough inside it.
QRect drawFrame(QPainter &p, const QSize &size, const BarStyle &style)
{
    p.fillRect(QRect(QPoint(0, 0), size), style.frame);
    p.fillRect(QRect(1, 1, size.width() - 2, size.height() - 2), style.trough.darker(108));
    return QRect(2, 2, size.width() - 4, size.height() - 4);
}

// Cells i of n spread over `area` with one pixel between them.
QRect cellRect(const QRect &area, int i, int n, int gap = 1)
{
    const int span = area.width() + gap;
    const int x0 = area.left() + (i * span) / n;
    const int x1 = area.left() + ((i + 1) * span) / n - gap;
    return QRect(x0, area.top(), x1 - x0, area.height());
}

void drawBar(QPainter &p, const QSize &size, const Bar &bar)
{
    const BarStyle &s = *bar.style;
    const QRect area = drawFrame(p, size, s);
    const QColor edge = s.trough.darker(125);
    for (int i = 0; i < bar.segments; ++i)
        drawCell(p, cellRect(area, i, bar.segments), i < bar.filled, s.fillTop, s.fillBottom, s.trough, edge);
}

// Three groups of cells with a wider gap between groups; empty groups take
// no room. Each part has its own colour: customer green, partner yellow,
// works orange.
void drawDealBar(QPainter &p, const QSize &size, const DealBar &deal)
{
    static const BarStyle frame{QColor(200, 184, 0), QColor(36, 36, 36), QColor(), QColor()};
    static const QColor tops[3] = {QColor(110, 230, 110), QColor(255, 236, 90), QColor(255, 164, 72)};
    static const QColor bottoms[3] = {QColor(20, 150, 20), QColor(220, 170, 0), QColor(210, 90, 0)};
    const QRect area = drawFrame(p, size, frame);
    const QColor trough(64, 64, 64), edge(110, 110, 110);

    const int cells = deal.sizes[0] + deal.sizes[1] + deal.sizes[2];
    if (cells <= 0)
        return;
    const int groups = int(std::count_if(deal.sizes.begin(), deal.sizes.end(), [](int s) { return s > 0; }));
    constexpr int groupGap = 4, cellGap = 1;
    // Width of one cell slot (cell plus its gap), the same in every group.
    const qreal slot = qreal(area.width() - (groups - 1) * (groupGap - cellGap) + cellGap) / cells;
    qreal x = area.left();
    for (int part = 0; part < 3; ++part) {
        for (int i = 0; i < deal.sizes[part]; ++i) {
            const int x0 = int(x + 0.5), x1 = int(x + slot + 0.5) - cellGap;
            drawCell(p, QRect(x0, area.top(), x1 - x0, area.height()), i < deal.fills[part], tops[part], bottoms[part],
                     trough, edge);
            x += slot;
        }
        if (deal.sizes[part] > 0)
            x += groupGap - cellGap;
    }
}

} // namespace

const char *formatFor(const QString &name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? "JPG" : "BMP";
}

QImage drawPicture(const Picture &picture)
{
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    std::visit(
        [&](const auto &what) {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, Logo>) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::TextAntialiasing);
                if (what.shape == Logo::Band)
                    drawBandLogo(p, picture.size, *what.team);
                else
                    drawBadgeLogo(p, picture.size, *what.team);
            } else if constexpr (std::is_same_v<T, Arrow>) {
                p.setRenderHint(QPainter::Antialiasing);
                drawArrow(p, picture.size, what);
            } else if constexpr (std::is_same_v<T, Bar>) {
                drawBar(p, picture.size, what);
            } else if constexpr (std::is_same_v<T, DealBar>) {
                drawDealBar(p, picture.size, what);
            } else if constexpr (std::is_same_v<T, SponsorPlate>) {
                p.setRenderHint(QPainter::TextAntialiasing);
                drawSponsorPlate(p, picture.size, what);
            } else {
                p.setRenderHint(QPainter::Antialiasing);
                drawIcon(p, picture.size);
            }
        },
        picture.what);
    p.end();

    if (const Logo *logo = std::get_if<Logo>(&picture.what); logo && logo->grey)
        image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace design
