#include "windows/general/generalwindow.h"

#include "model/appstate.h"
#include "model/paths.h"
#include "savegame/gametext.h"
#include "ui/common/bars.h"
#include "ui/common/fieldbox.h"
#include "ui/common/levelstepper.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"

#include <QPushButton>

#include <vector>

namespace trv {

namespace {

// Left edge of driver column k (1..3).
constexpr int columnX(int k)
{
    return 2520 + 4680 * (k - 1);
}

enum class Look { Row, Heading, Title };

struct Caption {
    const char *name;
    const char *text;
    int left, top, width, height;
    Look look;
};

constexpr Caption kCaptions[] = {
    {"Label6", "Money", 2520, 1320, 735, 375, Look::Title},
    {"Label7", "Points", 2520, 1680, 735, 375, Look::Title},
    {"Label8", "Drivers", 720, 2760, 735, 375, Look::Title},
    {"Label12", "Age", 240, 4200, 495, 255, Look::Row},
    {"Label13", "Nationality", 240, 4440, 1095, 255, Look::Row},
    {"Label14", "Salary", 240, 4680, 1095, 255, Look::Row},
    {"Label15", "Racebonus", 240, 4920, 1095, 255, Look::Row},
    {"Label16", "Championship bonus", 240, 5160, 1935, 255, Look::Row},
    {"Label18", "Abilities:", 240, 5760, 1935, 255, Look::Heading},
    {"Label19", "Speed", 240, 6000, 1935, 255, Look::Row},
    {"Label20", "Skill", 240, 6240, 1935, 255, Look::Row},
    {"Label21", "Overtaking", 240, 6480, 1935, 255, Look::Row},
    {"Label22", "Wet Weather", 240, 6720, 1935, 255, Look::Row},
    {"Label23", "Concentration", 240, 6960, 1935, 255, Look::Row},
    {"Label17", "Experience", 240, 7200, 1935, 255, Look::Row},
    {"Label24", "Stamina", 240, 7440, 1935, 255, Look::Row},
    {"Label25", "Morale", 240, 7680, 1935, 255, Look::Row},
    {"Label26", "Career:", 240, 8040, 1935, 255, Look::Heading},
    {"Label27", "Championships", 240, 8280, 1935, 255, Look::Row},
    {"Label28", "Races", 240, 8520, 1935, 255, Look::Row},
    {"Label29", "Wins", 240, 8760, 1935, 255, Look::Row},
    {"Label30", "Points", 240, 9000, 1935, 255, Look::Row},
    {"Label31", "Fastest laps", 240, 9240, 1935, 255, Look::Row},
    {"Label32", "Finish", 240, 9480, 1935, 255, Look::Row},
    {"Label33", "Poles", 240, 9720, 1935, 255, Look::Row},
};

// The driver boxes in the order of Form2::m_boxes; names of drivers 1, 2, 3.
struct BoxRow {
    int top;
    Field field; // driver 1's
    std::array<const char *, 3> names;
};

constexpr BoxRow kBoxRows[] = {
    {4200, Field::driver1age, {"Text3", "Text14", "Text25"}},
    {4680, Field::driver1salary, {"Text4", "Text15", "Text26"}},
    {4920, Field::driver1racebonus, {"Text5", "Text16", "Text27"}},
    {5160, Field::driver1championshipbonus, {"Text6", "Text17", "Text28"}},
    {8280, Field::driver1championships, {"Text7", "Text18", "Text29"}},
    {8520, Field::driver1races, {"Text8", "Text19", "Text30"}},
    {8760, Field::driver1wins, {"Text9", "Text20", "Text31"}},
    {9000, Field::driver1points, {"Text10", "Text21", "Text32"}},
    {9240, Field::driver1fastestlaps, {"Text11", "Text22", "Text33"}},
    {9480, Field::driver1finish, {"Text12", "Text23", "Text34"}},
    {9720, Field::driver1poles, {"Text13", "Text24", "Text35"}},
};
constexpr int kAgeRow = 0;
constexpr int kFirstPayRow = 1;
constexpr int kFirstCareerRow = 4;
constexpr int kSalaryRow = 1;

constexpr std::array<const char *, 3> kNationalityLists{"Combo1", "Combo3", "Combo5"};
constexpr std::array<const char *, 3> kPortraits{"Image1", "Image2", "Image3"};
constexpr std::array<const char *, 3> kNameLabels{"Label9", "Label10", "Label11"};

// The bar rows, top to bottom, which is also the order the display draws
// them in; per driver the "-" button, the bar and the "+" button.
struct BarRow {
    int top;
    Field field; // driver 1's
    bool morale;
    std::array<std::array<const char *, 3>, 3> controls;
};

constexpr BarRow kBarRows[] = {
    {6000,
     Field::driver1speed,
     false,
     {{{"Command1", "Image4", "Command8"},
       {"Command15", "Image11", "Command22"},
       {"Command29", "Image18", "Command36"}}}},
    {6240,
     Field::driver1skill,
     false,
     {{{"Command2", "Image5", "Command9"},
       {"Command16", "Image12", "Command23"},
       {"Command30", "Image19", "Command37"}}}},
    {6480,
     Field::driver1overtaking,
     false,
     {{{"Command3", "Image6", "Command10"},
       {"Command17", "Image13", "Command24"},
       {"Command31", "Image20", "Command38"}}}},
    {6720,
     Field::driver1wetweather,
     false,
     {{{"Command4", "Image7", "Command11"},
       {"Command18", "Image14", "Command25"},
       {"Command32", "Image21", "Command39"}}}},
    {6960,
     Field::driver1concentration,
     false,
     {{{"Command5", "Image8", "Command12"},
       {"Command19", "Image15", "Command26"},
       {"Command33", "Image22", "Command40"}}}},
    {7200,
     Field::driver1experience,
     false,
     {{{"Command49", "Image28", "Command48"},
       {"Command47", "Image27", "Command46"},
       {"Command45", "Image26", "Command44"}}}},
    {7440,
     Field::driver1stamina,
     false,
     {{{"Command6", "Image9", "Command13"},
       {"Command20", "Image16", "Command27"},
       {"Command34", "Image23", "Command41"}}}},
    {7680,
     Field::driver1morale,
     true,
     {{{"Command7", "Image10", "Command14"},
       {"Command21", "Image17", "Command28"},
       {"Command35", "Image24", "Command42"}}}},
};

// `enterchain`: where Enter in each box moves the focus. Text35 has none.
constexpr EnterLink kEnterChain[] = {
    {"Text1", "Text2"},    {"Text2", "Text3"},      {"Text3", "Combo1"},     {"Text4", "Text5"},   {"Text5", "Text6"},
    {"Text6", "Command1"}, {"Text7", "Text8"},      {"Text8", "Text9"},      {"Text9", "Text10"},  {"Text10", "Text11"},
    {"Text11", "Text12"},  {"Text12", "Text13"},    {"Text13", "Text14"},    {"Text14", "Combo3"}, {"Text15", "Text16"},
    {"Text16", "Text17"},  {"Text17", "Command15"}, {"Text18", "Text19"},    {"Text19", "Text20"}, {"Text20", "Text21"},
    {"Text21", "Text22"},  {"Text22", "Text23"},    {"Text23", "Text24"},    {"Text24", "Text25"}, {"Text25", "Combo5"},
    {"Text26", "Text27"},  {"Text27", "Text28"},    {"Text28", "Command29"}, {"Text29", "Text30"}, {"Text30", "Text31"},
    {"Text31", "Text32"},  {"Text32", "Text33"},    {"Text33", "Text34"},    {"Text34", "Text35"},
};

} // namespace

Field Form2::driverField(Field driver1Field, int k)
{
    constexpr int kDriverFieldSpan = static_cast<int>(Field::driver2name) - static_cast<int>(Field::driver1name);
    return static_cast<Field>(static_cast<int>(driver1Field) + kDriverFieldSpan * (k - 1));
}

Form2::Form2(QWidget *parent) : MenuFrame(MenuWindow::General, parent)
{
    setObjectName(QStringLiteral("Form2"));
    buildPage();
}

void Form2::buildPage()
{
    QWidget *page = this->page();
    const QFont rowFont = menuFont("Lucida Sans", 8.25);
    const QFont titleFont = menuFont("Maiandra GD", 8.25);

    for (const Caption &c : kCaptions) {
        auto *label = new QLabel(QString::fromLatin1(c.text), page);
        label->setObjectName(QLatin1String(c.name));
        label->setFont(c.look == Look::Title ? titleFont : rowFont);
        if (c.look == Look::Heading)
            setTextColour(label, QColor(192, 0, 0));
        placeTwips(label, c.left, c.top, c.width, c.height);
    }

    const auto newBox = [page](const char *name, Field field) {
        auto *box = new FieldBox(field, page);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    m_money = newBox("Text1", Field::teammoney);
    placeTwips(m_money, 3480, 1320, 1455, 285);
    m_points = newBox("Text2", Field::teampoints);
    placeTwips(m_points, 3480, 1680, 1455, 285);

    std::vector<BarStepper> steppers;
    for (int k = 1; k <= 3; ++k) {
        const int x = columnX(k);
        const auto d = static_cast<std::size_t>(k - 1);

        m_portrait[d] = newPictureBox(page, kPortraits[d], x + 240, 2280, 1095, 1095);

        m_name[d] = new QLabel(page);
        m_name[d]->setObjectName(QLatin1String(kNameLabels[d]));
        m_name[d]->setFont(titleFont);
        m_name[d]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_name[d]->setTextFormat(Qt::PlainText); // a name is shown as it is written
        m_name[d]->setWordWrap(true);
        placeTwips(m_name[d], x + 120, 3600, 1335, 495);

        for (std::size_t r = 0; r < std::size(kBoxRows); ++r) {
            const BoxRow &row = kBoxRows[r];
            FieldBox *box = newBox(row.names[d], driverField(row.field, k));
            placeTwips(box, x, row.top, 1575, 285);
            m_boxes[d][r] = box;
        }

        auto *list = new ChoiceList(page);
        list->setObjectName(QLatin1String(kNationalityLists[d]));
        placeTwips(list, x, 4440, 1575, 315);
        connect(list, &ChoiceList::chosen, this, [this, k](int index) { nationalityChosen(k, index); });
        m_nationality[d] = list;

        for (const BarRow &row : kBarRows) {
            const auto &[minusName, barName, plusName] = row.controls[d];
            newStepButton(page, minusName, QStringLiteral("-"), x, row.top);
            newPictureBox(page, barName, x + 240, row.top, 1095, 255);
            newStepButton(page, plusName, QStringLiteral("+"), x + 1320, row.top);
            steppers.push_back({minusName, barName, plusName, driverField(row.field, k),
                                row.morale ? moralestepper : barstepper,
                                row.morale ? moraleBar(greenSet()) : levelBar(greenSet())});
        }
    }
    bindBarSteppers(this, steppers);
    bindEnterChain(this, kEnterChain);

    // Tab order: money, points, each driver's boxes and list top to bottom,
    // then Command1 .. Command49.
    std::vector<QWidget *> order{m_money, m_points};
    for (std::size_t d = 0; d < 3; ++d) {
        order.push_back(m_boxes[d][kAgeRow]);
        order.push_back(m_nationality[d]);
        for (int r = kFirstPayRow; r < kDriverBoxes; ++r)
            order.push_back(m_boxes[d][static_cast<std::size_t>(r)]);
    }
    for (int n = 1; n <= 49; ++n)
        order.push_back(findChild<QWidget *>(QStringLiteral("Command%1").arg(n)));
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form2::loadStep()
{
    teamlogo();
    fillNationalities();
}

void Form2::fillNationalities()
{
    // A missing or too short english.txt leaves the lists empty.
    QStringList names;
    if (const auto text = readGameText(appState().gamedir, kNationalityFirstLine + kNationalityCount, nullptr)) {
        for (int i = 0; i < kNationalityCount; ++i)
            names.append(text->text(kNationalityFirstLine + i));
    }
    for (ChoiceList *list : m_nationality)
        list->fill(names);
}

void Form2::nationalityChosen(int driver, int index)
{
    TeamRecord *record = appState().selected();
    if (record && index >= 0 && index < kNationalityCount)
        (*record)[driverField(Field::driver1nationality, driver)] = FieldValue::number(index + 1);
    focusAndSelect(m_boxes[static_cast<std::size_t>(driver - 1)][kSalaryRow]);
}

void Form2::teamtext(int team)
{
    const TeamRecord *shown = appState().team(team);
    if (!shown)
        return;
    // The handlers store what is written back into the record; the display
    // reads the record as it was when it began.
    const TeamRecord record = *shown;
    const QString gamedir = appState().gamedir;

    fillNationalities();
    m_money->showValue(record[Field::teammoney]);
    m_points->showValue(record[Field::teampoints]);

    for (int k = 1; k <= 3; ++k) {
        const QString path = record[driverField(Field::driver1picture, k)].asText();
        if (!path.isEmpty())
            m_portrait[static_cast<std::size_t>(k - 1)]->setPicture(gameFile(gamedir, path));
    }
    for (int k = 1; k <= 3; ++k)
        m_name[static_cast<std::size_t>(k - 1)]->setText(record[driverField(Field::driver1name, k)].asText());

    for (int k = 1; k <= 3; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        const auto showBox = [&](int row) {
            m_boxes[d][static_cast<std::size_t>(row)]->showValue(
                record[driverField(kBoxRows[static_cast<std::size_t>(row)].field, k)]);
        };
        showBox(kAgeRow);
        const double nationality = record[driverField(Field::driver1nationality, k)].asNumber();
        for (int v = 1; v <= kNationalityCount; ++v) {
            if (nationality == v)
                m_nationality[d]->choose(v - 1);
        }
        for (int row = kFirstPayRow; row < kFirstCareerRow; ++row)
            showBox(row);
        for (const BarRow &row : kBarRows) {
            auto *bar = findChild<PictureBox *>(QLatin1String(row.controls[d][1]));
            const BarRule rule = row.morale ? moraleBar(greenSet()) : levelBar(greenSet());
            rule.draw(bar, record[driverField(row.field, k)]);
        }
        for (int row = kFirstCareerRow; row < kDriverBoxes; ++row)
            showBox(row);
    }
}

} // namespace trv
