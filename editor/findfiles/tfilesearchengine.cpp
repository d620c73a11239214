#include "editor/findfiles/tfilesearchengine.h"

#include "editor/findfiles/fileattributes.h"
#include "editor/findfiles/wildcardmatch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr Qt::CaseSensitivity PathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QStringList splitList(const QString &text)
{
    QStringList out;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty() && !out.contains(t, Qt::CaseInsensitive))
            out << t;
    }
    return out;
}

QDateTime createdTime(const QFileInfo &info)
{
    // Not every file system keeps a creation time; the status change time stands in for it.
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.metadataChangeTime();
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

TFileSearchEngine::TFileSearchEngine(const TFindCriteria &criteria, const std::atomic_bool &abort, Callbacks callbacks)
    : m_criteria(criteria), m_abort(abort), m_callbacks(std::move(callbacks)),
      m_masks(parseMasks(criteria.files.FileName)),
      m_content(criteria.content.Phrase, criteria.content.Options & TFindCriteria::csoCaseSensitive,
                criteria.content.Options & TFindCriteria::csoWholeWord)
{
}

QStringList TFileSearchEngine::parseMasks(const QString &text)
{
    QStringList masks = splitList(text);
    if (masks.isEmpty())
        masks << QStringLiteral("*.*");
    return masks;
}

QList<TFileSearchEngine::Location> TFileSearchEngine::parseLocations(const QString &text, bool subfolders)
{
    static const QRegularExpression prefix(QStringLiteral("^(?:(\\d+)-)?(\\d*)>"));
    QList<Location> out;
    for (QString entry : splitList(text)) {
        Location loc;
        loc.maxDepth = subfolders ? 0 : 1;
        if (entry.startsWith(QLatin1Char('<'))) {
            loc.maxDepth = 1;
            entry.remove(0, 1);
        } else if (const QRegularExpressionMatch m = prefix.match(entry); m.hasMatch()) {
            loc.minDepth = m.captured(1).isEmpty() ? 1 : qMax(1, m.captured(1).toInt());
            loc.maxDepth = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            entry.remove(0, m.capturedLength());
        }
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        loc.folder = withSlash(QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(entry).absoluteFilePath())));
        bool twice = false;
        for (const Location &other : out)
            twice = twice || other.folder.compare(loc.folder, PathCase) == 0;
        if (!twice)
            out << loc;
    }
    return out;
}

bool TFileSearchEngine::passesFilters(const QStringList &filters, const QString &fullPath)
{
    for (const QString &line : filters) {
        if (line.trimmed().isEmpty())
            continue;
        QStringView mask(line);
        const bool include = mask.startsWith(QLatin1Char('>'));
        if (include || mask.startsWith(QLatin1Char('<')))
            mask = mask.mid(1);
        if (WildcardMatch(mask, fullPath))
            return include;
    }
    return true;
}

bool TFileSearchEngine::passesTime(const TTimeLimit &limit, const QDateTime &stamp, bool before)
{
    if (!limit.isSet())
        return true;
    if (!stamp.isValid())
        return false;
    const QDateTime local = stamp.toLocalTime();
    int cmp;
    if (limit.hasDate() && limit.hasTime()) {
        const QDateTime l(limit.date, limit.time);
        cmp = local < l ? -1 : (local == l ? 0 : 1);
    } else if (limit.hasDate()) {
        const QDate d = local.date();
        cmp = d < limit.date ? -1 : (d == limit.date ? 0 : 1);
    } else {
        const QTime t = local.time();
        cmp = t < limit.time ? -1 : (t == limit.time ? 0 : 1);
    }
    return before ? cmp <= 0 : cmp >= 0;
}

bool TFileSearchEngine::passesAttributes(quint32 attributes) const
{
    bool anySetWanted = false, anySetSeen = false, anyUnsetWanted = false, anyUnsetSeen = false;
    for (size_t i = 0; i < TFindCriteria::AttributeOrder.size(); ++i) {
        const bool on = attributes & TFindCriteria::AttributeOrder[i];
        switch (m_criteria.attributes[i]) {
        case TFileAttributeStatus::fsIgnore:
            break;
        case TFileAttributeStatus::fsSet:
            if (!on)
                return false;
            break;
        case TFileAttributeStatus::fsUnset:
            if (on)
                return false;
            break;
        case TFileAttributeStatus::fsAnySet:
            anySetWanted = true;
            anySetSeen = anySetSeen || on;
            break;
        case TFileAttributeStatus::fsAnyUnset:
            anyUnsetWanted = true;
            anyUnsetSeen = anyUnsetSeen || !on;
            break;
        }
    }
    return (!anySetWanted || anySetSeen) && (!anyUnsetWanted || anyUnsetSeen);
}

bool TFileSearchEngine::enterSubfolder(quint32 attributes) const
{
    for (quint32 bit : {faHidden, faSystem, faDevice, faTemporary, faOffline, faEncrypted, faVirtual})
        if ((attributes & bit) && m_criteria.attribute(bit) == TFileAttributeStatus::fsUnset)
            return false;
    return true;
}

bool TFileSearchEngine::matches(const QFileInfo &info, quint32 attributes, TFileDetails &details) const
{
    if (!passesAttributes(attributes))
        return false;
    const bool isDir = attributes & faDirectory;
    const qint64 size = isDir ? 0 : info.size();
    if (m_criteria.size.Min > 0 && size < m_criteria.size.Min)
        return false;
    if (m_criteria.size.Max > 0 && size > m_criteria.size.Max)
        return false;

    const TFindCriteria::TimeStamp &ts = m_criteria.timeStamp;
    QDateTime created, accessed;
    const QDateTime modified = info.lastModified();
    if (!passesTime(ts.ModifiedBefore, modified, true) || !passesTime(ts.ModifiedAfter, modified, false))
        return false;
    if (ts.CreatedBefore.isSet() || ts.CreatedAfter.isSet()) {
        created = createdTime(info);
        if (!passesTime(ts.CreatedBefore, created, true) || !passesTime(ts.CreatedAfter, created, false))
            return false;
    }
    if (ts.AccessedBefore.isSet() || ts.AccessedAfter.isSet()) {
        accessed = info.lastRead();
        if (!passesTime(ts.AccessedBefore, accessed, true) || !passesTime(ts.AccessedAfter, accessed, false))
            return false;
    }

    details.Name = info.fileName();
    if (!m_criteria.files.Filters.isEmpty()) {
        QString full = details.Location + details.Name;
        if (!details.Name.contains(QLatin1Char('.')))
            full += QLatin1Char('.');
        if (!passesFilters(m_criteria.files.Filters, full))
            return false;
    }

    if (!m_criteria.content.Phrase.isEmpty()) {
        if (isDir)
            return false;
        const TContentSearch::Result r = m_content.searchFile(info.absoluteFilePath());
        if (r == TContentSearch::Result::Unreadable)
            return false;
        const bool found = r == TContentSearch::Result::Found;
        if (found == bool(m_criteria.content.Options & TFindCriteria::csoNegate))
            return false;
    }

    details.Attributes = attributes;
    details.Size = size;
    // The other stamps are read only for the files that are reported.
    details.CreatedTime = (created.isValid() ? created : createdTime(info)).toLocalTime();
    details.ModifiedTime = modified.toLocalTime();
    details.AccessedTime = (accessed.isValid() ? accessed : info.lastRead()).toLocalTime();
    return true;
}

void TFileSearchEngine::run()
{
    for (const Location &location : parseLocations(m_criteria.files.Location, m_criteria.files.Subfolders)) {
        if (m_abort)
            return;
        searchFolder(location.folder, 1, location);
    }
}

void TFileSearchEngine::searchFolder(const QString &folder, int depth, const Location &location)
{
    if (m_abort)
        return;
    // A linked folder that leads back up the tree is searched once, not forever.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty()) {
        if (m_visited.contains(canonical))
            return;
        m_visited.insert(canonical);
    }
    const QString native = QDir::toNativeSeparators(folder);
    if (m_callbacks.folderChanged)
        m_callbacks.folderChanged(native);

    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QList<quint32> attributes;
    attributes.reserve(entries.size());
    for (const QFileInfo &info : entries)
        attributes << FileAttributesOf(info);

    if (depth >= location.minDepth) {
        QList<bool> reported(entries.size(), false);
        for (const QString &mask : std::as_const(m_masks)) {
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (reported[i] || !NameMaskMatch(mask, entries[i].fileName()))
                    continue;
                if (m_abort)
                    return;
                TFileDetails details;
                details.Location = native;
                if (matches(entries[i], attributes[i], details)) {
                    reported[i] = true;
                    if (m_callbacks.fileMatched)
                        m_callbacks.fileMatched(details);
                }
            }
        }
    }

    if (location.maxDepth != 0 && depth >= location.maxDepth)
        return;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!(attributes[i] & faDirectory) || !entries[i].isDir() || !enterSubfolder(attributes[i]))
            continue;
        if (m_abort)
            return;
        searchFolder(withSlash(entries[i].absoluteFilePath()), depth + 1, location);
    }
}
