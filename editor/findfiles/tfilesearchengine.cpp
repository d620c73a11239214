/*
 * Walks each parsed location folder by folder, tests every listed entry against the name masks,
 * attribute states, filter lines and size and time limits, and queues a folder report followed by
 * its matches. Files that must be searched for a phrase go to ContentReaders threads, and their
 * reports wait in m_pending. deliver() hands reports on from the front only once each head's
 * content result is known, so callbacks keep walk order. The constructor fixes m_needStamps and
 * m_statForAttributes, which decide whether an entry's status and attributes are read during the
 * walk or later. m_abort is polled before folders and entries; once seen, m_stopped ends the walk
 * and skips the final drain.
 */
#include "editor/findfiles/tfilesearchengine.h"

#include "editor/findfiles/fileattributes.h"
#include "editor/findfiles/folderlisting.h"
#include "editor/findfiles/regularfile.h"
#include "editor/findfiles/wildcardmatch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <thread>

namespace {

// Duplicate locations are found with this case rule, so on Windows "C:/A/" and "c:/a/" count as
// one folder.
constexpr Qt::CaseSensitivity PathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Splits on ';', trims each piece, and drops empty pieces and case-insensitive repeats, keeping
// the first spelling. For example, " *.cpp; *.CPP ;;*.h" gives ["*.cpp", "*.h"].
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

// Content reports that may wait for their files while the walk goes on.
constexpr size_t PendingWindow = 512;

// Adds '/' only when it is missing, so "a/b" and "a/b/" both give "a/b/"; entry names are appended
// straight to the result.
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
    const TFindCriteria::TimeStamp &ts = m_criteria.timeStamp;
    // A size bound of 0 means no bound, so only a positive Min or Max, or any set time limit,
    // makes the walk read each entry's status.
    m_needStamps = m_criteria.size.Min > 0 || m_criteria.size.Max > 0 || ts.CreatedBefore.isSet()
        || ts.CreatedAfter.isSet() || ts.ModifiedBefore.isSet() || ts.ModifiedAfter.isSet()
        || ts.AccessedBefore.isSet() || ts.AccessedAfter.isSet();
#ifndef Q_OS_WIN
    // Elsewhere the listing tells all attribute bits but read-only, and normal, which depends on it.
    m_statForAttributes = m_criteria.attribute(faReadOnly) != TFileAttributeStatus::fsIgnore
        || m_criteria.attribute(faNormal) != TFileAttributeStatus::fsIgnore;
#endif
}

// An empty or all-blank mask text falls back to "*.*", so every name is tried.
QStringList TFileSearchEngine::parseMasks(const QString &text)
{
    QStringList masks = splitList(text);
    if (masks.isEmpty())
        masks << QStringLiteral("*.*");
    return masks;
}

// Each entry starts from the default depth (0, meaning unlimited, with subfolders; otherwise 1). A
// leading "<" forces depth 1, and a "n-m>" prefix sets both bounds. So "2-3>src" gives minDepth 2
// and maxDepth 3, "5>src" gives 1 and 5, and ">src" gives 1 and 0, meaning unlimited.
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
            // An empty first number means depth 1, and qMax lifts 0 up to 1, so "0-2>dir" behaves
            // like "2>dir".
            loc.minDepth = m.captured(1).isEmpty() ? 1 : qMax(1, m.captured(1).toInt());
            loc.maxDepth = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            entry.remove(0, m.capturedLength());
        }
        entry = entry.trimmed();
        // An entry that was only a prefix, such as "<" or "3>", is dropped.
        if (entry.isEmpty())
            continue;
        // A relative entry is made absolute against the current directory, then turned to '/'
        // separators, cleaned and given a trailing slash, so it can be compared and appended to.
        loc.folder = withSlash(QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(entry).absoluteFilePath())));
        // Repeats are judged by folder alone; the first entry's depth bounds win.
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
        // The include flag is taken before the prefix is stripped; a "<" prefix is removed but
        // leaves the line excluding.
        const bool include = mask.startsWith(QLatin1Char('>'));
        if (include || mask.startsWith(QLatin1Char('<')))
            mask = mask.mid(1);
        if (WildcardMatch(mask, fullPath))
            return include;
    }
    return true;
}

// An unset limit always passes, while a set limit rejects a stamp that is not valid. Stamps are
// compared in local time.
bool TFileSearchEngine::passesTime(const TTimeLimit &limit, const QDateTime &stamp, bool before)
{
    if (!limit.isSet())
        return true;
    if (!stamp.isValid())
        return false;
    const QDateTime local = stamp.toLocalTime();
    int cmp;
    // With both parts set, the whole moment is compared. With a date only, calendar days are
    // compared, so any time on the limit's day counts as equal. With a time only, the time of day
    // is compared on any date.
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
    // Limits are inclusive: cmp 0 passes both a "before" and an "after" limit.
    return before ? cmp <= 0 : cmp >= 0;
}

// AttributeOrder maps criteria slot i to its bit. Every fsSet and fsUnset slot must hold. All
// fsAnySet slots together need at least one bit on, and all fsAnyUnset slots at least one bit off.
// For example, hidden and system both fsAnySet pass an entry that is only hidden.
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

// A folder is skipped only when it carries one of these bits and the criteria want that bit unset.
// Other criteria never stop the walk from entering it, even when the folder itself would not be
// reported.
bool TFileSearchEngine::enterSubfolder(quint32 attributes) const
{
    for (quint32 bit : {faHidden, faSystem, faDevice, faTemporary, faOffline, faEncrypted, faVirtual})
        if ((attributes & bit) && m_criteria.attribute(bit) == TFileAttributeStatus::fsUnset)
            return false;
    return true;
}

// With m_statForAttributes the full set is read through QFileInfo. Otherwise the bits come from
// the listing alone: a leading dot counts as hidden, a link as a reparse point, and any other
// non-regular kind as a device. Read-only and normal are settled later in fillDetails.
quint32 TFileSearchEngine::attributesOf(const QString &folder, const FolderEntry &entry) const
{
    if (m_statForAttributes)
        return FileAttributesOf(QFileInfo(folder + entry.name));
    quint32 bits = 0;
    if (entry.isDir)
        bits |= faDirectory;
    if (entry.name.startsWith(QLatin1Char('.')))
        bits |= faHidden;
    if (entry.isLink)
        bits |= faReparsePoint;
    if (entry.isOther)
        bits |= faDevice;
    return bits;
}

bool TFileSearchEngine::passesSizeAndTimes(const FileStatus &info, bool isDir) const
{
    // Folders count as size 0, so a positive Min rejects every folder. Each kind of time is
    // checked only when one of its two limits is set.
    const qint64 size = isDir ? 0 : info.size;
    if (m_criteria.size.Min > 0 && size < m_criteria.size.Min)
        return false;
    if (m_criteria.size.Max > 0 && size > m_criteria.size.Max)
        return false;
    const TFindCriteria::TimeStamp &ts = m_criteria.timeStamp;
    if (ts.ModifiedBefore.isSet() || ts.ModifiedAfter.isSet()) {
        const QDateTime &modified = info.modified;
        if (!passesTime(ts.ModifiedBefore, modified, true) || !passesTime(ts.ModifiedAfter, modified, false))
            return false;
    }
    if (ts.CreatedBefore.isSet() || ts.CreatedAfter.isSet()) {
        const QDateTime &created = info.created;
        if (!passesTime(ts.CreatedBefore, created, true) || !passesTime(ts.CreatedAfter, created, false))
            return false;
    }
    if (ts.AccessedBefore.isSet() || ts.AccessedAfter.isSet()) {
        const QDateTime &accessed = info.accessed;
        if (!passesTime(ts.AccessedBefore, accessed, true) || !passesTime(ts.AccessedAfter, accessed, false))
            return false;
    }
    return true;
}

// When attributes came from the listing, faNormal is cleared and faReadOnly is added for an
// unwritable non-folder. faNormal returns only if no bit is left, so a plain writable file ends as
// faNormal and a plain unwritable one as faReadOnly.
void TFileSearchEngine::fillDetails(const FileStatus &info, quint32 attributes, TFileDetails &details) const
{
    const bool isDir = attributes & faDirectory;
    if (m_statForAttributes) {
        details.Attributes = attributes;
    } else {
        // The listing told all but read-only; asking QFileInfo for the rest would look at a
        // link itself once more.
        details.Attributes = attributes & ~quint32(faNormal);
        if (!isDir && !info.writable)
            details.Attributes |= faReadOnly;
        if (details.Attributes == 0)
            details.Attributes = faNormal;
    }
    details.Size = isDir ? 0 : info.size;
    // Only an entry with the reparse-point bit whose status says it does not exist counts as a
    // broken link.
    details.BrokenLink = !info.exists && (attributes & faReparsePoint);
    details.CreatedTime = info.created;
    details.ModifiedTime = info.modified;
    details.AccessedTime = info.accessed;
}

// Checks run from cheapest to dearest: the attributes already known, then the phrase rule, then
// the filter lines on the built path, and only then the file's status.
TFileSearchEngine::Verdict TFileSearchEngine::matches(const OpenFolder &folder, const FolderEntry &entry,
                                                      quint32 attributes, TFileDetails &details) const
{
    if (!passesAttributes(attributes))
        return Verdict::No;
    const bool isDir = attributes & faDirectory;
    const bool byContent = !m_criteria.content.Phrase.isEmpty();
    // With a phrase, only what can be read counts: folders, pipes and devices never match.
    if (byContent && (isDir || entry.isOther))
        return Verdict::No;
    details.Name = entry.name;
    if (!m_criteria.files.Filters.isEmpty()) {
        QString full = details.Location + details.Name;
        // A name with no dot is tested with a trailing '.', so "Makefile" in "C:\src\" is matched
        // as "C:\src\Makefile."; Location already holds native separators.
        if (!details.Name.contains(QLatin1Char('.')))
            full += QLatin1Char('.');
        if (!passesFilters(m_criteria.files.Filters, full))
            return Verdict::No;
    }

    // Without size or time limits a file to be read is looked at only once it is reported.
    if (m_needStamps || !byContent) {
        // The status is read when limits need it, or for a match that needs no reading. A content
        // match without limits is left unfilled here and completed from Pending::path in report().
        const FileStatus info = folder.status(entry);
        if (m_needStamps && !passesSizeAndTimes(info, isDir))
            return Verdict::No;
        fillDetails(info, attributes, details);
    }
    return byContent ? Verdict::ByContent : Verdict::Yes;
}

void TFileSearchEngine::run()
{
    // Readers exist only when there is a phrase. Their count is the hardware thread count clamped
    // to 2..8, so 16 gives 8, and 1 or an unknown 0 gives 2.
    if (!m_criteria.content.Phrase.isEmpty())
        m_readers = std::make_unique<ContentReaders>(m_content, int(qBound(2u, std::thread::hardware_concurrency(), 8u)));
    for (const Location &location : parseLocations(m_criteria.files.Location, m_criteria.files.Subfolders)) {
        if (m_abort || m_stopped)
            break;
        // Each location is a walk of its own: a folder met in another one is searched again.
        m_ancestors.clear();
        searchFolder(location.folder, 1, location);
    }
    // deliver(0) waits for every content result still pending and hands on the rest; after a stop
    // it is skipped so nothing waits.
    if (!m_stopped)
        deliver(0);
    // Pending jobs are dropped before the readers that run them are destroyed.
    m_pending.clear();
    m_readers.reset();
}

void TFileSearchEngine::report(Pending &pending)
{
    // A non-empty path means the details were not read during the walk; they are filled now, just
    // before the report, from a fresh status of the file.
    if (!pending.path.isEmpty())
        fillDetails(StatusOf(QFileInfo(pending.path)), pending.attributes, pending.details);
    m_callbacks.fileMatched(pending.details);
}

void TFileSearchEngine::queue(Pending &&pending)
{
    // Fast path: with nothing waiting and no content job, the report is handed on at once.
    // Otherwise it joins the queue so that it cannot overtake earlier reports.
    if (m_pending.empty() && !pending.job) {
        if (m_abort) {
            m_stopped = true;
            return;
        }
        if (pending.details.Name.isEmpty()) {
            if (m_callbacks.folderChanged)
                m_callbacks.folderChanged(pending.folder);
        } else if (m_callbacks.fileMatched) {
            report(pending);
        }
        return;
    }
    m_pending.push_back(std::move(pending));
    // Below PendingWindow, keep equals the queue size, so only heads that are already done are
    // handed on, without waiting. At 512 entries it waits until 256 remain, which bounds memory
    // while readers lag.
    deliver(m_pending.size() >= PendingWindow ? PendingWindow / 2 : m_pending.size());
}

bool TFileSearchEngine::deliver(size_t keep)
{
    // A file with a job is reported when "found" differs from negate, and never when it was
    // unreadable; with negate on, a readable file without the phrase is reported.
    const bool negate = m_criteria.content.Options & TFindCriteria::csoNegate;
    while (!m_pending.empty()) {
        Pending &head = m_pending.front();
        if (head.job && !ContentReaders::isDone(head.job)) {
            if (m_pending.size() <= keep)
                return true;
            // A wait that returns false ends delivery and the walk, leaving the remaining reports
            // unsent.
            if (!m_readers->wait(head.job, m_abort)) {
                m_stopped = true;
                return false;
            }
        }
        if (m_abort) {
            m_stopped = true;
            return false;
        }
        if (head.details.Name.isEmpty()) {
            if (m_callbacks.folderChanged)
                m_callbacks.folderChanged(head.folder);
        } else {
            bool wanted = true;
            if (head.job) {
                const TContentSearch::Result r = ContentReaders::result(head.job);
                wanted = r != TContentSearch::Result::Unreadable && (r == TContentSearch::Result::Found) != negate;
            }
            if (wanted && m_callbacks.fileMatched)
                report(head);
        }
        // A head leaves the queue only after it was handed on or rejected, so the front always
        // holds the oldest report not yet settled.
        m_pending.pop_front();
    }
    return true;
}

void TFileSearchEngine::searchFolder(const QString &folder, int depth, const Location &location)
{
    if (m_abort || m_stopped)
        return;
    QByteArray identity;
    // An empty identity turns off the loop check for this folder.
    const QList<FolderEntry> entries = ListFolder(folder, &identity);
    // A linked folder that leads back up its own walk is not entered again below itself.
    if (!identity.isEmpty() && m_ancestors.contains(identity))
        return;
    const QString native = QDir::toNativeSeparators(folder);
    // The folder report is queued before any of its files, so it reaches the callbacks ahead of
    // its matches.
    queue({native, {}, {}});

    QList<quint32> attributes(entries.size(), 0);
    QList<bool> known(entries.size(), false);
    // Attributes are computed on first use and cached per entry, because stat-based attributes
    // read the file and entries rejected by every mask never need them.
    auto attributesAt = [&](qsizetype i) {
        if (!known[i]) {
            attributes[i] = attributesOf(folder, entries[i]);
            known[i] = true;
        }
        return attributes[i];
    };

    // Folders above minDepth are still walked, but their files are not reported.
    if (depth >= location.minDepth) {
        const OpenFolder open(folder);
        std::shared_ptr<const FolderHandle> handle; // for the files to be read, opened with the first
        QList<bool> reported(entries.size(), false);
        // Masks are applied in their given order, and an entry that matched is marked so later
        // masks skip it. Matches therefore come grouped by the first mask that took them: with
        // "*.h;*.cpp", headers come before sources.
        for (const QString &mask : std::as_const(m_masks)) {
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (reported[i] || !NameMaskMatch(mask, entries[i].name))
                    continue;
                if (m_abort || m_stopped) {
                    m_stopped = true;
                    return;
                }
                Pending p;
                p.details.Location = native;
                const Verdict v = matches(open, entries[i], attributesAt(i), p.details);
                if (v == Verdict::No)
                    continue;
                reported[i] = true;
                // A path is kept only when the details were not filled in matches(), which happens
                // just for a content match with no size or time limits.
                if (v == Verdict::ByContent && !m_needStamps) {
                    p.path = folder + entries[i].name;
                    p.attributes = attributesAt(i);
                }
                if (v == Verdict::ByContent) {
                    // One handle per folder is made lazily at the first file to read and shared by
                    // all of that folder's jobs.
                    if (!handle)
                        handle = std::make_shared<const FolderHandle>(folder, entries.size() >= 4);
                    p.job = m_readers->submit(handle, entries[i].name);
                }
                queue(std::move(p));
            }
        }
    }

    if (m_readers)
        m_readers->flushOld();
    // maxDepth 0 means no limit; maxDepth 1 stops at the location folder itself, and maxDepth 2
    // reaches its direct subfolders.
    if (location.maxDepth != 0 && depth >= location.maxDepth)
        return;
    // The identity stays on m_ancestors only while this folder's subfolders are walked and is
    // popped after them, so the list always holds the current chain.
    if (!identity.isEmpty())
        m_ancestors.append(identity);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The listing and the attribute bits must both call the entry a folder before
        // enterSubfolder is asked.
        if (!entries[i].isDir || !(attributesAt(i) & faDirectory) || !enterSubfolder(attributesAt(i)))
            continue;
        if (m_abort || m_stopped) {
            m_stopped = true;
            break;
        }
        // The child path keeps '/' separators and a trailing slash, as searchFolder expects for
        // appending names.
        searchFolder(withSlash(folder + entries[i].name), depth + 1, location);
    }
    if (!identity.isEmpty())
        m_ancestors.removeLast();
}
