#pragma once

#include "engines/search/synsearchreplace.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TSynEdit;

// The searches of one document window: the Find and Replace dialogs, F3 and Shift+F3, and the
// replace prompt. Settings and histories are the run's shared TSearchSettings; only
// SearchFromCaret belongs to the document.
class TDocumentSearch : public QObject
{
    Q_OBJECT
public:
    // document: the window the dialogs belong to and whose client area places the prompt.
    explicit TDocumentSearch(QWidget *document);

    // The editor the searches act on (the document's current editor).
    void setCurrentEditor(std::function<TSynEdit *()> currentEditor);
    // Tests search a plain target instead of an editor.
    void setTargetFactory(std::function<std::unique_ptr<TSynSearchTarget>()> factory);

    // false while the next search should cover the entire scope instead of starting at the caret.
    bool SearchFromCaret() const { return fSearchFromCaret; }

    void ExecFind() { ExecSearchDialog(false); }
    void ExecReplace() { ExecSearchDialog(true); }
    void ExecFindNext() { ExecSearchReplace(false, false); }
    void ExecFindPrev() { ExecSearchReplace(false, true); }

    void ExecSearchDialog(bool AReplace);
    void ExecSearchReplace(bool AReplace, bool ABackwards);
    // The replace prompt for one match (selected at that moment); Line and Column from 1.
    TSynReplaceAction EditorReplaceText(const QString &ASearch, const QString &AReplace, int Line, int Column);

    // The options ExecSearchReplace passes for the remembered settings.
    TSynSearchOptions searchOptions(bool AReplace, bool ABackwards) const;

private:
    std::unique_ptr<TSynSearchTarget> currentTarget() const;
    QPoint matchScreenPos(int line, int column, int &lineHeight) const;

    // F3 and Shift+F3 go on from match to match, past the one selected, in either direction, while
    // the document shows what the last search left (its match, or the caret where nothing more was
    // found) and has kept its length. A search in the selection keeps to the selection it began in
    // (the whole text when nothing was selected); a selection of the user's begins anew.
    struct KeptScope
    {
        TSynSearchTarget::Span scope;
        TSynSearchTarget::Span left;
        qsizetype length = -1;
        bool inSelection = false;
    };
    std::optional<KeptScope> m_kept;

    QPointer<QWidget> m_document;
    std::function<TSynEdit *()> m_currentEditor;
    std::function<std::unique_ptr<TSynSearchTarget>()> m_targetFactory;
    bool fSearchFromCaret = false;
};
