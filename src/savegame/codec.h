#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <optional>

namespace trv {

// A saved-game value: four bytes, least significant first. A top byte of
// 255 marks a negative number, so the range is -16777216..2147483647; a top
// byte of 128..254 is no value.
inline constexpr qint64 kMinSavedValue = -16777216;
inline constexpr qint64 kMaxSavedValue = 2147483647;

std::optional<qint32> decodeValue(const unsigned char *bytes);

// The four bytes of a number: rounded to the nearest whole number (a half to
// the even neighbour), then checked against the range. Nullopt when the
// number cannot be stored.
std::optional<std::array<unsigned char, 4>> encodeValue(double value);
inline std::optional<qint32> storableValue(double value)
{
    const auto bytes = encodeValue(value);
    if (!bytes)
        return std::nullopt;
    return *decodeValue(bytes->data());
}

// The saved game, opened once for a whole command and read or written in
// place four bytes at a time. It is never created, truncated or extended.
class SavedGameFile
{
public:
    enum class Mode { Read, ReadWrite };

    explicit SavedGameFile(const QString &path) : m_file(path) {}
    // Opens an existing file; on failure says why in *error.
    bool open(Mode mode, QString *error);
    qint64 size() const { return m_file.size(); }
    const QString path() const { return m_file.fileName(); }

    // `openen`: the value at offset, or nullopt (unreadable, past the end,
    // or a top byte of 128..254), with the reason in *error.
    std::optional<qint32> read(qint64 offset, QString *error);
    // A whole save writes thousands of values: map the file once so that
    // each value is four bytes in memory rather than a system call. Writes
    // fall back to seeking when the file cannot be mapped.
    bool mapForWriting();
    // `opslaan`: writes a value at offset; never past the end of the file.
    bool write(qint64 offset, qint32 value, QString *error);
    // Ends the writes: unmaps and flushes.
    bool flush(QString *error);
    ~SavedGameFile() { flush(nullptr); }

private:
    QFile m_file;
    uchar *m_map = nullptr;
    qint64 m_mapSize = 0;
};

// One value in one command, as the sponsor-offer window reads and writes
// its offers: open, transfer four bytes, close.
std::optional<qint32> openen(const QString &path, qint64 offset, QString *error);
bool opslaan(const QString &path, qint64 offset, const QString &writevalue, QString *error);

} // namespace trv
