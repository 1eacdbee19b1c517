/*
 * Every registry lookup goes through one installed Registry, or through a built-in one that finds
 * nothing when none is installed. GetKeyValue turns what was found into text according to the
 * value's kind.
 */
#include "app/registry.h"

#include "savegame/gametext.h"

namespace trv {

namespace {

// This host has no registry: nothing is ever found.
class NoRegistry final : public Registry
{
public:
    std::optional<RegistryValue> query(RegistryRoot, const QString &, const QString &) override { return std::nullopt; }
};

NoRegistry g_none;
Registry *g_registry = nullptr;

constexpr qsizetype kValueBufferSize = 1024;

} // namespace

Registry &registry()
{
    return g_registry ? *g_registry : g_none;
}

void setRegistry(Registry *r)
{
    g_registry = r;
}

bool GetKeyValue(RegistryRoot root, const QString &keyName, const QString &subKeyRef, QString &value)
{
    const auto found = registry().query(root, keyName, subKeyRef);
    // A missing value and one over 1024 bytes are treated alike: the value is emptied and false is
    // returned.
    if (!found || found->data.size() > kValueBufferSize) {
        value.clear();
        return false;
    }
    QByteArray bytes = found->data;
    switch (found->kind) {
    case RegistryValue::Text:
        // Only one trailing zero byte is dropped before decoding.
        if (!bytes.isEmpty() && bytes.back() == '\0')
            bytes.chop(1);
        value = decodeAnsi(bytes);
        break;
    case RegistryValue::DWord: {
        // The four bytes, most significant first, as hexadecimal digits.
        QString hex;
        // The bytes are read from last to first, two lowercase digits each. For example, bytes 2A
        // 01 00 00 give "0000012a".
        for (qsizetype i = bytes.size() - 1; i >= 0; --i)
            hex += QStringLiteral("%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QLatin1Char('0'));
        value = hex;
        break;
    }
    case RegistryValue::Other:
        break;
    }
    return true;
}

} // namespace trv
