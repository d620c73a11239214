/*
 * Builds the style editor's window: a fixed-position parameter panel above a highlighted preview
 * editor, plus loading and saving style files. The highlighter's attributes, reached through an
 * ElementStyleModel, and a PreviewState over the editor hold everything edited; buttons open font
 * or colour dialogs and write the result back into them. fillStyle reads both into a TUniStyle for
 * saving, and applyStyle does the reverse after loading. Each click, selection and first-show
 * handler runs through guarded, so a thrown error becomes a message box.
 */
#include "style-editor/tform1.h"

#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/skins.h"
#include "platform/ui/windowutil.h"
#include "style-editor/alphacolor.h"
#include "style-editor/colordialogseam.h"
#include "style-editor/elementstylemodel.h"
#include "style-editor/fontdialogseam.h"
#include "style-editor/previewsettings.h"
#include "style-editor/previewstate.h"
#include "style-editor/styleelements.h"
#include "styles/datafolders.h"
#include "styles/etarnelerror.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QCheckBox>
#include <climits>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

const QString AppTitle = QStringLiteral("Palvane for Kavrel Tarnel!");
const QString LightSkin = QStringLiteral("Office2013LightGray");
const QString DarkSkin = QStringLiteral("Office2013DarkGray");
const QString StyleExtension = QStringLiteral("ustyle");

// Shown like the application object shows an error: its text, ending in a full stop.
QString errorText(QString text)
{
    // A full stop is added only when the last character sorts above '.': "File not found" becomes
    // "File not found.", while "Failed!" and "Done." stay as they are.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(AppTitle);
    QFont formFont;
    // Tahoma where it exists; elsewhere a face narrow enough for the fixed label column.
    formFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed")});
    formFont.setPixelSize(11);
    setFont(formFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // The highlighter may be null; the model below is still built from whatever attributes it
    // yields, and FormShow then shows no sample.
    m_hl = CreateHighlighter(QStringLiteral("TSynPasSyn"), this);
    if (m_hl) {
        m_hl->setObjectName(QStringLiteral("HL"));
        PreviewSettings::applyToHighlighter(m_hl);
    }
    m_elements = new ElementStyleModel(ElementStyleModel::elementAttributes(m_hl), this);

    // Must come before the PreviewState: it creates m_editor, which the state watches and the
    // settings are put on.
    createControls();
    m_preview = std::make_unique<PreviewState>(m_editor);
    PreviewSettings::applyToEditor(m_editor);
    PreviewSettings::applyToState(*m_preview);
    // Attached last, after applyToHighlighter has set its attributes.
    m_editor->setHighlighter(m_hl);

    // The design size is set first, so fitting and centring work on it.
    resize(905, 665);
    FitOnScreen(this);
    CentreOnScreen(this);
    // The light skin is applied although cbSkin shows no selection until the user picks one or a
    // style is loaded.
    m_skinName = LightSkin;
    ApplySkin(m_skinName);
}

TForm1::~TForm1()
{
    // The highlighter is destroyed before the editor (it was created first), so detach it.
    m_editor->setHighlighter(nullptr);
}

QPushButton *TForm1::addButton(QWidget *parent, const char *name, const QString &caption, int x,
                               int y, int width)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, 25);
    // Not auto-default, so focusing a button does not make it the default button.
    button->setAutoDefault(false);
    return button;
}

void TForm1::createControls()
{
    QPushButton *button2 = addButton(this, "Button2", QStringLiteral("Load from Style File"), 8, 8, 137);
    QPushButton *button1 = addButton(this, "Button1", QStringLiteral("Save To Style File"), 151, 8, 137);
    // Every handler goes through guarded, so an error in a file or dialog step shows a message
    // instead of leaving the handler.
    connect(button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });

    m_groupBox = new QGroupBox(QStringLiteral("Parameters"), this);
    m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox->setGeometry(8, 39, 889, 242);

    m_editor = new TSynEdit(this);
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setGeometry(8, 287, 889, 370);

    QWidget *box = m_groupBox;
    // One caption per button row; each sits 5 px below its row's buttons, whose tops are at y 43,
    // 74 and so on.
    const struct { const char *caption; int y; } rows[] = {
        {"Skin", 20}, {"Gutter:", 48}, {"Editor:", 79}, {"Selection:", 110},
        {"Side-line:", 141}, {"R-Margin:", 172}, {"ActiveLine:", 203},
    };
    for (const auto &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.caption), box);
        label->move(24, row.y);
        label->adjustSize();
    }
    auto *elementLabel = new QLabel(QStringLiteral("Element"), box);
    elementLabel->move(280, 20);
    elementLabel->adjustSize();

    auto *bevel = new QFrame(box);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(256, 16, 9, 209);

    m_cbSkin = new QComboBox(box);
    m_cbSkin->setObjectName(QStringLiteral("cbSkin"));
    m_cbSkin->addItems({QStringLiteral("Light"), QStringLiteral("Dark")});
    // -1 leaves nothing selected; cbSkinChange ignores any index but 0 and 1.
    m_cbSkin->setCurrentIndex(-1);
    m_cbSkin->setGeometry(81, 16, 156, 21);
    // activated fires only on a user's choice, not on setCurrentIndex, so applyStyle calls
    // cbSkinChange itself.
    connect(m_cbSkin, &QComboBox::activated, this, [this] { guarded([this] { cbSkinChange(); }); });

    // Member-function pointers let one loop create and connect all twelve panel buttons.
    const struct { const char *name; const char *caption; int x; int y; void (TForm1::*handler)(); } buttons[] = {
        {"Button3", "Font", 81, 43, &TForm1::Button3Click},
        {"Button4", "Color", 162, 43, &TForm1::Button4Click},
        {"Button5", "Font", 81, 74, &TForm1::Button5Click},
        {"Button6", "Color", 162, 74, &TForm1::Button6Click},
        {"Button7", "Background", 81, 105, &TForm1::Button7Click},
        {"Button8", "Font Color", 162, 105, &TForm1::Button8Click},
        {"Button11", "Modified", 81, 136, &TForm1::Button11Click},
        {"Button12", "Saved", 162, 136, &TForm1::Button12Click},
        {"Button13", "Color", 81, 167, &TForm1::Button13Click},
        {"Button14", "Background", 81, 198, &TForm1::Button14Click},
        {"Button9", "Background", 337, 43, &TForm1::Button9Click},
        {"Button10", "Font Color", 418, 43, &TForm1::Button10Click},
    };
    for (const auto &b : buttons) {
        QPushButton *button = addButton(box, b.name, QString::fromLatin1(b.caption), b.x, b.y);
        // Copied into a local so the lambda captures the pointer value, not the loop's table
        // entry.
        const auto handler = b.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }

    m_cbElem = new QComboBox(box);
    m_cbElem->setObjectName(QStringLiteral("cbElem"));
    for (const StyleElement &element : StyleElements)
        m_cbElem->addItem(QString::fromLatin1(element.caption));
    m_cbElem->setCurrentIndex(-1);
    m_cbElem->setGeometry(337, 16, 156, 21);
    connect(m_cbElem, &QComboBox::activated, this, [this] { guarded([this] { cbElemChange(); }); });

    const struct { const char *name; const char *caption; int x; int y; } boxes[] = {
        {"cbBold", "Bold", 337, 74},
        {"cbIta", "Italic", 418, 74},
        {"cbUnder", "Underline", 337, 97},
        {"cbStrike", "Strikeout", 418, 97},
    };
    // The four boxes are indexed in step with ElementStyleModel::Bits, which m_styleBoxes also
    // follows.
    for (int i = 0; i < 4; ++i) {
        auto *check = new QCheckBox(QString::fromLatin1(boxes[i].caption), box);
        check->setObjectName(QString::fromLatin1(boxes[i].name));
        check->setGeometry(boxes[i].x, boxes[i].y, 75, 17);
        QFont f = font();
        // Each box's caption is drawn in the style it toggles, e.g. "Bold" in bold.
        const TFontStyle bit = ElementStyleModel::Bits[i];
        f.setBold(bit == fsBold);
        f.setItalic(bit == fsItalic);
        f.setUnderline(bit == fsUnderline);
        f.setStrikeOut(bit == fsStrikeOut);
        check->setFont(f);
        // clicked comes only from the user, so the model hears user clicks alone.
        connect(check, &QCheckBox::clicked, this, [this, bit](bool checked) {
            guarded([this, bit, checked] { m_elements->clickBox(bit, checked); });
        });
        m_styleBoxes[i] = check;
    }
    // The model's boxChanged sets the boxes back; setChecked does not emit clicked, so this never
    // loops into clickBox.
    connect(m_elements, &ElementStyleModel::boxChanged, this, [this](TFontStyle bit, bool checked) {
        for (int i = 0; i < 4; ++i)
            if (ElementStyleModel::Bits[i] == bit)
                m_styleBoxes[i]->setChecked(checked);
    });

    // Under an application style sheet a control no longer takes its form's font, and a skin
    // change would put the application's font back on the controls laid out for this one.
    for (QWidget *w : findChildren<QWidget *>()) {
        // Check boxes are left out because each already carries its own styled copy of the form
        // font.
        if (w != m_editor && !m_editor->isAncestorOf(w) && !qobject_cast<QCheckBox *>(w))
            w->setFont(font());
    }
    // Runs after fonts are set, since the widths it needs come from the final font metrics.
    widenToFit(box);
    setTabOrder();
}

// First pass: the largest caption overlap across all rows sets one shift, applied to every widget
// from the leftmost overlapped x onward. Second pass: any button or check box whose caption needs
// more width grows, pushing same-row widgets to its right along.
void TForm1::widenToFit(QWidget *box)
{
    // The design widths are for Tahoma; with a wider font a caption would be cut. A widget that
    // needs more room grows, and what stands to its right on the same row moves along.
    const QList<QWidget *> children = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Captions in front of a row of buttons: the buttons from the first one overlapped on move
    // right, all rows alike, so that the column stays straight.
    int shift = 0;
    // Stays INT_MAX with shift 0 when no caption overlaps, so the first pass then moves nothing.
    int from = INT_MAX;
    for (QWidget *label : children) {
        if (!qobject_cast<QLabel *>(label))
            continue;
        for (QWidget *w : children) {
            // Rows match when the two widgets' vertical spans overlap, not only when their tops
            // are equal.
            const bool sameRow = w->y() < label->geometry().bottom() && label->y() < w->geometry().bottom();
            if (w == label || qobject_cast<QLabel *>(w) || !sameRow || w->x() <= label->x())
                continue;
            // geometry().right() is x + width − 1, and 4 px of gap is kept: a caption at x 24 with
            // width 60 ends at 83, needs up to 87, and a button at 81 gives an overlap of 6.
            const int overlap = label->geometry().right() + 4 - w->x();
            if (overlap > 0) {
                shift = qMax(shift, overlap);
                from = qMin(from, w->x());
            }
        }
    }
    for (QWidget *w : children) {
        // Everything at or right of from moves, including the element column and the bevel,
        // keeping columns aligned.
        if (shift > 0 && w->x() >= from)
            w->move(w->x() + shift, w->y());
    }
    for (QWidget *w : children) {
        int need = w->width();
        if (auto *check = qobject_cast<QCheckBox *>(w))
            need = check->sizeHint().width();
        else if (auto *button = qobject_cast<QPushButton *>(w))
            need = button->fontMetrics().horizontalAdvance(button->text()) + 14;
        const int grow = need - w->width();
        if (grow <= 0)
            continue;
        for (QWidget *other : children) {
            // Only widgets with exactly the same top count here, unlike the span test of the first
            // pass.
            if (other != w && other->y() == w->y() && other->x() > w->x())
                other->move(other->x() + grow, other->y());
        }
        w->resize(need, w->height());
    }
}

void TForm1::setTabOrder()
{
    const char *order[] = {
        "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8",
        "cbSkin", "cbElem", "Button9", "Button10", "cbBold", "cbIta", "cbUnder", "cbStrike",
        "Button11", "Button12", "Button13", "Button14", "Editor",
    };
    QWidget *previous = nullptr;
    // Names with no widget are skipped, and the chain continues from the last one found.
    for (const char *name : order) {
        auto *widget = findChild<QWidget *>(QString::fromLatin1(name));
        if (previous && widget)
            QWidget::setTabOrder(previous, widget);
        if (widget)
            previous = widget;
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program itself asks for load the sample; spontaneous shows from the window
    // system, such as restoring a minimised window, keep the editor's text.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The group box follows the width, the preview both width and height.
    const QSize size = event->size();
    // 8 px margins on both sides give width − 16; the editor starts at 287 and keeps 8 px below,
    // hence height − 295. qMax keeps sizes from going negative.
    m_groupBox->setGeometry(8, 39, qMax(0, size.width() - 16), 242);
    m_editor->setGeometry(8, 287, qMax(0, size.width() - 16), qMax(0, size.height() - 295));
}

void TForm1::guarded(const std::function<void()> &handler)
{
    QString message;
    // Only ETarnelError and std::exception are caught; other exception types still leave the
    // handler.
    try {
        handler();
        return;
    } catch (const ETarnelError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    }
    DialogSeam::Message box;
    box.icon = QMessageBox::Critical;
    box.title = AppTitle;
    box.text = errorText(message);
    DialogSeam::showMessage(this, box);
}

void TForm1::FormShow()
{
    // Each qualifying show replaces the editor's text with the highlighter's sample source.
    if (m_hl)
        m_editor->setText(m_hl->SampleSource());
}

void TForm1::Button1Click()
{
    DialogSeam::FileRequest request;
    request.directory = GetCommonDataFolder();
    request.defaultSuffix = StyleExtension;
    request.overwritePrompt = true;
    QString fileName = DialogSeam::getSaveFileName(this, request);
    if (fileName.isEmpty())
        return;
    // Only the file name part is checked, so a dot in a folder name does not count: "dark" becomes
    // "dark.ustyle", "dark.txt" is kept.
    if (!QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        fileName += QLatin1Char('.') + StyleExtension;
    TUniStyle style;
    fillStyle(style);
    SaveToXMLFile(&style, fileName);
}

void TForm1::Button2Click()
{
    DialogSeam::FileRequest request;
    request.directory = GetCommonDataFolder();
    request.defaultSuffix = StyleExtension;
    const QString fileName = DialogSeam::getOpenFileName(this, request);
    if (fileName.isEmpty())
        return;
    TUniStyle style;
    // If loading throws, applyStyle is never reached and the editor keeps its current look.
    LoadFromXMLFile(&style, fileName);
    applyStyle(style);
}

void TForm1::fillStyle(TUniStyle &style) const
{
    const PreviewState &p = *m_preview;
    // The combo index is stored as it is, so -1 is saved when no skin was chosen.
    style.setSkin(m_cbSkin->currentIndex());
    style.GutterFont()->Assign(p.gutterFont());
    style.Font()->Assign(p.textFont());
    style.setGutterBackground(p.color(PreviewState::GutterColor));
    style.setEditorBackground(p.color(PreviewState::EditorColor));
    style.setSelBackground(p.color(PreviewState::SelBackground));
    style.setSelForeground(p.color(PreviewState::SelForeground));
    style.setRMarginColor(p.color(PreviewState::RightEdgeColor));
    style.setActiveLine(p.color(PreviewState::ActiveLineColor));
    for (int i = 0; i < m_elements->elementCount(); ++i) {
        // Elements without an attribute are skipped, leaving the style's own values for them.
        if (TSynHighlighterAttributes *attr = m_elements->attribute(i))
            style.setElement(i, attr->Background(), attr->Foreground(), attr->Style());
    }
    style.setLineModified(p.color(PreviewState::LineModifiedColor));
    style.setLineSaved(p.color(PreviewState::LineNormalColor));
}

void TForm1::applyStyle(const TUniStyle &style)
{
    const int skin = style.Skin();
    // A skin outside 0 and 1 leaves the combo empty, and cbSkinChange then keeps the current skin.
    m_cbSkin->setCurrentIndex(skin == 0 || skin == 1 ? skin : -1);
    cbSkinChange();

    PreviewState &p = *m_preview;
    p.setGutterFont(*style.GutterFont());
    p.setTextFont(*style.Font());
    p.setGutterColor(style.GutterBackground());
    p.setEditorColor(style.EditorBackground());
    p.setSelectedBackground(style.SelBackground());
    p.setSelectedForeground(style.SelForeground());
    p.setRightEdgeColor(style.RMarginColor());
    p.setActiveLineColor(style.ActiveLine());
    for (int i = 0; i < m_elements->elementCount(); ++i) {
        if (TSynHighlighterAttributes *attr = m_elements->attribute(i)) {
            attr->setBackground(style.ElementBG(i));
            attr->setForeground(style.ElementFG(i));
            attr->setStyle(style.ElementStyle(i));
        }
    }
    p.setLineModifiedColor(style.LineModified());
    p.setLineNormalColor(style.LineSaved());
}

void TForm1::editFont(bool gutter)
{
    TFont font;
    // Edited on a copy so that only a confirmed font reaches the state, through the setter that
    // also updates the editor.
    font.Assign(gutter ? m_preview->gutterFont() : m_preview->textFont());
    if (!FontDialogSeam::execute(this, font))
        return;
    if (gutter)
        m_preview->setGutterFont(font);
    else
        m_preview->setTextFont(font);
}

void TForm1::editColor(int target)
{
    const auto t = PreviewState::ColorTarget(target);
    // The value is converted for the colour dialog and back only when the dialog is confirmed.
    quint32 alphaColor = ColorToAlphaColor(m_preview->color(t));
    if (!ColorDialogSeam::execute(this, alphaColor))
        return;
    m_preview->setColor(t, AlphaColorToColor(alphaColor));
}

void TForm1::editElementColor(bool background)
{
    // With no element selected, the colour buttons do nothing.
    TSynHighlighterAttributes *attr = m_elements->selectedAttribute();
    if (!attr)
        return;
    quint32 alphaColor = ColorToAlphaColor(background ? attr->Background() : attr->Foreground());
    if (!ColorDialogSeam::execute(this, alphaColor))
        return;
    if (background)
        attr->setBackground(AlphaColorToColor(alphaColor));
    else
        attr->setForeground(AlphaColorToColor(alphaColor));
}

// The two Font buttons edit the gutter and text fonts; each colour button names the colour it
// edits.
void TForm1::Button3Click() { editFont(true); }
void TForm1::Button5Click() { editFont(false); }
void TForm1::Button4Click() { editColor(PreviewState::GutterColor); }
void TForm1::Button6Click() { editColor(PreviewState::EditorColor); }
void TForm1::Button7Click() { editColor(PreviewState::SelBackground); }
void TForm1::Button8Click() { editColor(PreviewState::SelForeground); }
void TForm1::Button11Click() { editColor(PreviewState::LineModifiedColor); }
void TForm1::Button12Click() { editColor(PreviewState::LineNormalColor); }
void TForm1::Button13Click() { editColor(PreviewState::RightEdgeColor); }
void TForm1::Button14Click() { editColor(PreviewState::ActiveLineColor); }
void TForm1::Button9Click() { editElementColor(true); }
void TForm1::Button10Click() { editElementColor(false); }

void TForm1::cbSkinChange()
{
    const int index = m_cbSkin->currentIndex();
    // Only 0 and 1 name a skin; anything else keeps the skin now applied.
    if (index != 0 && index != 1)
        return;
    m_skinName = index == 0 ? LightSkin : DarkSkin;
    ApplySkin(m_skinName);
}

void TForm1::cbElemChange()
{
    // Called only from activated, so the index is always a row the user picked.
    m_elements->setElementIndex(m_cbElem->currentIndex());
}
