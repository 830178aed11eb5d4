#pragma once
#include <QRect>
#include <QWidget>

// The keyboard's mark over a window's client area: a frame around the focused place, and a dashed one
// around a place the keyboard has picked up. It is a transparent child above everything else in the
// area and is hidden while it marks nothing, so a window that has seen no key looks exactly as before.
class FocusMark : public QWidget {
    Q_OBJECT
public:
    // Marks over `area`, following its size.
    explicit FocusMark(QWidget* area);

    // Empty rectangles mark nothing.
    void Mark(const QRect& focused, const QRect& lifted = {});
    void Clear() { Mark({}, {}); }
    QRect Focused() const { return focused_; }
    QRect Lifted() const { return lifted_; }

    // How far the frame lies outside the marked rectangle, in pixels.
    static constexpr int kOutset = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect focused_, lifted_;
};
