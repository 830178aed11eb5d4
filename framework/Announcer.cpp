/*
 * Keeps the last said words only as the status control's accessible name, which Say sets before
 * telling listeners, so they read the new text.
 */
#include "Announcer.h"

#include "platform/Accessible.h"
#include "platform/Controls.h"

Announcer::Announcer(QObject* owner) : QObject(owner), status_(new PaintBox(this))
{
    setObjectName("Announcer");
    status_->SetName("Status");
    status_->AccessibleRole = QAccessible::StatusBar;
}

QString Announcer::Text() const { return status_->AccessibleName; }

void Announcer::Say(const QString& text)
{
    status_->AccessibleName = text;
    ++count_;
    TellNameChanged(status_);
    emit Said(text);
}
