#pragma once
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class Form;

// Windowed controls: real Qt widgets placed on a form's client area (or inside another windowed
// control) by name and bounds in client pixels. They lie above the form's graphic controls.

// Places `widget` with its name and bounds; returns it for further set-up.
template <class W> W* Place(W* widget, const QString& name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    widget->show();
    return widget;
}

// The parent for windowed controls placed directly on a form.
QWidget* ClientParent(Form* form);

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, QRect bounds,
                       std::function<void()> onClick);
QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& caption, QRect bounds);
QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect bounds);
QLineEdit* NewEdit(QWidget* parent, const QString& name, QRect bounds);
// The width at which `edit` shows its whole text in its font, frame and margins included.
int EditWidthForText(const QLineEdit* edit);

// A panel: a frame with an outer and an inner bevel, optionally kept against one edge of its parent.
class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };
    enum class Align { None, Top, Left, Bottom };

    Panel(QWidget* parent, const QString& name, QRect bounds);

    void SetBevels(Bevel outer, Bevel inner);
    void SetAlign(Align align);
    void SetColor(const QColor& color);
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowParent();
    Bevel outer_ = Bevel::Raised, inner_ = Bevel::None;
    Align align_ = Align::None;
    QString caption_;
};
