#include "editor/recent/trecentdocumentscontroller.h"

#include "engines/stored/tinifile.h"
#include "styles/etarnelerror.h"
#include "styles/filenames.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The number of a key that names an entry ("0", "17"), written as the profile functions look it up:
// decimal, no sign, no leading zero. -1 for any other key.
int entryKeyIndex(const QString &key)
{
    if (key.isEmpty() || key.size() > 10 || (key.size() > 1 && key.front() == u'0'))
        return -1;
    qint64 n = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= std::numeric_limits<int>::max() ? int(n) : -1;
}

} // namespace

TRecentDocumentsController::TRecentDocumentsController(QObject *parent)
    : QObject(parent)
{
}

TRecentDocumentsController::~TRecentDocumentsController()
{
    if (m_iniFileName.isEmpty())
        return;
    try {
        SaveToIniFile(m_iniFileName);
    } catch (const ETarnelError &e) {
        if (m_errorHandler)
            m_errorHandler(e.message());
        else
            qWarning("%s", qPrintable(e.message()));
    }
}

bool TRecentDocumentsController::SamePath(const QString &a, const QString &b)
{
    return SameFileName(a, b);
}

QString TRecentDocumentsController::FolderPart(const QString &path)
{
    qsizetype i = LastPathDelimiter(path);
    if (i < 0)
        return QString();
    // A root folder keeps its separator ("C:\", "/"); any other loses it.
    if (i > 0 && IsPathSeparator(path[i]) && !IsPathDelimiter(path[i - 1]))
        --i;
    return path.left(i + 1);
}

QString TRecentDocumentsController::CaptionOf(const QString &path)
{
    return path.mid(LastPathDelimiter(path) + 1);
}

QString TRecentDocumentsController::DescriptionOf(const QString &path)
{
    // The separators that open a path without a drive ("/home", "\\server") name no folder: they
    // would open the text with a lone " » ".
    qsizetype from = 0;
    while (from < path.size() && IsPathSeparator(path[from]))
        ++from;
    if (from == path.size())
        return path;
    QString d;
    d.reserve(path.size() + 8);
    for (const QChar c : QStringView(path).mid(from)) {
        if (IsPathSeparator(c))
            d += QStringLiteral(" \u00BB ");
        else
            d += c;
    }
    return d;
}

TRecentEntry TRecentDocumentsController::makeEntry(List list, const QString &path)
{
    TRecentEntry e;
    e.Hint = path;
    e.Caption = CaptionOf(path);
    e.Description = DescriptionOf(path);
    e.ImageIndex = list == RecentDocuments ? 0 : 1;
    return e;
}

int TRecentDocumentsController::FindItem(List list, const QString &path) const
{
    const QList<TRecentEntry> &l = m_lists[list];
    for (int i = 0; i < l.size(); ++i)
        if (SamePath(l.at(i).Hint, path))
            return i;
    return -1;
}

int TRecentDocumentsController::AddItem(List list, const QString &path)
{
    QList<TRecentEntry> &l = m_lists[list];
    const int found = FindItem(list, path);
    if (found < 0) {
        l.prepend(makeEntry(list, path));
    } else {
        l.move(found, 0);
    }
    while (l.size() > MaxEntries)
        l.removeLast();
    return 0;
}

void TRecentDocumentsController::Add(const QString &AFileName)
{
    AddItem(RecentDocuments, AFileName);
    AddItem(RecentPaths, FolderPart(AFileName));
    emit changed(RecentDocuments);
    emit changed(RecentPaths);
}

void TRecentDocumentsController::SetCurrentFileName(const QString &AFileName)
{
    m_lists[CurrentFolder].clear();
    const QString folder = FolderPart(AFileName);
    if (!folder.isEmpty())
        AddItem(CurrentFolder, folder);
    emit changed(CurrentFolder);
}

void TRecentDocumentsController::setPinned(List list, int index, bool pinned)
{
    if (index < 0 || index >= m_lists[list].size() || m_lists[list][index].Pinned == pinned)
        return;
    m_lists[list][index].Pinned = pinned;
    emit changed(list);
}

void TRecentDocumentsController::LoadFromIniFile(const QString &AFileName)
{
    const TIniFile ini(AFileName);
    LoadFromIni(ini);
}

void TRecentDocumentsController::SaveToIniFile(const QString &AFileName)
{
    TIniFile ini(AFileName);
    SaveToIni(ini);
    ini.updateFile();
}

void TRecentDocumentsController::LoadFromIni(const TIniFile &AIniFile)
{
    LoadGroup(RecentDocuments, AIniFile, QStringLiteral("RecentDocuments"));
    LoadGroup(RecentPaths, AIniFile, QStringLiteral("RecentPaths"));
}

void TRecentDocumentsController::SaveToIni(TIniFile &AIniFile)
{
    SaveGroup(RecentDocuments, AIniFile, QStringLiteral("RecentDocuments"));
    SaveGroup(RecentPaths, AIniFile, QStringLiteral("RecentPaths"));
}

void TRecentDocumentsController::LoadGroup(List list, const TIniFile &AIniFile, const QString &section)
{
    m_lists[list].clear();
    const QHash<QString, QString> values = AIniFile.sectionValues(section);
    int count = 0;
    TIniFile::toInteger(values.value(QStringLiteral("COUNT")), &count);

    // Keys Count - 1 down to 0, each added on top. A number without a key reads as an empty path,
    // and a run of them adds that one entry again and again, so each run is added once, with the
    // pin flag of its lowest number: the work follows the keys that exist, whatever Count says.
    std::vector<int> keys;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int index = entryKeyIndex(it.key());
        if (index >= 0 && index < count)
            keys.push_back(index);
    }
    std::sort(keys.begin(), keys.end(), std::greater<int>());
    auto add = [&](int index, const QString &path) {
        const int at = AddItem(list, path);
        int pinned = 0;
        m_lists[list][at].Pinned =
            TIniFile::toInteger(values.value(QString::number(index) + QStringLiteral("PINNED")), &pinned) && pinned != 0;
    };
    int above = count; // the numbers from here up are done
    for (const int index : keys) {
        if (index + 1 < above)
            add(index + 1, QString());
        add(index, values.value(QString::number(index)));
        above = index;
    }
    if (above > 0)
        add(0, QString());
    emit changed(list);
}

void TRecentDocumentsController::SaveGroup(List list, TIniFile &AIniFile, const QString &section) const
{
    const QList<TRecentEntry> &l = m_lists[list];
    AIniFile.eraseSection(section);
    AIniFile.writeInteger(section, QStringLiteral("Count"), int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        AIniFile.writeString(section, QString::number(i), l.at(i).Hint);
        AIniFile.writeString(section, QString::number(i) + QLatin1String("Pinned"),
                             l.at(i).Pinned ? QStringLiteral("1") : QStringLiteral("0"));
    }
}
