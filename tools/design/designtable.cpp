#include "designtable.h"

#include "sponsors/sponsortable.h"

namespace design {
namespace {

// Image control sizes, in pixels at 15 twips to the pixel.
constexpr QSize kMainLogo{113, 33};   // main window team logos, 1695 x 495
constexpr QSize kMenuLogo{121, 57};   // menu windows' team logo, 1815 x 855
constexpr QSize kArrow{41, 25};       // main window arrow slots, 615 x 375
constexpr QSize kNarrowBar{73, 17};   // General window bars, 1095 x 255 (fits the 1215 bars too)
constexpr QSize kBar{81, 17};         // the other windows' bars, 1215 x 255
constexpr QSize kSetupBar{129, 17};   // Mechanics set-up bars, 1935 x 255
constexpr QSize kDealBar{153, 17};    // offer window's deal bar, 2295 x 255
constexpr QSize kSponsorLogo{73, 41}; // Commercial window's slot images, 1095 x 615

// Our own team emblems, in team order with the two older slot names after
// the team whose slot they share.
const TeamDesign kWilliams{"Williams", QColor(22, 44, 112), QColor(244, 196, 48), Qt::white};
const TeamDesign kFerrari{"Ferrari", QColor(178, 24, 36), QColor(250, 250, 250), Qt::white};
const TeamDesign kBenetton{"Benetton", QColor(0, 132, 124), QColor(242, 126, 40), Qt::white};
const TeamDesign kMcLaren{"McLaren", QColor(84, 92, 104), QColor(226, 64, 56), Qt::white};
const TeamDesign kJordan{"Jordan", QColor(246, 198, 24), QColor(32, 32, 32), QColor(24, 24, 24)};
const TeamDesign kProst{"Prost", QColor(36, 88, 196), QColor(250, 250, 250), Qt::white};
const TeamDesign kSauber{"Sauber", QColor(104, 40, 122), QColor(120, 200, 232), Qt::white};
const TeamDesign kArrows{"Arrows", QColor(238, 128, 0), QColor(36, 36, 36), QColor(20, 20, 20)};
const TeamDesign kJaguar{"Jaguar", QColor(0, 96, 60), QColor(204, 204, 204), Qt::white};
const TeamDesign kStewart{"Stewart", QColor(232, 232, 238), QColor(196, 30, 44), QColor(24, 48, 120)};
const TeamDesign kBarTeam{"BAR", QColor(58, 58, 70), QColor(222, 186, 60), Qt::white};
const TeamDesign kTyrrell{"Tyrrell", QColor(0, 82, 112), QColor(236, 236, 236), Qt::white};
const TeamDesign kMinardi{"Minardi", QColor(24, 24, 24), QColor(250, 208, 0), Qt::white};

struct TeamFiles {
    const TeamDesign *team;
    const char *mainLogo; // main window: "<mainLogo>"
    const char *menuStem; // menu windows: "<menuStem>.jpg" and "<menuStem>grey.jpg"
};

const TeamFiles kTeamFiles[] = {
    {&kWilliams, "williams.jpg", "williamslogo"},
    {&kFerrari, "Ferrari.jpg", "ferrarilogo"},
    {&kBenetton, "Benneton.jpg", "bennetonlogo"},
    {&kMcLaren, "Mclaren.jpg", "mclarenlogo"},
    {&kJordan, "Jordan.jpg", "jordanlogo"},
    {&kProst, "Prost.jpg", "prostlogo"},
    {&kSauber, "Sauber.jpg", "sauberlogo"},
    {&kArrows, "Arrows.jpg", "arrowslogo"},
    {&kJaguar, "Jaguar.jpg", "jaguarlogo"},
    {&kStewart, "stewart.jpg", "stewartlogo"},
    {&kBarTeam, "BAR.jpg", "barlogo"},
    {&kTyrrell, "Tyrell.jpg", "Tyrelllogo"},
    {&kMinardi, "Minardi.jpg", "minardilogo"},
};

// Bar colours: green on the green windows, grey on the grey Commercial
// window, yellow on black for the offer window; licensing deals in blue,
// chassis progress in blue-green, car set-up in orange.
const BarStyle kGreen{QColor(0, 72, 0), QColor(226, 242, 226), QColor(72, 196, 72), QColor(0, 118, 0)};
const BarStyle kGrey{QColor(40, 40, 40), QColor(228, 228, 228), QColor(128, 128, 128), QColor(62, 62, 62)};
const BarStyle kBlack{QColor(200, 184, 0), QColor(36, 36, 36), QColor(255, 232, 64), QColor(224, 160, 0)};
const BarStyle kDeal{QColor(16, 40, 96), QColor(228, 232, 240), QColor(90, 150, 240), QColor(24, 72, 180)};
const BarStyle kProgress{QColor(0, 64, 72), QColor(226, 240, 242), QColor(60, 190, 200), QColor(0, 112, 128)};
const BarStyle kSetup{QColor(96, 44, 0), QColor(246, 236, 224), QColor(255, 176, 64), QColor(212, 100, 0)};

// A set of bars "<prefix><N><suffix>" for N = 0..segments.
struct BarSet {
    const char *prefix;
    const char *suffix;
    int segments;
    QSize size;
    const BarStyle *style;
};

const BarSet kBarSets[] = {
    {"licensing", "green.bmp", 5, kNarrowBar, &kGreen},
    {"licensing", "grey.bmp", 5, kBar, &kGrey},
    {"licensing", "black.bmp", 5, kBar, &kBlack},
    {"licensing", ".bmp", 6, kBar, &kDeal},  // Cars licensing deal, bands 0..6
    {"licensing", "1.bmp", 1, kBar, &kDeal}, // Fan Club deal, "licensing<b>1.bmp"
    {"licensing", "2.bmp", 2, kBar, &kDeal}, // Clothing
    {"licensing", "3.bmp", 3, kBar, &kDeal}, // Publishing
    {"licensing", "4.bmp", 4, kBar, &kDeal}, // Video Games
    {"progress", ".kv", 10, kBar, &kProgress},
    {"carsetup", ".kv", 10, kSetupBar, &kSetup},
};

// Deal bars of technical offers: every part size 0..4 (sizes 2, 4, 4 mean
// "no deal" and show no bar).
constexpr int kMaxDealPart = 4;

QString dealName(const std::array<int, 3> &s, const std::array<int, 3> &f)
{
    QString name = QStringLiteral("deal%1%2%3").arg(s[0]).arg(s[1]).arg(s[2]);
    if (f[0] != 0)
        name += QStringLiteral("%1%2%3").arg(f[0]).arg(f[1]).arg(f[2]);
    return name + QStringLiteral(".bmp");
}

// The offer window fills the parts one unit at a time, first part first, and
// names the picture by sizes alone while the first part is empty: one
// picture per size triple for the empty bar, and one per fill step after it.
void addDealBars(QList<Picture> &out)
{
    for (int a = 0; a <= kMaxDealPart; ++a)
        for (int b = 0; b <= kMaxDealPart; ++b)
            for (int c = 0; c <= kMaxDealPart; ++c) {
                const std::array<int, 3> sizes{a, b, c};
                if (sizes == std::array<int, 3>{2, 4, 4})
                    continue;
                std::array<int, 3> fills{0, 0, 0};
                out.append({dealName(sizes, fills), kDealBar, DealBar{sizes, fills}});
                if (a == 0)
                    continue; // the first part never fills, so the name never changes
                for (int part = 0; part < 3; ++part)
                    for (int n = 1; n <= sizes[part]; ++n) {
                        fills[part] = n;
                        out.append({dealName(sizes, fills), kDealBar, DealBar{sizes, fills}});
                    }
            }
}

// Plate colours of the sponsor logos, taken in turn down the name table.
const QColor kPlates[] = {
    QColor(180, 30, 40),  QColor(20, 70, 150),  QColor(0, 120, 90),    QColor(240, 190, 30),
    QColor(90, 40, 130),  QColor(230, 110, 20), QColor(40, 40, 48),    QColor(0, 150, 190),
    QColor(120, 150, 30), QColor(200, 60, 120), QColor(235, 235, 228), QColor(110, 70, 40),
};

// Perceived brightness 0..255: yellow plates take dark text, orange ones white.
int luma(const QColor &c)
{
    return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
}

// One logo per name of the sponsor table, under the table's file name.
void addSponsorLogos(QList<Picture> &out)
{
    int i = 0;
    for (const trv::sponsors::SponsorName &row : trv::sponsors::sponsorNames()) {
        const QColor plate = kPlates[i++ % std::size(kPlates)];
        const QColor text = luma(plate) > 150 ? QColor(20, 20, 20) : Qt::white;
        out.append(
            {QString::fromLatin1(row.logo), kSponsorLogo, SponsorPlate{QString::fromLatin1(row.name), plate, text}});
    }
}

} // namespace

QList<Picture> designTable()
{
    QList<Picture> out;
    for (const TeamFiles &t : kTeamFiles) {
        out.append({QString::fromLatin1(t.mainLogo), kMainLogo, Logo{t.team, Logo::Band}});
        const QString stem = QString::fromLatin1(t.menuStem);
        out.append({stem + QStringLiteral(".jpg"), kMenuLogo, Logo{t.team, Logo::Badge}});
        out.append({stem + QStringLiteral("grey.jpg"), kMenuLogo, Logo{t.team, Logo::Badge, true}});
    }
    out.append({QStringLiteral("pijl.bmp"), kArrow, Arrow{QColor(208, 16, 16), QColor(72, 0, 0), QColor(0, 255, 0)}});
    out.append({QStringLiteral("trvedit.bmp"), QSize(64, 64), Icon{}});
    for (const BarSet &set : kBarSets)
        for (int n = 0; n <= set.segments; ++n)
            out.append({QString::fromLatin1(set.prefix) + QString::number(n) + QString::fromLatin1(set.suffix),
                        set.size, Bar{set.segments, n, set.style}});
    addDealBars(out);
    addSponsorLogos(out);
    return out;
}

} // namespace design
