#include "ui/common/levelstepper.h"

#include "model/appstate.h"
#include "ui/common/menuframe.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"

#include <QPushButton>

namespace trv {

qint64 levelstep(const FieldValue &value, StepDirection direction, const StepRule &rule)
{
    // Stepped fields hold whole numbers from -16777216 up to 2^31 - 1, so
    // the sum never overflows.
    const auto current = static_cast<qint64>(value.asNumber());
    if (direction == StepDirection::Down) {
        const qint64 v = current - rule.step;
        return v < 0 ? 0 : v;
    }
    const qint64 v = current + rule.step;
    return v > rule.limit ? rule.clampValue : v;
}

void bindLevelStepper(QAbstractButton *minus, QAbstractButton *plus, Field field, const StepRule &rule,
                      std::function<void(const FieldValue &)> redraw)
{
    const auto click = [field, rule, redraw](StepDirection direction) {
        TeamRecord *record = appState().selected();
        if (!record)
            return;
        (*record)[field] = FieldValue::number(levelstep((*record)[field], direction, rule));
        if (redraw)
            redraw((*record)[field]);
    };
    QObject::connect(minus, &QAbstractButton::clicked, minus, [click] { click(StepDirection::Down); });
    QObject::connect(plus, &QAbstractButton::clicked, plus, [click] { click(StepDirection::Up); });
}

void bindBarSteppers(QWidget *window, std::span<const BarStepper> rows)
{
    for (const BarStepper &row : rows) {
        auto *minus = window->findChild<QAbstractButton *>(QLatin1String(row.minus));
        auto *plus = window->findChild<QAbstractButton *>(QLatin1String(row.plus));
        auto *bar = window->findChild<PictureBox *>(QLatin1String(row.bar));
        Q_ASSERT_X(minus && plus && bar, "bindBarSteppers", row.minus);
        if (!minus || !plus || !bar)
            continue;
        bindLevelStepper(minus, plus, row.field, row.rule,
                         [bar, display = row.display](const FieldValue &v) { display.draw(bar, v); });
    }
}

QPushButton *newStepButton(QWidget *page, const char *name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setFont(menuFont("Arial Black", 11.25));
    // The caption fills the small button; no padding around it.
    button->setStyleSheet(QStringLiteral("padding: 0px;"));
    placeTwips(button, left, top, 255, 255);
    return button;
}

} // namespace trv
