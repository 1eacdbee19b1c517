/*
 * Builds the Mechanics page from static tables and fills it from a team's record. buildPage()
 * starts from the fixed captions and adds, for each car and each of the ten set-up rows, a caption
 * and a stepper placed by that car's column and the row's top. The constructor builds the page
 * first, because the Enter chains, the tab order and the opening focus all look controls up by
 * object name. showTeam() writes the shared department page, then the testing, maintenance and
 * damage boxes, then the twenty set-up steppers.
 */
#include "windows/mechanics/mechanicswindow.h"

#include "model/appstate.h"
#include "ui/common/bars.h"
#include "ui/common/fieldbox.h"
#include "ui/common/widgets.h"

#include <QStringList>

#include <vector>

namespace trv {

namespace {

// Green caption style, used only by the "Car 1" and "Car 2" headings over the two set-up columns.
constexpr CaptionStyle kCar{"Maiandra GD", 9.75, qRgb(0, 128, 0)};

// Each row gives the object name, the text, then left, top, width and height in the same units as
// the set-up columns below, and the style.
const CaptionRow kCaptions[] = {
    {"Label26", "Testing", 240, 4320, 735, 255, kPageHeading},
    {"Label27", "Testing Miles:", 360, 4680, 1455, 255, kPageCaption},
    {"Label28", "Miles", 3120, 4680, 615, 255, kPageCaption},
    {"Label29", "Cost for 1 mile:   $", 240, 4920, 2055, 255, kPageCaption},
    {"Label30", "Maintenance", 240, 6360, 1215, 255, kPageHeading},
    {"Label31", "Car 1:", 360, 6720, 735, 255, kPageCaption},
    {"Label32", "Car 2:", 360, 6960, 735, 255, kPageCaption},
    {"Label33", "Car 3:", 360, 7200, 735, 255, kPageCaption},
    {"Label34", "Car 4:", 360, 7440, 735, 255, kPageCaption},
    {"Label35", "Damage", 2280, 6360, 1215, 255, kPageHeading},
    {"Label36", "Car 1:", 2400, 6720, 735, 255, kPageCaption},
    {"Label37", "Car 2:", 2400, 6960, 735, 255, kPageCaption},
    {"Label38", "Car 3:", 2400, 7200, 735, 255, kPageCaption},
    {"Label39", "Car 4:", 2400, 7440, 735, 255, kPageCaption},
    {"Label40", "Carsetup", 5400, 4320, 975, 255, kPageHeading},
    {"Label41", "Car 1", 4920, 4800, 735, 255, kCar},
    {"Label52", "Car 2", 10320, 4800, 735, 255, kCar},
};

// Testing, maintenance and damage, in display order. The maintenance and
// damage boxes are left-aligned.
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
const BoxRow kBoxes[] = {
    {"Text15", Field::testingmiles, 2280, 4680, 615, 285},
    {"Text16", Field::testingmilecost, 2280, 4920, 615, 285},
    {"Text17", Field::car1maintenance, 1200, 6720, 615, 285, kLeft},
    {"Text18", Field::car2maintenance, 1200, 6960, 615, 285, kLeft},
    {"Text19", Field::car3maintenance, 1200, 7200, 615, 285, kLeft},
    {"Text20", Field::car4maintenance, 1200, 7440, 615, 285, kLeft},
    {"Text21", Field::car1damage, 3240, 6720, 615, 285, kLeft},
    {"Text22", Field::car2damage, 3240, 6960, 615, 285, kLeft},
    {"Text23", Field::car3damage, 3240, 7200, 615, 285, kLeft},
    {"Text24", Field::car4damage, 3240, 7440, 615, 285, kLeft},
};

// Enter runs down the boxes and ends on car 1's Speed "-" (focus only).
constexpr EnterLink kEnterChain[] = {
    {"Text15", "Text16"}, {"Text16", "Text17"}, {"Text17", "Text18"}, {"Text18", "Text19"}, {"Text19", "Text20"},
    {"Text20", "Text21"}, {"Text21", "Text22"}, {"Text22", "Text23"}, {"Text23", "Text24"}, {"Text24", "Command8"},
};

// The set-up columns of car 1 and car 2: left edges of the caption, the
// "-" button, the bar and the "+" button.
struct SetupColumn {
    int caption, minus, bar, plus;
};
// Car 2's column is car 1's moved right by 5400 in every edge: 4680+5400=10080, 6120+5400=11520,
// 6480+5400=11880, 8760+5400=14160.
constexpr SetupColumn kColumns[2] = {{4680, 6120, 6480, 8760}, {10080, 11520, 11880, 14160}};
// The bar starts at 6480 and is 1935 wide, so it ends at 8415, before the "+" button at 8760 (and
// at 14115 before 14160 for car 2).
constexpr int kBarWidth = 1935;
constexpr int kRowHeight = 255;

// The rows' tops rise by 240 from 5160 (Speed) to 7320 (Wind), and captionWidth follows the length
// of each caption.
const std::array<CarSetupRow, 10> kCarSetup{{
    {"Speed",
     5160,
     735,
     {{{"Label42", "Command8", "Image3", "Command18", Field::car1setupspeed},
       {"Label53", "Command28", "Image13", "Command38", Field::car2setupspeed}}}},
    {"Grip",
     5400,
     735,
     {{{"Label43", "Command7", "Image4", "Command17", Field::car1setupgrip},
       {"Label54", "Command27", "Image14", "Command37", Field::car2setupgrip}}}},
    {"Surface",
     5640,
     735,
     {{{"Label44", "Command10", "Image5", "Command20", Field::car1setupsurface},
       {"Label55", "Command30", "Image15", "Command40", Field::car2setupsurface}}}},
    {"Tarmac",
     5880,
     735,
     {{{"Label45", "Command9", "Image6", "Command19", Field::car1setuptarmac},
       {"Label56", "Command29", "Image16", "Command39", Field::car2setuptarmac}}}},
    {"Dust",
     6120,
     735,
     {{{"Label46", "Command12", "Image7", "Command22", Field::car1setupdust},
       {"Label57", "Command32", "Image17", "Command42", Field::car2setupdust}}}},
    {"Overtaking",
     6360,
     1215,
     {{{"Label47", "Command11", "Image8", "Command21", Field::car1setupovertaking},
       {"Label58", "Command31", "Image18", "Command41", Field::car2setupovertaking}}}},
    {"Braking",
     6600,
     855,
     {{{"Label48", "Command14", "Image9", "Command24", Field::car1setupbraking},
       {"Label59", "Command34", "Image19", "Command45", Field::car2setupbraking}}}},
    {"Rain",
     6840,
     735,
     {{{"Label49", "Command13", "Image10", "Command23", Field::car1setuprain},
       {"Label60", "Command33", "Image20", "Command44", Field::car2setuprain}}}},
    {"Heat",
     7080,
     615,
     {{{"Label50", "Command16", "Image11", "Command26", Field::car1setupheat},
       {"Label61", "Command36", "Image21", "Command47", Field::car2setupheat}}}},
    {"Wind",
     7320,
     615,
     {{{"Label51", "Command15", "Image12", "Command25", Field::car1setupwind},
       {"Label62", "Command35", "Image22", "Command46", Field::car2setupwind}}}},
}};

// Tab: the frame's button, the manager rows with their steppers, the
// boxes by number, then the set-up buttons by number.
QStringList tabOrder()
{
    QStringList order{"Command43", "Text1",    "Text2",    "Text3",    "Command1", "Command2",
                      "Text4",     "Command3", "Command4", "Command5", "Command6"};
    // Text5 .. Text24: the twenty boxes after the manager rows, which include this window's Text15
    // .. Text24.
    for (int n = 5; n <= 24; ++n)
        order << QStringLiteral("Text%1").arg(n);
    // Command7 .. Command47 is 41 numbers. Command43 already heads the list, which leaves 40
    // buttons: one "-" and one "+" for each of 10 rows × 2 cars.
    for (int n = 7; n <= 47; ++n) {
        if (n != 43)
            order << QStringLiteral("Command%1").arg(n);
    }
    return order;
}

} // namespace

// Gives other code read access to the same table that buildPage() lays out.
const std::array<CarSetupRow, 10> &carSetupRows()
{
    return kCarSetup;
}

// The department page is built on the same page() as this window's own controls, using the
// mechanics department's description.
Form5::Form5(QWidget *parent) : MenuFrame(MenuWindow::Mechanics, parent), m_department(page(), mechanicsDepartment())
{
    setObjectName(QStringLiteral("Form5"));
    buildPage();
    // The department's Enter links are bound before this window's own chain, which starts at
    // Text15.
    m_department.bindEnterChain(this);
    bindEnterChain(this, kEnterChain);
    setTabOrderByName(this, tabOrder());
    // The focus starts on Command43, the first control in the tab order.
    setOpeningFocus("Command43");
}

void Form5::buildPage()
{
    // A copy of the fixed captions, which is then extended with the 20 set-up captions, so all
    // labels are built in one pass.
    std::vector<CaptionRow> captions(std::begin(kCaptions), std::end(kCaptions));
    // Car 1's ten rows, then car 2's: the order the display draws them in.
    std::vector<StepperRow> steppers;
    // One bar rule, taken from the car-setup level set, is shared by all twenty steppers.
    const BarRule bar = levelBar(carsetupSet());
    // Car is the outer loop, so the steppers run car 1 Speed .. Wind, then car 2. showTeam()
    // relies on this order.
    for (std::size_t c = 0; c < 2; ++c) {
        const SetupColumn &x = kColumns[c];
        for (const CarSetupRow &row : kCarSetup) {
            const CarSetupRow::Car &car = row.cars[c];
            // Each set-up caption sits at its car's caption column, on the row's top line, with
            // the standard row height.
            captions.push_back(
                {car.label, row.caption, x.caption, row.top, row.captionWidth, kRowHeight, kPageCaption});
            // The stepper's geometry gives the left edges of the "-" button, the bar and the "+"
            // button, then the shared top, the bar width and the row height.
            steppers.push_back({car.minus,
                                car.bar,
                                car.plus,
                                car.field,
                                progressstepper,
                                bar,
                                {x.minus, x.bar, x.plus, row.top, kBarWidth, kRowHeight}});
        }
    }
    // The labels first, so that no label lies over a box or a button.
    m_captions.build(page(), captions);
    m_boxes.build(page(), kBoxes);
    m_setup.build(page(), steppers);
}

void Form5::showTeam(const TeamRecord &record)
{
    // The department page first, then the boxes, then the set-up bars, in the order the header
    // documents for showTeam().
    m_department.show(record);
    m_boxes.show(record);
    m_setup.show(record);
}

} // namespace trv
