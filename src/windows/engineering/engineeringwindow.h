#pragma once

#include "ui/common/departmentpage.h"
#include "ui/common/menuframe.h"
#include "ui/common/rows.h"

namespace trv {

// The Engineering menu window: the selected team's engineering manager,
// department staff and team morale (the shared department page) and its
// six construction costs. The application creates it, runs loadStep()
// (the team logo), shows it maximised, closes the calling window and then
// runs teamtext(selectedteam); the focus then starts in `Text14`.
class Form4 : public MenuFrame
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

    // The display of `teamtext` (`williamstext` .. `minarditext` are this
    // one routine over the team's record).
    // The boxes store what is written back into the selected team's record.
    void showTeam(const TeamRecord &record) override;

private:
    DepartmentPage m_department;
    CaptionRows m_captions;
    BoxRows m_costs;
};

} // namespace trv
