/*
 * Lays out one manager department page and fills it from a team record. A DepartmentRow describes
 * what differs between the four departments: the first field, captions and widths, the staff
 * heading colour, the bar pictures, where Enter leaves the staff grid, and which optional rows
 * appear. The constructor builds caption, box and stepper groups from that row and addresses every
 * field by its place counted from the row's first field. Each department's fields must therefore
 * follow one another in the Field enum in the same order. showManager and showStaff refresh the
 * two halves separately.
 */
#include "ui/common/departmentpage.h"

#include "ui/common/fieldbox.h"
#include "ui/common/widgets.h"

#include <QStringList>

#include <vector>

namespace trv {

namespace {

constexpr CaptionStyle kCentred{"Maiandra GD", 9.75, qRgb(0, 0, 0), Qt::AlignCenter};

// Places of the department's fields.
constexpr int kTeamMorale = 2;
constexpr int kManagerMorale = 3;
constexpr int kSalary = 4;
constexpr int kRaceBonus = 5;
constexpr int kChampionshipBonus = 6;
constexpr int kContract = 7;
// Five grades each: normal staff at places 8..12 and stars at 13..17.
constexpr int kFirstStaff = 8;
constexpr int kFirstStars = 13;
constexpr int kGrades = 5;

// Best grade first, shared by both columns; index r picks each row's caption in the staff loop.
constexpr const char *kGradeNames[kGrades] = {"Excellent", "Very Good", "Good", "Average", "Trainee"};

} // namespace

const DepartmentRow &designDepartment()
{
    static const DepartmentRow row{Field::designmanagername, "Design Manager:", 2640,      1935, "Label51", 1935,
                                   qRgb(255, 0, 0),          greenSet,          "Command8"};
    return row;
}

const DepartmentRow &engineeringDepartment()
{
    static const DepartmentRow row{Field::engineeringmanagername,
                                   "Engineering Manager:",
                                   2160,
                                   2415,
                                   "Label33",
                                   2415,
                                   qRgb(255, 0, 0),
                                   greenSet,
                                   "Text15"};
    return row;
}

const DepartmentRow &mechanicsDepartment()
{
    static const DepartmentRow row{Field::mechanicsmanagername,
                                   "Mechanics Manager:",
                                   2160,
                                   2415,
                                   "Label63",
                                   2415,
                                   qRgb(255, 0, 0),
                                   greenSet,
                                   "Text15"};
    return row;
}

// Differs from the other departments in its green heading colour, grey pictures, Combo2 as the end
// of its Enter chain and its two trailing values.
const DepartmentRow &commercialDepartment()
{
    static const DepartmentRow row{Field::commercialmanagername,
                                   "Commercial Manager:",
                                   2160,
                                   2415,
                                   "Label53",
                                   2415,
                                   qRgb(0, 192, 0),
                                   greySet,
                                   "Combo2",
                                   false,
                                   true};
    return row;
}

DepartmentPage::DepartmentPage(QWidget *page, const DepartmentRow &row) : m_row(row)
{
    const CaptionStyle staffHeading{"Maiandra GD", 9.75, row.staffColour, Qt::AlignCenter};
    std::vector<CaptionRow> captions{
        {"Label6", row.managerCaption, row.captionLeft, 1320, row.captionWidth, 255, kCentred},
        {row.nameLabel, "", 4680, 1320, row.nameWidth, 255, kCentred, row.first},
        {"Label7", "Salary", 2520, 1800, 2055, 255, kPageCaption},
    };
    // The salary box is built for every department; the two bonus boxes follow only when bonusRows
    // is set.
    std::vector<BoxRow> manager{{"Text1", field(kSalary), 4680, 1800, 2175, 285}};
    if (row.bonusRows) {
        captions.push_back({"Label8", "Race bonus", 2520, 2040, 2055, 255, kPageCaption});
        // Reaches up to its box, so that it shows whole also where the
        // window's font is missing.
        captions.push_back({"Label9", "Championship bonus", 2520, 2280, 2055, 255, kPageCaption});
        manager.push_back({"Text2", field(kRaceBonus), 4680, 2040, 2175, 285});
        manager.push_back({"Text3", field(kChampionshipBonus), 4680, 2280, 2175, 285});
    }
    // The royalty caption reuses the name Label8, which the bonus rows otherwise use.
    if (row.royaltyRow)
        captions.push_back({"Label8", "Royalty", 2520, 2160, 2055, 255, kPageCaption});
    captions.insert(captions.end(), {
                                        {"Label10", "Morale", 2520, 2640, 2055, 255, kPageCaption},
                                        {"Label12", "Contract Lenght", 2520, 2880, 2055, 255, kPageCaption},
                                        {"Label11", "Team Morale", 8040, 1320, 1455, 255, kPageCaption},
                                        {"Label23", "Staff:", 8040, 1680, 975, 255, kPageCaption},
                                        {"Label24", "Normal Staff", 8880, 2160, 1935, 255, staffHeading},
                                        {"Label25", "Stars", 12480, 2160, 1935, 255, staffHeading},
                                    });

    // The staff grid: per grade a label and a box in each column.
    static const char *const normalLabels[kGrades] = {"Label18", "Label19", "Label20", "Label21", "Label22"};
    static const char *const starLabels[kGrades] = {"Label13", "Label14", "Label15", "Label16", "Label17"};
    static const char *const normalBoxes[kGrades] = {"Text5", "Text6", "Text7", "Text8", "Text9"};
    static const char *const starBoxes[kGrades] = {"Text10", "Text11", "Text12", "Text13", "Text14"};
    std::vector<BoxRow> staff;
    // Rows sit 240 apart from 2640, so grade 4 (Trainee) is at 3600. Normal boxes are added here
    // and star boxes in the next loop, so staff lists Text5..Text9 before Text10..Text14.
    for (int r = 0; r < kGrades; ++r) {
        const int top = 2640 + 240 * r;
        captions.push_back({normalLabels[r], kGradeNames[r], 8280, top, 2055, 255, kPageCaption});
        captions.push_back({starLabels[r], kGradeNames[r], 11640, top, 2055, 255, kPageCaption});
        staff.push_back({normalBoxes[r], field(kFirstStaff + r), 10440, top, 615, 285});
    }
    for (int r = 0; r < kGrades; ++r)
        staff.push_back({starBoxes[r], field(kFirstStars + r), 13800, 2640 + 240 * r, 615, 285});

    // In display order: royalty, Morale, contract, Team Morale.
    const PictureSet &pictures = row.pictures();
    std::vector<StepperRow> steppers;
    // The royalty stepper edits place 5, where other departments keep the race bonus, and shows it
    // in Text2.
    if (row.royaltyRow) {
        steppers.push_back({"Command32",
                            "Text2",
                            "Command33",
                            field(kRaceBonus),
                            royaltystepper,
                            royaltyTextRule,
                            {5520, 5880, 6600, 2160, 615, 285}});
    }
    steppers.insert(steppers.end(), {
                                        {"Command1",
                                         "Image1",
                                         "Command2",
                                         field(kManagerMorale),
                                         barstepper,
                                         levelBar(pictures),
                                         {4680, 5160, 6600, 2640, 1215, 255}},
                                        {"Command3",
                                         "Text4",
                                         "Command4",
                                         field(kContract),
                                         contractstepper,
                                         contractTextRule,
                                         {4680, 5160, 6600, 2880, 1095, 285}},
                                        {"Command5",
                                         "Image2",
                                         "Command6",
                                         field(kTeamMorale),
                                         moralestepper,
                                         moraleBar(pictures),
                                         {9720, 10200, 11640, 1320, 1215, 255}},
                                    });

    m_captions.build(page, captions);
    m_manager.build(page, manager);
    m_steppers.build(page, steppers);
    m_staff.build(page, staff);
    lineControl(page, QStringLiteral("Line1"), 15480, 4080, 0, 4080, Qt::black, 2);
}

Field DepartmentPage::field(int place) const
{
    // Place 1 is the first field itself, so place 4 (salary) is first + 3 and place 13 is first +
    // 12.
    return static_cast<Field>(static_cast<int>(m_row.first) + place - 1);
}

void DepartmentPage::bindEnterChain(QWidget *window) const
{
    std::vector<EnterLink> links;
    // Enter goes from salary through the race and championship bonuses to the morale stepper's
    // first button; with the royalty row it goes from salary to the royalty stepper.
    if (m_row.bonusRows)
        links.insert(links.end(), {{"Text1", "Text2"}, {"Text2", "Text3"}, {"Text3", "Command1"}});
    if (m_row.royaltyRow)
        links.push_back({"Text1", "Command32"});
    // The staff grid chains normal boxes and then star boxes, and Text14 hands on to the row's
    // text14Next, which differs per department.
    links.insert(links.end(), {{"Text5", "Text6"},
                               {"Text6", "Text7"},
                               {"Text7", "Text8"},
                               {"Text8", "Text9"},
                               {"Text9", "Text10"},
                               {"Text10", "Text11"},
                               {"Text11", "Text12"},
                               {"Text12", "Text13"},
                               {"Text13", "Text14"},
                               {"Text14", m_row.text14Next}});
    trv::bindEnterChain(window, links);
}

// The name caption was given the row's first field, so captions are refreshed from the record
// along with the boxes and steppers.
void DepartmentPage::showManager(const TeamRecord &record) const
{
    m_captions.show(record);
    m_manager.show(record);
    m_steppers.show(record);
}

// Refreshes only the ten staff boxes, which showManager leaves alone.
void DepartmentPage::showStaff(const TeamRecord &record) const
{
    m_staff.show(record);
}

} // namespace trv
