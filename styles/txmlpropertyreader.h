#pragma once

#include <QStringList>

class QObject;
class QString;
class TXmlNode;

// Sets the persisted properties of an object from its element, in attribute or node form.
// A conversion failure throws EXmlPropertyError; the properties before it keep their new values.
class TXmlPropertyReader
{
public:
    explicit TXmlPropertyReader(bool attributeForm) : m_attributeForm(attributeForm) {}
    void readObject(QObject *object, const TXmlNode &element);

    // Lines a string list may declare; a larger "Count" is refused rather than allocated.
    static constexpr int kMaxStringListCount = 1 << 20;

private:
    const QString *value(const TXmlNode &element, const QString &name) const;
    QStringList readLines(const TXmlNode &node, qint64 count) const;

    bool m_attributeForm;
    int m_depth = 0;
};
