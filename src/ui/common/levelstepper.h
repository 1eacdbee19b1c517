#pragma once

#include "model/fields.h"
#include "model/fieldvalue.h"
#include "ui/common/bars.h"

#include <functional>
#include <span>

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

enum class StepDirection { Down, Up };

// `levelstepper`: the value one click stores. Empty counts as 0.
qint64 levelstep(const FieldValue &value, StepDirection direction, const StepRule &rule);

// Binds a pair to a field of the selected team's record: a click steps the
// field, stores the result (also when unchanged) and hands it to `redraw`.
// With no team selected a click does nothing.
void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, Field field, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw);

// One pair of a window that shows its field in a bar; the controls are
// found by object name on the window.
struct BarStepper {
    const char *minus;
    const char *bar;
    const char *plus;
    Field field;
    StepRule rule;
    BarRule display;
};

void bindBarSteppers(QWidget *window, std::span<const BarStepper> rows);

// A "-" or "+" button of a pair as every menu window draws it: 255 x 255
// twips at (left, top), captioned in "Arial Black" 11.25 bold italic.
QPushButton *newStepButton(QWidget *page, const char *name, const QString &caption, int left, int top);

} // namespace trv
