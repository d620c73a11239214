/*
 * Fills an object's persisted properties from a parsed element, taking each value either from an
 * attribute or from a child element of the same name, as chosen at construction. readObject walks
 * TXmlPropertyInfo::persisted in order. It recurses into nested objects and collections, and hands
 * scalar text to the property info for conversion. value() is the single lookup used for both
 * forms, and readLines turns a string-list element into a QStringList. m_depth is shared across
 * the recursion and stops it past TXmlParser::kMaxDepth.
 */
#include "styles/txmlpropertyreader.h"

#include "styles/exmlpropertyerror.h"
#include "styles/txmlcollection.h"
#include "styles/txmlnode.h"
#include "styles/txmlparser.h"
#include "styles/txmlpropertyinfo.h"

#include <QString>
#include <QStringList>

namespace {

// Node-form values are element texts; they need a home while the caller looks at them.
thread_local QString t_nodeText;

} // namespace

const QString *TXmlPropertyReader::value(const TXmlNode &element, const QString &name) const
{
    if (m_attributeForm)
        return element.attribute(name);
    const TXmlNode *node = element.childNoCase(name);
    if (!node)
        return nullptr;
    // Node-form text is copied into the one thread-local string so a pointer can be returned as in
    // attribute form. It stays valid only until the next value() call on this thread, which is why
    // callers copy it first.
    t_nodeText = node->text();
    return &t_nodeText;
}

QStringList TXmlPropertyReader::readLines(const TXmlNode &node, qint64 count) const
{
    // One pass over the attributes (or child elements), so a long list costs no more than its file.
    QStringList lines;
    // Zero or negative counts, including a missing Count, give an empty list without looking at
    // any child.
    if (count <= 0)
        return lines;
    // Slots never named stay empty strings. set marks filled slots so that the first of duplicate
    // names wins. Example: count 3 with l0="a" and l2="c" gives a, empty, c.
    lines.resize(qsizetype(count));
    QList<bool> set(qsizetype(count), false);
    auto take = [&](const QString &name, const QString &text, Qt::CaseSensitivity cs) {
        // Names are l followed by a decimal index. In node form L1 counts as well, while attribute
        // form takes only lower case. Count never matches, since it starts with C.
        if (!name.startsWith(QLatin1Char('l'), cs) || name.size() < 2)
            return;
        bool ok = false;
        const qint64 i = QStringView(name).mid(1).toLongLong(&ok);
        // Only the plain spelling is taken: l+1 and l01 are refused and l0 is accepted. Indexes at
        // or past count are dropped rather than growing the list.
        if (!ok || i < 0 || i >= count || name.at(1) == QLatin1Char('+') || (name.at(1) == QLatin1Char('0') && name.size() > 2))
            return;
        if (!set[i]) {
            set[i] = true;
            lines[i] = text;
        }
    };
    if (m_attributeForm) {
        for (const auto &a : node.attributes())
            take(a.first, a.second, Qt::CaseSensitive);
    } else {
        for (qsizetype c = 0; c < node.childCount(); ++c)
            take(node.child(c)->name(), node.child(c)->text(), Qt::CaseInsensitive);
    }
    return lines;
}

void TXmlPropertyReader::readObject(QObject *object, const TXmlNode &element)
{
    // With no object, or past the depth limit, the element is ignored without an error.
    if (!object || m_depth > TXmlParser::kMaxDepth)
        return;
    ++m_depth;
    // The guard undoes the increment on every exit, including an EXmlPropertyError thrown from a
    // nested call, so m_depth returns to its earlier value.
    struct DepthGuard {
        int &d;
        ~DepthGuard() { --d; }
    } guard{m_depth};

    for (const TXmlPropertyInfo &info : TXmlPropertyInfo::persisted(object->metaObject())) {
        if (!info.isReadable())
            continue;
        // Object properties are filled in place through the pointer they return, so unlike the
        // other kinds they need not be writable.
        if (info.kind() == TXmlPropertyInfo::Object) {
            QObject *child = info.property().read(object).value<QObject *>();
            if (!child)
                continue;
            const TXmlNode *node = element.childNoCase(info.name());
            if (auto *coll = qobject_cast<TXmlCollection *>(child)) {
                // A collection is cleared even when its element is absent, so it never keeps items
                // from before the load.
                coll->clear();
                if (!node)
                    continue;
                // The collection's own properties come from the same element. Then each child
                // named exactly o, compared case-sensitively, becomes a new item; other children
                // are skipped.
                readObject(coll, *node);
                for (qsizetype i = 0; i < node->childCount(); ++i) {
                    const TXmlNode *item = node->child(i);
                    if (item->name() == QLatin1String("o"))
                        readObject(coll->add(), *item);
                }
            } else if (node) {
                readObject(child, *node);
            }
            continue;
        }
        if (!info.isWritable())
            continue;
        // A string list with no element of its name is written as an empty list.
        if (info.kind() == TXmlPropertyInfo::StringList) {
            QStringList lines;
            if (const TXmlNode *node = element.childNoCase(info.name())) {
                qint64 count = 0;
                // Without a Count the list stays empty, whatever l entries exist.
                if (const QString *c = value(*node, QStringLiteral("Count"))) {
                    // Copied because node-form text lives in the shared thread-local string.
                    const QString text = *c;
                    // Counts above kMaxStringListCount throw before anything is allocated.
                    // Negative counts pass here, and readLines returns an empty list for them.
                    if (!TXmlPropertyInfo::parseInt(text, count) || count > kMaxStringListCount)
                        throw EXmlPropertyError(QStringLiteral("Invalid integer value (%1).").arg(text));
                }
                lines = readLines(*node, count);
            }
            info.property().write(object, lines);
            continue;
        }
        if (const QString *text = value(element, info.name())) {
            // Copied so the text stays fixed while setFromText runs.
            const QString copy = *text;
            info.setFromText(object, copy);
        } else {
            info.setMissing(object);
        }
    }
}
