/*
 * Builds the General window: team money and points, and three driver columns, each with portrait,
 * name, boxes, a nationality list and eight bar steppers. Column k sits at columnX(k), and every
 * driver field comes from driver 1's through driverField, so the tables name only driver 1.
 * m_boxes holds money, points, then each driver's eleven boxes in kDriverBoxes order, which the
 * row constants and m_salary depend on. showTeam refills the nationality lists and writes each
 * driver in the order age, nationality, pay, bars, career; choosing a nationality stores it and
 * moves the focus to that driver's salary.
 */
#include "windows/general/generalwindow.h"

#include "files/paths.h"
#include "model/appstate.h"
#include "savegame/gametext.h"
#include "ui/common/bars.h"
#include "ui/common/fieldbox.h"
#include "ui/common/levelstepper.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QPushButton>

#include <vector>

namespace trv {

namespace {

// Left edge of driver column k (1..3).
constexpr int columnX(int k)
{
    // Columns are 4680 twips apart: k = 1 gives 2520, 2 gives 7200, 3 gives 11880.
    return 2520 + 4680 * (k - 1);
}

constexpr CaptionStyle kRow{"Lucida Sans", 8.25};
constexpr CaptionStyle kHeading{"Lucida Sans", 8.25, qRgb(192, 0, 0)};
constexpr CaptionStyle kTitle{"Maiandra GD", 8.25};
// A driver's name: shown as written, wrapped onto a second line.
constexpr CaptionStyle kName{"Maiandra GD", 8.25, qRgb(0, 0, 0), Qt::AlignLeft | Qt::AlignTop, true};

// The row captions at left 240 serve all three driver columns.
const CaptionRow kCaptions[] = {
    {"Label6", "Money", 2520, 1320, 735, 375, kTitle},
    {"Label7", "Points", 2520, 1680, 735, 375, kTitle},
    {"Label8", "Drivers", 720, 2760, 735, 375, kTitle},
    {"Label12", "Age", 240, 4200, 495, 255, kRow},
    {"Label13", "Nationality", 240, 4440, 1095, 255, kRow},
    {"Label14", "Salary", 240, 4680, 1095, 255, kRow},
    {"Label15", "Racebonus", 240, 4920, 1095, 255, kRow},
    {"Label16", "Championship bonus", 240, 5160, 1935, 255, kRow},
    {"Label18", "Abilities:", 240, 5760, 1935, 255, kHeading},
    {"Label19", "Speed", 240, 6000, 1935, 255, kRow},
    {"Label20", "Skill", 240, 6240, 1935, 255, kRow},
    {"Label21", "Overtaking", 240, 6480, 1935, 255, kRow},
    {"Label22", "Wet Weather", 240, 6720, 1935, 255, kRow},
    {"Label23", "Concentration", 240, 6960, 1935, 255, kRow},
    {"Label17", "Experience", 240, 7200, 1935, 255, kRow},
    {"Label24", "Stamina", 240, 7440, 1935, 255, kRow},
    {"Label25", "Morale", 240, 7680, 1935, 255, kRow},
    {"Label26", "Career:", 240, 8040, 1935, 255, kHeading},
    {"Label27", "Championships", 240, 8280, 1935, 255, kRow},
    {"Label28", "Races", 240, 8520, 1935, 255, kRow},
    {"Label29", "Wins", 240, 8760, 1935, 255, kRow},
    {"Label30", "Points", 240, 9000, 1935, 255, kRow},
    {"Label31", "Fastest laps", 240, 9240, 1935, 255, kRow},
    {"Label32", "Finish", 240, 9480, 1935, 255, kRow},
    {"Label33", "Poles", 240, 9720, 1935, 255, kRow},
};

// The driver boxes, top to bottom; names of drivers 1, 2, 3.
struct DriverBox {
    // Shared by the box in all three columns.
    int top;
    Field field; // driver 1's
    std::array<const char *, 3> names;
};

// Row 4440 has no box here: it holds the nationality lists.
constexpr DriverBox kDriverBoxes[] = {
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
// Indices into kDriverBoxes; rows 1 to 3 (salary, race bonus, championship bonus) are shown
// together as pay, and rows 4 on are the career.
constexpr std::size_t kAgeRow = 0;
constexpr std::size_t kSalaryRow = 1;
constexpr std::size_t kFirstCareerRow = 4;
// Money and points come before the driver boxes.
constexpr std::size_t kTeamBoxes = 2;

// Object names per driver, indexed by d = k - 1.
constexpr std::array<const char *, 3> kNationalityLists{"Combo1", "Combo3", "Combo5"};
constexpr std::array<const char *, 3> kPortraits{"Image1", "Image2", "Image3"};
constexpr std::array<const char *, 3> kNameLabels{"Label9", "Label10", "Label11"};

// The bar rows, top to bottom, which is also the order the display draws
// them in; per driver the "-" button, the bar and the "+" button.
struct DriverBar {
    int top;
    Field field; // driver 1's
    // Selects moralestepper and moraleBar in place of barstepper and levelBar; only the Morale row
    // sets it.
    bool morale;
    std::array<std::array<const char *, 3>, 3> controls;
};

// The Experience row runs from Command49 down to Command44 across the three drivers, apart from
// the numbering of the other rows.
constexpr DriverBar kDriverBars[] = {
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

// Adds the distance from driver1name to driver2name once per driver after the first, so each
// driver's fields must lie in the same order with equal spacing; k = 1 returns the field
// unchanged, k = 3 adds twice the span.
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

    std::vector<CaptionRow> captions(std::begin(kCaptions), std::end(kCaptions));
    // Money and points come first, as kTeamBoxes counts.
    std::vector<BoxRow> boxes{{"Text1", Field::teammoney, 3480, 1320, 1455, 285},
                              {"Text2", Field::teampoints, 3480, 1680, 1455, 285}};
    std::vector<StepperRow> steppers;
    // Tab order: money, points, each driver's boxes and list top to bottom,
    // then Command1 .. Command49.
    QStringList order{QStringLiteral("Text1"), QStringLiteral("Text2")};
    for (int k = 1; k <= 3; ++k) {
        const int x = columnX(k);
        const auto d = static_cast<std::size_t>(k - 1);

        // The portrait sits 240 twips into its column, above the name.
        m_portrait[d] = newPictureBox(page, kPortraits[d], x + 240, 2280, 1095, 1095);
        // The name caption has no text of its own and is given the driver's name field.
        captions.push_back({kNameLabels[d], "", x + 120, 3600, 1335, 495, kName, driverField(Field::driver1name, k)});

        // Boxes are pushed in kDriverBoxes order, and the tab order puts the nationality list
        // right after the age box.
        for (std::size_t r = 0; r < std::size(kDriverBoxes); ++r) {
            const DriverBox &row = kDriverBoxes[r];
            boxes.push_back({row.names[d], driverField(row.field, k), x, row.top, 1575, 285});
            order << QLatin1String(row.names[d]);
            if (r == kAgeRow)
                order << QLatin1String(kNationalityLists[d]);
        }

        auto *list = new ChoiceList(page);
        list->setObjectName(QLatin1String(kNationalityLists[d]));
        // As tall as its row: a taller list would cover the Salary box below.
        placeTwips(list, x, 4440, 1575, 240);
        // The lambda keeps the driver number k (1..3), not the zero-based d.
        connect(list, &ChoiceList::chosen, this, [this, k](int index) { nationalityChosen(k, index); });
        m_nationality[d] = list;

        // Each driver's eight steppers are pushed together, so driver d's bars start at d * 8 in
        // m_steppers, as showTeam relies on.
        for (const DriverBar &row : kDriverBars) {
            const auto &[minusName, barName, plusName] = row.controls[d];
            steppers.push_back({minusName,
                                barName,
                                plusName,
                                driverField(row.field, k),
                                row.morale ? moralestepper : barstepper,
                                row.morale ? moraleBar(greenSet()) : levelBar(greenSet()),
                                {x, x + 240, x + 1320, row.top, 1095, 255}});
        }
    }
    m_captions.build(page, captions);
    m_boxes.build(page, boxes);
    m_steppers.build(page, steppers);
    // m_boxes.box is usable only after build; driver 2's salary is 2 + 1 * 11 + 1 = 14.
    for (std::size_t d = 0; d < 3; ++d)
        m_salary[d] = m_boxes.box(kTeamBoxes + d * std::size(kDriverBoxes) + kSalaryRow);
    bindEnterChain(this, kEnterChain);

    // The buttons follow all the boxes and lists in the tab order.
    for (int n = 1; n <= 49; ++n)
        order << QStringLiteral("Command%1").arg(n);
    setTabOrderByName(this, order);
}

// The team logo first, then the three nationality lists.
void Form2::loadStep()
{
    teamlogo();
    fillNationalities();
}

void Form2::fillNationalities()
{
    // A missing or too short english.txt leaves the lists empty.
    QStringList names;
    // Reads enough lines to reach the last nationality and takes one name per line; the same names
    // fill all three lists.
    if (const auto text = readGameText(appState().gamedir, kNationalityFirstLine + kNationalityCount, nullptr)) {
        for (int i = 0; i < kNationalityCount; ++i)
            names.append(text->text(kNationalityFirstLine + i));
    }
    for (ChoiceList *list : m_nationality)
        list->fill(names);
}

// The list index is zero-based and the stored nationality one-based: index 0 stores 1.
void Form2::nationalityChosen(int driver, int index)
{
    TeamRecord *record = appState().selected();
    // With no selected team or an index out of range (such as -1) nothing is stored, but the focus
    // still moves to the salary.
    if (record && index >= 0 && index < kNationalityCount)
        (*record)[driverField(Field::driver1nationality, driver)] = FieldValue::number(index + 1);
    focusAndSelect(m_salary[static_cast<std::size_t>(driver - 1)]);
}

void Form2::showTeam(const TeamRecord &record)
{
    const QString gamedir = appState().gamedir;

    // Refilled before the loop below chooses each driver's nationality in them.
    fillNationalities();
    for (int k = 1; k <= 3; ++k) {
        const QString path = record[driverField(Field::driver1picture, k)].asText();
        // An empty picture path leaves the portrait as it was.
        if (!path.isEmpty())
            m_portrait[static_cast<std::size_t>(k - 1)]->setPicture(gameFile(gamedir, path));
    }
    m_captions.show(record);
    // From index 0, kTeamBoxes boxes: money and points.
    m_boxes.show(record, 0, kTeamBoxes);

    // Per driver: age, nationality (the list moves the focus to the
    // salary), pay, bars, career.
    constexpr std::size_t boxCount = std::size(kDriverBoxes);
    constexpr std::size_t barCount = std::size(kDriverBars);
    for (std::size_t d = 0; d < 3; ++d) {
        // Index of driver d's first box: 2 + d * 11, so driver 3 starts at 24.
        const std::size_t boxes = kTeamBoxes + d * boxCount;
        m_boxes.show(record, boxes + kAgeRow, 1);
        const double nationality = record[driverField(Field::driver1nationality, static_cast<int>(d) + 1)].asNumber();
        // Only a stored value equal to a whole number 1..kNationalityCount chooses entry v - 1 (3
        // chooses entry 2); any other value leaves the list unchosen.
        for (int v = 1; v <= kNationalityCount; ++v) {
            if (nationality == v)
                m_nationality[d]->choose(v - 1);
        }
        // 4 - 1 = 3 boxes: salary, race bonus and championship bonus.
        m_boxes.show(record, boxes + kSalaryRow, kFirstCareerRow - kSalaryRow);
        m_steppers.show(record, d * barCount, barCount);
        // The remaining 11 - 4 = 7 career boxes.
        m_boxes.show(record, boxes + kFirstCareerRow, boxCount - kFirstCareerRow);
    }
}

} // namespace trv
