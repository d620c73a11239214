/*
 * Runs the Find and Replace dialogs, F3, Shift+F3 and the replace prompt for one document window.
 * A dialog copies its choices into the shared TSearchSettings and then searches. ExecSearchReplace
 * takes a target from the test factory or the current editor, builds options and a possibly
 * remembered scope, and calls SearchReplace with EditorReplaceText as the prompt callback. m_kept
 * carries the scope from one search to the next while the selection and text length stay as the
 * last search left them.
 */
#include "editor/search/tdocumentsearch.h"

#include "editor/search/tconfirmreplacedialog.h"
#include "editor/search/tsearchsettings.h"
#include "editor/search/ttextreplacedialog.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsyneditsearchtarget.h"
#include "platform/ui/dialogseam.h"

#include <QCoreApplication>
#include <QWidget>

TDocumentSearch::TDocumentSearch(QWidget *document) : QObject(document), m_document(document) {}

void TDocumentSearch::setCurrentEditor(std::function<TSynEdit *()> currentEditor)
{
    m_currentEditor = std::move(currentEditor);
}

void TDocumentSearch::setTargetFactory(std::function<std::unique_ptr<TSynSearchTarget>()> factory)
{
    m_targetFactory = std::move(factory);
}

std::unique_ptr<TSynSearchTarget> TDocumentSearch::currentTarget() const
{
    // A target factory, when set, wins over the editor; with neither the result is null and the
    // searches do nothing.
    if (m_targetFactory)
        return m_targetFactory();
    TSynEdit *editor = m_currentEditor ? m_currentEditor() : nullptr;
    return editor ? CreateSearchTarget(editor) : nullptr;
}

void TDocumentSearch::ExecSearchDialog(bool AReplace)
{
    TSearchSettings &s = TSearchSettings::instance();
    // The Find or Replace dialog is seeded from the shared settings; only the replace dialog gets
    // the replace text and its history.
    std::unique_ptr<TTextSearchDialog> dlg(AReplace ? new TTextReplaceDialog(m_document)
                                                    : new TTextSearchDialog(m_document));
    auto *replaceDlg = AReplace ? static_cast<TTextReplaceDialog *>(dlg.get()) : nullptr;
    dlg->setSearchBackwards(s.LastSearchBackwards);
    dlg->setSearchCaseSensitive(s.LastSearchCaseSensitive);
    dlg->setSearchFromCursor(s.LastSearchFromCaret);
    dlg->setSearchInSelectionOnly(s.LastSearchSelectionOnly);
    dlg->setSearchRegularExpression(s.LastSearchRegex);
    dlg->setSearchText(s.LastSearchText);
    dlg->setSearchTextHistory(s.LastSearchTextHistory);
    if (replaceDlg) {
        replaceDlg->setReplaceText(s.LastReplaceText);
        replaceDlg->setReplaceTextHistory(s.LastReplaceTextHistory);
    }
    dlg->setSearchWholeWords(s.LastSearchWholeWords);

    // Any result but Accepted leaves the settings and the caret flag untouched.
    if (DialogSeam::execDialog(dlg.get()) != QDialog::Accepted)
        return;

    s.LastSearchRegex = dlg->SearchRegularExpression();
    s.LastSearchBackwards = dlg->SearchBackwards();
    s.LastSearchCaseSensitive = dlg->SearchCaseSensitive();
    s.LastSearchFromCaret = dlg->SearchFromCursor();
    s.LastSearchSelectionOnly = dlg->SearchInSelectionOnly();
    s.LastSearchWholeWords = dlg->SearchWholeWords();
    s.LastSearchText = dlg->SearchText();
    s.LastSearchTextHistory = dlg->SearchTextHistory();
    if (replaceDlg) {
        s.LastReplaceText = replaceDlg->ReplaceText();
        s.LastReplaceTextHistory = replaceDlg->ReplaceTextHistory();
    }
    dlg.reset();
    // The dialog's "from cursor" choice governs this one search; afterwards the flag is set so F3
    // and Shift+F3 continue from the caret. An empty search text runs nothing and leaves the flag
    // as chosen.
    fSearchFromCaret = s.LastSearchFromCaret;
    if (!s.LastSearchText.isEmpty()) {
        ExecSearchReplace(AReplace, s.LastSearchBackwards);
        fSearchFromCaret = true;
    }
}

TSynSearchOptions TDocumentSearch::searchOptions(bool AReplace, bool ABackwards) const
{
    const TSearchSettings &s = TSearchSettings::instance();
    // A replace always prompts per match and goes on through all matches; entire scope is added
    // only when not starting at the caret. A backwards, case-sensitive find with the flag false
    // gives ssoBackwards | ssoMatchCase | ssoEntireScope.
    TSynSearchOptions options = AReplace ? (ssoReplace | ssoReplaceAll | ssoPrompt) : 0;
    if (ABackwards)
        options |= ssoBackwards;
    if (s.LastSearchCaseSensitive)
        options |= ssoMatchCase;
    if (!fSearchFromCaret)
        options |= ssoEntireScope;
    if (s.LastSearchSelectionOnly)
        options |= ssoSelectedOnly;
    if (s.LastSearchWholeWords)
        options |= ssoWholeWord;
    return options;
}

void TDocumentSearch::ExecSearchReplace(bool AReplace, bool ABackwards)
{
    const TSearchSettings &s = TSearchSettings::instance();
    std::unique_ptr<TSynSearchTarget> target = currentTarget();
    if (!target)
        return;
    const TSynSearchTarget::Span selection = target->selection();
    const qsizetype length = target->length();
    // A replace without "Selected text only" starts at the caret, taking in the match selected there.
    const bool goesOn = m_kept && m_kept->inSelection == s.LastSearchSelectionOnly && m_kept->left == selection
                        && m_kept->length == length && (s.LastSearchSelectionOnly || !AReplace);
    // A fresh scope gets an empty left span and length -1, which no later check can equal until
    // they are recorded below.
    if (!goesOn) {
        // Without a selection to keep to, the whole text: the match found must not become the next scope.
        const bool ownScope = s.LastSearchSelectionOnly && selection.start != selection.end;
        m_kept = KeptScope{ownScope ? selection : TSynSearchTarget::Span{0, length}, {}, -1,
                           s.LastSearchSelectionOnly};
    }
    // Only a continuing search passes its kept scope; a fresh one searches by the options alone,
    // though its scope is still kept for the next F3. With selection only and 10..20 selected, the
    // first F3 keeps {10, 20}; if the match 12..15 stays selected and the length is unchanged, the
    // next F3 passes {10, 20}.
    const TSynSearchResult result = SearchReplace(
        *target, s.LastSearchText, s.LastReplaceText, searchOptions(AReplace, ABackwards), s.LastSearchRegex,
        [this](const QString &search, const QString &replace, int line, int column) {
            return EditorReplaceText(search, replace, line, column);
        },
        goesOn ? &m_kept->scope : nullptr);
    if (!result.error.isEmpty() || AReplace) {
        // A replace went through every match of its scope, and moved the text behind them.
        m_kept.reset();
    }
    // An error shows a critical message titled with the application name and skips the beep and
    // the bookkeeping.
    if (!result.error.isEmpty()) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Critical;
        m.title = QCoreApplication::applicationName();
        m.text = result.error;
        DialogSeam::showMessage(m_document, m);
        return;
    }
    // No match: beep and collapse the selection, given the direction, so the caret is what the
    // search leaves.
    if (result.count == 0) {
        DialogSeam::beep();
        target->collapseSelection(ABackwards);
    }
    // Recording what the search left lets the next call tell whether the user changed the
    // selection or the text.
    if (m_kept) {
        m_kept->left = target->selection();
        m_kept->length = target->length();
    }
    // The prompt, made on demand by EditorReplaceText, is deleted once the search ends; deleting a
    // null pointer does nothing.
    delete ConfirmReplaceDialog.data();
}

QPoint TDocumentSearch::matchScreenPos(int line, int column, int &lineHeight) const
{
    // A fallback line height for when no editor can be asked.
    lineHeight = 16;
    TSynEdit *editor = m_currentEditor ? m_currentEditor() : nullptr;
    // With a target factory or without an editor there is no view to ask, so the document's
    // top-left corner (the origin without a document) stands for the match.
    if (!editor || m_targetFactory)
        return m_document ? m_document->mapToGlobal(QPoint(0, 0)) : QPoint();
    // Line and column count from 1; the column is counted in code units from the line's start, and
    // the position's point in the viewport is then mapped to the screen.
    const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, (unsigned long)(line - 1));
    const long pos = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS,
                                           (unsigned long)lineStart, long(column - 1));
    const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    lineHeight = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, (unsigned long)(line - 1)));
    return editor->viewport()->mapToGlobal(QPoint(x, y));
}

TSynReplaceAction TDocumentSearch::EditorReplaceText(const QString &ASearch, const QString &AReplace, int Line,
                                                     int Column)
{
    // Identical search and replace texts are skipped without a prompt.
    if (ASearch == AReplace)
        return raSkip;
    int lineHeight = 0;
    const QPoint pos = matchScreenPos(Line, Column, lineHeight);
    QRect area;
    // Without a document the area stays an empty rectangle.
    if (m_document)
        area = QRect(m_document->mapToGlobal(QPoint(0, 0)), m_document->size());
    // One parentless dialog serves every match of a search.
    if (!ConfirmReplaceDialog)
        ConfirmReplaceDialog = new TConfirmReplaceDialog(nullptr);
    // Y2 is the bottom of the match's line, so the dialog can be placed above or below that line.
    ConfirmReplaceDialog->PrepareShow(area, pos.x(), pos.y(), pos.y() + lineHeight, ASearch);
    switch (DialogSeam::execDialog(ConfirmReplaceDialog)) {
    case TConfirmReplaceDialog::mrYes:
        return raReplace;
    case TConfirmReplaceDialog::mrNo:
        return raSkip;
    case TConfirmReplaceDialog::mrYesToAll:
        return raReplaceAll;
    // Cancel, or any other result such as closing the dialog, stops the replace.
    default:
        return raCancel;
    }
}
