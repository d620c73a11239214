#pragma once

#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QString>
#include <QStringList>

class QObject;

// One persisted property of a class as XML property files see it: its kind, declared default,
// width and identifiers, and the conversions of its value to and from the file's text.
class TXmlPropertyInfo
{
public:
    enum Kind { Integer, Character, WideCharacter, Enumeration, Boolean, Set, Float, DateTime, Text, Int64,
                Object, StringList, Unsupported };

    static constexpr qint32 kNoDefault = qint32(0x80000000u);

    // The stored properties of supported kinds, ancestors first, each in declaration order.
    static QList<TXmlPropertyInfo> persisted(const QMetaObject *mo);
    static void registerSetType(const QString &setType, const QStringList &members);

    QString name() const { return m_name; }
    Kind kind() const { return m_kind; }
    QMetaProperty property() const { return m_prop; }
    bool isReadable() const { return m_prop.isReadable(); }
    bool isWritable() const { return m_prop.isWritable(); }

    // Simple kinds only.
    bool shouldWrite(const QObject *o) const;
    QString toText(const QObject *o) const;
    // Throws EXmlPropertyError with the conversion's message.
    void setFromText(QObject *o, const QString &text) const;
    // What a missing value sets: the declared default in the property's own width, empty, or 0.
    void setMissing(QObject *o) const;

    static bool parseInt(const QString &text, qint64 &value);

private:
    static QList<TXmlPropertyInfo> describe(const QMetaObject *mo);
    qint32 ordinal(const QObject *o) const;
    void setOrdinal(QObject *o, qint64 value) const;
    qint64 truncated(qint64 value) const;
    QString setText(quint32 bits) const;

    QMetaProperty m_prop;
    QString m_name;
    Kind m_kind = Unsupported;
    qint32 m_default = kNoDefault;
    int m_width = 4;          // bytes of the value as stored
    bool m_signed = true;
    QStringList m_members;    // set members by bit, enumeration identifiers
    QMetaEnum m_enum;
};
