#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>

class QCloseEvent;

namespace trv {

// A label the program's links and topics are made of. It emits pressed()
// and released() for any button, wherever the button is let go, and
// clicked() when a left press on it ends with the left button let go over
// it. A label that is no link (setLink(false)) ignores the mouse.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

    void setLink(bool link) { m_link = link; }
    bool isLink() const { return m_link; }

    void setTextColour(const QColor &colour);
    QColor textColour() const;

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_link = true;
    bool m_leftPressed = false;
};

// A text box of the program: one line, with no length limit, so that
// whatever a value holds is shown, typed and stored whole in every box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
};

// A text box whose click gives it the focus and selects its whole text,
// then reports the click.
class SelectAllLineEdit : public TextBox
{
    Q_OBJECT
public:
    using TextBox::TextBox;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A straight line between two points in twips, drawn as a thin frame.
QWidget *lineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2,
                     const QColor &colour = Qt::black, int widthPx = 1);

// Sets a widget's background colour (the window's back colour).
void setBackColour(QWidget *w, const QColor &colour);

// For a window's closeEvent: the close box does what the window's back
// command does. Unless the window is already being left, it is marked as
// left and `back` runs; the close goes ahead unless `back` returns false
// (its way could not be taken), which keeps the window as it was.
void closeLikeBack(QWidget *window, QCloseEvent *event, const std::function<bool()> &back);

// Sets the Tab order of a window's controls: each named control follows
// the one before it (a missing name is reported).
void setTabOrderByName(QWidget *window, const QStringList &names);

// The control of this name and type on the window. A missing one is a
// fault of the window's tables: it is reported with its name (in every
// build) and null comes back.
QWidget *namedControl(const QWidget *window, const char *name, const QMetaObject &type, const char *who);
template <typename T> T *namedControl(const QWidget *window, const char *name, const char *who)
{
    return static_cast<T *>(namedControl(window, name, T::staticMetaObject, who));
}

} // namespace trv
