#pragma once

#include <QString>

class QObject;
class TSynCustomHighlighter;

// Creates the highlighter of the given class name ("TSynCppSyn", "TSynURISyn", ...) owned by owner,
// or returns nullptr for an unknown name.
TSynCustomHighlighter *CreateHighlighter(const QString &className, QObject *owner);
