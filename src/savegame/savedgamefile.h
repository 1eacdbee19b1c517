#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace trv {

struct AppState;

// One 4-byte cell of the saved game and the value it is to hold.
struct PlannedWrite {
    qint64 offset;
    qint32 value;
};

// What an open reads of a saved game: its bytes (the whole file when it is
// of a saved game's size; of a much larger file no more than asked for, as
// it is never held whole), its length, and a fingerprint of its whole
// content for the check before a save: for a file held whole, the content
// itself, shared with `bytes`.
struct SavedGameHead {
    QByteArray bytes;
    qint64 size = 0;
    QByteArray fingerprint;
};
std::optional<SavedGameHead> readSavedGame(const QString &path, qint64 headSize, QString *error);

// `opslaan` for any number of cells at once: the game save and the
// sponsor-offer window's saves. Writes cells of state.savedgamepath, all of
// them or none. Under an exclusive lock on the file (FileReplacement) it
// first checks that the file still holds what this program opened or last
// wrote (the fingerprint in the state) and that every cell lies inside the
// file; then it writes a complete copy with the cells changed beside the
// file and puts it in the original's place, keeping its name, length,
// owner, group, mode and extended attributes. Where a copy cannot keep the
// file so, only the cells are written into the file itself, and put back if
// a later step fails. Only then does the state's fingerprint follow the new
// content. On any failure the file is unchanged and *error says "<file> was
// not saved. <reason>"; on success *error is empty or holds a note for the
// user (the folder could not be synced). A later cell for the same offset
// wins.
bool writeSavedGameCells(AppState &state, std::span<const PlannedWrite> writes, QString *error);

} // namespace trv
