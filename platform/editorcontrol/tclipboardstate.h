#pragma once

#include <QObject>

#include <optional>

class QClipboard;

// What the clipboard holds, as far as pasting into an editor goes. Asking the window system is a
// round trip (on X11 one for every question) and the commands ask at every change of state, so the
// answer is kept until the clipboard changes. Those who follow the clipboard listen here rather than
// to the clipboard itself: they hear of a change only once the kept answer is gone.
class TClipboardState : public QObject
{
    Q_OBJECT
public:
    // The one of the running application object, made on first use and gone with that object.
    static TClipboardState *instance();

    bool hasText();

signals:
    // The clipboard's content changed; what is asked from now on is its new state.
    void changed();

private:
    explicit TClipboardState(QClipboard *clipboard);
    void clipboardChanged();

    QClipboard *m_clipboard;
    std::optional<bool> m_hasText;
};
