/*
 * Converts between numbers and the saved game's four-byte little-endian values, and reads single
 * values straight from a file. encodeValue rounds and checks the range before packing the bytes,
 * and decodeValue refuses the top bytes that mark no value. openen checks that the path is a
 * regular file, opens, seeks and reads four bytes, then decodes them.
 */
#include "savegame/codec.h"

#include "files/paths.h"

#include <QFile>

#include <cmath>

namespace trv {

std::optional<qint32> decodeValue(const unsigned char *b)
{
    // A top byte of 255 passes, so bytes 00 00 00 FF decode to -16777216.
    if (b[3] >= 128 && b[3] <= 254)
        return std::nullopt;
    const quint32 u = quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
    return static_cast<qint32>(u);
}

std::optional<std::array<unsigned char, 4>> encodeValue(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Round half to even, whatever rounding mode the process runs in.
    double whole = std::floor(value);
    const double frac = value - whole;
    // Example: 2.5 has whole 2, which is even, and stays 2; 3.5 becomes 4; -0.5 has whole -1,
    // which is odd, and becomes 0.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < double(kMinSavedValue) || whole > double(kMaxSavedValue))
        return std::nullopt;
    // Going through qint32 gives a negative value a top byte of 255, which decodeValue accepts.
    const auto u = static_cast<quint32>(static_cast<qint32>(static_cast<qint64>(whole)));
    return std::array<unsigned char, 4>{static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

std::optional<qint32> openen(const QString &path, qint64 offset, QString *error)
{
    if (!checkRegularFile(path, error))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    unsigned char b[4];
    // A value that would run past the end is refused before any seek; a negative offset is refused
    // too.
    if (offset < 0 || offset + 4 > file.size() || !file.seek(offset) ||
        file.read(reinterpret_cast<char *>(b), 4) != 4) {
        if (error)
            *error = QStringLiteral("Cannot read the value at offset %1 of %2").arg(offset).arg(path);
        return std::nullopt;
    }
    const auto v = decodeValue(b);
    if (!v && error)
        *error = QStringLiteral("The value at offset %1 of %2 is not a valid number").arg(offset).arg(path);
    return v;
}

} // namespace trv
