#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>

namespace trv {

// A label with the mouse events the program's links react to: pressed and
// released with any button wherever it is let go, clicked only when the
// left button is let go over the label.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

    void setTextColour(const QColor &colour);
    QColor textColour() const;

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A text box whose click gives it the focus and selects its whole text.
class SelectAllLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A straight line between two points in twips, drawn as a thin frame.
QWidget *lineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2,
                     const QColor &colour = Qt::black, int widthPx = 1);

// Sets a widget's background colour (the window's back colour).
void setBackColour(QWidget *w, const QColor &colour);

} // namespace trv
