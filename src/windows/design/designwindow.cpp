#include "windows/design/designwindow.h"

#include "model/appstate.h"
#include "ui/common/bars.h"
#include "ui/common/widgets.h"

#include <QStringList>

#include <span>
#include <vector>

namespace trv {

namespace {

// The captions of the lower half that stand alone: the panel headings, the
// technology column heads and "Chassis Handling".
const CaptionRow kHeadings[] = {
    {"Label26", "Driving Aids", 120, 4200, 1335, 255, kPageHeading},
    {"Label31", "Chassis this year", 120, 6240, 1575, 255, kPageHeading},
    {"Label36", "Chassis next year", 120, 8040, 1695, 255, kPageHeading},
    {"Label41", "Technology", 6120, 4200, 1335, 255, kPageHeading},
    {"Label49", "Performance", 8880, 4800, 1455, 375, kPageHeading},
    {"Label50", "Reliability", 12120, 4800, 1455, 375, kPageHeading},
    {"Label52", "Chassis Handling", 6240, 8520, 1815, 255, kPageCaption},
};

// One bar of the lower half: its "-" button, bar image and "+" button by
// name, and the field it steps and shows.
struct BarControls {
    const char *minus;
    const char *bar;
    const char *plus;
    Field field;
};

// A panel of bars: its rows top to bottom, `pitch` twips apart from
// `firstTop`, with the columns of its buttons and bars, its stepping rule
// and its pictures. A panel with row captions puts caption r, label
// `labels[r]`, at `captionLeft` beside row r.
struct BarPanel {
    int firstTop;
    int pitch;
    int minusLeft;
    int barLeft;
    int plusLeft;
    StepRule rule;
    const PictureSet &(*pictures)();
    std::span<const BarControls> rows;
    int captionLeft = 0;
    std::span<const char *const> labels = {};
    std::span<const char *const> captions = {};
};

constexpr const char *kAidNames[] = {"Active Suspension", "Automatic Gears", "Power Brakes", "Traction Control"};
constexpr const char *kStageNames[] = {"Design", "CFD Simulation", "Model Design", "Wind Tunnel"};
constexpr const char *kSystemNames[] = {"Brakes",     "Clutch",     "Electronics", "Gearbox",
                                        "Hydraulics", "Suspension", "Throttle"};
constexpr const char *kAidLabels[] = {"Label27", "Label28", "Label29", "Label30"};
constexpr const char *kThisYearLabels[] = {"Label32", "Label33", "Label34", "Label35"};
constexpr const char *kNextYearLabels[] = {"Label37", "Label38", "Label39", "Label40"};
// The technology rows' captions stand left of the Performance column and
// serve the Reliability column too.
constexpr const char *kSystemLabels[] = {"Label42", "Label43", "Label44", "Label45", "Label46", "Label47", "Label48"};

// The button numbers follow no single pattern: "+" is the odd button on
// the driving-aid, chassis and most performance rows and the even one on
// the reliability rows; Command43 and Image25 belong to the frame.
constexpr BarControls kAids[] = {
    {"Command8", "Image3", "Command7", Field::activesuspension},
    {"Command10", "Image4", "Command9", Field::automaticgears},
    {"Command12", "Image5", "Command11", Field::powerbrakes},
    {"Command14", "Image6", "Command13", Field::tractioncontrol},
};
constexpr BarControls kChassisThisYear[] = {
    {"Command16", "Image7", "Command15", Field::chassisthisyeardesign},
    {"Command18", "Image8", "Command17", Field::chassisthisyearcfd},
    {"Command20", "Image9", "Command19", Field::chassisthisyearmodeldesign},
    {"Command22", "Image10", "Command21", Field::chassisthisyearwindtunnel},
};
constexpr BarControls kChassisNextYear[] = {
    {"Command24", "Image11", "Command23", Field::chassisnextyeardesign},
    {"Command26", "Image12", "Command25", Field::chassisnextyearcfd},
    {"Command28", "Image13", "Command27", Field::chassisnextyearmodeldesign},
    {"Command30", "Image14", "Command29", Field::chassisnextyearwindtunnel},
};
constexpr BarControls kPerformance[] = {
    {"Command32", "Image15", "Command31", Field::brakesperformance},
    {"Command34", "Image16", "Command33", Field::clutchperformance},
    {"Command36", "Image17", "Command35", Field::electronicsperformance},
    {"Command38", "Image18", "Command37", Field::gearboxperformance},
    {"Command40", "Image19", "Command39", Field::hydraulicsperformance},
    {"Command42", "Image20", "Command41", Field::suspensionperformance},
    {"Command45", "Image21", "Command44", Field::throttleperformance},
};
constexpr BarControls kReliability[] = {
    {"Command47", "Image22", "Command46", Field::brakesreliability},
    {"Command49", "Image23", "Command48", Field::clutchreliability},
    {"Command51", "Image24", "Command50", Field::electronicsreliability},
    {"Command53", "Image26", "Command52", Field::gearboxreliability},
    {"Command55", "Image27", "Command54", Field::hydraulicsreliability},
    {"Command57", "Image28", "Command56", Field::suspensionreliability},
    {"Command59", "Image29", "Command58", Field::throttlereliability},
};

// The panels in display order; their rows together are the 26 bars.
const BarPanel kPanels[] = {
    {4680, 360, 2640, 3120, 4560, barstepper, greenSet, kAids, 480, kAidLabels, kAidNames},
    {6720, 240, 2520, 3000, 4440, progressstepper, progressSet, kChassisThisYear, 360, kThisYearLabels, kStageNames},
    {8520, 240, 2520, 3000, 4440, progressstepper, progressSet, kChassisNextYear, 360, kNextYearLabels, kStageNames},
    {5400, 360, 8520, 9000, 10440, barstepper, greenSet, kPerformance, 6360, kSystemLabels, kSystemNames},
    {5400, 360, 11760, 12240, 13680, barstepper, greenSet, kReliability},
};

constexpr int kBarWidth = 1215;
constexpr int kBarHeight = 255;

} // namespace

Form3::Form3(QWidget *parent) : MenuFrame(MenuWindow::Design, parent), m_department(page(), designDepartment())
{
    setObjectName(QStringLiteral("Form3"));
    buildLowerHalf();
    // The successor of the page's last box, Command8, exists now.
    m_department.bindEnterChain(this);

    QStringList order{"Command43", "Text1",    "Text2",    "Text3",    "Command1", "Command2",
                      "Text4",     "Command3", "Command4", "Command5", "Command6"};
    for (int n = 5; n <= 14; ++n)
        order << QStringLiteral("Text%1").arg(n);
    for (int n = 7; n <= 59; ++n) {
        if (n != 43)
            order << QStringLiteral("Command%1").arg(n);
    }
    order << QStringLiteral("Text15");
    setTabOrderByName(this, order);
    setOpeningFocus("Command43");
}

void Form3::buildLowerHalf()
{
    QWidget *page = this->page();

    std::vector<CaptionRow> captions(std::begin(kHeadings), std::end(kHeadings));
    std::vector<StepperRow> bars;
    for (const BarPanel &panel : kPanels) {
        const BarRule rule = levelBar(panel.pictures());
        for (std::size_t r = 0; r < panel.rows.size(); ++r) {
            const BarControls &c = panel.rows[r];
            const int top = panel.firstTop + panel.pitch * static_cast<int>(r);
            bars.push_back({c.minus,
                            c.bar,
                            c.plus,
                            c.field,
                            panel.rule,
                            rule,
                            {panel.minusLeft, panel.barLeft, panel.plusLeft, top, kBarWidth, kBarHeight}});
            if (r < panel.labels.size())
                captions.push_back(
                    {panel.labels[r], panel.captions[r], panel.captionLeft, top, 2055, 255, kPageCaption});
        }
    }
    m_captions.build(page, captions);
    m_bars.build(page, bars);
    const BoxRow handling[] = {{"Text15", Field::chassishandling, 8280, 8520, 975, 285, Qt::AlignLeft}};
    m_handling.build(page, handling);
}

void Form3::showTeam(const TeamRecord &record)
{
    m_handling.show(record);
    m_department.show(record);
    m_bars.show(record);
}

} // namespace trv
