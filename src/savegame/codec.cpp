#include "savegame/codec.h"

#include "model/fieldvalue.h"

#include <cmath>
#include <cstring>

namespace trv {

std::optional<qint32> decodeValue(const unsigned char *b)
{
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
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < double(kMinSavedValue) || whole > double(kMaxSavedValue))
        return std::nullopt;
    const auto u = static_cast<quint32>(static_cast<qint32>(static_cast<qint64>(whole)));
    return std::array<unsigned char, 4>{static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

bool SavedGameFile::open(Mode mode, QString *error)
{
    const auto flags = (mode == Mode::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::ExistingOnly;
    if (!m_file.open(flags)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

std::optional<qint32> SavedGameFile::read(qint64 offset, QString *error)
{
    unsigned char b[4];
    if (offset < 0 || offset + 4 > m_file.size() || !m_file.seek(offset) ||
        m_file.read(reinterpret_cast<char *>(b), 4) != 4) {
        if (error)
            *error = QStringLiteral("Cannot read the value at offset %1 of %2").arg(offset).arg(m_file.fileName());
        return std::nullopt;
    }
    const auto v = decodeValue(b);
    if (!v && error)
        *error =
            QStringLiteral("The value at offset %1 of %2 is not a valid number").arg(offset).arg(m_file.fileName());
    return v;
}

bool SavedGameFile::mapForWriting()
{
    if (!m_map) {
        m_mapSize = m_file.size();
        m_map = m_file.map(0, m_mapSize);
    }
    return m_map != nullptr;
}

bool SavedGameFile::write(qint64 offset, qint32 value, QString *error)
{
    const auto u = static_cast<quint32>(value);
    const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 24)};
    if (m_map && offset >= 0 && offset + 4 <= m_mapSize) {
        std::memcpy(m_map + offset, b, 4);
        return true;
    }
    if (offset < 0 || offset + 4 > m_file.size() || !m_file.seek(offset) || m_file.write(b, 4) != 4) {
        if (error)
            *error = QStringLiteral("Cannot write the value at offset %1 of %2: %3")
                         .arg(offset)
                         .arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

bool SavedGameFile::flush(QString *error)
{
    if (m_map) {
        const bool unmapped = m_file.unmap(m_map);
        m_map = nullptr;
        if (!unmapped) {
            if (error)
                *error = QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString());
            return false;
        }
    }
    if (!m_file.flush()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

std::optional<qint32> openen(const QString &path, qint64 offset, QString *error)
{
    SavedGameFile file(path);
    if (!file.open(SavedGameFile::Mode::Read, error))
        return std::nullopt;
    return file.read(offset, error);
}

bool opslaan(const QString &path, qint64 offset, const QString &writevalue, QString *error)
{
    const auto value = storableValue(leadingNumber(writevalue));
    if (!value) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be stored: a saved value lies between %2 and %3")
                         .arg(writevalue)
                         .arg(kMinSavedValue)
                         .arg(kMaxSavedValue);
        return false;
    }
    SavedGameFile file(path);
    if (!file.open(SavedGameFile::Mode::ReadWrite, error))
        return false;
    return file.write(offset, *value, error) && file.flush(error);
}

} // namespace trv
