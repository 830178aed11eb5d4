/*
 * Runs a private X server as a child process and plays the session manager's side of XSMP for one
 * client. The constructor opens the ICE sockets and keeps the local one; NewClient fills in the
 * callbacks, which note the client's answers in flags. There is no background thread: messages are
 * handled only while HandleUntil loops. WaitForRegistration therefore comes first, since it
 * accepts the connection that SaveYourself, Die and CancelShutdown then use.
 */
#include "XSession.h"

#include <QElapsedTimer>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>

XServer::~XServer()
{
    if (process_.state() == QProcess::NotRunning) return;
    // QProcess's own destructor would kill the server outright; this gives it up to five seconds
    // to end by itself.
    process_.terminate();
    process_.waitForFinished(5000);
}

bool XServer::Start()
{
    // A test that crashes leaves no server behind.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The server writes the display number it took to the given descriptor once it accepts clients.
    process_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    // The number may arrive in pieces, so output is gathered up to the newline that ends it. The
    // ten seconds apply to each wait, not to the whole; output "99\n" gives display ":99".
    QByteArray out;
    while (!out.contains('\n') && process_.waitForReadyRead(10000)) out += process_.readAllStandardOutput();
    if (!out.contains('\n')) return false;
    display_ = ":" + QString::fromLatin1(out).trimmed();
    return true;
}

namespace {
// libICE's own handler ends the process on a lost connection; a client that exits is what the tests
// wait for.
void IgnoreIoError(IceConn) {}
// Clients of this machine's local socket only; ICE listens on TCP as well.
Bool AcceptLocalClient(char* peer) { return QByteArray(peer).startsWith("local/"); }
} // namespace

SessionManager::SessionManager()
{
    IceSetIOErrorHandler(IgnoreIoError);
    std::signal(SIGPIPE, SIG_IGN); // a message to a client that has gone fails, and the test says so
    char error[256] = {};
    if (!SmsInitialize("Pikotto tests", "1", NewClient, this, AcceptLocalClient, sizeof error, error)) return;
    if (!IceListenForConnections(&listenCount_, &listenObjs_, sizeof error, error)) return;
    for (int i = 0; i < listenCount_; ++i) {
        // The procedure given to SmsInitialize covers the XSMP setup; this one covers the ICE
        // connection beneath it. Both are needed for a client that brings no authentication data.
        IceSetHostBasedAuthProc(listenObjs_[i], AcceptLocalClient);
        char* id = IceGetListenConnectionString(listenObjs_[i]);
        // An address starting with "tcp/" is passed over; if several are local, the last one is
        // kept.
        if (QByteArray(id).startsWith("local/")) {
            local_ = listenObjs_[i];
            address_ = QString::fromLatin1(id);
        }
        free(id);
    }
}

SessionManager::~SessionManager()
{
    if (ice_) IceCloseConnection(ice_);
    if (listenObjs_) IceFreeListenObjs(listenCount_, listenObjs_);
}

// Runs when a client opens the protocol, before it registers. The mask tells SMlib which entries
// of the table are filled in, so a callback added below needs its bit here too; returning 1
// accepts the client.
Status SessionManager::NewClient(SmsConn conn, SmPointer data, unsigned long* mask, SmsCallbacks* cb, char**)
{
    auto* self = static_cast<SessionManager*>(data);
    self->client_ = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client.callback = [](SmsConn c, SmPointer d, char*) -> Status {
        char* id = SmsGenerateClientID(c);
        SmsRegisterClientReply(c, id);
        free(id);
        static_cast<SessionManager*>(d)->registered_ = true;
        return 1;
    };
    // Only the callbacks that read their data pointer are given one.
    cb->register_client.manager_data = self;
    // The client may ask for a dialog; it gets its turn at once.
    cb->interact_request.callback = [](SmsConn c, SmPointer, int) { SmsInteract(c); };
    cb->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
    cb->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
    cb->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); };
    // An answer may report failure, so its arrival and its outcome are kept apart: the wait ends
    // on the first, and SaveYourself returns the second.
    cb->save_yourself_done.callback = [](SmsConn, SmPointer d, Bool success) {
        auto* sm = static_cast<SessionManager*>(d);
        sm->saveDone_ = true;
        sm->saveSucceeded_ = success;
    };
    cb->save_yourself_done.manager_data = self;
    cb->close_connection.callback = [](SmsConn c, SmPointer d, int count, char** reasons) {
        SmFreeReasons(count, reasons);
        // This frees the connection object that client_ points to; closed_ then keeps the later
        // calls from using it.
        SmsCleanUp(c);
        static_cast<SessionManager*>(d)->closed_ = true;
    };
    cb->close_connection.manager_data = self;
    // SMlib hands the array over to the callback, which must free it. Nothing is stored, so a
    // client asking for its properties gets none.
    cb->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp** props) {
        for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
        free(props);
    };
    cb->delete_properties.callback = [](SmsConn, SmPointer, int count, char** names) { SmFreeReasons(count, names); };
    cb->get_properties.callback = [](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); };
    return 1;
}

// The flag comes by reference because the callbacks change it during the loop; a copy would never
// turn true.
bool SessionManager::HandleUntil(const bool& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < ms) {
        // Until a client has connected, the listening socket is watched, afterwards the connection
        // itself, so one loop serves both accepting and reading.
        pollfd fd = {ice_ ? IceConnectionNumber(ice_) : IceGetListenConnectionNumber(local_), POLLIN, 0};
        if (::poll(&fd, 1, int(ms - clock.elapsed())) <= 0) continue;
        if (!ice_) {
            IceAcceptStatus status;
            ice_ = IceAcceptConnection(local_, &status);
            continue;
        }
        if (IceProcessMessages(ice_, nullptr, nullptr) != IceProcessMessagesSuccess) {
            closed_ = true;
            // The other end has gone, so there is nobody left to negotiate the shutdown with.
            IceSetShutdownNegotiation(ice_, False);
            IceCloseConnection(ice_);
            ice_ = nullptr;
        }
    }
    return done;
}

bool SessionManager::WaitForRegistration(int ms) { return HandleUntil(registered_, ms); }

bool SessionManager::SaveYourself(int saveType, bool shutdown, int interactStyle, int ms)
{
    if (closed_) return false;
    // Cleared before sending, so that the answer to an earlier save cannot pass for this one.
    saveDone_ = false;
    SmsSaveYourself(client_, saveType, shutdown, interactStyle, False);
    if (!HandleUntil(saveDone_, ms)) return false;
    if (!shutdown) SmsSaveComplete(client_); // a checkpoint is over once every client has saved
    return saveSucceeded_;
}

void SessionManager::CancelShutdown()
{
    if (!closed_) SmsShutdownCancelled(client_);
}

void SessionManager::Die()
{
    if (!closed_) SmsDie(client_);
}
