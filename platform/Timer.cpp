/*
 * Wraps a QTimer, keeping the interval unscaled and scaling it when the timer starts.
 */
#include "Timer.h"

#include "TimeScale.h"

Timer::Timer(QObject* owner, int intervalMs) : QObject(owner), interval_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) OnTimer(this);
    });
}

void Timer::SetInterval(int ms)
{
    interval_ = ms;
    if (timer_.isActive()) timer_.start(ScaledMs(ms));
}

void Timer::SetEnabled(bool enabled)
{
    // A repeated call neither restarts the running interval nor emits Stopped() twice.
    if (enabled == timer_.isActive()) return;
    if (enabled && interval_ > 0) {
        timer_.start(ScaledMs(interval_));
    } else if (timer_.isActive()) {
        timer_.stop();
        emit Stopped();
    }
}
