#pragma once

#include <QObject>

// A collection property of an XML property file: its items are written as "o" elements
// holding each item's properties; reading empties it and adds one item per "o" element.
class TXmlCollection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int count() const = 0;
    virtual QObject *item(int index) const = 0;
    virtual QObject *add() = 0;
    virtual void clear() = 0;
};
