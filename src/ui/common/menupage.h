#pragma once

namespace trv {

// A menu window as `openmenu` drives it: the window's load step, then, once
// it is on screen, its display routine for the selected team.
class MenuPage
{
public:
    virtual ~MenuPage() = default;
    // Form_Load: the team logo and whatever the window reads on creation.
    virtual void loadStep() = 0;
    // `teamtext`: fill every control from the record of team 1..11.
    virtual void teamtext(int team) = 0;
    // Runs last when the window opens, after the display: puts the focus
    // where the window starts. By default it stays where the display left it.
    virtual void focusOnOpen() {}
};

} // namespace trv
