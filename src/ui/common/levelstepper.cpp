/*
 * Turns "-"/"+" button pairs into steppers of a numeric field. levelstep computes the clamped next
 * value, and bindLevelStepper wires both buttons to store it and then redraw. StepperRows makes or
 * finds each pair's controls and keeps them, so show() can redraw every row from a record. The
 * value is looked up at click time through a ValueRef, so a pair follows whichever team is
 * selected then. A bar row is drawn into a PictureBox and a text row into a line edit; build and
 * bind make or look up exactly those types, which is what lets showStep cast without checking.
 */
#include "ui/common/levelstepper.h"

#include "model/appstate.h"
#include "ui/common/fieldbox.h"
#include "ui/common/looks.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace trv {

qint64 levelstep(const FieldValue &value, StepDirection direction, const StepRule &rule)
{
    // Stepped fields hold whole numbers from -16777216 up to 2^31 - 1, so
    // the sum never overflows.
    const auto current = static_cast<qint64>(value.asNumber());
    // Down stops at 0 whatever the rule: moralestepper from 10 gives -10, which is stored as 0.
    if (direction == StepDirection::Down) {
        const qint64 v = current - rule.step;
        return v < 0 ? 0 : v;
    }
    const qint64 v = current + rule.step;
    // Only a sum strictly above the limit is replaced: barstepper from 4 gives 5, and from 5 gives
    // 6, which stores 5. The second dealstepper from 4000 gives 6000, which stores 3000.
    return v > rule.limit ? rule.clampValue : v;
}

ValueRef selectedTeamField(Field field)
{
    return [field]() -> FieldValue * {
        TeamRecord *record = appState().selected();
        return record ? &(*record)[field] : nullptr;
    };
}

void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, ValueRef value, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw)
{
    // Each of the two connections gets its own copy of this lambda, and each connection ends with
    // its button, which is its context.
    const auto click = [value = std::move(value), rule, redraw = std::move(redraw)](StepDirection direction) {
        FieldValue *v = value();
        if (!v)
            return;
        // The value is stored before it is drawn, so a missing picture
        // never loses a step.
        *v = FieldValue::number(levelstep(*v, direction, rule));
        if (redraw)
            redraw(*v);
    };
    QObject::connect(minus, &QAbstractButton::clicked, minus, [click] { click(StepDirection::Down); });
    QObject::connect(plus, &QAbstractButton::clicked, plus, [click] { click(StepDirection::Up); });
}

void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, Field field, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw)
{
    bindLevelStepper(minus, plus, selectedTeamField(field), rule, std::move(redraw));
}

QString contractText(const FieldValue &value)
{
    if (!value.isEmpty() && value.asNumber() == 1)
        return QStringLiteral("1 year");
    return value.asText() + QStringLiteral(" years");
}

QString royaltyText(const FieldValue &value)
{
    return value.asText() + QStringLiteral(" %");
}

void showStep(QWidget *control, const StepDisplay &display, const FieldValue &value)
{
    if (const auto *bar = std::get_if<BarRule>(&display))
        bar->draw(static_cast<PictureBox *>(control), value);
    else
        static_cast<QLineEdit *>(control)->setText(std::get<TextRule>(display).text(value));
}

void StepperRows::add(const StepperRow &row, QAbstractButton *minus, QWidget *shown, QAbstractButton *plus)
{
    // A pair with any control missing is neither bound nor kept, so every later row moves up one
    // index in m_rows, and show(first, count) counts only the kept rows.
    if (!minus || !shown || !plus)
        return;
    bindLevelStepper(minus, plus, row.field, row.rule,
                     [shown, display = row.display](const FieldValue &v) { showStep(shown, display, v); });
    m_rows.push_back({row, shown});
}

void StepperRows::build(QWidget *page, std::span<const StepperRow> rows)
{
    for (const StepperRow &row : rows) {
        const StepperPlace &p = row.place;
        QPushButton *minus = newStepButton(page, row.minus, QStringLiteral("-"), p.minusLeft, p.top);
        QWidget *shown = nullptr;
        if (std::holds_alternative<BarRule>(row.display)) {
            shown = newPictureBox(page, QLatin1String(row.shown), p.shownLeft, p.top, p.shownWidth, p.shownHeight);
        } else {
            // The text is the stepper's alone: it takes no typing.
            shown = newShowBox(page, row.shown, p.shownLeft, p.top, p.shownWidth, p.shownHeight);
        }
        QPushButton *plus = newStepButton(page, row.plus, QStringLiteral("+"), p.plusLeft, p.top);
        add(row, minus, shown, plus);
    }
}

void StepperRows::bind(QWidget *window, std::span<const StepperRow> rows)
{
    for (const StepperRow &row : rows) {
        // The shown control is looked up with the type that showStep will later cast it to.
        const QMetaObject &shownType =
            std::holds_alternative<BarRule>(row.display) ? PictureBox::staticMetaObject : QLineEdit::staticMetaObject;
        add(row, namedControl<QAbstractButton>(window, row.minus, "StepperRows"),
            namedControl(window, row.shown, shownType, "StepperRows"),
            namedControl<QAbstractButton>(window, row.plus, "StepperRows"));
    }
}

void StepperRows::show(const TeamRecord &record, std::size_t first, std::size_t count) const
{
    // The loop stops at the last kept row, so a count running past the end is cut short, and a
    // first at or past size() shows nothing.
    for (std::size_t i = first; i < first + count && i < m_rows.size(); ++i)
        showStep(m_rows[i].shown, m_rows[i].row.display, record[m_rows[i].row.field]);
}

QPushButton *newStepButton(QWidget *page, const char *name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setFont(menuFont("Arial Black", 11.25));
    placeTwips(button, left, top, 255, 255);
    return button;
}

} // namespace trv
