/*
 * Builds the captions and pictures of the printer list from a list of printers, and reads the
 * system's printers and its default printer through QPrinterInfo. items takes any printer list, so
 * the matching and numbering work the same whatever systemPrinters returned.
 */
#include "editor/print/tprinterlist.h"

#include <QPrinterInfo>

QList<TPrinterList::Item> TPrinterList::items(const QList<Printer> &printers, const QString &current, int *selected)
{
    QList<Item> out;
    int chosen = -1;
    for (const Printer &p : printers) {
        // An empty current name matches nothing. Names are lowercased, then compared with the
        // locale's collation.
        const bool isCurrent = !current.isEmpty()
                && QString::localeAwareCompare(p.name.toLower(), current.toLower()) == 0;
        // A later match overwrites an earlier one, so the last matching printer is the one
        // selected.
        if (isCurrent)
            chosen = int(out.size());
        // Example: a local current printer gets picture 0, and a connected printer that is not
        // current gets 3.
        out.append(Item{p.name, (p.local ? 0 : 2) + (isCurrent ? 0 : 1)});
    }
    if (selected)
        *selected = chosen;
    return out;
}

QList<TPrinterList::Printer> TPrinterList::systemPrinters()
{
    QList<Printer> out;
    const QList<QPrinterInfo> infos = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : infos)
        out.append(Printer{info.printerName(), !info.isRemote()});
    return out;
}

QString TPrinterList::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}
