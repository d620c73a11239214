/*
 * Builds the status bar's info panel once, left to right: which-editor image, line, position, a
 * separator, the lock button, another separator, then the modified glyph and its caption. Each
 * item is held through a QPointer, so every setter checks it and does nothing when the widget is
 * gone or was never made. The constructor leaves the design state: the which-editor image hidden
 * and showing the main editor, caret hints set to their design texts, and the modified mark
 * hidden. The caption helpers are static, so the same texts can be built without an instance.
 */
#include "editor/commands/tstatusbarinfo.h"

#include "editor/commands/componentnames.h"
#include "editor/commands/ticonset.h"
#include "platform/ui/ribbonstatusbar.h"

#include <QLabel>
#include <QToolButton>

namespace {
// The glyph of the modified mark: the Save command's image.
constexpr int ModifiedImage = 2;
} // namespace

TStatusBarInfo::TStatusBarInfo(TRibbonStatusBar *bar) : QObject(bar)
{
    setObjectName(QStringLiteral("StatusBarInfoItems"));
    const QString panel = Names::StatusBarInfo;
    // The panel is added only when the bar lacks it; otherwise the items are appended to the
    // existing one.
    if (!bar->panel(panel))
        bar->addToolPanel(panel);

    m_whichEditor = bar->addStaticItem(panel, Names::stWhichEditor, QString());
    // The caret items start with their design texts, which stay their hints.
    const QString lineDesign = QStringLiteral("Line: 0");
    const QString positionDesign = QStringLiteral("Position: 0");
    m_line = bar->addStaticItem(panel, Names::slbLine, lineDesign);
    m_position = bar->addStaticItem(panel, Names::slbPos, positionDesign);
    // btnLock starts a group, and so does slbModif.
    bar->addSeparator(panel);
    m_lockButton = new QToolButton;
    m_lockButton->setObjectName(Names::btnLock);
    m_lockButton->setAutoRaise(true);
    m_lockButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addItemWidget(panel, m_lockButton);
    bar->addSeparator(panel);
    m_modifiedGlyph = bar->addStaticItem(panel, Names::slbModifGlyph, QString());
    m_modified = bar->addStaticItem(panel, Names::slbModif, QStringLiteral("Modified"));

    // Starts hidden, with the main editor's image.
    setWhichEditor(false, true);
    if (m_modifiedGlyph)
        m_modifiedGlyph->setPixmap(TIconSet::pixmap(ModifiedImage, 16));
    if (m_line)
        m_line->setToolTip(lineDesign);
    if (m_position)
        m_position->setToolTip(positionDesign);
    if (m_modified)
        m_modified->setToolTip(QStringLiteral("Document was modified but not saved yet"));
    // The modified mark and its glyph stay hidden until a document is changed.
    setModifiedVisible(false);
}

QLabel *TStatusBarInfo::whichEditor() const
{
    return m_whichEditor;
}

QToolButton *TStatusBarInfo::lockButton() const
{
    return m_lockButton;
}

QString TStatusBarInfo::lineCaption(int line)
{
    // arg(line, 3) right-aligns in three places: 7 gives "Line:   7", while 1234 is not cut and
    // gives "Line: 1234".
    return QStringLiteral("Line: %1").arg(line, 3);
}

QString TStatusBarInfo::positionCaption(int column)
{
    return QStringLiteral("Position: %1").arg(column, 3);
}

void TStatusBarInfo::setCaret(int line, int column)
{
    if (m_line)
        m_line->setText(lineCaption(line));
    if (m_position)
        m_position->setText(positionCaption(column));
}

void TStatusBarInfo::setCaretVisible(bool visible)
{
    if (m_line)
        m_line->setVisible(visible);
    if (m_position)
        m_position->setVisible(visible);
}

void TStatusBarInfo::setModifiedVisible(bool visible)
{
    if (m_modifiedGlyph)
        m_modifiedGlyph->setVisible(visible);
    if (m_modified)
        m_modified->setVisible(visible);
}

void TStatusBarInfo::setLockVisible(bool visible)
{
    if (m_lockButton)
        m_lockButton->setVisible(visible);
}

void TStatusBarInfo::setLockAction(QAction *lock)
{
    if (m_lockButton)
        m_lockButton->setDefaultAction(lock);
}

void TStatusBarInfo::setWhichEditor(bool shown, bool mainCurrent)
{
    if (!m_whichEditor)
        return;
    const int image = mainCurrent ? MainEditorImage : SplitEditorImage;
    m_whichEditor->setVisible(shown);
    // The chosen index is kept on the label alongside the pixmap, which by itself does not tell
    // which image it is.
    m_whichEditor->setProperty("imageIndex", image);
    m_whichEditor->setPixmap(TIconSet::pixmap(image, 16));
}
