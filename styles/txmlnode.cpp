/*
 * Implements the XML tree node. Children are owned through unique_ptr, attributes keep their
 * insertion order and are looked up linearly, and serialize writes the tree recursively with
 * two-space indentation and CRLF line breaks.
 */
#include "styles/txmlnode.h"

TXmlNode::~TXmlNode()
{
    // Tear deep trees down without recursion, so a deeply nested file cannot exhaust the stack.
    std::vector<std::unique_ptr<TXmlNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TXmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &c : node->m_children)
            pending.push_back(std::move(c));
        // The moved-from slots are null; clearing them keeps this node's own destructor from
        // taking a null child off its list and dereferencing it.
        node->m_children.clear();
    }
}

const QString *TXmlNode::attribute(QStringView name) const
{
    for (const auto &a : m_attributes) {
        // Compared case-sensitively; with duplicate names the first one wins.
        if (a.first == name)
            return &a.second;
    }
    return nullptr;
}

// The returned pointer is owned by this node and lives as long as the node does.
TXmlNode *TXmlNode::addChild(std::unique_ptr<TXmlNode> node)
{
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

TXmlNode *TXmlNode::childNoCase(QStringView name) const
{
    for (const auto &c : m_children) {
        // Unlike attribute(), matching here ignores case; the first such child is returned.
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    return nullptr;
}

namespace {

void appendEscaped(QString &out, const QString &value)
{
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("&quot;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c; break;
        }
    }
}

} // namespace

void TXmlNode::serialize(QString &out, int level) const
{
    const QString indent(level * 2, QLatin1Char(' '));
    out += indent;
    out += QLatin1Char('<');
    out += m_name;
    for (const auto &a : m_attributes) {
        out += QLatin1Char(' ');
        out += a.first;
        out += QLatin1String("=\"");
        appendEscaped(out, a.second);
        out += QLatin1Char('"');
    }
    // A childless node is self-closing, e.g. <o a="1" />; no text content is ever written.
    if (m_children.empty()) {
        out += QLatin1String(" />");
        return;
    }
    out += QLatin1Char('>');
    for (const auto &c : m_children) {
        out += QLatin1String("\r\n");
        c->serialize(out, level + 1);
    }
    out += QLatin1String("\r\n");
    out += indent;
    out += QLatin1String("</");
    out += m_name;
    out += QLatin1Char('>');
}
