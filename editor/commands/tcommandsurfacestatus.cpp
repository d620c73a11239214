// The status bar's items, the keyboard-state panel and UpdateChildControls.
#include "editor/commands/tcommandsurface.h"

#include "editor/commands/ticonset.h"
#include "editor/commands/tkeyboardstate.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/ribbonstatusbar.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const QString kInfoPanel = QStringLiteral("StatusBarInfo");
const QString kTextPanel = QStringLiteral("StatusText");
const QString kZoomPanel = QStringLiteral("Zoom Bar");
const QString kKeysPanel = QStringLiteral("KeyboardState");

QFrame *groupLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

int indexIn(QBoxLayout *layout, QWidget *w)
{
    return w ? layout->indexOf(w) : -1;
}

} // namespace

void TCommandSurface::buildStatusItems()
{
    TRibbonStatusBar *bar = m_form->ribbonStatusBar();
    if (!bar)
        return;
    if (!bar->panel(kInfoPanel))
        bar->addToolPanel(kInfoPanel);
    QWidget *info = bar->panel(kInfoPanel);
    auto *row = qobject_cast<QBoxLayout *>(info->layout());
    auto *line = info->findChild<QLabel *>(QStringLiteral("slbLine"));
    auto *modif = info->findChild<QLabel *>(QStringLiteral("slbModif"));

    m_whichEditor = new QLabel(info);
    m_whichEditor->setObjectName(QStringLiteral("stWhichEditor"));
    m_whichEditor->setPixmap(TIconSet::pixmap(TChildControls::MainEditorImage, 16));
    m_whichEditor->setProperty("imageIndex", TChildControls::MainEditorImage);
    m_whichEditor->hide();
    const int at = row ? indexIn(row, line) : -1;
    if (row)
        row->insertWidget(at < 0 ? row->count() : at, m_whichEditor);

    // btnLock starts a group, and so does slbModif.
    m_lockButton = new QToolButton(info);
    m_lockButton->setObjectName(QStringLiteral("btnLock"));
    m_lockButton->setDefaultAction(command(QStringLiteral("btnLock")));
    m_lockButton->setAutoRaise(true);
    m_lockButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (row) {
        int before = indexIn(row, modif);
        if (before < 0)
            before = row->count();
        row->insertWidget(before, groupLine(info));
        row->insertWidget(before + 1, m_lockButton);
        row->insertWidget(before + 2, groupLine(info));
    }
    // slbModif shows its glyph with its caption; the glyph comes and goes with it.
    if (row && modif) {
        m_modifGlyph = new QLabel(info);
        m_modifGlyph->setObjectName(QStringLiteral("slbModifGlyph"));
        m_modifGlyph->setPixmap(TIconSet::pixmap(2, 16));
        m_modifGlyph->setVisible(!modif->isHidden());
        row->insertWidget(row->indexOf(modif), m_modifGlyph);
        modif->installEventFilter(this);
    }
    if (!bar->panel(kTextPanel))
        bar->addTextPanel(kTextPanel);
    if (!bar->panel(kKeysPanel))
        bar->addKeyboardStatePanel(kKeysPanel);
    m_keys = new TKeyboardState(this);
    m_keys->watchApplication();
    connect(m_keys, &TKeyboardState::insertToggleChanged, this, &TCommandSurface::updateKeyboardPanel);
    updateKeyboardPanel();
}

void TCommandSurface::updateKeyboardPanel()
{
    if (TRibbonStatusBar *bar = m_form ? m_form->ribbonStatusBar() : nullptr)
        bar->setOverwriteMode(m_keys->insertToggled());
}

void TCommandSurface::arrangeStatusBar()
{
    TRibbonStatusBar *bar = m_form ? m_form->ribbonStatusBar() : nullptr;
    if (!bar)
        return;
    // Panels from left to right; those of other parts of the program (the logo) follow.
    QStringList order = {kInfoPanel, kTextPanel, kZoomPanel, kKeysPanel};
    for (const QString &name : bar->panelNames()) {
        if (!order.contains(name))
            order << name;
    }
    QList<QPair<QWidget *, bool>> panels;
    for (const QString &name : order) {
        if (QWidget *w = bar->panel(name))
            panels.append({w, w->isHidden()});
    }
    for (const auto &p : panels)
        bar->removeWidget(p.first);
    for (const auto &p : panels) {
        bar->addPermanentWidget(p.first, p.first->objectName() == kTextPanel ? 1 : 0);
        p.first->setVisible(!p.second);
    }
}

TDocumentStatus TCommandSurface::statusOf(TChildForm *document)
{
    TDocumentStatus d;
    if (!document)
        return d;
    TSynEdit *e = document->CurrEditor();
    d.mainModified = document->Editor->Modified();
    d.caretX = e->CaretX();
    d.caretY = e->CaretY();
    d.readOnly = e->ReadOnly();
    d.mainHasHighlighter = document->Editor->Highlighter();
    if (TSynCustomHighlighter *h = e->Highlighter())
        d.highlighterName = h->GetFriendlyLanguageName();
    d.columnMode = e->SelectionMode() == smColumn;
    d.specialChars = e->Options().testFlag(eoShowSpecialChars);
    d.wordWrap = e->WordWrap();
    d.minimap = e->MinimapVisible();
    d.splitShown = document->isSplitShown();
    d.currentIsMain = e == document->Editor;
    return d;
}

void TCommandSurface::UpdateChildControls(TChildForm *document)
{
    if (!m_form || m_dormant)
        return;
    TRibbonStatusBar *bar = m_form->ribbonStatusBar();
    const TDocumentStatus status = statusOf(document);
    const QList<TControlAssignment> steps = TChildControls::assignments(document ? &status : nullptr);
    for (const TControlAssignment &s : steps) {
        const QString &c = s.component;
        const QString &p = s.property;
        if (p == QLatin1String("Down")) {
            if (QAction *a = command(c))
                a->setChecked(s.value.toBool()); // toggled only: the click handlers stay quiet
        } else if (p == QLatin1String("Hint")) {
            if (QAction *a = command(c))
                a->setToolTip(s.value.toString());
        } else if (c == QLatin1String("btnLock")) {
            if (m_lockButton)
                m_lockButton->setVisible(s.value.toBool());
        } else if (c == QLatin1String("cbSyntax")) {
            if (auto *box = m_form->frameChild<QComboBox>(c)) {
                const QSignalBlocker block(box);
                const QString text = s.value.toString();
                box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString));
            }
        } else if (c == QLatin1String("stWhichEditor")) {
            if (!m_whichEditor)
                continue;
            if (p == QLatin1String("Visible")) {
                m_whichEditor->setVisible(s.value.toBool());
            } else {
                m_whichEditor->setProperty("imageIndex", s.value);
                m_whichEditor->setPixmap(TIconSet::pixmap(s.value.toInt(), 16));
            }
        } else if (QLabel *label = bar ? bar->findChild<QLabel *>(c) : nullptr) {
            if (p == QLatin1String("Visible"))
                label->setVisible(s.value.toBool());
            else
                label->setText(s.value.toString());
        }
    }
    updateActions();
}
