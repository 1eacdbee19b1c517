/*
 * Holds each field's name and kind in a constant array built from TRV_FIELDS in enumeration order,
 * read by Field at its index; names map back to fields through a hash built once.
 */
#include "model/fields.h"

#include <QHash>
#include <QString>

#include <array>

namespace trv {

namespace {

constexpr std::array<FieldInfo, kFieldCount> kFields{{
#define TRV_FIELD_INFO(name, kind) {#name, FieldKind::kind},
    TRV_FIELDS(TRV_FIELD_INFO)
#undef TRV_FIELD_INFO
}};

} // namespace

const FieldInfo &fieldInfo(Field field)
{
    return kFields[static_cast<std::size_t>(field)];
}

std::optional<Field> fieldByName(QStringView name)
{
    // Built on the first name lookup and reused by every later call.
    static const QHash<QString, Field> index = [] {
        QHash<QString, Field> h;
        for (int i = 0; i < kFieldCount; ++i)
            h.insert(QString::fromLatin1(kFields[i].name), static_cast<Field>(i));
        return h;
    }();
    const auto it = index.constFind(name.toString());
    if (it == index.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace trv
