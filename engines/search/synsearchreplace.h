#pragma once

#include "engines/search/tsynsearchengine.h"

#include <QString>

#include <functional>
#include <memory>

// Options of a search-and-replace operation (bit values as stored and passed around).
enum TSynSearchOption : quint32 {
    ssoMatchCase = 1,
    ssoWholeWord = 2,
    ssoBackwards = 4,
    ssoEntireScope = 8,
    ssoSelectedOnly = 16,
    ssoReplace = 32,
    ssoReplaceAll = 64,
    ssoPrompt = 128
};
using TSynSearchOptions = quint32;

// Answers of the replace prompt.
enum TSynReplaceAction { raCancel = 0, raSkip = 1, raReplace = 2, raReplaceAll = 3 };

// Asked for every match of a prompted replace while the match is selected;
// line and column are the 1-based position of the match's first character.
using TSynReplacePrompt = std::function<TSynReplaceAction(const QString &search, const QString &replace,
                                                          int line, int column)>;

// What SearchReplace works on: text, selection and caret as UTF-16 offsets into text(),
// and the few edits it makes. The editor control and tests each provide one.
class TSynSearchTarget
{
public:
    virtual ~TSynSearchTarget() = default;
    virtual QString text() const = 0;
    virtual qsizetype selStart() const = 0;
    virtual qsizetype selEnd() const = 0;
    virtual qsizetype caretPos() const = 0;
    // Selects [start, end), puts the caret at caret and scrolls it into view.
    virtual void setSelection(qsizetype start, qsizetype end, qsizetype caret) = 0;
    virtual void replaceRange(qsizetype start, qsizetype end, const QString &with) = 0;
    virtual void beginUndoBlock() = 0;
    virtual void endUndoBlock() = 0;
    // 1-based line and column of an offset.
    virtual void lineColumn(qsizetype pos, int &line, int &column) const = 0;
    // A read-only text is searched but never replaced in.
    virtual bool isReadOnly() const { return false; }

    // A stretch of the text in the target's own units, cheap to ask for: UTF-16 offsets into text()
    // unless the target converts (the editor counts bytes, and overrides findAndSelect to match).
    struct Span
    {
        qsizetype start = 0;
        qsizetype end = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };
    virtual Span selection() const { return {selStart(), selEnd()}; }
    // The length of the whole text in those units.
    virtual qsizetype length() const { return text().size(); }
    // A span in those units as UTF-16 offsets into text().
    virtual Span textSpan(Span span) const { return span; }

    // Find next or previous: selects the first match in the options' direction and tells whether there
    // was one. The default searches text(); the editor reads only the pieces the search needs. A kept
    // scope: see SearchReplace.
    virtual bool findAndSelect(const TSynSearchEngine &engine, TSynSearchOptions options, const Span *keptScope = nullptr);
    // Leaves the caret at the selection's start or end, with nothing selected.
    virtual void collapseSelection(bool toStart);

    // A replace-all gathers the new text of one span here, left to right, and puts it in place at once.
    class Splice
    {
    public:
        virtual ~Splice() = default;
        // The text of text() up to `to` stays, or goes.
        virtual void keepTo(qsizetype to) = 0;
        virtual void dropTo(qsizetype to) = 0;
        virtual void insert(QStringView replacement) = 0;
        // Replaces the span in the document and returns the new text's length.
        virtual qsizetype apply() = 0;
    };
    // A splice of text, as text() gave it, from start; the document has moved by delta against text before
    // that point. The default gathers a string and calls replaceRange; the editor gathers UTF-8.
    virtual std::unique_ptr<Splice> splice(const QString &text, qsizetype start, qsizetype delta);
};

struct TSynSearchResult
{
    int count = 0;       // matches found less those skipped
    QString error;       // not empty when the search could not run (invalid regular expression)
};

// Searches ASearch from the caret (or the whole scope) in the given direction, without
// wrapping around; replaces, with or without prompting, when the options ask for it.
// A replace-all is applied as one undoable change built in a single pass over the text.
// keptScope goes on from what an earlier search left selected (its match): the scope is that span
// (the selection that search began in, or the whole text) instead of the selection or the caret,
// searched from the selection's end (backward: its start), or whole with ssoEntireScope.
TSynSearchResult SearchReplace(TSynSearchTarget &target, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt = {},
                               const TSynSearchTarget::Span *keptScope = nullptr);
