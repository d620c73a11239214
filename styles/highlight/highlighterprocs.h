#pragma once

#include <QString>

class QObject;
class THighlighterList;
class TSynCustomHighlighter;

// Free routines around the highlighter list: building it, the open-dialog filter, and the
// file-type lookup with the user's override file. Override-file errors throw EFileError.

// Fills list with the highlighters among owner's children, the last child first so that of two
// highlighters with one friendly name the later one wins; then sorts the list. Nil owner or list: nothing.
void CollectHighlighters(QObject *owner, THighlighterList *list, bool append);

// The open-dialog filter parts of every entry with a default filter, each ending in "|".
QString BuildHighlighterFilter(const THighlighterList *list);

// The extension of a file name: from its last "." on, unless a path separator follows that dot.
QString ExtractHighlighterExtension(const QString &fileName);

// Where the override file lies: the per-user data folder's path with "syntax.ovr" appended directly.
QString HighlighterOverrideFileName();

// The highlighter for a file extension ("." included, or empty): an override line first, then the masks.
TSynCustomHighlighter *FindHighlighterForExtension(const THighlighterList *list, const QString &ext);
TSynCustomHighlighter *FindHighlighterForExtension(const THighlighterList *list, const QString &ext,
                                                   const QString &overrideFile);

// Records the user's choice of highlighter (friendly name) for an extension in the override file.
void StoreHighlighterOverride(const QString &ext, const QString &name);
void StoreHighlighterOverride(const QString &ext, const QString &name, const QString &overrideFile);
