#include "savegame/savedgamefile.h"

#include "model/appstate.h"
#include "model/paths.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace trv {

namespace {

constexpr qint64 kChunk = 1 << 20;

// The length and a 64-bit hash per chunk: any change to the content
// shows. Only compared within one run of the program.
class Fingerprint
{
public:
    void add(QByteArrayView chunk)
    {
        m_size += chunk.size();
        const quint64 h = qHash(chunk);
        m_hashes.append(reinterpret_cast<const char *>(&h), sizeof h);
    }
    QByteArray result() const { return QByteArray::number(m_size) + ':' + m_hashes; }
    static qint64 sizeOf(const QByteArray &fingerprint)
    {
        return fingerprint.left(fingerprint.indexOf(':')).toLongLong();
    }

private:
    qint64 m_size = 0;
    QByteArray m_hashes;
};

// Opens a saved game for reading; a pipe or a device is refused before it
// is opened, since opening or reading it may never return.
bool openForReading(QFile &file, QString *error)
{
    if (!checkRegularFile(file.fileName(), error))
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

// Reads the file to its end in chunks of kChunk bytes, handing each to
// use(chunk, its bytes, its offset), which may change them; stops when use
// returns false. The chunks within `into` are read straight into it, the
// others through one buffer. False with the reason in *error when a read
// fails.
template <typename Use> bool readChunks(QFile &file, Use use, QString *error, QByteArray *into = nullptr)
{
    QByteArray buffer;
    for (qint64 pos = 0;;) {
        const bool direct = into && pos < into->size();
        if (!direct && buffer.isEmpty())
            buffer.resize(kChunk);
        char *data = direct ? into->data() + pos : buffer.data();
        const qint64 n = file.read(data, direct ? std::min(kChunk, into->size() - pos) : kChunk);
        if (n < 0) {
            if (error)
                *error = QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        if (n == 0 || !use(QByteArrayView(data, n), data, pos))
            return true;
        pos += n;
    }
}

} // namespace

std::optional<SavedGameHead> readSavedGame(const QString &path, qint64 headSize, QString *error)
{
    QFile file(path);
    if (!openForReading(file, error))
        return std::nullopt;
    SavedGameHead head;
    // Whole chunks, so that the fingerprint is taken over the same chunks
    // as at a save.
    head.bytes.resize(std::min(file.size(), (headSize + kChunk - 1) / kChunk * kChunk));
    Fingerprint fingerprint;
    const bool read = readChunks(
        file,
        [&](QByteArrayView chunk, char *, qint64) {
            fingerprint.add(chunk);
            return true;
        },
        error, &head.bytes);
    if (!read)
        return std::nullopt;
    head.fingerprint = fingerprint.result();
    head.size = Fingerprint::sizeOf(head.fingerprint);
    head.bytes.truncate(std::min(headSize, head.size));
    return head;
}

bool writeSavedGameCells(AppState &state, std::span<const PlannedWrite> writes, QString *error)
{
    const QString path = state.savedgamepath;
    auto refuse = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("%1 was not saved. %2").arg(path, reason);
        return false;
    };
    const QString changed =
        QStringLiteral("The file has changed on disk since it was opened and must be opened again.");
    if (state.savedgamefingerprint.isEmpty())
        return refuse(QStringLiteral("No saved game is open."));

    QFile in(path);
    QString reason;
    if (!openForReading(in, &reason))
        return refuse(reason);
    const qint64 size = in.size();
    if (size != Fingerprint::sizeOf(state.savedgamefingerprint))
        return refuse(changed);
    for (const PlannedWrite &w : writes)
        if (w.offset < 0 || w.offset > size - 4)
            return refuse(QStringLiteral("Offset %1 lies outside the file (%2 bytes).").arg(w.offset).arg(size));

    FileReplacement out(path);
    if (!out.open(error))
        return false;
    Fingerprint before, after;
    QString failure;
    bool written = true;
    const bool read = readChunks(
        in,
        [&](QByteArrayView chunk, char *data, qint64 pos) {
            before.add(chunk);
            const qint64 end = pos + chunk.size();
            for (const PlannedWrite &w : writes) {
                if (w.offset + 4 <= pos || w.offset >= end)
                    continue;
                const auto u = static_cast<quint32>(w.value);
                for (int k = 0; k < 4; ++k)
                    if (w.offset + k >= pos && w.offset + k < end)
                        data[w.offset + k - pos] = static_cast<char>(u >> (8 * k));
            }
            after.add(chunk);
            written = out.write(chunk, error);
            return written;
        },
        &failure);
    if (!written) // the replacement has dropped itself and said why
        return false;
    if (!read)
        return out.abandon(failure, error);
    if (before.result() != state.savedgamefingerprint)
        return out.abandon(changed, error);
    if (!out.commit(error))
        return false;
    state.savedgamefingerprint = after.result();
    return true;
}

} // namespace trv
