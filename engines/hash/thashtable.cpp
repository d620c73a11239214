#include "engines/hash/thashtable.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>
#include <functional>

namespace {

// The single-byte field sizes of the table.
constexpr int kAlgSize = 16;
constexpr int kCodeSize = 128;
} // namespace

THashTable::THashTable(QObject *parent) : QAbstractTableModel(parent) {}

void THashTable::setHashCodeColor(const QColor &color)
{
    m_hashCodeColor = color;
}

const QList<QPair<QString, THashKind>> &THashTable::algorithms()
{
    static const QList<QPair<QString, THashKind>> list = {
        {QStringLiteral("CRC32"), hkCRC32},   {QStringLiteral("MD5"), hkMD5},
        {QStringLiteral("RIPE-MD160"), hkRIPEMD160}, {QStringLiteral("SHA1"), hkSHA1},
        {QStringLiteral("SHA256"), hkSHA256}, {QStringLiteral("SHA512"), hkSHA512},
    };
    return list;
}

template<typename Digest>
void THashTable::fill(bool present, Digest digest)
{
    beginResetModel();
    // The view is told of the new rows also when a digest fails part way.
    struct EndReset
    {
        THashTable *t;
        ~EndReset() { t->endResetModel(); }
    } guard{this};
    m_rows.clear();
    for (const auto &[name, kind] : algorithms()) {
        m_rows.append({name.left(kAlgSize), QString()});
        m_rows.last().hashCode = (present ? digest(kind) : QStringLiteral("n/a")).left(kCodeSize);
    }
}

void THashTable::CalcTextHashes(const QString &text)
{
    fill(!text.isEmpty(), [&text](THashKind kind) { return GetStringHash(text, kind); });
}

void THashTable::CalcByteHashes(const QByteArray &bytes)
{
    struct Result
    {
        QString hex;
        std::exception_ptr error;
    };
    // Each digest reads the bytes on a thread of its own; the rows are filled in their order
    // afterwards, so a failure still ends the table at its row.
    QList<Result> results;
    if (!bytes.isEmpty()) {
        results = QtConcurrent::blockingMapped(
            algorithms(), std::function<Result(const QPair<QString, THashKind> &)>(
                              [&bytes](const QPair<QString, THashKind> &algorithm) {
                                  Result r;
                                  try {
                                      r.hex = GetBytesHash(bytes, algorithm.second);
                                  } catch (...) {
                                      r.error = std::current_exception();
                                  }
                                  return r;
                              }));
    }
    qsizetype next = 0;
    fill(!bytes.isEmpty(), [&results, &next](THashKind) {
        const Result &r = results.at(next++);
        if (r.error)
            std::rethrow_exception(r.error);
        return r.hex;
    });
}

void THashTable::CalcFileHashes(const QString &fileName)
{
    const QFileInfo info(fileName);
    const bool present = !fileName.isEmpty() && info.exists() && !info.isDir();
    // One digest after another: each takes the file's lock for itself. One of the kernel's files
    // (/proc/cpuinfo) may give other contents at each read: it is read once, with the first digest,
    // so that the six tell of the same contents.
    bool looked = false, once = false;
    QByteArray contents;
    fill(present, [&](THashKind kind) {
        if (!looked) {
            looked = true;
            once = ReadPseudoFile(fileName, contents);
        }
        return once ? GetBytesHash(contents, kind) : GetFileHash(fileName, kind);
    });
}

int THashTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int THashTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant THashTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        if (index.column() == RecId)
            return role == Qt::ToolTipRole ? QVariant() : QVariant(index.row() + 1);
        return index.column() == HashAlg ? r.hashAlg : r.hashCode;
    case Qt::ForegroundRole:
        return index.column() == HashCode ? QVariant(QBrush(m_hashCodeColor)) : QVariant();
    default:
        return {};
    }
}

QVariant THashTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case RecId: return QStringLiteral("RecId");
    case HashAlg: return QStringLiteral("Algorithm");
    case HashCode: return QStringLiteral("Hash Code");
    default: return {};
    }
}

Qt::ItemFlags THashTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
