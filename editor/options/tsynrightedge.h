/*
 * Holds the right edge's settings as plain stored properties, with no checks. AssignTo gives them
 * to an editor and Assign reads them back.
 */
#pragma once

#include <QObject>

// The right margin settings of an editor options container, a nested element of "EditorConf.xml".
class TSynRightEdge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool MouseMove READ MouseMove WRITE setMouseMove)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(TPenStyle Style READ Style WRITE setStyle)
public:
    // The style reaches the editor as this enum's integer, so the order matters: psSolid is 0 and
    // psAlternate is 8.
    enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle,
                     psAlternate };
    Q_ENUM(TPenStyle)

    explicit TSynRightEdge(QObject *parent = nullptr) : QObject(parent) {}

    bool MouseMove() const { return m_mouseMove; }
    void setMouseMove(bool v) { m_mouseMove = v; }
    bool Visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    int Position() const { return m_position; }
    void setPosition(int v) { m_position = v; }
    int Color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    TPenStyle Style() const { return m_style; }
    void setStyle(TPenStyle v) { m_style = v; }

private:
    bool m_mouseMove = false;
    bool m_visible = true;
    // The margin column; it is passed to the editor without clamping.
    int m_position = 80;
    int m_color = 0xC0C0C0; // silver
    TPenStyle m_style = psSolid;
};
