#pragma once

#include "styles/tcolor.h"

#include <QObject>
#include <QString>

// One kind of token of a highlighter ("KeyAttri", "CommentAttri", ...): colours and font style.
// Assigning a different value emits changed(); assigning the current value does nothing.
class TSynHighlighterAttributes : public QObject
{
    Q_OBJECT
public:
    TSynHighlighterAttributes(const QString &name, TColor background, TColor foreground,
                              TFontStyles style, QObject *parent = nullptr);

    QString Name() const { return m_name; }
    TColor Background() const { return m_background; }
    TColor Foreground() const { return m_foreground; }
    TFontStyles Style() const { return m_style; }

    void setBackground(TColor c);
    void setForeground(TColor c);
    void setStyle(TFontStyles s);

signals:
    void changed();

private:
    QString m_name;
    TColor m_background;
    TColor m_foreground;
    TFontStyles m_style;
};
