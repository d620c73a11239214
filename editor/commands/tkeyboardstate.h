#pragma once

#include <QObject>
#include <QStringList>

// The keyboard-state panel's texts: "CAPS", "NUM" and "SCRL" whatever the lock keys' states, and
// "OVR" while the Insert key's toggle state is on, "INS" while it is off. The toggle state is the
// system's where it keeps one; elsewhere it is followed from the Insert presses the program sees.
class TKeyboardState : public QObject
{
    Q_OBJECT
public:
    explicit TKeyboardState(QObject *parent = nullptr);

    static QStringList texts(bool insertToggled);
    static QString insertText(bool insertToggled);

    bool insertToggled() const;
    // Follows Insert presses application-wide.
    void watchApplication();

signals:
    void insertToggleChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_insertToggled = false;
};
