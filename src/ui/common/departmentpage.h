#pragma once

#include "model/fields.h"
#include "model/teamrecord.h"
#include "ui/common/bars.h"
#include "ui/common/levelstepper.h"
#include "ui/common/rows.h"

#include <QColor>

class QWidget;

namespace trv {

// What sets one window's department page apart.
struct DepartmentRow {
    // The manager's name; the department's other 16 places follow in the
    // same order in every department: team morale, manager's morale,
    // salary, race bonus (Commercial: royalty), championship bonus,
    // contract length, five staff and five star grades.
    Field first;
    // `Label6` and the label that shows the manager's name.
    const char *managerCaption;
    int captionLeft;
    int captionWidth;
    const char *nameLabel;
    int nameWidth;
    // Text colour of "Normal Staff" and "Stars".
    QRgb staffColour;
    // The pictures of the Morale and Team Morale bars.
    const PictureSet &(*pictures)();
    // Where Enter in `Text14` moves the focus.
    const char *text14Next;
    // The "Race bonus" and "Championship bonus" rows (`Text2`, `Text3`).
    // Without them `Text1` has no Enter successor of the page's own; a
    // window that puts another row there adds it and its link itself.
    bool bonusRows = true;
    // The Royalty row (`Label8`, `Command32` "-", `Text2`, `Command33` "+")
    // on the race bonus place, a `royaltystepper`; Enter in `Text1` then
    // moves the focus to its "-" button.
    bool royaltyRow = false;
};

const DepartmentRow &designDepartment();
const DepartmentRow &engineeringDepartment();
const DepartmentRow &mechanicsDepartment();
const DepartmentRow &commercialDepartment();

// `departmentpage` with its `staffgrid`: the manager, the department's
// team morale and staff above the divider `Line1`, with the Morale,
// Contract and Team Morale "-"/"+" pairs (`barstepper`, `contractstepper`,
// `moralestepper`) on the selected team's fields. Its controls are made on
// the window's page when the page is constructed.
class DepartmentPage
{
public:
    DepartmentPage(QWidget *page, const DepartmentRow &row);

    // The field at place 1..17 of the department.
    Field field(int place) const;

    // Binds the Enter chain of the page's boxes; call it once the window's
    // own controls exist (the successor of `Text14` is one of them).
    void bindEnterChain(QWidget *window) const;

    // Shows the page for a record: the manager's name, salary and bonuses,
    // the Morale bar, the contract text, the Team Morale bar, then the staff
    // grid. The halves are apart for a window that shows a control of its
    // own between them.
    void show(const TeamRecord &record) const
    {
        showManager(record);
        showStaff(record);
    }
    void showManager(const TeamRecord &record) const;
    void showStaff(const TeamRecord &record) const;

    const StepperRows &steppers() const { return m_steppers; }

private:
    DepartmentRow m_row;
    CaptionRows m_captions;
    BoxRows m_manager;
    BoxRows m_staff;
    StepperRows m_steppers;
};

} // namespace trv
