#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace trv {

// The registry root the About box reads from.
enum class RegistryRoot { LocalMachine };
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// One registry value as the system hands it over: its kind and its bytes.
struct RegistryValue {
    enum Kind { Text = 1, DWord = 4, Other = 0 };
    Kind kind = Other;
    QByteArray data;
};

// Where registry values come from. A host without a registry finds nothing;
// tests install their own.
class Registry
{
public:
    virtual ~Registry() = default;
    virtual std::optional<RegistryValue> query(RegistryRoot root, const QString &key, const QString &name) = 0;
};

Registry &registry();
// Installs another registry (nullptr restores the host's); not owned.
void setRegistry(Registry *r);

// Reads one value as text into `value`. True when the key and the value
// were found; false with `value` emptied otherwise. A text value loses its
// terminating zero; a number becomes hexadecimal text; a value of another
// kind counts as found and leaves `value` as it was. Values longer than
// 1024 bytes are not found.
bool GetKeyValue(RegistryRoot root, const QString &keyName, const QString &subKeyRef, QString &value);

} // namespace trv
