#pragma once

#include "ui/common/departmentpage.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menuframe.h"
#include "ui/common/rows.h"

#include "sponsors/sponsortable.h"

#include <array>

namespace trv {

class ChoiceList;
class PictureBox;

// The Commercial menu window: the commercial department (manager, royalty,
// morale, contract, team morale, staff), the selling shares, the ten
// sponsor slots (list, logo, amount) and the six licensing products
// (demand bar, deal bar, cash) of the selected team. The application
// creates it, runs loadStep(), shows it, closes the calling window and then
// runs teamtext(selectedteam).
class Form6 : public MenuFrame
{
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);

    // The display of `teamtext` (`williamstext` .. `minarditext`). The boxes' and lists' handlers run as it writes
    // and store into the selected team's record, so it runs for
    // `selectedteam`.
    void showTeam(const TeamRecord &record) override;

    // "Sponsors next year": on to next season's sponsor offers.
    void sponsorsNextYear();

private:
    void buildPage();
    // `fillsponsorlists`: the ten lists from english.txt, nothing chosen.
    void fillSponsorLists();
    // `selectsponsors`: each list chooses the entry of its slot's code.
    void selectSponsors(const TeamRecord &record);
    // `sponsortekening`: each slot image shows the logo of its list's
    // chosen sponsor; a name without a logo leaves the image as it was.
    void sponsortekening();
    // The Click of slot i's list: the logos, then the entry's code into the
    // selected team's slot.
    void sponsorChosen(std::size_t slot, int index);

    DepartmentPage m_department;
    CaptionRows m_captions;
    // Text3, the sponsor amounts, then the licensing cash.
    BoxRows m_boxes;
    // Demand rows, then deal rows, Fan Club .. Cars.
    StepperRows m_licensing;
    std::array<ChoiceList *, sponsors::kSponsorSlotCount> m_lists{};
    std::array<PictureBox *, sponsors::kSponsorSlotCount> m_logos{};
};

} // namespace trv
