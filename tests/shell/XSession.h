#pragma once
#include <QProcess>
#include <QString>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

// A private X server (Xvfb) for the cases that need the window system's own parts: the xcb platform,
// the platform's own dialogs and session management.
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

// A session manager speaking XSMP over a local ICE socket, for one client at a time. It runs in the
// test's thread: a call that awaits the client's answer handles its messages until the answer has come.
class SessionManager {
public:
    SessionManager();
    ~SessionManager();
    // The SESSION_MANAGER value a client connects with; empty when listening failed.
    QString Address() const { return address_; }

    bool WaitForRegistration(int ms);
    // Sends a save-yourself and waits for the client's answer; true when it came and said success.
    bool SaveYourself(int saveType, bool shutdown, int interactStyle, int ms);
    // After a save with shutdown: the session ends, or goes on after all.
    void Die();
    void CancelShutdown();

private:
    static Status NewClient(SmsConn, SmPointer, unsigned long*, SmsCallbacks*, char**);
    bool HandleUntil(const bool& done, int ms);

    IceListenObj* listenObjs_ = nullptr;
    int listenCount_ = 0;
    IceListenObj local_ = nullptr;
    QString address_;
    IceConn ice_ = nullptr;
    SmsConn client_ = nullptr;
    bool registered_ = false;
    bool saveDone_ = false;
    bool saveSucceeded_ = false;
    bool closed_ = false;
};
