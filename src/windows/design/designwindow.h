#pragma once

#include "ui/common/departmentpage.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menuframe.h"
#include "ui/common/rows.h"

namespace trv {

// The Design menu window: the design department page above the divider,
// and below it the chassis handling, the four driving aids, this year's
// and next year's chassis stages and the fourteen technology ratings, each
// bar between its "-" and "+" buttons. Every edit goes straight into the
// selected team's record.
class Form3 : public MenuFrame
{
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    // The display of `teamtext` (`williamstext` .. `minarditext` are this
    // one routine over the team's record): `Text15`, the department page,
    // then the 26 bars in display order.
    void showTeam(const TeamRecord &record) override;

    // The lower half's bar rows, in display order.
    const StepperRows &bars() const { return m_bars; }

private:
    void buildLowerHalf();

    DepartmentPage m_department;
    CaptionRows m_captions;
    BoxRows m_handling;
    StepperRows m_bars;
};

} // namespace trv
