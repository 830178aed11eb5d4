#pragma once

// Screen-reader objects for our own windows, through Qt's accessibility interfaces: a form's client
// area shows its accessible graphic controls (Form::AccessibleControls) and its windowed controls as
// children; a graphic control is an object with its accessible name, description and role, and takes
// the focus when its form says so (Form::AccessibleFocus). A graphic control that is not on any form
// but owned by one (a place the keyboard reaches that nothing draws, a status object) belongs to the
// client area of the form that owns it.

// Installs the factory once; every Form does it when it is made.
void InstallAccessibleControls();

#include <QAccessible>
#include <QString>
#include <functional>

class GraphicControl;
class QObject;
// Tells a screen reader that `object` (a graphic control, or a windowed control with its own accessible
// object) has taken the focus, or that a control's name has changed.
void TellFocus(QObject* object);
void TellNameChanged(GraphicControl* control);
// Gives `control` its name and description, telling a screen reader of each that changes from words
// it may have read: a reader keeps what it has read until it is told.
void SetAccessibleText(GraphicControl& control, const QString& name, const QString& description);
// Hands every event told above to `watcher` as well (nullptr: none), whether or not a screen reader
// listens: Qt drops events while none does, and a platform without accessibility never has one.
void WatchAccessibleEvents(std::function<void(QObject* object, QAccessible::Event type)> watcher);
