#pragma once

#include "styles/tcolor.h"

#include <QWidget>

#include <functional>
#include <memory>

class ElementStyleModel;
class PreviewState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TFont;
class TSynCustomHighlighter;
class TSynEdit;
class TUniStyle;

// The style editor's window: a preview editor with an Object Pascal highlighter and the buttons
// that change its fonts, its colours and each element's colours and font style. The preview's
// settings are the style that the two file buttons save and load.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    TSynEdit *editor() const { return m_editor; }
    TSynCustomHighlighter *highlighter() const { return m_hl; }
    ElementStyleModel *elements() const { return m_elements; }
    // The fonts and colours of the preview as a style holds them.
    PreviewState &preview() const { return *m_preview; }
    // The name of the skin the window shows.
    QString skinName() const { return m_skinName; }

    // The style the preview shows, with Skin = the skin list's index (-1 when none is chosen).
    void fillStyle(TUniStyle &style) const;
    // Puts a completely read style on the preview; the element choice and style boxes stay.
    void applyStyle(const TUniStyle &style);

public slots:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void cbSkinChange();
    void cbElemChange();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void widenToFit(QWidget *box);
    void editColor(int target);
    void editElementColor(bool background);
    void editFont(bool gutter);
    // Runs a handler the way the application object would: an error is shown in a message box
    // and the program goes on.
    void guarded(const std::function<void()> &handler);

    QPushButton *addButton(QWidget *parent, const char *name, const QString &caption,
                           int x, int y, int width = 75);

    TSynEdit *m_editor = nullptr;
    std::unique_ptr<PreviewState> m_preview;
    TSynCustomHighlighter *m_hl = nullptr;
    ElementStyleModel *m_elements = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QComboBox *m_cbSkin = nullptr;
    QComboBox *m_cbElem = nullptr;
    QCheckBox *m_styleBoxes[4] = {};
    QString m_skinName;
};
