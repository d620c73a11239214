#pragma once

#include <QList>
#include <QString>

// The items of the print page's printer list: every printer in the system's order, the current
// one (names compared without regard to case) selected; pictures 0/1 (a printer) mark local
// printers, 2/3 (a printer joined to a network) connected ones, the lower number of each pair the
// current printer.
class TPrinterList
{
public:
    struct Printer
    {
        QString name;
        bool local = true;
    };
    struct Item
    {
        QString caption;
        int picture = 0;
    };

    // selected: the index of the last item matching current, or -1.
    static QList<Item> items(const QList<Printer> &printers, const QString &current, int *selected);
    // The system's local and connected printers.
    static QList<Printer> systemPrinters();
    // The system's default printer, empty when there is none.
    static QString defaultPrinterName();
};
