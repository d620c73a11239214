/*
 * Lists the style files of a folder, turns them into items of the gallery's group 0, and finds
 * items by caption so the last used style can be applied again.
 */
#include "editor/gallery/tstylesgallery.h"

#include "platform/ui/ribbongallerymodel.h"
#include "styles/datafolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QList<TStylesGallery::Entry> TStylesGallery::ListStyleFiles(const QString &folder)
{
    QString dir = folder;
    // A missing separator is added, so "C:/Styles" and "C:/Styles/" give the same hints.
    if (!dir.endsWith(u'/') && !dir.endsWith(QDir::separator()))
        dir += u'/';
    QList<Entry> entries;
    // No sorting: the iterator hands out names in the directory's own order.
    QDirIterator it(dir, {QStringLiteral("*.ustyle")}, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        // Example: "Dark.v2.ustyle" gives the caption "Dark.v2"; a name beginning with its only
        // dot, such as ".ustyle", gets an empty caption.
        entries.append(Entry{dot > 0 ? name.left(dot) : QString(), dir + name});
    }
    return entries;
}

void TStylesGallery::FillStylesGallery(TRibbonGalleryModel *model)
{
    if (!model)
        return;
    // The group is added only when the model has none, so the items always go to group 0.
    if (model->groupCount() == 0)
        model->addGroup(QStringLiteral("Editor Visual Styles"));
    for (const Entry &e : ListStyleFiles(GetCommonDataFolder()))
        model->addItem(0, e.caption, QIcon(), e.hint, e.hint);
}

QList<int> TStylesGallery::ItemsNamed(const TRibbonGalleryModel *model, const QString &name)
{
    QList<int> found;
    if (!model || model->groupCount() == 0)
        return found;
    for (int i = 0; i < model->itemCount(0); ++i) {
        if (model->item(0, i).caption == name)
            found.append(i);
    }
    return found;
}
