#pragma once

#include <QtGlobal>

#include <memory>

// What is known of a document's styles past the control's end of styling. The control keeps one
// position before which every style is right. Past it, lines styled earlier still hold styles and
// end states that follow from the end state stored on the line above, except for lines an edit
// touched and the line after a restyle that stopped before its state settled. Knowing those, a
// restyle that ends a line in the state stored there may take every later line as styled, up to
// the first line never styled. One record serves all views of a document: each view hears of
// every edit, and the first to pass an edit on counts it.
class TStyledExtent
{
public:
    // The record of a document (the control's document pointer), shared while any view holds it.
    static std::shared_ptr<TStyledExtent> of(const void *document);

    // Lines 0 .. styledLines() - 1 have been styled at some time.
    int styledLines() const { return m_styledLines; }
    // Later lines may be taken as styled only from a line at or past this one that was restyled
    // and ended in its stored state (-1: any line).
    int trustFrom() const { return m_trustFrom; }

    // Before an edit: false when another view passed this same edit on already. `line` is the line
    // of `position`, `lines` and `length` the document's before the edit.
    bool beforeEdit(bool insert, qint64 position, qint64 length, int line, qint64 docLength, int lines);
    // Takes in the line count after the last edit; a document that is not as the edits passed on
    // left it changed behind the views' backs, and nothing past the control's own mark is trusted.
    void sync(qint64 docLength, int lines);
    // A restyle ran up to line `last`; settled when it ended in the state stored there.
    void restyled(int last, bool settled);
    // Every style is stale.
    void forget();

private:
    void inserted(int line, int added);
    void removed(int line, int count);

    int m_styledLines = 0;
    int m_trustFrom = -1;
    qint64 m_length = -1;
    int m_lines = -1;
    // The edit passed on last, done once the line count shows it.
    struct Edit
    {
        bool insert = false;
        qint64 position = -1;
        qint64 length = 0;
        qint64 docLength = -1;
        int line = 0;
        int linesBefore = 0;
        bool pending = false;
    } m_edit;
};
