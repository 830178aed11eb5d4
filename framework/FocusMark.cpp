/*
 * Draws the keyboard's frames on a transparent child that covers its whole parent. Mark stores the
 * two rectangles and shows or hides the widget, paintEvent draws from what is stored, and a filter
 * on the parent keeps the sizes equal.
 */
#include "FocusMark.h"

#include <QEvent>
#include <QPainter>

namespace {
// Black outside, white inside: the frame shows on any back colour and on any card.
void DrawFrame(QPainter& p, const QRect& r, Qt::PenStyle style)
{
    // drawRect with a 1-pixel pen covers one pixel more than the rectangle's size, hence the 1
    // less at right and bottom: a place 10 pixels wide gets a frame 16 wide.
    const QRect outer =
        r.adjusted(-FocusMark::kOutset, -FocusMark::kOutset, FocusMark::kOutset - 1, FocusMark::kOutset - 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, style));
    p.drawRect(outer);
    p.drawRect(outer.adjusted(2, 2, -2, -2));
    p.setPen(QPen(Qt::white, 1, style == Qt::SolidLine ? Qt::SolidLine : Qt::DotLine));
    p.drawRect(outer.adjusted(1, 1, -1, -1));
}
} // namespace

FocusMark::FocusMark(QWidget* area) : QWidget(area)
{
    setObjectName("FocusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area->rect());
    area->installEventFilter(this);
    hide();
}

void FocusMark::Mark(const QRect& focused, const QRect& lifted)
{
    if (focused == focused_ && lifted == lifted_) return;
    focused_ = focused;
    lifted_ = lifted;
    const bool marks = !focused_.isEmpty() || !lifted_.isEmpty();
    if (marks) {
        // Raised at each change, since a sibling made later would otherwise lie above it.
        raise();
        show();
        update();
    } else {
        hide();
    }
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!lifted_.isEmpty()) DrawFrame(p, lifted_, Qt::DashLine);
    if (!focused_.isEmpty()) DrawFrame(p, focused_, Qt::SolidLine);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
