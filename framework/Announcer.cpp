#include "Announcer.h"

Announcer::Announcer(QObject* owner) : QObject(owner) { setObjectName("Status"); }

void Announcer::Say(const QString& text)
{
    text_ = text;
    ++count_;
    emit Said(text);
}
