/*
 * An event filter catches the widget's first paint, then chained single-shot timers print two
 * lines and end the event loop, which the caller must run.
 */
#include "Probe.h"
#include "tests/support/ProcessStatus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Later paints, such as one during the settling second, must not start a second report.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs right after this paint has been handled.
            QTimer::singleShot(0, [] {
                // Counted from the epoch, so a start time noted by another process can be
                // subtracted from it.
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("painted_ns %lld\n",
                            (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
                std::fflush(stdout);
                QTimer::singleShot(1000, [] {
                    std::printf("rss_kb %ld\n", ProcessStatusKb("VmRSS:"));
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        // The base returns false, so the paint still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
} // namespace

void ReportWhenPainted(QWidget* painted) { painted->installEventFilter(new PaintWatch); }
