#pragma once

#include "model/fields.h"
#include "ui/common/departmentpage.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menuframe.h"
#include "ui/common/rows.h"

#include <array>

namespace trv {

// One set-up row of the Mechanics window, as the window's layout names it:
// the row's caption and place, and per car its controls and field. The
// button numbers follow no rule, so they are written out, never computed.
struct CarSetupRow {
    const char *caption;
    int top;
    int captionWidth;
    struct Car {
        const char *label;
        const char *minus;
        const char *bar;
        const char *plus;
        Field field;
    };
    std::array<Car, 2> cars;
};

// The ten rows, top to bottom (Speed .. Wind).
const std::array<CarSetupRow, 10> &carSetupRows();

// The Mechanics menu window: the selected team's mechanics manager,
// department staff and team morale (the shared department page), its
// testing miles and mile cost, the maintenance and damage of four cars and
// the ten set-up bars of both race cars with their "-"/"+" buttons. The
// application creates it, runs loadStep() (the team logo), shows it
// maximised, closes the calling window and then runs
// teamtext(selectedteam); the focus then starts on "Choose an other team".
class Form5 : public MenuFrame
{
    Q_OBJECT
public:
    explicit Form5(QWidget *parent = nullptr);

    // The display of `teamtext` (`williamstext` .. `minarditext` are this
    // one routine over the team's record).
    // The set-up bars come last: car 1 Speed .. Wind, then car 2.
    void showTeam(const TeamRecord &record) override;

private:
    // The window's own labels, boxes and set-up steppers.
    void buildPage();

    DepartmentPage m_department;
    CaptionRows m_captions;
    BoxRows m_boxes;
    StepperRows m_setup;
};

} // namespace trv
