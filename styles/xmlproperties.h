#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;

// XML property files: the persisted properties of a QObject, in Q_PROPERTY declaration order with
// the ancestors' first (QObject's own objectName excluded), written as attributes of an element
// named after the class inside <data PropFormat="attr">.
//
// A class declares per property:
// - STORED false: neither written nor read;
// - Q_CLASSINFO("default:<Name>", "<int>"): the declared default (none: 0x80000000, so the value
//   is always written unless it is 0x80000000 itself);
// - Q_CLASSINFO("set:<Name>", "<set type>"): an integer property that holds a set; the set type is
//   "TFontStyles" or one added with RegisterXmlSetType. Q_FLAG properties are sets too.
// Kinds: integers (colours), char (character), QChar (wide character), bool, Q_ENUM enumerations,
// sets, double/float, QDateTime, QString, qint64, QObject* (nested objects; a TXmlCollection is a
// collection of "o" items) and QStringList (string lists: "Count", "l0", "l1", ...).
//
// Every failure is thrown: EFileError for the file layer, EXmlPropertyError for values.

void SaveToXMLFile(const QObject *instance, const QString &fileName);
void LoadFromXMLFile(QObject *instance, const QString &fileName);

QByteArray SaveToXMLBytes(const QObject *instance);
void LoadFromXMLBytes(QObject *instance, const QByteArray &bytes);

// Names the members of a set type, bit 0 first, for Q_CLASSINFO("set:<Name>", setType).
void RegisterXmlSetType(const QString &setType, const QStringList &members);
