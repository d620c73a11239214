#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

// What a scrambled stored value holds when its stored text was not scrambled with the storage's
// key: no number nor any other type, so reading it as one fails the way a scrambled text that is
// not a number does; it converts only to its text, and is written back as it was found.
struct TUnreadableStoredValue
{
    QString text;
};
Q_DECLARE_METATYPE(TUnreadableStoredValue)

// Keeps a form's placement and a list of named stored properties ("chkReopen.Checked",
// "barZoom.Position", ...) in the settings under a key named after the form ("MForm").
// Automatic mode: the values are restored the first time the form is shown in a run unless
// restore() was called before; they are saved whenever the form closes or a dialog finishes
// (OK or Cancel), provided they were restored in this run; and once more when the storage is
// destroyed if they were restored and not saved since.
class TFormStorage : public QObject
{
    Q_OBJECT
public:
    enum class Placement { None, PositionOnly, SizeAndPosition };

    // key: the settings group; empty means the form's objectName. The storage is a child of the form.
    explicit TFormStorage(QWidget *form, const QString &key = QString());
    ~TFormStorage() override;

    QWidget *form() const;
    QString key() const;

    void setPlacement(Placement placement);
    Placement placement() const;

    // "objectName.Property": the object is found by name below the form (widgets and actions);
    // Checked/Down, Position, ItemIndex, Text and Color map to the matching Qt properties.
    void addStoredProperty(const QString &name);
    // The same for an object that is not a descendant of the form.
    void addStoredProperty(const QString &name, QObject *object, const char *qtProperty);
    // A stored property with its own accessors.
    void addStoredProperty(const QString &name, std::function<QVariant()> get,
                           std::function<void(const QVariant &)> set);
    QStringList storedProperties() const;

    // A named value kept beside the properties; scrambled values are stored as keyed scrambled text.
    void addStoredValue(const QString &name, const QVariant &designValue, bool scrambled = false);
    QVariant storedValue(const QString &name) const;
    void setStoredValue(const QString &name, const QVariant &value);

    void restore();
    void save();
    // Saves when restored and not saved since. A form whose stored properties use accessors on its
    // own members calls it first in its destructor: when the storage itself goes, with the form's
    // children, such accessors are no longer called and their last read values are written.
    void saveIfNeeded();
    // The form is going: saves what is still unsaved while the form is whole, then stops watching
    // it, so that nothing reaches the form's members while its destructors run (a hide during the
    // widget's destruction saves nothing more). Every form with a storage calls it first in its
    // destructor.
    void release();
    bool isRestored() const;
    bool savedSinceRestore() const;

    // The settings every storage reads and writes: the user's native settings of organisation
    // "Kavrel", application "Tarnel" (on Windows the registry key SOFTWARE\Kavrel\Tarnel), or an
    // INI file set with setSettingsFile (tests; an empty name goes back to the native settings).
    static std::unique_ptr<QSettings> openSettings();
    static void setSettingsFile(const QString &iniFile);
    // Reads a stored Boolean text ("TRUE, YES, Y" / "FALSE, NO, N", and 1/0); false when unreadable.
    static bool parseBool(const QString &text, bool *ok);

signals:
    void restored();
    void saved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void propertyNotified();

private:
    struct Binding;
    Binding *findBinding(const QString &name);
    void bindObject(Binding &binding, QObject *object, const QByteArray &qtProperty);
    QVariant readBinding(Binding &binding);
    void writeBinding(Binding &binding, const QVariant &stored);
    void restorePlacement(QSettings &settings);
    void savePlacement(QSettings &settings);

    QPointer<QWidget> m_form;
    QString m_key;
    Placement m_placement = Placement::SizeAndPosition;
    QList<std::shared_ptr<Binding>> m_bindings;
    struct StoredValue
    {
        QVariant design;
        QVariant value;
        bool scrambled = false;
    };
    QHash<QString, StoredValue> m_values;
    QStringList m_valueOrder;
    bool m_restored = false;
    bool m_savedSinceRestore = false;
    bool m_destroying = false;
};
