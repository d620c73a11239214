#pragma once

#include <QObject>

// One key binding of an editor: a command number and up to two 16-bit shortcut values
// (virtual key in the low byte, $2000 Shift, $4000 Ctrl, $8000 Alt; 0 for none).
class TSynEditKeyStroke : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Command READ Command WRITE setCommand)
    Q_PROPERTY(int ShortCut READ ShortCut WRITE setShortCut)
    Q_PROPERTY(int ShortCut2 READ ShortCut2 WRITE setShortCut2)
    Q_CLASSINFO("default:ShortCut", "0")
    Q_CLASSINFO("default:ShortCut2", "0")
public:
    explicit TSynEditKeyStroke(QObject *parent = nullptr) : QObject(parent) {}

    int Command() const { return m_command; }
    void setCommand(int v) { m_command = v; }
    int ShortCut() const { return m_shortCut; }
    void setShortCut(int v) { m_shortCut = v & 0xFFFF; }
    int ShortCut2() const { return m_shortCut2; }
    void setShortCut2(int v) { m_shortCut2 = v & 0xFFFF; }

private:
    int m_command = 0;
    int m_shortCut = 0;
    int m_shortCut2 = 0;
};
