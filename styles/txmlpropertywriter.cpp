/*
 * Turns an object's persisted properties into an element tree, mirroring TXmlPropertyReader.
 * Scalars become attributes; nested objects and collections become child elements named after the
 * property; string lists become a child with Count and l<index> attributes. m_active holds the
 * objects on the current recursion path, so an object reached again through its own children is
 * skipped, while one object under two separate properties is written twice.
 */
#include "styles/txmlpropertywriter.h"

#include "styles/txmlcollection.h"
#include "styles/txmlnode.h"
#include "styles/txmlpropertyinfo.h"

void TXmlPropertyWriter::writeObject(const QObject *object, TXmlNode &element)
{
    if (!object || m_active.contains(object))
        return;
    m_active.insert(object);
    for (const TXmlPropertyInfo &info : TXmlPropertyInfo::persisted(object->metaObject())) {
        if (!info.isReadable())
            continue;
        switch (info.kind()) {
        case TXmlPropertyInfo::Object: {
            const QObject *child = info.property().read(object).value<QObject *>();
            if (!child || m_active.contains(child))
                break;
            // The child node is built apart from the tree and attached only if it ends up with
            // content.
            auto node = std::make_unique<TXmlNode>(info.name());
            writeObject(child, *node);
            // Collection items are written as o children after the collection's own properties,
            // and the node is kept only when it has child elements.
            if (const auto *coll = qobject_cast<const TXmlCollection *>(child)) {
                for (int i = 0; i < coll->count(); ++i)
                    writeObject(coll->item(i), *node->addChild(QStringLiteral("o")));
                if (node->childCount() > 0)
                    element.addChild(std::move(node));
            } else if (!node->attributes().isEmpty()) {
                element.addChild(std::move(node));
            }
            break;
        }
        case TXmlPropertyInfo::StringList: {
            const QStringList lines = info.property().read(object).toStringList();
            TXmlNode *node = element.addChild(info.name());
            // Count is always written and empty lines are left out; the reader refills the gaps
            // with empty strings. Example: a, empty, c gives Count="3" l0="a" l2="c".
            node->addAttribute(QStringLiteral("Count"), QString::number(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!lines.at(i).isEmpty())
                    node->addAttribute(QLatin1Char('l') + QString::number(i), lines.at(i));
            }
            break;
        }
        default:
            // Only writable properties whose shouldWrite accepts the current value are written.
            if (info.isWritable() && info.shouldWrite(object))
                element.addAttribute(info.name(), info.toText(object));
            break;
        }
    }
    // Removed again so that later siblings may still write this object.
    m_active.remove(object);
}
