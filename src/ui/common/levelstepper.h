#pragma once

#include "model/fields.h"
#include "model/fieldvalue.h"
#include "model/teamrecord.h"
#include "ui/common/bars.h"

#include <functional>
#include <span>
#include <variant>
#include <vector>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace trv {

// The parameters of one "-"/"+" pair: "-" subtracts the step and stops at
// 0; "+" adds the step and, when the sum passes the limit, stores the
// clamp value. Each button guards only its own end.
struct StepRule {
    qint64 step;
    qint64 limit;
    qint64 clampValue;
};

inline constexpr StepRule barstepper{1, 5, 5};
inline constexpr StepRule moralestepper{20, 100, 100};
inline constexpr StepRule contractstepper{1, 10, 10};
inline constexpr StepRule progressstepper{1, 10, 10};
inline constexpr StepRule royaltystepper{1, 100, 100};
// `dealstepper` of the six licensing products, Fan Club .. Cars. "+" past
// the limit stores the product's reset value, which may lie below the
// value it started from.
inline constexpr StepRule dealstepper[6] = {
    {1000, 2000, 2000},   {2000, 5000, 3000},   {2000, 10000, 6000},
    {2000, 12000, 10000}, {2500, 16000, 15000}, {2500, 23000, 21000},
};

enum class StepDirection { Down, Up };

// `levelstepper`: the value one click stores. Empty counts as 0.
qint64 levelstep(const FieldValue &value, StepDirection direction, const StepRule &rule);

// Where a pair's value lives: the value a click steps, or null when there
// is none (then a click does nothing).
using ValueRef = std::function<FieldValue *()>;
// The field of the selected team's record; null while no team 1..11 is
// selected.
ValueRef selectedTeamField(Field field);

// Binds a pair to a value: a click steps it, stores the result (also when
// unchanged) and then hands it to `redraw`.
void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, ValueRef value, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw);
// The same for a field of the selected team's record.
void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, Field field, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw);

// The `contractstepper` text of a number of years: "1 year" for 1,
// otherwise the value as text followed by " years" (empty gives " years").
QString contractText(const FieldValue &value);

// A stepper shown as text rather than as a bar.
struct TextRule {
    QString (*text)(const FieldValue &);
};
inline constexpr TextRule contractTextRule{contractText};

// The `royaltystepper` text of a percentage: the value as text followed by
// " %" (empty gives " %").
QString royaltyText(const FieldValue &value);
inline constexpr TextRule royaltyTextRule{royaltyText};

// How a pair shows its value: a bar picture or a text in a read-only box.
using StepDisplay = std::variant<BarRule, TextRule>;
// Draws a value into the control that shows it (a PictureBox for a bar, a
// line edit for a text).
void showStep(QWidget *control, const StepDisplay &display, const FieldValue &value);

// Where `StepperRows::build` puts a pair, in twips: the "-" button, the
// control that shows the value (with its size) and the "+" button.
struct StepperPlace {
    int minusLeft;
    int shownLeft;
    int plusLeft;
    int top;
    int shownWidth;
    int shownHeight;
};

// One "-"/"+" pair of a window: its controls by object name, the field of
// the selected team it steps, its rule and how it is shown.
struct StepperRow {
    const char *minus;
    const char *shown;
    const char *plus;
    Field field;
    StepRule rule;
    StepDisplay display;
    StepperPlace place{};
};

// A window's pairs, bound once: each click steps its row's field and
// redraws the row's control, and show() redraws every row from a record
// with the same rule, in row order.
class StepperRows
{
public:
    // Makes each row's buttons and control on `page` at the row's place,
    // then binds them.
    void build(QWidget *page, std::span<const StepperRow> rows);
    // Binds rows whose controls are already on the window, found by name
    // (a missing name is reported).
    void bind(QWidget *window, std::span<const StepperRow> rows);
    void show(const TeamRecord &record) const { show(record, 0, m_rows.size()); }
    // Only the rows first .. first + count - 1.
    void show(const TeamRecord &record, std::size_t first, std::size_t count) const;

    std::size_t size() const { return m_rows.size(); }
    const StepperRow &row(std::size_t i) const { return m_rows[i].row; }
    QWidget *shown(std::size_t i) const { return m_rows[i].shown; }

private:
    void add(const StepperRow &row, QAbstractButton *minus, QWidget *shown, QAbstractButton *plus);

    struct Bound {
        StepperRow row;
        QWidget *shown;
    };
    std::vector<Bound> m_rows;
};

// A "-" or "+" button of a pair as every menu window draws it: 255 x 255
// twips at (left, top), captioned in "Arial Black" 11.25 bold italic.
QPushButton *newStepButton(QWidget *page, const char *name, const QString &caption, int left, int top);

} // namespace trv
