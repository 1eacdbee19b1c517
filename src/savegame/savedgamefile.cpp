#include "savegame/savedgamefile.h"

#include "model/appstate.h"
#include "model/filewrite.h"
#include "model/paths.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace trv {

namespace {

constexpr qint64 kChunk = 1 << 20;

// A file up to this size is held whole, and the content itself is what a
// save compares the file against. A larger one is never held whole: it is
// compared through a hash per chunk.
constexpr qint64 kWholeFileLimit = 16 << 20;

// Starts the hashed form of a fingerprint. Content that starts with it is
// hashed too, so that the two forms never mix.
constexpr QByteArrayView kHashedTag = "\xFF\xFEhashed:";

// The hashed form: the tag, the length and a 64-bit hash per chunk; any
// change to the content shows. Only compared within one run of the
// program.
class ChunkHashes
{
public:
    void add(QByteArrayView chunk)
    {
        m_size += chunk.size();
        const quint64 h = qHash(chunk);
        m_hashes.append(reinterpret_cast<const char *>(&h), sizeof h);
    }
    qint64 size() const { return m_size; }
    QByteArray result() const { return kHashedTag.toByteArray() + QByteArray::number(m_size) + ':' + m_hashes; }
    static bool isHashed(const QByteArray &fingerprint) { return fingerprint.startsWith(kHashedTag); }
    static qint64 sizeOf(const QByteArray &fingerprint)
    {
        const qsizetype from = kHashedTag.size();
        return fingerprint.mid(from, fingerprint.indexOf(':', from) - from).toLongLong();
    }

private:
    qint64 m_size = 0;
    QByteArray m_hashes;
};

// The fingerprint of content held whole: the content itself, shared, not
// copied; hashed only when it could pass for the hashed form.
QByteArray fingerprintOf(const QByteArray &content)
{
    if (!ChunkHashes::isHashed(content))
        return content;
    ChunkHashes hashes;
    for (qint64 pos = 0; pos < content.size(); pos += kChunk)
        hashes.add(QByteArrayView(content).sliced(pos, std::min(kChunk, content.size() - pos)));
    return hashes.result();
}

// The size a fingerprint was taken of.
qint64 fingerprintSize(const QByteArray &fingerprint)
{
    return ChunkHashes::isHashed(fingerprint) ? ChunkHashes::sizeOf(fingerprint) : fingerprint.size();
}

QString cannotRead(const QFile &file)
{
    return QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
}

// Opens a saved game for reading; a pipe or a device is refused before it
// is opened, since opening or reading it may never return.
bool openForReading(QFile &file, QString *error)
{
    if (!checkRegularFile(file.fileName(), error))
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = cannotRead(file);
        return false;
    }
    return true;
}

// Reads the whole of a file of at most kWholeFileLimit bytes, in one read.
// Nullopt with *error empty when the file is (or has grown) larger; the
// file is then back at its start.
std::optional<QByteArray> readWhole(QFile &file, QString *error)
{
    const qint64 size = file.size();
    if (size > kWholeFileLimit)
        return std::nullopt;
    // One byte more than the file holds shows whether it grew meanwhile.
    QByteArray content(size + 1, Qt::Uninitialized);
    const qint64 n = file.read(content.data(), content.size());
    if (n < 0) {
        if (error)
            *error = cannotRead(file);
        return std::nullopt;
    }
    if (n > size) {
        file.seek(0);
        return std::nullopt;
    }
    content.truncate(n);
    return content;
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
                *error = cannotRead(file);
            return false;
        }
        if (n == 0 || !use(QByteArrayView(data, n), data, pos))
            return true;
        pos += n;
    }
}

// Puts the cells that fall into the bytes at data[0..size), which lie at
// offset pos of the file, into them; a cell may straddle two chunks.
void applyCells(std::span<const PlannedWrite> writes, char *data, qint64 pos, qint64 size)
{
    const qint64 end = pos + size;
    for (const PlannedWrite &w : writes) {
        if (w.offset + 4 <= pos || w.offset >= end)
            continue;
        const auto u = static_cast<quint32>(w.value);
        for (int k = 0; k < 4; ++k)
            if (w.offset + k >= pos && w.offset + k < end)
                data[w.offset + k - pos] = static_cast<char>(u >> (8 * k));
    }
}

} // namespace

std::optional<SavedGameHead> readSavedGame(const QString &path, qint64 headSize, QString *error)
{
    QFile file(path);
    if (!openForReading(file, error))
        return std::nullopt;
    SavedGameHead head;
    QString failure;
    if (auto content = readWhole(file, &failure)) {
        head.size = content->size();
        head.fingerprint = fingerprintOf(*content);
        head.bytes = std::move(*content);
        return head;
    }
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // Whole chunks, so that the hashes are taken over the same chunks as at
    // a save.
    head.bytes.resize(std::min(file.size(), (headSize + kChunk - 1) / kChunk * kChunk));
    ChunkHashes hashes;
    const bool read = readChunks(
        file,
        [&](QByteArrayView chunk, char *, qint64) {
            hashes.add(chunk);
            return true;
        },
        error, &head.bytes);
    if (!read)
        return std::nullopt;
    head.fingerprint = hashes.result();
    head.size = hashes.size();
    head.bytes.truncate(std::min(headSize, head.size));
    return head;
}

namespace {

// The cells as patches of the file, for a save written in place; a later
// cell for the same offset takes the earlier one's place.
QList<FilePatch> cellPatches(std::span<const PlannedWrite> writes)
{
    QList<FilePatch> patches;
    patches.reserve(qsizetype(writes.size()));
    QHash<qint64, qsizetype> at;
    for (const PlannedWrite &w : writes) {
        const auto u = static_cast<quint32>(w.value);
        QByteArray cell(4, Qt::Uninitialized);
        for (int k = 0; k < 4; ++k)
            cell[k] = static_cast<char>(u >> (8 * k));
        const auto place = at.constFind(w.offset);
        if (place != at.constEnd()) {
            patches[*place].bytes = cell;
            continue;
        }
        at.insert(w.offset, patches.size());
        patches.push_back({w.offset, cell});
    }
    return patches;
}

} // namespace

bool writeSavedGameCells(AppState &state, std::span<const PlannedWrite> writes, QString *error)
{
    const QString path = state.savedgamepath;
    const QString changed =
        QStringLiteral("The file has changed on disk since it was opened and must be opened again.");
    const QByteArray &expected = state.savedgamefingerprint;
    if (expected.isEmpty()) {
        if (error)
            *error = notSavedMessage(path, QStringLiteral("No saved game is open."));
        return false;
    }

    // The file stays locked from here until the new content is in place,
    // so that what the change check finds still holds when it is written.
    FileReplacement out(path);
    if (!out.open(error))
        return false;
    QFile in(path);
    QString reason;
    if (!openForReading(in, &reason))
        return out.abandon(reason, error);
    const qint64 size = in.size();
    if (size != fingerprintSize(expected))
        return out.abandon(changed, error);
    for (const PlannedWrite &w : writes)
        if (w.offset < 0 || w.offset > size - 4)
            return out.abandon(QStringLiteral("Offset %1 lies outside the file (%2 bytes).").arg(w.offset).arg(size),
                               error);

    // Written in place, only the cells change.
    const QList<FilePatch> cells = cellPatches(writes);
    auto finish = [&](const QByteArray &fingerprint) {
        if (!out.finish(cells, -1, error))
            return false;
        state.savedgamefingerprint = fingerprint;
        return true;
    };

    if (!ChunkHashes::isHashed(expected)) {
        // Held whole at the open: compared byte for byte before anything
        // is written, then written as one piece.
        auto content = readWhole(in, &reason);
        if (!content)
            return out.abandon(reason.isEmpty() ? changed : reason, error);
        if (*content != expected)
            return out.abandon(changed, error);
        applyCells(writes, content->data(), 0, content->size());
        return out.write(*content, error) && finish(fingerprintOf(*content));
    }

    ChunkHashes before, after;
    QString failure;
    bool written = true;
    const bool read = readChunks(
        in,
        [&](QByteArrayView chunk, char *data, qint64 pos) {
            before.add(chunk);
            applyCells(writes, data, pos, chunk.size());
            after.add(chunk);
            written = out.write(chunk, error);
            return written;
        },
        &failure);
    if (!written) // the replacement has dropped itself and said why
        return false;
    if (!read)
        return out.abandon(failure, error);
    if (before.result() != expected)
        return out.abandon(changed, error);
    return finish(after.result());
}

} // namespace trv
