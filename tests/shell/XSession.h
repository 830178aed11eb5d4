#pragma once
#include <QProcess>
#include <QString>

// A private X server (Xvfb) for the cases that need the window system's own parts: the xcb platform and
// the platform's own dialogs.
class XServer {
public:
    ~XServer();
    // Starts the server on a free display; false when it cannot start.
    bool Start();
    QString Display() const { return display_; }

private:
    QProcess process_;
    QString display_;
};
