#include "model/fieldvalue.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace trv {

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
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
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
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // strtod follows the C locale, which is what we want: "." is the point.
    return std::strtod(num.c_str(), nullptr);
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
