/*
 * Maps the stored Qt meta properties of a class to TXmlPropertyInfo entries and converts each
 * value to and from the text of a property file. persisted builds the list once per meta-object
 * with describe and keeps it in a cache. registerSetType adds member names to a shared set-type
 * registry and empties that cache, so lists built afterwards see the new members; one mutex guards
 * both the registry and the cache. Values are read with setFromText or setMissing and written with
 * shouldWrite and toText, while integer-like kinds pass through ordinal and setOrdinal, which
 * truncate to the stored width.
 */
#include "styles/txmlpropertyinfo.h"

#include "styles/exmlpropertyerror.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

QMutex g_setMutex;

QHash<QString, QStringList> &setTypes()
{
    // Holds set member names by bit position for set types named in class info; TFontStyles is
    // available without being registered.
    static QHash<QString, QStringList> types{
        {QStringLiteral("TFontStyles"),
         {QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")}}};
    return types;
}

QString classInfo(const QMetaObject *mo, const QString &key)
{
    const QByteArray k = key.toLatin1();
    // Indices run from the highest down, so when a class and one of its ancestors both declare the
    // key, the class's own entry is found first.
    for (int i = mo->classInfoCount() - 1; i >= 0; --i) {
        const QMetaClassInfo ci = mo->classInfo(i);
        if (k == ci.name())
            return QString::fromLatin1(ci.value());
    }
    return QString();
}

const QDate kZeroDate(1899, 12, 30);

bool isZero(const QDateTime &dt)
{
    // An invalid date-time and midnight of kZeroDate both count as zero, which shouldWrite leaves
    // out of the file.
    return !dt.isValid() || (dt.date() == kZeroDate && dt.time() == QTime(0, 0));
}

QString floatText(double v)
{
    // General format, 15 significant digits, "." always; exponents as 1E20 and 1.5E-5.
    QString s = QString::number(v, 'g', 15);
    // Only exponent forms are rewritten: "1e+20" loses its '+' to give "1E20", and "1.5e-05" loses
    // the leading zero to give "1.5E-5"; at least one exponent digit is always kept.
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exp = s.mid(e + 1);
        const bool neg = exp.startsWith(QLatin1Char('-'));
        exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = s.left(e) + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    return s;
}

bool parseDateTime(const QString &text, QDateTime &out)
{
    const QString t = text.trimmed();
    auto parseTime = [](const QString &s, QTime &time) {
        // A time is tried with milliseconds first, then with seconds, then with minutes only.
        for (const char *f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
            time = QTime::fromString(s, QLatin1String(f));
            if (time.isValid())
                return true;
        }
        return false;
    };
    QDate date = kZeroDate;
    QTime time(0, 0);
    // A 'T' splits a date from a time; text with ':' but no 'T' is a time on kZeroDate, so "12:30"
    // gives 1899-12-30 12:30; any other text must be a date alone, taken at midnight.
    const qsizetype tpos = t.indexOf(QLatin1Char('T'));
    if (tpos >= 0) {
        date = QDate::fromString(t.left(tpos), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid() || !parseTime(t.mid(tpos + 1), time))
            return false;
    } else if (t.contains(QLatin1Char(':'))) {
        if (!parseTime(t, time))
            return false;
    } else {
        date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return false;
    }
    out = QDateTime(date, time, Qt::UTC);
    return true;
}

} // namespace

static QHash<const QMetaObject *, QList<TXmlPropertyInfo>> &infoCache()
{
    // Keyed by the meta-object pointer, so each class is described only once until registerSetType
    // empties the cache.
    static QHash<const QMetaObject *, QList<TXmlPropertyInfo>> cache;
    return cache;
}

void TXmlPropertyInfo::registerSetType(const QString &setType, const QStringList &members)
{
    QMutexLocker lock(&g_setMutex);
    setTypes().insert(setType, members);
    infoCache().clear();
}

QList<TXmlPropertyInfo> TXmlPropertyInfo::persisted(const QMetaObject *mo)
{
    {
        // The lock is released before describe runs because describe takes the same non-recursive
        // mutex for registered set types and would otherwise deadlock.
        QMutexLocker lock(&g_setMutex);
        const auto it = infoCache().constFind(mo);
        if (it != infoCache().constEnd())
            return *it;
    }
    QList<TXmlPropertyInfo> list = describe(mo);
    // Two threads may describe the same class at the same time; the later insert simply replaces
    // an equal list.
    QMutexLocker lock(&g_setMutex);
    infoCache().insert(mo, list);
    return list;
}

QList<TXmlPropertyInfo> TXmlPropertyInfo::describe(const QMetaObject *mo)
{
    QList<TXmlPropertyInfo> list;
    // Starting at QObject's property count skips the properties QObject itself declares but keeps
    // those of every class between QObject and mo, ancestors first.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isStored())
            continue;
        TXmlPropertyInfo info;
        info.m_prop = p;
        info.m_name = QString::fromLatin1(p.name());
        const QMetaType mt = p.metaType();
        // The width starts as the size of the property's type and is narrowed below for
        // enumerations and sets.
        info.m_width = int(mt.sizeOf());
        // A default comes from the class info "default:<name>"; text that parseInt rejects leaves
        // kNoDefault, and a value beyond 32 bits keeps only its low 32 bits.
        const QString def = classInfo(mo, QLatin1String("default:") + info.m_name);
        if (!def.isEmpty()) {
            qint64 v;
            if (parseInt(def, v))
                info.m_default = qint32(v);
        }
        const QString setType = classInfo(mo, QLatin1String("set:") + info.m_name);
        if (mt.flags() & QMetaType::PointerToQObject) {
            info.m_kind = Object;
        } else if (mt.id() == QMetaType::QStringList) {
            info.m_kind = StringList;
        } else if (p.isEnumType()) {
            info.m_enum = p.enumerator();
            if (info.m_enum.isFlag()) {
                info.m_kind = Set;
                // Only keys with exactly one bit set become members, each at the index of its bit,
                // while combined keys and zero are skipped; for example keys 1, 2 and 8 give
                // members a, b, an empty slot, then d.
                for (int k = 0; k < info.m_enum.keyCount(); ++k) {
                    const uint v = uint(info.m_enum.value(k));
                    if (v == 0 || (v & (v - 1)) != 0)
                        continue;
                    const int bit = qCountTrailingZeroBits(v);
                    while (info.m_members.size() <= bit)
                        info.m_members.append(QString());
                    info.m_members[bit] = QString::fromLatin1(info.m_enum.key(k));
                }
                // The width follows the number of member slots: up to 8 take one byte, up to 16
                // take two, and more take four.
                info.m_width = info.m_members.size() <= 8 ? 1 : info.m_members.size() <= 16 ? 2 : 4;
            } else {
                info.m_kind = Enumeration;
                // An enumeration with up to 256 identifiers is stored in one byte, otherwise in
                // two.
                info.m_width = info.m_enum.keyCount() <= 256 ? 1 : 2;
            }
            info.m_signed = false;
        } else if (!setType.isEmpty()) {
            QMutexLocker lock(&g_setMutex);
            info.m_members = setTypes().value(setType);
            // A set type that was never registered leaves the property Unsupported, so it is
            // dropped from the list.
            info.m_kind = info.m_members.isEmpty() ? Unsupported : Set;
            info.m_signed = false;
            // A set is as wide as its members need: one byte up to 8, two up to 16, else four.
            const int need = info.m_members.size() <= 8 ? 1 : info.m_members.size() <= 16 ? 2 : 4;
            info.m_width = qMin(info.m_width, need);
        } else {
            // Types not listed here keep Unsupported and are dropped; long and unsigned long
            // become Int64 or Integer depending on their size on the platform.
            switch (mt.id()) {
            case QMetaType::Bool: info.m_kind = Boolean; info.m_signed = false; break;
            case QMetaType::Char: info.m_kind = Character; info.m_signed = false; break;
            case QMetaType::QChar:
            case QMetaType::Char16: info.m_kind = WideCharacter; info.m_signed = false; break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::SChar: info.m_kind = Integer; break;
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::UChar: info.m_kind = Integer; info.m_signed = false; break;
            case QMetaType::Long: info.m_kind = mt.sizeOf() == 8 ? Int64 : Integer; break;
            case QMetaType::ULong: info.m_kind = mt.sizeOf() == 8 ? Int64 : Integer; info.m_signed = false; break;
            case QMetaType::LongLong: info.m_kind = Int64; break;
            case QMetaType::ULongLong: info.m_kind = Int64; info.m_signed = false; break;
            case QMetaType::Double:
            case QMetaType::Float: info.m_kind = Float; break;
            case QMetaType::QDateTime: info.m_kind = DateTime; break;
            case QMetaType::QString: info.m_kind = Text; break;
            default: break;
            }
        }
        if (info.m_kind != Unsupported)
            list.append(info);
    }
    return list;
}

bool TXmlPropertyInfo::parseInt(const QString &text, qint64 &value)
{
    // An optionally signed decimal; "$1F" and "0x1F" are read as hexadecimal as well.
    QStringView s = QStringView(text).trimmed();
    bool neg = false;
    // The sign is read before the hexadecimal prefix, so "-$80" reads as -128 while "$-80" fails
    // the digit check.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        neg = s.startsWith(QLatin1Char('-'));
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        s = s.mid(1);
        base = 16;
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        s = s.mid(2);
        base = 16;
    }
    // A prefix with no digits after it, such as "0x" or "$", is rejected.
    if (s.isEmpty())
        return false;
    // Every character is checked first because toULongLong would accept signs and blanks; only
    // ASCII digits pass, plus a-f and A-F in base 16.
    for (const QChar c : s) {
        const bool digit = c.isDigit() && c.unicode() < 0x80;
        const bool hex = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        if (!digit && !hex)
            return false;
    }
    bool ok = false;
    const quint64 u = s.toULongLong(&ok, base);
    // The magnitude may reach 2^63 only when the number is negative, so exactly the qint64 range
    // is accepted.
    if (!ok || u > quint64(1) << 63 || (!neg && u == quint64(1) << 63))
        return false;
    value = neg ? qint64(0 - u) : qint64(u);
    return true;
}

qint64 TXmlPropertyInfo::truncated(qint64 value) const
{
    // At 8 bytes or more no masking is needed, and shifting a 64-bit value by 64 would be
    // undefined.
    if (m_width >= 8)
        return value;
    const int bits = m_width * 8;
    const quint64 mask = (quint64(1) << bits) - 1;
    quint64 u = quint64(value) & mask;
    // Signed values are sign-extended from the top stored bit: with a width of 1, 200 (0xC8)
    // becomes -56, while an unsigned property keeps 200.
    if (m_signed && (u >> (bits - 1)) != 0)
        u |= ~mask;
    return qint64(u);
}

qint32 TXmlPropertyInfo::ordinal(const QObject *o) const
{
    const QVariant v = m_prop.read(o);
    switch (m_kind) {
    case Boolean: return v.toBool() ? 1 : 0;
    // The char is read through uchar so that bytes above 127 come out as 128 to 255 instead of
    // negative numbers.
    case Character: return qint32(uchar(v.value<char>()));
    case WideCharacter: return qint32(v.toChar().unicode());
    case Enumeration:
    case Set: return qint32(v.toLongLong());
    default: return qint32(v.toLongLong());
    }
}

void TXmlPropertyInfo::setOrdinal(QObject *o, qint64 value) const
{
    // Truncating first makes out-of-range input wrap into the property's width instead of failing
    // the conversion.
    value = truncated(value);
    QVariant v;
    switch (m_kind) {
    case Boolean: v = QVariant(value != 0); break;
    case Character: v = QVariant::fromValue(char(value)); break;
    case WideCharacter: v = QVariant::fromValue(QChar(char16_t(value))); break;
    default: v = QVariant(value); break;
    }
    // When the variant cannot be converted to the property's type, a default-constructed value of
    // that type is written instead.
    if (!v.convert(m_prop.metaType()))
        v = QVariant(m_prop.metaType());
    m_prop.write(o, v);
}

QString TXmlPropertyInfo::setText(quint32 bits) const
{
    QStringList names;
    // Bits beyond the known members and bits at unnamed slots are dropped; with TFontStyles, bits
    // 5 give "[fsBold,fsUnderline]" and 0 gives "[]".
    for (int i = 0; i < m_members.size() && i < 32; ++i) {
        if ((bits >> i) & 1u && !m_members.at(i).isEmpty())
            names.append(m_members.at(i));
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool TXmlPropertyInfo::shouldWrite(const QObject *o) const
{
    switch (m_kind) {
    // Float, DateTime, Text and Int64 values are written only when they are not zero or empty; the
    // other kinds are written when they differ from the declared default, so with kNoDefault only
    // a value equal to that constant is left out.
    case Float: return m_prop.read(o).toDouble() != 0;
    case DateTime: return !isZero(m_prop.read(o).toDateTime());
    case Text: return !m_prop.read(o).toString().isEmpty();
    case Int64: return m_prop.read(o).toLongLong() != 0;
    default: return ordinal(o) != m_default;
    }
}

QString TXmlPropertyInfo::toText(const QObject *o) const
{
    switch (m_kind) {
    case Integer:
        return QString::number(m_prop.read(o).toLongLong());
    case Character:
    case WideCharacter:
        // The character is written as a single UTF-16 code unit.
        return QString(QChar(char16_t(ordinal(o))));
    case Boolean:
        return ordinal(o) ? QStringLiteral("1") : QStringLiteral("0");
    case Enumeration: {
        const char *key = m_enum.valueToKey(ordinal(o));
        // A value that has no identifier is written as its number.
        return key ? QString::fromLatin1(key) : QString::number(ordinal(o));
    }
    case Set:
        return setText(quint32(ordinal(o)));
    case Float:
        return floatText(m_prop.read(o).toDouble());
    case DateTime: {
        const QDateTime dt = m_prop.read(o).toDateTime();
        // The checks run in this order: midnight gives the date alone, even on kZeroDate; a time
        // on kZeroDate gives the time alone; anything else gives both parts joined by 'T', the
        // forms parseDateTime reads back.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (dt.date() == kZeroDate)
            return dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
        return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
            + dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    case Text:
        return m_prop.read(o).toString();
    case Int64:
        // Unsigned 64-bit values are printed as unsigned so that values above the signed maximum
        // keep their digits.
        return m_signed ? QString::number(m_prop.read(o).toLongLong()) : QString::number(m_prop.read(o).toULongLong());
    default:
        return QString();
    }
}

void TXmlPropertyInfo::setFromText(QObject *o, const QString &text) const
{
    switch (m_kind) {
    case Integer: {
        qint64 v;
        // The upper limit is 0x7FFFFFFF unless the property is an unsigned type of at least 4
        // bytes, which allows up to 0xFFFFFFFF. A value inside the limits but wider than the
        // property wraps in setOrdinal, so "300" in a signed one-byte property stores 44.
        const qint64 hi = m_signed || m_width < 4 ? 0x7FFFFFFFLL : 0xFFFFFFFFLL;
        if (!parseInt(text, v) || v < -0x80000000LL || v > hi)
            throw EXmlPropertyError(QStringLiteral("Invalid integer value (%1).").arg(text));
        setOrdinal(o, v);
        return;
    }
    case Character:
    case WideCharacter:
        // Only the first UTF-16 code unit of the text is used, and empty text stores 0.
        setOrdinal(o, text.isEmpty() ? 0 : text.at(0).unicode());
        return;
    case Boolean:
        // Only "1", "true", "0" and "false" are accepted exactly as written; any other spelling,
        // "True" included, throws.
        if (text == QLatin1String("1") || text == QLatin1String("true"))
            setOrdinal(o, 1);
        else if (text == QLatin1String("0") || text == QLatin1String("false"))
            setOrdinal(o, 0);
        else
            throw EXmlPropertyError(QStringLiteral("Invalid boolean value (%1).").arg(text));
        return;
    case Enumeration: {
        bool ok = false;
        const int v = m_enum.keyToValue(text.toLatin1().constData(), &ok);
        // Text containing ':' is refused even when keyToValue would accept it, so only plain
        // identifiers are read.
        if (!ok || text.isEmpty() || text.contains(QLatin1Char(':')))
            throw EXmlPropertyError(QStringLiteral("Invalid property element: %1").arg(text));
        setOrdinal(o, v);
        return;
    }
    case Set: {
        // Brackets are optional, and members may be separated by commas, blanks or both: "[fsBold,
        // fsItalic]" gives bits 3, and "[]" gives 0.
        QString s = text.trimmed();
        if (s.startsWith(QLatin1Char('[')))
            s.remove(0, 1);
        if (s.endsWith(QLatin1Char(']')))
            s.chop(1);
        quint32 bits = 0;
        static const QRegularExpression sep(QStringLiteral("[,\\s]+"));
        for (const QString &name : s.split(sep, Qt::SkipEmptyParts)) {
            const qsizetype bit = m_members.indexOf(name);
            // An unknown member name throws, and the message names that member.
            if (bit < 0 || name.isEmpty())
                throw EXmlPropertyError(QStringLiteral("Invalid property element: %1").arg(name));
            bits |= 1u << bit;
        }
        setOrdinal(o, bits);
        return;
    }
    case Float: {
        bool ok = false;
        // The text is parsed in the C locale so that '.' is the decimal separator; unreadable text
        // stores 0.0 without throwing.
        double v = QLocale::c().toDouble(text.trimmed(), &ok);
        m_prop.write(o, ok ? v : 0.0);
        return;
    }
    case DateTime: {
        QDateTime dt;
        if (!parseDateTime(text, dt))
            throw EXmlPropertyError(QStringLiteral("Error in datetime property %1").arg(m_name));
        m_prop.write(o, dt);
        return;
    }
    case Text:
        m_prop.write(o, text);
        return;
    case Int64: {
        qint64 v;
        // Int64 accepts parseInt's full 64-bit range, and the result is converted to the
        // property's own type before it is written.
        if (!parseInt(text, v))
            throw EXmlPropertyError(QStringLiteral("Invalid int64 value (%1).").arg(text));
        QVariant var(v);
        var.convert(m_prop.metaType());
        m_prop.write(o, var);
        return;
    }
    default:
        return;
    }
}

void TXmlPropertyInfo::setMissing(QObject *o) const
{
    // Kinds that have no declared default are cleared to 0, to an invalid date-time or to an empty
    // string.
    switch (m_kind) {
    case Float: m_prop.write(o, 0.0); return;
    case DateTime: m_prop.write(o, QDateTime()); return;
    case Text: m_prop.write(o, QString()); return;
    case Int64: {
        QVariant var(qint64(0));
        var.convert(m_prop.metaType());
        m_prop.write(o, var);
        return;
    }
    default:
        // Other kinds get the declared default truncated to the property's width; when none is
        // declared, kNoDefault is cut down the same way, giving 0 for a one-byte property.
        setOrdinal(o, m_default);
        return;
    }
}
