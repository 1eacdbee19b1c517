#pragma once

#include "model/fields.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menuframe.h"
#include "ui/common/rows.h"

#include <array>

namespace trv {

class ChoiceList;
class FieldBox;
class PictureBox;

// The General menu window: the selected team's money and points and its
// three drivers (portrait, name, age, nationality, pay, abilities,
// experience, morale and career). The application creates it, runs
// loadStep(), shows it maximised, closes the calling window and then runs
// teamtext(selectedteam).
class Form2 : public MenuFrame
{
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);

    // Form_Load: `teamlogo`, then the nationality lists from english.txt.
    void loadStep() override;
    // The display of `teamtext` (`williamstext` .. `minarditext` are this
    // one routine over the team's record).
    // The boxes' and lists' handlers run as it writes and store into the
    // selected team's record, so it is called for `selectedteam`, on the
    // window once it is on screen (the lists move the focus).
    void showTeam(const TeamRecord &record) override;

    // Driver k's (1..3) field of the same kind as driver 1's field f.
    static Field driverField(Field driver1Field, int k);

private:
    void buildPage();
    void fillNationalities();
    void nationalityChosen(int driver, int index);

    CaptionRows m_captions;
    BoxRows m_boxes;
    StepperRows m_steppers;
    std::array<ChoiceList *, 3> m_nationality{};
    std::array<FieldBox *, 3> m_salary{};
    std::array<PictureBox *, 3> m_portrait{};
};

} // namespace trv
