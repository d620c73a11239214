#pragma once

#include "styles/highlight/export/tsynexporter.h"
#include "styles/highlight/export/tsyntokenlook.h"

#include <QHash>
#include <QList>

// Writes the text as a Rich Text document: one font, a colour table of the colours used, a group
// per coloured token and a paragraph per line; characters beyond ASCII as Unicode escapes.
class TSynExporterRTF : public TSynCustomExporter
{
    Q_OBJECT
public:
    explicit TSynExporterRTF(QObject *parent = nullptr);

    static QByteArray escaped(QStringView text);
    static void appendEscaped(QByteArray &out, QStringView text);

protected:
    void beginExport() override;
    QByteArray finishExport() override;
    void openLine(int index) override;
    void writeToken(QStringView text, const TSynHighlighterAttributes *attr) override;
    void closeLine(int index, bool last) override;

private:
    // Index of a colour in the colour table (1-based; 0 is the reader's automatic colour).
    int colorIndex(TColor color);
    QByteArray openGroup(const TSynTokenLook &look);

    QByteArray m_body;
    QList<quint32> m_colors; // 0x00BBGGRR, in table order
    // Opening of the group per attribute of this export; empty for plain text.
    QHash<const TSynHighlighterAttributes *, QByteArray> m_openGroups;
};
