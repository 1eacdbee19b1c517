#include "savegame/savedgamefile.h"

#include "files/filewrite.h"
#include "files/paths.h"
#include "model/appstate.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <vector>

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

QString cannotRead(const QString &path, const QFile &file)
{
    return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
}

// Opens a saved game for reading; a pipe or a device is refused before it
// is opened, since opening or reading it may never return.
bool openForReading(QFile &file, QString *error)
{
    if (!checkRegularFile(file.fileName(), error))
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = cannotRead(file.fileName(), file);
        return false;
    }
    return true;
}

// Reads the whole of a file of at most kWholeFileLimit bytes, in one read.
// Nullopt with *error empty when the file is (or has grown) larger; the
// file is then back at its start.
std::optional<QByteArray> readWhole(QFile &file, const QString &path, QString *error)
{
    const qint64 size = file.size();
    if (size > kWholeFileLimit)
        return std::nullopt;
    // One byte more than the file holds shows whether it grew meanwhile.
    QByteArray content(size + 1, Qt::Uninitialized);
    const qint64 n = file.read(content.data(), content.size());
    if (n < 0) {
        if (error)
            *error = cannotRead(path, file);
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
template <typename Use>
bool readChunks(QFile &file, const QString &path, Use use, QString *error, QByteArray *into = nullptr)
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
                *error = cannotRead(path, file);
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
    if (auto content = readWhole(file, path, &failure)) {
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
        file, path,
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

// The cells as patches of the file, in order of offset; a later cell for
// the same offset takes the earlier one's place.
QList<FilePatch> cellPatches(std::span<const PlannedWrite> writes)
{
    std::vector<PlannedWrite> sorted(writes.begin(), writes.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PlannedWrite &a, const PlannedWrite &b) { return a.offset < b.offset; });
    QList<FilePatch> patches;
    patches.reserve(qsizetype(sorted.size()));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i + 1 < sorted.size() && sorted[i + 1].offset == sorted[i].offset)
            continue;
        const auto u = static_cast<quint32>(sorted[i].value);
        QByteArray cell(4, Qt::Uninitialized);
        for (int k = 0; k < 4; ++k)
            cell[k] = static_cast<char>(u >> (8 * k));
        patches.push_back({sorted[i].offset, cell});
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
    // and the check reads the locked file, so that what it finds is what
    // is written.
    FileReplacement out(path, state.writeFaults);
    if (!out.open(error))
        return false;
    if (!out.exists())
        return out.abandon(QStringLiteral("Cannot read %1: No such file or directory").arg(path), error);
    QFile in;
    if (!in.open(out.handle(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return out.abandon(cannotRead(path, in), error);
    if (in.size() != fingerprintSize(expected))
        return out.abandon(changed, error);

    // Held whole at the open: compared byte for byte, and the copy is made
    // from the bytes compared. The new fingerprint is the old content with
    // the cells put in.
    QString reason;
    const QList<FilePatch> cells = cellPatches(writes);
    if (!ChunkHashes::isHashed(expected)) {
        auto content = out.read(kWholeFileLimit, &reason);
        if (!content)
            return out.abandon(reason, error);
        if (*content != expected)
            return out.abandon(changed, error);
        if (!out.finish(cells, -1, error))
            return false;
        // The writer has let go of the bytes: the cells go into them as
        // they are, uncopied.
        applyCells(writes, content->data(), 0, content->size());
        state.savedgamefingerprint = fingerprintOf(*content);
        return true;
    }

    // Larger: compared through the hashes of its chunks.
    ChunkHashes before, after;
    const bool read = readChunks(
        in, path,
        [&](QByteArrayView chunk, char *data, qint64 pos) {
            before.add(chunk);
            applyCells(writes, data, pos, chunk.size());
            after.add(chunk);
            return true;
        },
        &reason);
    if (!read)
        return out.abandon(reason, error);
    if (before.result() != expected)
        return out.abandon(changed, error);
    if (!out.finish(cells, -1, error))
        return false;
    state.savedgamefingerprint = after.result();
    return true;
}

} // namespace trv
