#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// A timer component: OnTimer fires every Interval milliseconds (scaled by the time scale) while Enabled.
// Unlike a window-system timer it starts disabled, so nothing ticks before its owner says so.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* owner, int intervalMs = 1000);

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool enabled);

    std::function<void(Timer*)> OnTimer;

signals:
    // The timer was switched off, by its own handler or by anyone else.
    void Stopped();

private:
    QTimer timer_;
    int interval_;
};
