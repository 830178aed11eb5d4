/*
 * Creates Qt's standard controls with a name and bounds in one call, and implements Panel, a frame
 * that draws its own bevels and caption. The New functions pass through Place, which also shows
 * the control. A Panel with an alignment watches its parent's resize events and fits itself to the
 * edge again after each.
 */
#include "Widgets.h"

#include "Form.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

QWidget* ClientParent(Form* form) { return form->ClientWidget(); }

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, QRect bounds,
                       std::function<void()> onClick)
{
    auto* button =
        Place(new QPushButton(caption, parent), name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // The button is the connection's context, so the handler goes when the button does. The window
    // is looked up at the click: a Form that does not accept input swallows the click, while in a
    // window that is no Form the handler runs.
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, button, [button, h = std::move(onClick)] {
            if (auto* form = qobject_cast<Form*>(button->window()); !form || form->AcceptsInput()) h();
        });
    return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& caption, QRect bounds)
{
    return Place(new QCheckBox(caption, parent), name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect bounds)
{
    return Place(new QGroupBox(caption, parent), name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, QRect bounds)
{
    return Place(new QLineEdit(parent), name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

int EditWidthForText(const QLineEdit* edit)
{
    // The edit's own layout: the style's contents rectangle, the text margins, a fixed margin of two
    // pixels a side, and room for the caret after the last letter; beyond that it scrolls.
    constexpr int kInnerMargin = 2, kCaret = 1;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect inner =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    // Subtracting the inner width leaves what frame and margins take. With a width of 100, an
    // inner width of 94 and a text of 49.3 pixels, chrome is 6 + 4 = 10 and the result 50 + 1 + 10
    // = 61. The text is rounded up, since a lost fraction could make it scroll.
    const int chrome = edit->width() - inner.width() + 2 * kInnerMargin;
    const int text = int(std::ceil(QFontMetricsF(edit->font()).horizontalAdvance(edit->text())));
    return text + kCaret + chrome;
}

Panel::Panel(QWidget* parent, const QString& name, QRect bounds) : QFrame(parent)
{
    Place(this, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // Without this the Window colour that SetColor puts into the palette would not be painted as
    // the panel's own background.
    setAutoFillBackground(true);
}

void Panel::SetBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

void Panel::SetAlign(Align align)
{
    align_ = align;
    // Installing the same filter again does not double it, so the alignment may be changed
    // repeatedly. The call after it fits the panel now, without waiting for a resize.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    FollowParent();
}

void Panel::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::FollowParent()
{
    const QWidget* p = parentWidget();
    if (!p) return;
    // The panel keeps its thickness and takes the parent's full length along the edge. At the
    // bottom of a parent 300 high, a panel 40 high gets its top at 260.
    switch (align_) {
    case Align::None: break;
    case Align::Top: setGeometry(0, 0, p->width(), height()); break;
    case Align::Left: setGeometry(0, 0, width(), p->height()); break;
    case Align::Bottom: setGeometry(0, p->height() - height(), p->width(), height()); break;
    }
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) FollowParent();
    return QFrame::eventFilter(watched, event);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QColor light(255, 255, 255), dark(128, 128, 128);
    // Draws one ring, one pixel wide, and returns the rectangle within it, so that the inner bevel
    // lies inside the outer one and the caption inside both. Bevel::None takes no room.
    auto bevel = [&](QRect r, Bevel b) {
        if (b == Bevel::None) return r;
        const bool raised = b == Bevel::Raised;
        p.setPen(raised ? light : dark);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(raised ? dark : light);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        return r.adjusted(1, 1, -1, -1);
    };
    const QRect inside = bevel(bevel(rect().adjusted(0, 0, -1, -1), outer_), inner_);
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(inside, Qt::AlignCenter, caption_);
    }
}
