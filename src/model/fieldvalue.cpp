#include "model/fieldvalue.h"

#include <string>

namespace trv {

namespace {
// The ten ASCII digits only, in every locale.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

double leadingNumber(QStringView text)
{
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        s.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }

    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            num.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // QString::toDouble reads "." as the point whatever the system
    // language; strtod would stop at the "." under a German locale. A number
    // too large for a double reads as infinity (refused as unstorable), one
    // too small as 0.
    return QString::fromLatin1(num).toDouble();
}

QString quotedInMessage(const QString &typed)
{
    constexpr qsizetype kShown = 40;
    return typed.size() <= kShown ? typed : typed.left(kShown) + QChar(0x2026);
}

double FieldValue::asNumber() const
{
    if (const auto *n = std::get_if<qint64>(&m_value))
        return static_cast<double>(*n);
    if (const auto *t = std::get_if<QString>(&m_value))
        return leadingNumber(*t);
    return 0.0;
}

QString FieldValue::asText() const
{
    if (const auto *n = std::get_if<qint64>(&m_value))
        return QString::number(*n);
    if (const auto *t = std::get_if<QString>(&m_value))
        return *t;
    return {};
}

} // namespace trv
