#pragma once

#include <QSet>

class QObject;
class TXmlNode;

// Writes the persisted properties of an object into an element: simple values as attributes,
// nested objects, collections and string lists as child elements.
class TXmlPropertyWriter
{
public:
    void writeObject(const QObject *object, TXmlNode &element);

private:
    QSet<const QObject *> m_active; // objects being written, so a cycle ends instead of recursing
};
