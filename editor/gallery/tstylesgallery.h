#pragma once

#include <QList>
#include <QString>

class TRibbonGalleryModel;

// The styles gallery's contents: one item per style file in the all-users data folder.
class TStylesGallery
{
public:
    struct Entry
    {
        QString caption; // the file name without its last extension
        QString hint;    // folder, separator, file name
    };

    // The files matching "*.ustyle" in folder (hidden, system and read-only ones included, folders
    // not), in the order the file system returns them.
    static QList<Entry> ListStyleFiles(const QString &folder);
    // Fills group 0 of the gallery from the all-users data folder; the hint is also the item's tag.
    static void FillStylesGallery(TRibbonGalleryModel *model);
    // Indices of the group-0 items whose caption equals name exactly.
    static QList<int> ItemsNamed(const TRibbonGalleryModel *model, const QString &name);
};
