#pragma once
#include <QByteArray>

// Whether a native event of the window system is a click on a window's close control. Qt drops one
// aimed at a window that a modal window blocks; a form reads it here to carry it out later.
// On X11 the window manager sends WM_PROTOCOLS with WM_DELETE_WINDOW; elsewhere nothing is read.
bool IsCloseRequest(const QByteArray& eventType, const void* message);
