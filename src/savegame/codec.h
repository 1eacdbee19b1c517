#pragma once

#include <QByteArray>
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

// One value read in one command, as the sponsor-offer window reads its
// offers: `openen` opens the file, reads the four bytes at offset and closes
// it. Nullopt when the file cannot be read, the offset lies past its end or
// the top byte is 128..254, with the reason in *error. Writes go through
// writeSavedGameCells (savedgamefile.h), which saves all cells or none.
std::optional<qint32> openen(const QString &path, qint64 offset, QString *error);

} // namespace trv
