/*
 * Builds the Engineering window from constant tables: the shared engineering department page,
 * fixed captions and six construction cost boxes, and shows a team's record in them. The
 * constructor binds the department's Enter chain before the cost chain, and sets the tab order by
 * object name, so every named widget must already exist by then.
 */
#include "windows/engineering/engineeringwindow.h"

#include "model/appstate.h"
#include "ui/common/fieldbox.h"
#include "ui/common/widgets.h"

#include <QStringList>

namespace trv {

namespace {

const CaptionRow kCaptions[] = {
    {"Label26", "Construction costs:", 3600, 4920, 2055, 255, kPageHeading},
    {"Label27", "Building a car for this year", 3960, 5400, 2775, 375, kPageCaption},
    {"Label28", "Building a car for next year", 3960, 5760, 2775, 255, kPageCaption},
    {"Label29", "Upgrade Chassis", 3960, 6120, 2055, 255, kPageCaption},
    {"Label30", "Upgrade Technology", 3960, 6480, 2295, 255, kPageCaption},
    {"Label31", "Upgrade Driving Aids", 3960, 6840, 2295, 255, kPageCaption},
    {"Label32", "Building Spare Parts", 3960, 7200, 2055, 255, kPageCaption},
};

// The construction costs, in display order.
const BoxRow kCosts[] = {
    {"Text15", Field::costcarthisyear, 6960, 5400, 1575, 285},
    {"Text16", Field::costcarnextyear, 6960, 5760, 1575, 285},
    {"Text17", Field::costupgradechassis, 6960, 6120, 1575, 285},
    {"Text18", Field::costupgradetechnology, 6960, 6480, 1575, 285},
    {"Text19", Field::costupgradedrivingaids, 6960, 6840, 1575, 285},
    {"Text20", Field::costspareparts, 6960, 7200, 1575, 285},
};

// Enter runs down the costs; Text20 has no successor.
constexpr EnterLink kEnterChain[] = {
    {"Text15", "Text16"}, {"Text16", "Text17"}, {"Text17", "Text18"}, {"Text18", "Text19"}, {"Text19", "Text20"},
};

// Tab runs up the staff grid and the manager rows, then to the frame's
// button and down the costs.
const QStringList kTabOrder{"Text14", "Text13",   "Text12",   "Text11",   "Text10",   "Text9",    "Text8",
                            "Text7",  "Text6",    "Text5",    "Command6", "Command5", "Command4", "Command3",
                            "Text4",  "Command2", "Command1", "Text3",    "Text2",    "Text1",    "Command43",
                            "Text15", "Text16",   "Text17",   "Text18",   "Text19",   "Text20"};

} // namespace

// Captions and cost boxes are built before any chain or tab order is bound, since those look up
// widgets by object name.
Form4::Form4(QWidget *parent)
    : MenuFrame(MenuWindow::Engineering, parent), m_department(page(), engineeringDepartment())
{
    setObjectName(QStringLiteral("Form4"));
    m_captions.build(page(), kCaptions);
    m_costs.build(page(), kCosts);
    m_department.bindEnterChain(this);
    bindEnterChain(this, kEnterChain);
    setTabOrderByName(this, kTabOrder);
    // Text14 also heads kTabOrder, so focus and tab order start together at the bottom of the
    // staff grid.
    setOpeningFocus("Text14");
}

// The department is shown first, then the six costs in table order.
void Form4::showTeam(const TeamRecord &record)
{
    m_department.show(record);
    m_costs.show(record);
}

} // namespace trv
