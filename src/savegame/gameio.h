#pragma once

#include "model/appstate.h"
#include "model/teamrecord.h"
#include "savegame/savedgamefile.h"

#include <QString>

#include <array>
#include <optional>

namespace trv {

// What a load reads: the eleven records, the player team value and the
// fingerprint of the file's content.
struct LoadedGame {
    std::array<TeamRecord, kTeamCount> records{};
    qint32 playerteam = 0;
    QByteArray fingerprint;
};

// The team loaders, all eleven, over a saved game and its game folder's
// english.txt. Nothing is changed on failure; *error says which file and why.
std::optional<LoadedGame> loadGame(const QString &gamedir, const QString &savedgamepath, QString *error);

// Open: loads, and only when everything was read replaces the records,
// `savedgamepath`, its fingerprint and `playerteam` and marks the game
// loaded.
bool openGame(AppState &state, const QString &savedgamepath, QString *error);

// Save: the person saver, then the eleven team savers, into
// state.savedgamepath, all values or none (writeSavedGameCells). Every value
// is checked before the first byte is written; a refused save writes
// nothing and says "<file> was not saved. <reason>". On success *error is
// empty or holds a note the user is to see (the folder's sync failed).
bool saveGame(AppState &state, QString *error);

// Close: empties the eleven records; the game no longer counts as loaded.
void closeGame(AppState &state);

// `readteamnames`: team9name and team10name from lines 5705 and 5706 of the
// game folder's english.txt. A missing or too short english.txt gives empty
// names (standard logos).
void readteamnames(AppState &state);
// Whether the game names team slot 9 "Stewart" (or "stewart"), exactly.
bool team9IsStewart(const AppState &state);


// The writes of a save in the order they are made, or nullopt with the
// reason. Exposed for tests and the benchmark.
std::optional<std::vector<PlannedWrite>> planSave(const AppState &state, QString *error);

} // namespace trv
