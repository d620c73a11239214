#include "styles/xmlproperties.h"
void SaveToXMLFile(const QObject *, const QString &) {}
void LoadFromXMLFile(QObject *, const QString &) {}
QByteArray SaveToXMLBytes(const QObject *) { return {}; }
void LoadFromXMLBytes(QObject *, const QByteArray &) {}
void RegisterXmlSetType(const QString &, const QStringList &) {}
