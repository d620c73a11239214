/*
 * Walks each search location's folders and filters every entry by name masks, attributes, path
 * filters, size and time stamps, reporting matches through the callbacks. `run` calls
 * `searchFolder` for each location; `searchFolder` recurses into plain subfolders and defers
 * linked ones to `m_linked`, which `run` drains afterwards. `matches` decides each entry, and
 * every report goes through `queue`. Files that need their contents read become `ContentReaders`
 * jobs. They wait in `m_pending`, and `deliver` hands out reports strictly in walk order,
 * including the folder-change notices. The shared state is `m_searched` (folder identities),
 * `m_pseudoDevices`, the location's device, and the `m_abort`/`m_stopped` flags.
 */
#include "engines/findfiles/tfilesearchengine.h"

#include "engines/findfiles/fileattributes.h"
#include "engines/findfiles/folderlisting.h"
#include "engines/findfiles/regularfile.h"
#include "engines/findfiles/wildcardmatch.h"
#include "styles/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <thread>

namespace {

// The pieces of a list of masks or locations, trimmed, without empty ones.
QStringList splitList(const QString &text)
{
    QStringList out;
    // Entries are separated by semicolons; surrounding blanks and empty entries are dropped.
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Content reports that may wait for their files while the walk goes on.
constexpr size_t PendingWindow = 512;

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
    m_needStamps = m_criteria.size.Min > 0 || m_criteria.size.Max > 0 || ts.CreatedBefore.isSet()
        || ts.CreatedAfter.isSet() || ts.ModifiedBefore.isSet() || ts.ModifiedAfter.isSet()
        || ts.AccessedBefore.isSet() || ts.AccessedAfter.isSet();
#ifndef Q_OS_WIN
    // Elsewhere the listing tells all attribute bits but read-only, and normal, which depends on it.
    m_statForAttributes = m_criteria.attribute(faReadOnly) != TFileAttributeStatus::fsIgnore
        || m_criteria.attribute(faNormal) != TFileAttributeStatus::fsIgnore;
#endif
}

QStringList TFileSearchEngine::parseMasks(const QString &text)
{
    QStringList masks;
    // Duplicates compare without case, so "*.txt;*.TXT" yields one mask; an empty list becomes
    // "*.*".
    for (const QString &mask : splitList(text))
        if (!masks.contains(mask, Qt::CaseInsensitive))
            masks << mask;
    if (masks.isEmpty())
        masks << QStringLiteral("*.*");
    return masks;
}

QList<TFileSearchEngine::Location> TFileSearchEngine::parseLocations(const QString &text, bool subfolders)
{
    // An optional depth prefix comes before '>'. "2-3>dir" gives depths 2 to 3, "3>dir" gives 1 to
    // 3, and ">dir" gives 1 with no maximum (0).
    static const QRegularExpression prefix(QStringLiteral("^(?:(\\d+)-)?(\\d*)>"));
    QList<Location> out;
    for (QString entry : splitList(text)) {
        Location loc;
        loc.maxDepth = subfolders ? 0 : 1;
        if (entry.startsWith(QLatin1Char('<'))) {
            loc.maxDepth = 1;
            entry.remove(0, 1);
        } else if (const QRegularExpressionMatch m = prefix.match(entry); m.hasMatch()) {
            // A minimum below 1 is raised to 1, so "0-2>" behaves as "1-2>".
            loc.minDepth = m.captured(1).isEmpty() ? 1 : qMax(1, m.captured(1).toInt());
            loc.maxDepth = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            entry.remove(0, m.capturedLength());
        }
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        // Each folder is made absolute, cleaned, written with forward slashes and given a trailing
        // slash, so the duplicate test compares like with like.
        loc.folder = withSlash(QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(entry).absoluteFilePath())));
        bool twice = false;
        for (const Location &other : out)
            twice = twice || SameFileName(other.folder, loc.folder);
        if (!twice)
            out << loc;
    }
    return out;
}

// The first non-blank line whose mask matches decides: '>' includes and '<' or no sign excludes. A
// path no line matches passes. With "<*.tmp" then ">*", a.tmp is excluded.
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
    // An unknown stamp fails any limit that is set.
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
    // Both ends are inclusive. A limit with only a time of 12:00 and before set passes a stamp at
    // 11:59 on any day.
    return before ? cmp <= 0 : cmp >= 0;
}

// Each bit marked set or unset must be so. Bits marked "any set" pass if at least one of them is
// on, and bits marked "any unset" pass if at least one of them is off.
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

// A subfolder is skipped only when it carries one of these bits and that bit is required to be
// off; every other status lets the walk enter it.
bool TFileSearchEngine::enterSubfolder(quint32 attributes) const
{
    for (quint32 bit : {faHidden, faSystem, faDevice, faTemporary, faOffline, faEncrypted, faVirtual})
        if ((attributes & bit) && m_criteria.attribute(bit) == TFileAttributeStatus::fsUnset)
            return false;
    return true;
}

quint32 TFileSearchEngine::attributesOf(const Folder &folder, const OpenFolder &open, const FolderEntry &entry) const
{
    // `QFileInfo` is used only for names that decode without loss, since a lossy name would lead
    // it to another path.
    const bool asText = !folder.lossy && entry.lossyName.isEmpty();
    if (m_statForAttributes && asText)
        return FileAttributesOf(QFileInfo(folder.path + entry.name));
    quint32 bits = 0;
    if (entry.isDir)
        bits |= faDirectory;
    if (entry.name.startsWith(QLatin1Char('.')))
        bits |= faHidden;
    if (entry.isLink)
        bits |= faReparsePoint;
    if (entry.isOther)
        bits |= faDevice;
    // A name that leads QFileInfo nowhere: what the listing told, and the status by the name's bytes.
    if (m_statForAttributes) {
        // Folders and special files are never marked read-only here.
        if (!entry.isDir && !entry.isOther && !open.status(entry).writable)
            bits |= faReadOnly;
        if (bits == 0)
            bits = faNormal;
    }
    return bits;
}

bool TFileSearchEngine::passesSizeAndTimes(const FileStatus &info, bool isDir) const
{
    // A folder counts as size 0; a limit of 0 means no limit on that side.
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

void TFileSearchEngine::fillDetails(const FileStatus &info, quint32 attributes, TFileDetails &details) const
{
    const bool isDir = attributes & faDirectory;
    // `attributesOf` already computed read-only and normal from a status call; otherwise they are
    // derived here from the status just read.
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
    // Only a link whose target does not exist is marked broken.
    details.BrokenLink = !info.exists && (attributes & faReparsePoint);
    details.CreatedTime = info.created;
    details.ModifiedTime = info.modified;
    details.AccessedTime = info.accessed;
}

// Returns No, Yes, or ByContent, which means the contents must still be read. Details are filled
// here only when a status was needed anyway.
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
    // The flag may already be set for a lossy folder, and it is never cleared.
    details.NameNotValid = details.NameNotValid || !entry.lossyName.isEmpty();
    if (!m_criteria.files.Filters.isEmpty()) {
        QString full = details.Location + details.Name;
        // A name without a dot is matched with one appended: /a/README is tested as /a/README.
        if (!details.Name.contains(QLatin1Char('.')))
            full += QLatin1Char('.');
        if (!passesFilters(m_criteria.files.Filters, full))
            return Verdict::No;
    }

    // Without size or time limits a file to be read is looked at only once it is reported.
    if (m_needStamps || !byContent) {
        // One status call serves both the size and time test and the details.
        const FileStatus info = folder.status(entry);
        if (m_needStamps && !passesSizeAndTimes(info, isDir))
            return Verdict::No;
        fillDetails(info, attributes, details);
    }
    return byContent ? Verdict::ByContent : Verdict::Yes;
}

void TFileSearchEngine::run()
{
    // Between 2 and 8 readers, whatever the hardware reports.
    if (!m_criteria.content.Phrase.isEmpty())
        m_readers = std::make_unique<ContentReaders>(m_content, int(qBound(2u, std::thread::hardware_concurrency(), 8u)));
    for (const Location &location : parseLocations(m_criteria.files.Location, m_criteria.files.Subfolders)) {
        if (m_abort || m_stopped)
            break;
        // Each location is a walk of its own: a folder met in another one is searched again.
        m_searched.clear();
        m_linked.clear();
        m_pseudoDevices.clear();
        searchFolder({location.folder, FileLayer::nativePath(location.folder), 1, false}, location);
        // Linked folders are searched after the location's own tree, first in, first out; a folder
        // already seen is skipped by its identity.
        while (!m_linked.empty() && !m_abort && !m_stopped) {
            const Folder linked = std::move(m_linked.front());
            m_linked.pop_front();
            searchFolder(linked, location);
        }
    }
    // `deliver(0)` waits for every outstanding content job. After a stop, nothing more is
    // reported.
    if (!m_stopped)
        deliver(0);
    // Pending reports hold jobs, so they are dropped before the readers that own those jobs.
    m_pending.clear();
    m_readers.reset();
}

void TFileSearchEngine::report(Pending &pending)
{
    // A path is kept only for content matches without size or time limits. Their details are read
    // now, after the contents passed.
    if (!pending.path.isEmpty())
        fillDetails(StatusOfPath(pending.path), pending.attributes, pending.details);
    m_callbacks.fileMatched(pending.details);
}

void TFileSearchEngine::queue(Pending &&pending)
{
    // Nothing is waiting and no read is needed, so reporting at once keeps the order.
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
    // Below 512 waiting, `keep` equals the queue size, so only finished heads are reported and
    // none is waited for. At 512, `deliver` waits on the head until 256 remain, which bounds
    // memory.
    deliver(m_pending.size() >= PendingWindow ? PendingWindow / 2 : m_pending.size());
}

bool TFileSearchEngine::deliver(size_t keep)
{
    const bool negate = m_criteria.content.Options & TFindCriteria::csoNegate;
    while (!m_pending.empty()) {
        Pending &head = m_pending.front();
        if (head.job && !ContentReaders::isDone(head.job)) {
            // The head is still being read and the queue is short enough to let it be.
            if (m_pending.size() <= keep)
                return true;
            // A failed wait means the search was aborted while waiting.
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
                // An unreadable file is never reported, even when the phrase is negated; negation
                // turns Found into hidden and NotFound into shown.
                wanted = r != TContentSearch::Result::Unreadable && (r == TContentSearch::Result::Found) != negate;
            }
            if (wanted && m_callbacks.fileMatched)
                report(head);
        }
        m_pending.pop_front();
    }
    return true;
}

bool TFileSearchEngine::mayEnter(const FolderListing &listing, bool isLocation, bool &pseudo)
{
    // The location's device and pseudo flag are taken from its top folder, at depth 1, and hold
    // for the whole walk of it.
    const quint64 device = listing.device();
    if (isLocation) {
        m_locationDevice = device;
        m_locationPseudo = listing.onPseudoFileSystem();
    }
    // Folders on the location's own device are always entered.
    if (device == m_locationDevice) {
        pseudo = m_locationPseudo;
        return true;
    }
    // A walk that starts on one stays on it: its links (/proc/self/root) lead to the whole disk.
    if (m_locationPseudo)
        return false;
    // Each other device is probed once and its answer cached for the rest of the walk.
    auto known = m_pseudoDevices.constFind(device);
    if (known == m_pseudoDevices.cend())
        known = m_pseudoDevices.insert(device, listing.onPseudoFileSystem());
    pseudo = *known;
    // Made up as they are read, without end through their links back to the whole disk: not
    // entered from a location elsewhere.
    return !pseudo;
}

// First announces the folder through the queue, so the notice arrives in order with its files.
// Then it reports matching entries, and finally descends into subfolders within the depth limit.
void TFileSearchEngine::searchFolder(const Folder &folder, const Location &location)
{
    if (m_abort || m_stopped)
        return;
    FolderListing listing(folder.native);
    bool pseudo = false;
    if (listing.isOpen()) {
        if (!mayEnter(listing, folder.depth == 1, pseudo))
            return;
        // A folder reached again, through a link, is not searched again.
        const QByteArray identity = listing.identity();
        if (!identity.isEmpty()) {
            // An identity already in the set leaves its size unchanged, which means this folder
            // was searched before.
            const qsizetype before = m_searched.size();
            m_searched.insert(identity);
            if (m_searched.size() == before)
                return;
        }
    }
    const QList<FolderEntry> entries = listing.entries();
    const QString native = QDir::toNativeSeparators(folder.path);
    // An entry with an empty name stands for the folder itself and becomes a folder-change notice.
    Pending entered;
    entered.folder = native;
    queue(std::move(entered));

    const OpenFolder open(folder.native);
    // Attributes are worked out lazily, at most once per entry, because `attributesOf` may need a
    // status call.
    QList<quint32> attributes(entries.size(), 0);
    QList<bool> known(entries.size(), false);
    auto attributesAt = [&](qsizetype i) {
        if (!known[i]) {
            attributes[i] = attributesOf(folder, open, entries[i]);
            known[i] = true;
        }
        return attributes[i];
    };

    // Above the minimum depth no files are reported, but subfolders are still walked.
    if (folder.depth >= location.minDepth) {
        std::shared_ptr<const FolderHandle> handle; // for the files to be read, opened with the first
        QList<bool> reported(entries.size(), false);
        // Masks form the outer loop, so results come grouped in mask order; `reported` keeps an
        // entry that matches several masks from being reported twice.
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
                p.details.NameNotValid = folder.lossy;
                const Verdict v = matches(open, entries[i], attributesAt(i), p.details);
                if (v == Verdict::No)
                    continue;
                reported[i] = true;
                // With no stamps needed, the details are filled later, in `report`, from this
                // path.
                if (v == Verdict::ByContent && !m_needStamps) {
                    p.path = folder.native + NativeNameOf(entries[i]);
                    p.attributes = attributesAt(i);
                }
                if (v == Verdict::ByContent) {
                    // All files of this folder share one `FolderHandle`, which lives until the
                    // last job holding it ends. It is kept open only when the folder has four or
                    // more entries.
                    if (!handle)
                        handle = std::make_shared<const FolderHandle>(folder.path, folder.native, entries.size() >= 4,
                                                                      pseudo);
                    p.job = m_readers->submit(handle, NativeNameOf(entries[i]));
                }
                queue(std::move(p));
            }
        }
    }

    if (m_readers)
        m_readers->flushOld();
    // A `maxDepth` of 0 means unlimited; a location written with '<' has `maxDepth` 1, so it stops
    // here at its own folder.
    if (location.maxDepth != 0 && folder.depth >= location.maxDepth)
        return;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The listing and the attributes must both call the entry a folder.
        if (!entries[i].isDir || !(attributesAt(i) & faDirectory) || !enterSubfolder(attributesAt(i)))
            continue;
        if (m_abort || m_stopped) {
            m_stopped = true;
            break;
        }
        Folder sub{withSlash(folder.path + entries[i].name), SubfolderOf(folder.native, entries[i]), folder.depth + 1,
                   folder.lossy || !entries[i].lossyName.isEmpty()};
        // Linked folders wait for `run`, so the plain tree is searched first.
        if (entries[i].isLink)
            m_linked.push_back(std::move(sub));
        else
            searchFolder(sub, location);
    }
}
