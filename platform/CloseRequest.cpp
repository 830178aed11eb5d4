/*
 * Tells a window manager's close request from other X11 events by matching a client message
 * against two atoms that are looked up once and kept.
 */
#include "CloseRequest.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}
} // namespace

bool IsCloseRequest(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks an event sent by another client, as the window manager's
    // message is; the mask removes it so that the plain type can be compared.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    static const xcb_atom_t protocols = Atom(x11->connection(), "WM_PROTOCOLS");
    static const xcb_atom_t deleteWindow = Atom(x11->connection(), "WM_DELETE_WINDOW");
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    return client->type == protocols && client->format == 32 && client->data.data32[0] == deleteWindow;
}
