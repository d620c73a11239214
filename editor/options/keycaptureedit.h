#pragma once

#include <QKeyCombination>
#include <QLineEdit>

// A field that takes the next key combination pressed in it instead of text, Tab, Enter and Esc
// included, and reports it. It shows what the owner sets with setKey; a pressed key changes the
// shown text only when the owner accepts it.
class KeyCaptureEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit KeyCaptureEdit(QWidget *parent = nullptr);

    // Shows a Qt key combination (key | modifiers), or nothing for 0.
    void setKey(int qtKey);

signals:
    // A key with its modifiers was pressed; modifier keys alone are not reported.
    void keyPressed(QKeyCombination key);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
