#pragma once

#include "styles/tfont.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

// The style editor's font dialog: family, size and style as the toolkit's font chooser offers
// them, plus the font's colour and character set, which a style's fonts also carry. Attributes
// the user did not touch keep their values, so confirming an unchanged dialog changes nothing,
// even where the font's family is not installed here.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(const TFont &font, QWidget *parent = nullptr);

    // The font as chosen: the starting font with what the user changed.
    void chosenFont(TFont &font) const;

    // The chooser of family, size and style; embedded, without buttons of its own.
    QFontDialog *fontChooser() const { return m_chooser; }
    QComboBox *colorBox() const { return m_color; }
    QComboBox *charsetBox() const { return m_charset; }
    // The chooser's sample text, drawn in the chosen colour.
    QWidget *sample() const { return m_sample; }

    // Selects a colour, adding it to the list when it is none of the named ones.
    void setColor(TColor color);
    void setCharset(quint8 charset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void colorChosen(int index);
    void showColorInSample();

    TFont m_start;
    QFont m_shown;  // the chooser's font right after it was set from the starting font
    QFontDialog *m_chooser = nullptr;
    QComboBox *m_color = nullptr;
    QComboBox *m_charset = nullptr;
    QWidget *m_sample = nullptr;
    int m_lastColorIndex = 0;
};
