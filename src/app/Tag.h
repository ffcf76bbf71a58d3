#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// A control's free text "Tag", kept as a dynamic property so any widget or
// connection object can carry one without a subclass.
inline QString tagOf(const QObject *object)
{
    return object ? object->property("Tag").toString() : QString();
}

inline void setTag(QObject *object, const QString &text)
{
    if (object)
        object->setProperty("Tag", text);
}
