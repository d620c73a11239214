#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

// An element of a parsed or to-be-written XML property file: name, attributes in document
// order, child elements and the element's own text (for the node form of properties).
class TXmlNode
{
public:
    explicit TXmlNode(const QString &name = QString()) : m_name(name) {}
    ~TXmlNode();
    TXmlNode(const TXmlNode &) = delete;
    TXmlNode &operator=(const TXmlNode &) = delete;

    QString name() const { return m_name; }
    QString text() const { return m_text; }
    void appendText(QStringView t) { m_text += t; }

    const QList<QPair<QString, QString>> &attributes() const { return m_attributes; }
    void addAttribute(const QString &name, const QString &value) { m_attributes.append({name, value}); }
    // The value of the first attribute named exactly name; null when there is none.
    const QString *attribute(QStringView name) const;

    qsizetype childCount() const { return qsizetype(m_children.size()); }
    TXmlNode *child(qsizetype i) const { return m_children[size_t(i)].get(); }
    TXmlNode *addChild(std::unique_ptr<TXmlNode> node);
    TXmlNode *addChild(const QString &name) { return addChild(std::make_unique<TXmlNode>(name)); }
    // The first child element whose name equals name, letter case ignored; null when none.
    TXmlNode *childNoCase(QStringView name) const;

    // The element in the file layout: two blanks per level, CR LF between lines, none at the end.
    void serialize(QString &out, int level) const;

private:
    QString m_name;
    QString m_text;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<TXmlNode>> m_children;
};
