#include "ui/common/fieldbox.h"

#include "model/appstate.h"
#include "ui/common/looks.h"
#include "ui/common/twips.h"

#include <QKeyEvent>

namespace trv {

FieldBox::FieldBox(Field field, QWidget *parent) : SelectAllLineEdit(parent), m_field(field)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (TeamRecord *record = appState().selected())
            (*record)[m_field] = FieldValue::text(text);
    });
}

void FieldBox::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_next)
        focusAndSelect(m_next);
}

void focusAndSelect(QWidget *widget)
{
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->selectAll();
    else if (auto *list = qobject_cast<QComboBox *>(widget); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

QLineEdit *newShowBox(QWidget *page, const char *name, int left, int top, int width, int height)
{
    auto *box = new TextBox(page);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(true);
    placeTwips(box, left, top, width, height);
    return box;
}

void bindEnterChain(QWidget *window, std::span<const EnterLink> links)
{
    for (const EnterLink &link : links) {
        auto *box = namedControl<FieldBox>(window, link.box, "bindEnterChain");
        auto *next = namedControl<QWidget>(window, link.next, "bindEnterChain");
        if (box && next)
            box->setNext(next);
    }
}

ChoiceList::ChoiceList(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setFont(listFont());
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text must not pick an entry: not by completion, not by Enter,
    // and not when the text part loses the focus holding an entry's exact
    // text (the combo box would select that entry and report it chosen).
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &ChoiceList::chosen);
    // A chosen name longer than the text part shows from its beginning.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { lineEdit()->setCursorPosition(0); });
}

void ChoiceList::fill(const QStringList &entries)
{
    const QSignalBlocker block(this);
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    clearEditText();
}

void ChoiceList::setShownText(const QString &text)
{
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
    setEditText(text);
    // A text wider than the list shows its beginning.
    lineEdit()->setCursorPosition(0);
}

void ChoiceList::choose(int index)
{
    setCurrentIndex(index);
    emit chosen(index);
}

static bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool ChoiceList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

} // namespace trv
