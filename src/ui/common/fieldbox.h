#pragma once

#include "model/fields.h"
#include "model/fieldvalue.h"

#include "ui/common/widgets.h"

#include <QComboBox>
#include <QPointer>

#include <span>

namespace trv {

// `fieldbox`: a text box bound to one field of the selected team's record.
// Every change of its text, typed or set by code, stores the whole text,
// unconverted, into the field; a click selects the whole text; Enter moves
// the focus to the box's successor in the window's Enter chain.
class FieldBox : public SelectAllLineEdit
{
    Q_OBJECT
public:
    explicit FieldBox(Field field, QWidget *parent = nullptr);

    Field field() const { return m_field; }
    // Writes a field's value as text: a number as its decimal digits, a
    // text unchanged, empty as the empty text. Runs the change handler.
    void showValue(const FieldValue &value) { setText(value.asText()); }

    // The Enter successor; none means Enter leaves the focus in place.
    void setNext(QWidget *next) { m_next = next; }
    QWidget *next() const { return m_next; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Field m_field;
    QPointer<QWidget> m_next;
};

// Focus to a control; a text box or a list's text part also gets its whole
// text selected, a button only the focus.
void focusAndSelect(QWidget *widget);

// A box that shows a value it does not store, such as a stepper's text:
// it takes no typing but keeps its place in the tab order.
QLineEdit *newShowBox(QWidget *page, const char *name, int left, int top, int width, int height);

// One link of a window's Enter chain, by object name.
struct EnterLink {
    const char *box;
    const char *next;
};
// `enterchain`: sets every listed box's successor.
void bindEnterChain(QWidget *window, std::span<const EnterLink> links);

// A drop-down list with a text part whose entries stand for codes. Filling
// it never selects an entry; `chosen` runs when the user picks an entry
// (mouse or arrow keys) and when code calls choose(). Typing into the text
// part picks nothing.
class ChoiceList : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceList(QWidget *parent = nullptr);

    // Replaces the entries; afterwards no entry is selected and the text
    // part is empty.
    void fill(const QStringList &entries);
    // Selects the entry and runs the choice handler, as a pick would.
    void choose(int index);
    // Shows a text in the text part with no entry selected, such as a
    // heading; it chooses nothing and runs no handler.
    void setShownText(const QString &text);

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace trv
