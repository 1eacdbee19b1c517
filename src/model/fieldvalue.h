#pragma once

#include <QString>

#include <variant>

namespace trv {

// The leading number of a text, as the savers read what a user typed:
// blanks, tabs and line feeds are dropped wherever they stand, then an
// optional sign, digits with an optional "." fraction and an optional
// exponent are read from the start. A text without a leading number is 0.
// The number rule ignores the system language: "." is always the point.
double leadingNumber(QStringView text);

// A typed value as a message quotes it: at most its first 40 characters,
// then "…", so that a long paste cannot stretch a message box.
QString quotedInMessage(const QString &typed);

// A numeric field holds nothing, a whole number or the text typed into its
// box; name and portrait fields hold text. Every reader accepts all three.
class FieldValue
{
public:
    FieldValue() = default;
    static FieldValue number(qint64 value) { return FieldValue(value); }
    static FieldValue text(const QString &value) { return FieldValue(value); }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNumber() const { return std::holds_alternative<qint64>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }

    // Empty reads as 0, text by its leading number.
    double asNumber() const;
    // Empty reads as the empty text, a number as its decimal digits.
    QString asText() const;

    bool operator==(const FieldValue &other) const = default;

private:
    explicit FieldValue(qint64 v) : m_value(v) {}
    explicit FieldValue(const QString &v) : m_value(v) {}
    std::variant<std::monostate, qint64, QString> m_value;
};

} // namespace trv
