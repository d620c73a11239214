#include "editor/recent/trecentdocumentscontroller.h"

#include "editor/recent/tinifile.h"
#include "styles/etarnelerror.h"
#include "styles/namecompare.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

namespace {

bool isPathDelimiter(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool isDelimiter(QChar c)
{
    return isPathDelimiter(c) || c == u':';
}

qsizetype lastDelimiter(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isDelimiter(path[i]))
            return i;
    return -1;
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
    return SameTextAZ(a, b);
}

QString TRecentDocumentsController::FolderPart(const QString &path)
{
    qsizetype i = lastDelimiter(path);
    if (i < 0)
        return QString();
    // A root folder keeps its separator ("C:\", "/"); any other loses it.
    if (i > 0 && isPathDelimiter(path[i]) && !isDelimiter(path[i - 1]))
        --i;
    return path.left(i + 1);
}

QString TRecentDocumentsController::CaptionOf(const QString &path)
{
    return path.mid(lastDelimiter(path) + 1);
}

QString TRecentDocumentsController::DescriptionOf(const QString &path)
{
    QString d = path;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    d.replace(separators, QStringLiteral(" \u00BB "));
    return d;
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
        TRecentEntry e;
        e.Hint = path;
        e.Caption = CaptionOf(path);
        e.Description = DescriptionOf(path);
        e.ImageIndex = list == RecentDocuments ? 0 : 1;
        l.prepend(e);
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
    const int n = AIniFile.readInteger(section, QStringLiteral("Count"), 0);
    // Keys above the highest numbered key all read as the same empty entry: one of them stands
    // for all, so a huge count does not mean a huge loop.
    int highest = -1;
    static const QRegularExpression numbered(QStringLiteral("^(\\d{1,9})(Pinned)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString &key : AIniFile.readSection(section)) {
        const QRegularExpressionMatch m = numbered.match(key);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    }
    const int start = std::min(n - 1, highest + 1);
    for (int i = start; i >= 0; --i) {
        const QString key = QString::number(i);
        const int at = AddItem(list, AIniFile.readString(section, key));
        m_lists[list][at].Pinned = AIniFile.readBool(section, key + QLatin1String("Pinned"), false);
    }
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
