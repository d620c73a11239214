#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

// Windows file attribute bits, the same values on every platform.
enum TFileAttribute : quint32 {
    faReadOnly = 0x1,
    faHidden = 0x2,
    faSystem = 0x4,
    faDirectory = 0x10,
    faArchive = 0x20,
    faDevice = 0x40,
    faNormal = 0x80,
    faTemporary = 0x100,
    faSparseFile = 0x200,
    faReparsePoint = 0x400,
    faCompressed = 0x800,
    faOffline = 0x1000,
    faNotContentIndexed = 0x2000,
    faEncrypted = 0x4000,
    faVirtual = 0x10000,
};

// What one attribute must be: set, clear, either way; or, for a group, any of them set or clear.
enum class TFileAttributeStatus { fsIgnore, fsSet, fsUnset, fsAnySet, fsAnyUnset };

// A time limit of a search: a date, a time of day, both, or neither (no bound). A date alone
// compares dates, a time of day alone compares times of day, both compare the full date-time.
struct TTimeLimit
{
    QDate date;  // invalid: no date part
    QTime time;  // invalid or 00:00: no time part

    bool isSet() const { return hasDate() || hasTime(); }
    bool hasDate() const { return date.isValid(); }
    bool hasTime() const { return time.isValid() && time.msecsSinceStartOfDay() != 0; }
    // The limit as the date and time boxes give it: the date when its box is checked, plus the
    // time of day when that box is checked.
    static TTimeLimit fromBoxes(bool dateChecked, const QDate &date, bool timeChecked, const QTime &time);
};

// Everything a file search looks for. The search copies it before its thread starts.
struct TFindCriteria
{
    struct Files
    {
        QString FileName;      // masks separated by ";"
        QString Location;      // folders separated by ";", each may carry a depth prefix
        bool Subfolders = true;
        QStringList Filters;   // exclusion masks; ">" in front marks an inclusion mask
    } files;

    enum ContentOption { csoCaseSensitive = 0x1, csoWholeWord = 0x2, csoNegate = 0x4 };
    struct Content
    {
        QString Phrase;
        int Options = 0;
    } content;

    // The attributes in the order the window hands them over.
    static constexpr std::array<quint32, 15> AttributeOrder = {
        faArchive, faReadOnly, faHidden, faSystem, faDirectory, faCompressed, faEncrypted, faOffline,
        faReparsePoint, faSparseFile, faTemporary, faDevice, faNormal, faVirtual, faNotContentIndexed};
    std::array<TFileAttributeStatus, 15> attributes = defaultAttributes();
    static std::array<TFileAttributeStatus, 15> defaultAttributes();
    TFileAttributeStatus attribute(quint32 bit) const;
    void setAttribute(quint32 bit, TFileAttributeStatus status);

    struct Size
    {
        qint64 Min = 0;  // 0: no bound
        qint64 Max = 0;
    } size;

    struct TimeStamp
    {
        TTimeLimit CreatedBefore, CreatedAfter, ModifiedBefore, ModifiedAfter, AccessedBefore, AccessedAfter;
        void Clear() { *this = TimeStamp(); }
    } timeStamp;
};
