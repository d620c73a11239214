/*
 * Keeps a form's placement, a list of bound properties and a set of named values in one settings
 * group between runs. Each stored property is a Binding that reaches its value in one of three
 * ways: through a Qt property of an object found by name (found lazily on first read), through an
 * object given directly, or through a getter and setter pair. Reads refresh a cache, and notify
 * signals refresh it too, so a value is still there to save after its object is gone. restore()
 * puts stored text into the bindings and values, and save() turns them back into text. The form's
 * show and non-spontaneous hide events, the destructor and release() drive both. m_restored and
 * m_savedSinceRestore tell whether a save is still owed, and m_destroying stops any further access
 * to the form.
 */
#include "platform/ui/formstorage.h"

#include "platform/ui/settingsfile.h"
#include "platform/ui/storedvaluescrambler.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

// One stored property. name is the settings key. objectName and propertyName, split from a dotted
// name, are used only until resolved is set. object and qtProperty are the target once resolved.
// get and set, when given, take the place of both. cache keeps the last value read, so save still
// has a value once the object is gone.
struct TFormStorage::Binding
{
    QString name;
    QString objectName;
    QString propertyName;
    QPointer<QObject> object;
    QByteArray qtProperty;
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
    QVariant cache;
    bool resolved = false;
};

namespace {

QString &settingsFileOverride()
{
    // An empty name means the native settings are used.
    static QString file;
    return file;
}

// Maps a stored property name, without regard to case, to the Qt property that is read and
// written. For example, "Position" gives "value", and "Text" on a combo box gives "currentText".
// Any other name only has its first letter lowered, so "Maximum" gives "maximum".
QByteArray qtPropertyFor(QObject *object, const QString &propertyName)
{
    const QString p = propertyName.toLower();
    if (p == QLatin1String("checked") || p == QLatin1String("down"))
        return "checked";
    if (p == QLatin1String("position"))
        return "value";
    if (p == QLatin1String("itemindex"))
        return "currentIndex";
    if (p == QLatin1String("text"))
        return qobject_cast<QComboBox *>(object) ? "currentText" : "text";
    if (p == QLatin1String("color"))
        return "color";
    QString q = propertyName;
    if (!q.isEmpty())
        q[0] = q.at(0).toLower();
    return q.toLatin1();
}

// Booleans are stored as TRUE/FALSE so that parseBool reads them back. Doubles use 17 significant
// digits so they read back as the same double. Colours use #AARRGGBB so that alpha is kept.
QString toStoredText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    default:
        return value.toString();
    }
}

// Converts a stored text to the type of the current value; false when it does not fit.
bool fromStoredText(const QString &text, const QVariant &current, QVariant *result)
{
    bool ok = false;
    // The type of the current value decides how the text is parsed. Numbers and colours are
    // trimmed first, so " 12 " against an int gives 12. *result is left untouched whenever false
    // is returned.
    switch (current.metaType().id()) {
    case QMetaType::Bool: {
        const bool b = TFormStorage::parseBool(text, &ok);
        if (ok)
            *result = b;
        return ok;
    }
    case QMetaType::Int: {
        const int v = text.trimmed().toInt(&ok);
        if (ok)
            *result = v;
        return ok;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = text.trimmed().toDouble(&ok);
        if (ok)
            *result = v;
        return ok;
    }
    case QMetaType::QColor: {
        const QColor c = QColor::fromString(text.trimmed());
        if (c.isValid())
            *result = c;
        return c.isValid();
    }
    case QMetaType::QString:
    // An invalid current value takes the text as it is. This happens with accessors that have no
    // getter, or with a value added by setStoredValue with no design type.
    case QMetaType::UnknownType:
        *result = text;
        return true;
    // Any other type goes through QVariant's conversion from QString. If that conversion fails,
    // the text does not fit.
    default: {
        QVariant v(text);
        if (!v.convert(current.metaType()))
            return false;
        *result = v;
        return true;
    }
    }
}

} // namespace

// With an empty key and a form, the key becomes the form's objectName. With a null form it stays
// empty. As a child of the form, the storage is destroyed with the form's children.
TFormStorage::TFormStorage(QWidget *form, const QString &key)
    : QObject(form)
    , m_form(form)
    , m_key(key.isEmpty() && form ? form->objectName() : key)
{
    // The filter drives the automatic restore on the first show and the save on each close.
    if (form)
        form->installEventFilter(this);
    // A function-local static, so the converter is registered once per process however many
    // storages are made. It lets toString() on an unreadable value return its raw text.
    static const bool converterRegistered = QMetaType::registerConverter<TUnreadableStoredValue, QString>(
        [](const TUnreadableStoredValue &v) { return v.text; });
    Q_UNUSED(converterRegistered);
}

TFormStorage::~TFormStorage()
{
    // The last chance to keep values changed after the last close.
    m_destroying = true;
    if (m_restored && !m_savedSinceRestore)
        save();
}

QWidget *TFormStorage::form() const
{
    return m_form;
}

QString TFormStorage::key() const
{
    return m_key;
}

void TFormStorage::setPlacement(Placement placement)
{
    m_placement = placement;
}

TFormStorage::Placement TFormStorage::placement() const
{
    return m_placement;
}

// Splits at the last dot. "panel.chkReopen.Checked" gives object "panel.chkReopen" and property
// "Checked". A name with no dot gets an empty objectName, so readBinding never resolves it and
// save skips it as invalid.
void TFormStorage::addStoredProperty(const QString &name)
{
    auto binding = std::make_shared<Binding>();
    binding->name = name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    binding->objectName = dot < 0 ? QString() : name.left(dot);
    binding->propertyName = dot < 0 ? name : name.mid(dot + 1);
    m_bindings.append(binding);
}

void TFormStorage::addStoredProperty(const QString &name, QObject *object, const char *qtProperty)
{
    auto binding = std::make_shared<Binding>();
    binding->name = name;
    m_bindings.append(binding);
    // Binds at once, so the object's current value is cached from the start.
    bindObject(*binding, object, QByteArray(qtProperty));
}

void TFormStorage::addStoredProperty(const QString &name, std::function<QVariant()> get,
                                     std::function<void(const QVariant &)> set)
{
    // Has no object: readBinding calls get each time and keeps the result in the cache.
    auto binding = std::make_shared<Binding>();
    binding->name = name;
    binding->get = std::move(get);
    binding->set = std::move(set);
    m_bindings.append(binding);
}

QStringList TFormStorage::storedProperties() const
{
    QStringList names;
    for (const auto &b : m_bindings)
        names.append(b->name);
    return names;
}

void TFormStorage::addStoredValue(const QString &name, const QVariant &designValue, bool scrambled)
{
    // Adding a name again replaces its design and value but keeps its first place in the order
    // used by restore and save. Until restore, the value is the design value.
    if (!m_values.contains(name))
        m_valueOrder.append(name);
    m_values.insert(name, StoredValue{designValue, designValue, scrambled});
}

QVariant TFormStorage::storedValue(const QString &name) const
{
    return m_values.value(name).value;
}

void TFormStorage::setStoredValue(const QString &name, const QVariant &value)
{
    // An unknown name is added with an invalid design value. On restore its stored text is
    // therefore kept as plain text.
    if (!m_values.contains(name)) {
        addStoredValue(name, QVariant(), false);
    }
    m_values[name].value = value;
}

TFormStorage::Binding *TFormStorage::findBinding(const QString &name)
{
    for (const auto &b : m_bindings) {
        if (b->name == name)
            return b.get();
    }
    return nullptr;
}

// Marks the binding resolved even when object is null or has no such property, so readBinding
// never searches for it again. Every bound object gets its notify signal connected to
// propertyNotified. UniqueConnection keeps one connection when several bindings share an object
// and signal. The slot is looked up by signature because this connect overload takes two
// QMetaMethods.
void TFormStorage::bindObject(Binding &binding, QObject *object, const QByteArray &qtProperty)
{
    // A tool button bound to an action mirrors the action; store the action's state.
    if (auto *button = qobject_cast<QToolButton *>(object); button && button->defaultAction()
        && qtProperty == "checked")
        object = button->defaultAction();
    binding.object = object;
    binding.qtProperty = qtProperty;
    binding.resolved = true;
    if (!object)
        return;
    const QMetaObject *mo = object->metaObject();
    const int index = mo->indexOfProperty(qtProperty.constData());
    if (index < 0)
        return;
    binding.cache = mo->property(index).read(object);
    const QMetaProperty prop = mo->property(index);
    if (prop.hasNotifySignal()) {
        const int slot = metaObject()->indexOfSlot("propertyNotified()");
        QObject::connect(object, prop.notifySignal(), this, metaObject()->method(slot), Qt::UniqueConnection);
    }
}

// The slot cannot tell which signal fired. It therefore refreshes every binding on the sender,
// rereading each bound property.
void TFormStorage::propertyNotified()
{
    QObject *from = sender();
    for (const auto &b : m_bindings) {
        if (b->object == from && !b->qtProperty.isEmpty())
            b->cache = from->property(b->qtProperty.constData());
    }
}

// Accessor bindings return get()'s result, or the last cached one once destroying. Named bindings
// are looked up on first read: the form itself if its objectName matches, else the first
// descendant with that name. If nothing is found, the binding stays unresolved and the lookup is
// tried again on the next read. An invalid read, such as a missing property, keeps the previous
// cache.
QVariant TFormStorage::readBinding(Binding &binding)
{
    if (binding.get) {
        // While the storage goes with its form the accessors may reach a half-destroyed owner.
        if (!m_destroying)
            binding.cache = binding.get();
        return binding.cache;
    }
    // Searching is only safe while the form is whole; a bound object that is gone leaves its
    // last value in the cache.
    if (!binding.resolved && !m_destroying && !binding.objectName.isEmpty() && m_form) {
        QObject *object = m_form->objectName() == binding.objectName
                ? static_cast<QObject *>(m_form.data())
                : m_form->findChild<QObject *>(binding.objectName);
        if (object)
            bindObject(binding, object, qtPropertyFor(object, binding.propertyName));
    }
    if (binding.object && !binding.qtProperty.isEmpty()) {
        const QVariant v = binding.object->property(binding.qtProperty.constData());
        if (v.isValid())
            binding.cache = v;
    }
    return binding.cache;
}

// Every stored value is turned to text and parsed against the current value's type. For accessors
// with no getter, current is invalid and the text is passed on unchanged. An object binding needs
// a valid current value to know the type. Text that does not fit, or a setProperty that fails,
// leaves the object as it was.
void TFormStorage::writeBinding(Binding &binding, const QVariant &stored)
{
    const QString text = stored.toString();
    if (binding.set) {
        QVariant current = binding.get ? binding.get() : QVariant();
        QVariant value;
        if (fromStoredText(text, current, &value)) {
            binding.set(value);
            binding.cache = value;
        }
        return;
    }
    const QVariant current = readBinding(binding);
    if (!binding.object || !current.isValid())
        return;
    QVariant value;
    if (!fromStoredText(text, current, &value))
        return;
    if (binding.object->setProperty(binding.qtProperty.constData(), value))
        binding.cache = binding.object->property(binding.qtProperty.constData());
}

// Numbers are read through toString().toInt(), so they parse whether the settings hold text or
// numbers. A stored size is clamped to the form's limits: a stored 100x50 with a minimum of
// 200x150 becomes 200x150. A missing or non-positive width or height leaves the current size.
void TFormStorage::restorePlacement(QSettings &settings)
{
    if (!m_form || m_placement == Placement::None)
        return;
    bool okX = false, okY = false;
    const int x = settings.value(QStringLiteral("PosX")).toString().toInt(&okX);
    const int y = settings.value(QStringLiteral("PosY")).toString().toInt(&okY);
    QRect rect = m_form->geometry();
    bool stored = false;
    if (m_placement == Placement::SizeAndPosition) {
        bool okW = false, okH = false;
        const int w = settings.value(QStringLiteral("Width")).toString().toInt(&okW);
        const int h = settings.value(QStringLiteral("Height")).toString().toInt(&okH);
        if (okW && okH && w > 0 && h > 0) {
            rect.setSize(QSize(w, h).expandedTo(m_form->minimumSize()).boundedTo(m_form->maximumSize()));
            stored = true;
        }
    }
    if (okX && okY) {
        const QRect moved(QPoint(x, y), rect.size());
        // A position on a screen that is gone would leave the window out of reach.
        bool onScreen = false;
        for (const QScreen *screen : QGuiApplication::screens())
            onScreen = onScreen || screen->availableGeometry().intersects(moved);
        if (onScreen) {
            rect = moved;
            stored = true;
        }
    }
    // Setting the geometry pins the window where it is: with nothing stored it keeps the place
    // that its form chose (the screen centre, or where the window system puts a new window).
    if (stored)
        m_form->setGeometry(rect);
    // Only "2" maximizes and only "0" restores the normal state. A missing or other value leaves
    // the window state as it is.
    if (m_placement == Placement::SizeAndPosition && m_form->isWindow()) {
        const QString state = settings.value(QStringLiteral("WindowState")).toString();
        if (state == QLatin1String("2"))
            m_form->setWindowState((m_form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        else if (state == QLatin1String("0"))
            m_form->setWindowState(m_form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
}

// A maximized or minimized window saves its normal geometry, so the next run restores the size it
// returns to. An invalid normal geometry falls back to the current geometry. Minimized is saved as
// "0".
void TFormStorage::savePlacement(QSettings &settings)
{
    if (!m_form || m_placement == Placement::None)
        return;
    const bool maximized = m_form->isMaximized();
    const QRect rect = maximized || m_form->isMinimized() ? m_form->normalGeometry() : m_form->geometry();
    const QRect r = rect.isValid() ? rect : m_form->geometry();
    settings.setValue(QStringLiteral("PosX"), QString::number(r.x()));
    settings.setValue(QStringLiteral("PosY"), QString::number(r.y()));
    if (m_placement == Placement::SizeAndPosition) {
        settings.setValue(QStringLiteral("Width"), QString::number(r.width()));
        settings.setValue(QStringLiteral("Height"), QString::number(r.height()));
        settings.setValue(QStringLiteral("WindowState"), maximized ? QStringLiteral("2") : QStringLiteral("0"));
    }
}

// Placement is restored first. A binding with a stored value gets it written in. A binding without
// one has its current value cached, so a later save has something to write. Named values missing
// from the settings keep their current value. A scrambled value that will not unscramble is kept
// as TUnreadableStoredValue holding its text. The flags are set and restored is emitted only after
// the whole group is read.
void TFormStorage::restore()
{
    std::unique_ptr<QSettings> settings = openSettings();
    settings->beginGroup(m_key);
    restorePlacement(*settings);
    for (const auto &b : m_bindings) {
        const QVariant stored = settings->value(b->name);
        if (stored.isValid())
            writeBinding(*b, stored);
        else
            readBinding(*b);
    }
    const TStoredValueScrambler scrambler;
    for (const QString &name : std::as_const(m_valueOrder)) {
        StoredValue &v = m_values[name];
        const QVariant stored = settings->value(name);
        if (!stored.isValid())
            continue;
        QString text = stored.toString();
        if (v.scrambled && !scrambler.unscramble(text, &text)) {
            v.value = QVariant::fromValue(TUnreadableStoredValue{text});
            continue;
        }
        QVariant typed;
        // A text that does not fit the design type is handed on as text; the user decides.
        v.value = fromStoredText(text, v.design, &typed) ? typed : QVariant(text);
    }
    settings->endGroup();
    m_restored = true;
    m_savedSinceRestore = false;
    emit restored();
}

void TFormStorage::save()
{
    std::unique_ptr<QSettings> settings = openSettings();
    settings->beginGroup(m_key);
    savePlacement(*settings);
    // Invalid values, from bindings never resolved or never read, are skipped, so their stored
    // entries are not overwritten.
    for (const auto &b : m_bindings) {
        const QVariant v = readBinding(*b);
        if (v.isValid())
            settings->setValue(b->name, toStoredText(v));
    }
    const TStoredValueScrambler scrambler;
    for (const QString &name : std::as_const(m_valueOrder)) {
        const StoredValue &v = m_values[name];
        // An unreadable value is written back exactly as found, without being scrambled again.
        if (v.value.metaType() == QMetaType::fromType<TUnreadableStoredValue>()) {
            settings->setValue(name, v.value.value<TUnreadableStoredValue>().text);
            continue;
        }
        const QString text = toStoredText(v.value);
        settings->setValue(name, v.scrambled ? scrambler.scramble(text) : text);
    }
    settings->endGroup();
    // Written out now, since this also runs from the destructor and release.
    settings->sync();
    m_savedSinceRestore = true;
    emit saved();
}

// A storage never restored saves nothing, so design values never overwrite stored ones.
void TFormStorage::saveIfNeeded()
{
    if (m_restored && !m_savedSinceRestore)
        save();
}

// Calling it a second time does nothing. After the save, m_destroying stops the filter, the
// accessors and the name lookups. The saved flag stops the destructor from saving again. Every
// connection from bound objects to this storage is dropped.
void TFormStorage::release()
{
    if (m_destroying)
        return;
    saveIfNeeded();
    m_destroying = true;
    if (m_form)
        m_form->removeEventFilter(this);
    for (const auto &b : m_bindings) {
        if (b->object)
            QObject::disconnect(b->object, nullptr, this, nullptr);
    }
}

bool TFormStorage::isRestored() const
{
    return m_restored;
}

bool TFormStorage::savedSinceRestore() const
{
    return m_savedSinceRestore;
}

bool TFormStorage::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first show restores, and a restore() called earlier stops that. Only hides that are
    // not spontaneous save, such as hide() or close(). A hide before any restore saves nothing.
    // The event is always passed on.
    if (!m_destroying && watched == m_form) {
        if (event->type() == QEvent::Show && !m_restored) {
            restore();
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_restored) {
            // Closing a window or finishing a dialog (OK or Cancel) hides it.
            save();
        }
    }
    return QObject::eventFilter(watched, event);
}

// The override from setSettingsFile wins. Otherwise SettingsFile::nativePath gives a file name.
// When that is empty, native QSettings for the user scope and these organisation and application
// names are used.
std::unique_ptr<QSettings> TFormStorage::openSettings()
{
    const QString organization = QStringLiteral("Kavrel");
    const QString application = QStringLiteral("Tarnel");
    const QString file = settingsFileOverride().isEmpty() ? SettingsFile::nativePath(organization, application)
                                                          : settingsFileOverride();
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    return SettingsFile::open(file);
}

void TFormStorage::setSettingsFile(const QString &iniFile)
{
    settingsFileOverride() = iniFile;
}

// Trimmed and case-insensitive, so " yes " gives true. Unknown text such as "2" gives false and
// sets *ok to false. ok may be null.
bool TFormStorage::parseBool(const QString &text, bool *ok)
{
    const QString t = text.trimmed().toUpper();
    bool known = true;
    bool value = false;
    if (t == QLatin1String("TRUE") || t == QLatin1String("YES") || t == QLatin1String("Y") || t == QLatin1String("1"))
        value = true;
    else if (t == QLatin1String("FALSE") || t == QLatin1String("NO") || t == QLatin1String("N") || t == QLatin1String("0"))
        value = false;
    else
        known = false;
    if (ok)
        *ok = known;
    return value;
}
