#pragma once

#include "model/teamrecord.h"
#include "model/teams.h"

#include <QString>

#include <array>

namespace trv {

struct WriteFault;

// Program-wide state that outlives every window.
struct AppState {
    QString programdir;    // folder of the program; its `design` folder holds our pictures
    QString gamedir;       // game folder, without a trailing separator
    QString savedgamepath; // the saved game last opened; empty until one is opened
    // The content of savedgamepath as it was opened or last written by this
    // program; a save first checks that the file still holds it.
    QByteArray savedgamefingerprint;
    int selectedteam = 0;  // team picked on the main window
    qint32 playerteam = 0; // the player's team in the loaded game
    int namelistmode = 0;  // 1 drivers, 2 department managers, 3 sponsors
    QString team9name;
    QString team10name;
    // Set by a successful load, cleared by Close: saving needs a loaded game.
    bool gameLoaded = false;
    // Faults a test hands the file writer for the saves of this state; none
    // in the program.
    WriteFault *writeFaults = nullptr;

    std::array<TeamRecord, kTeamCount> records{};

    // The record of team 1..11, or nullptr for any other number.
    TeamRecord *team(long long number)
    {
        return isTeamNumber(number) ? &records[static_cast<std::size_t>(number - 1)] : nullptr;
    }
    const TeamRecord *team(long long number) const
    {
        return isTeamNumber(number) ? &records[static_cast<std::size_t>(number - 1)] : nullptr;
    }
    TeamRecord *selected() { return team(selectedteam); }
};

// The one state of the running program.
AppState &appState();

} // namespace trv
