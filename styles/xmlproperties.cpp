/*
 * Joins the property reader and writer to the XML text and file layers. Saving builds a data root
 * marked PropFormat="attr", writes the object under an element named after its class, and
 * serializes it as UTF-8. Loading parses the bytes, picks attribute or node form from PropFormat,
 * finds the class element case-insensitively and reads it. File failures become EFileError, with
 * the absolute native path in the message.
 */
#include "styles/xmlproperties.h"

#include "styles/efileerror.h"
#include "styles/storedfile.h"
#include "styles/exmlpropertyerror.h"
#include "styles/filesaver.h"
#include "styles/txmlnode.h"
#include "styles/txmlparser.h"
#include "styles/txmlpropertyinfo.h"
#include "styles/txmlpropertyreader.h"
#include "styles/txmlpropertywriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString fullName(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

QByteArray SaveToXMLBytes(const QObject *instance)
{
    TXmlNode root(QStringLiteral("data"));
    root.addAttribute(QStringLiteral("PropFormat"), QStringLiteral("attr"));
    auto element = std::make_unique<TXmlNode>(QString::fromLatin1(instance->metaObject()->className()));
    TXmlPropertyWriter().writeObject(instance, *element);
    // An object that yields no attributes is left out, leaving a bare data root.
    if (!element->attributes().isEmpty())
        root.addChild(std::move(element));
    QString text;
    root.serialize(text, 0);
    return text.toUtf8();
}

void SaveToXMLFile(const QObject *instance, const QString &fileName)
{
    // The document is complete before the file is touched, and the old file is replaced only
    // once the new one is written in full.
    const QByteArray bytes = SaveToXMLBytes(instance);
    FileSaver file(fileName);
    if (!file.open())
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullName(fileName), file.errorString()));
    // A failed write or commit gets its own message, distinct from failing to open.
    if (!file.write(bytes) || !file.commit())
        throw EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fullName(fileName), file.errorString()));
}

void LoadFromXMLBytes(QObject *instance, const QByteArray &bytes)
{
    const std::unique_ptr<TXmlNode> root = TXmlParser::parse(bytes);
    // A null root from the parser leaves the object unchanged and throws nothing here.
    if (!root)
        return;
    bool attrForm = false;
    // Without PropFormat, or with any value except attr or auto, node form is used. auto is
    // refused outright.
    if (const QString *format = root->attribute(u"PropFormat")) {
        if (format->compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
            throw EXmlPropertyError(QStringLiteral("Auto PropFormat not allowed here."));
        attrForm = format->compare(QLatin1String("attr"), Qt::CaseInsensitive) == 0;
    }
    const TXmlNode *element = root->childNoCase(QString::fromLatin1(instance->metaObject()->className()));
    // A document without this class's element leaves the object unchanged.
    if (!element)
        return;
    TXmlPropertyReader(attrForm).readObject(instance, *element);
}

void LoadFromXMLFile(QObject *instance, const QString &fileName)
{
    // Reading is capped at StoredFile::XmlLimit, and a failed read passes its own error text into
    // the message.
    const StoredFile::Result read = StoredFile::read(fileName, StoredFile::XmlLimit);
    if (!read.ok())
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(fileName), read.error));
    LoadFromXMLBytes(instance, read.bytes);
}

void RegisterXmlSetType(const QString &setType, const QStringList &members)
{
    TXmlPropertyInfo::registerSetType(setType, members);
}
