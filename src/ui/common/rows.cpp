/*
 * Builds a window's labels and edit boxes from tables of rows and later refills them from a team
 * record. build must run before show, and the index of each label or box is its row's position in
 * the table.
 */
#include "ui/common/rows.h"

#include "ui/common/fieldbox.h"
#include "ui/common/looks.h"
#include "ui/common/twips.h"

#include <QLabel>

namespace trv {

void CaptionRows::build(QWidget *page, std::span<const CaptionRow> rows)
{
    for (const CaptionRow &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.text), page);
        label->setObjectName(QLatin1String(row.name));
        label->setFont(menuFont(row.style.family, row.style.points));
        label->setAlignment(row.style.alignment);
        label->setWordWrap(row.style.wrap);
        label->setTextFormat(Qt::PlainText);
        setTextColour(label, QColor::fromRgb(row.style.colour));
        placeTwips(label, row.left, row.top, row.width, row.height);
        m_labels.push_back(label);
        // Kept in step with m_labels, so index i of both vectors is the same row; show depends on
        // this.
        m_fields.push_back(row.field);
    }
}

void CaptionRows::show(const TeamRecord &record) const
{
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (m_fields[i])
            m_labels[i]->setText(record[*m_fields[i]].asText());
    }
}

void BoxRows::build(QWidget *page, std::span<const BoxRow> rows)
{
    for (const BoxRow &row : rows) {
        auto *box = new FieldBox(row.field, page);
        box->setObjectName(QLatin1String(row.name));
        box->setAlignment(row.alignment);
        placeTwips(box, row.left, row.top, row.width, row.height);
        m_boxes.push_back(box);
    }
}

void BoxRows::show(const TeamRecord &record, std::size_t first, std::size_t count) const
{
    // The bound on m_boxes.size() cuts off a range that runs past the end: first 4 and count 10 on
    // 6 boxes show boxes 4 and 5 only.
    for (std::size_t i = first; i < first + count && i < m_boxes.size(); ++i)
        m_boxes[i]->showValue(record[m_boxes[i]->field()]);
}

} // namespace trv
