#pragma once

#include "styles/highlight/export/tsynexporter.h"
#include "styles/highlight/export/tsyntokenlook.h"

#include <QHash>

// Writes the text as an HTML page in UTF-8: one preformatted block, a style class per token look.
class TSynExporterHTML : public TSynCustomExporter
{
    Q_OBJECT
public:
    explicit TSynExporterHTML(QObject *parent = nullptr);

    // "#RRGGBB" of a colour value; system colours resolved.
    static QString htmlColor(TColor color);
    static QString escaped(QStringView text);
    static void appendEscaped(QString &out, QStringView text);

protected:
    void beginExport() override;
    QByteArray finishExport() override;
    void openLine(int index) override;
    void writeToken(QStringView text, const TSynHighlighterAttributes *attr) override;
    void closeLine(int index, bool last) override;

private:
    QString m_body;
    TSynTokenLooks m_looks;
    // Opening tag per attribute of this export; an empty tag is plain text.
    QHash<const TSynHighlighterAttributes *, QString> m_openTags;
};
