#pragma once

#include "styles/hashes.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

// The table behind the hash window: after a calculation six rows, algorithm name and digest
// ("n/a" when the source is absent), in the order CRC32, MD5, RIPE-MD160, SHA1, SHA256, SHA512.
// Columns: the record number (hidden in the window), "Algorithm" and "Hash Code".
class THashTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { RecId, HashAlg, HashCode, ColumnCount };
    struct Row
    {
        QString hashAlg;
        QString hashCode;
    };

    explicit THashTable(QObject *parent = nullptr);

    // The six rows for a text; an empty text is absent.
    void CalcTextHashes(const QString &text);
    // The six rows for bytes as they are (no bytes: absent), worked out side by side.
    void CalcByteHashes(const QByteArray &bytes);
    // The six rows for a file; a missing file or an empty name is absent. A file that exists but
    // cannot be read throws EFileError and leaves the rows filled so far, the failing one without
    // a digest.
    void CalcFileHashes(const QString &fileName);

    const QList<Row> &rows() const { return m_rows; }
    // Text colour of the digests; the view's own colours for everything else.
    void setHashCodeColor(const QColor &color);
    QColor hashCodeColor() const { return m_hashCodeColor; }
    static const QList<QPair<QString, THashKind>> &algorithms();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    template<typename Digest>
    void fill(bool present, Digest digest);

    QList<Row> m_rows;
    QColor m_hashCodeColor{0x25, 0x4C, 0x86};
};
