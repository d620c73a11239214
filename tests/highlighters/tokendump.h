#pragma once

#include <QString>
#include <QStringList>

class TSynCustomHighlighter;

// Tokenizes text line by line, carrying the state, and writes one line per token:
// line:col len AttrName "text" (1-based, "-" for the editor's plain text).
QString DumpTokens(const TSynCustomHighlighter &highlighter, const QString &text);

// Checks that the tokens of every line cover it from left to right without gaps or overlaps and
// name attributes of the highlighter; returns the first fault found or an empty text.
QString CheckTokenCover(const TSynCustomHighlighter &highlighter, const QStringList &lines);

// A unified diff (diff -u style, three lines of context) from expected to actual.
QString UnifiedDiff(const QStringList &expected, const QStringList &actual, const QString &expectedName,
                    const QString &actualName);
