#pragma once

#include "model/fields.h"
#include "model/teamrecord.h"

#include <QColor>

#include <optional>
#include <span>
#include <vector>

class QLabel;
class QWidget;

namespace trv {

class FieldBox;

// How a caption looks: its bold italic font (menuFont), its text colour
// and alignment, and whether a long text wraps.
struct CaptionStyle {
    const char *family;
    qreal points;
    QRgb colour = qRgb(0, 0, 0);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
};

// The department pages' row captions and their dark red section headings,
// alike on the Design, Engineering, Mechanics and Commercial windows.
inline constexpr CaptionStyle kPageCaption{"Maiandra GD", 9.75};
inline constexpr CaptionStyle kPageHeading{"Maiandra GD", 9.75, qRgb(192, 0, 0)};

// One label of a window, placed in twips. A label with a field shows that
// field of the record as plain text (a name is never taken for markup).
struct CaptionRow {
    const char *name;
    const char *text;
    int left, top, width, height;
    CaptionStyle style;
    std::optional<Field> field = std::nullopt;
};

// A window's labels, made from a table.
class CaptionRows
{
public:
    void build(QWidget *page, std::span<const CaptionRow> rows);
    // The labels with a field take their text from the record.
    void show(const TeamRecord &record) const;

    QLabel *label(std::size_t i) const { return m_labels[i]; }

private:
    std::vector<QLabel *> m_labels;
    std::vector<std::optional<Field>> m_fields;
};

// One edit box of a window bound to a field of the selected team (a
// FieldBox), placed in twips.
struct BoxRow {
    const char *name;
    Field field;
    int left, top, width, height;
    Qt::Alignment alignment = Qt::AlignRight;
};

// A window's edit boxes, made from a table.
class BoxRows
{
public:
    void build(QWidget *page, std::span<const BoxRow> rows);
    // Every box shows its field of the record, in row order (each write
    // stores the text back into the selected team's field).
    void show(const TeamRecord &record) const { show(record, 0, m_boxes.size()); }
    // Only the boxes first .. first + count - 1.
    void show(const TeamRecord &record, std::size_t first, std::size_t count) const;

    std::size_t size() const { return m_boxes.size(); }
    FieldBox *box(std::size_t i) const { return m_boxes[i]; }

private:
    std::vector<FieldBox *> m_boxes;
};

} // namespace trv
