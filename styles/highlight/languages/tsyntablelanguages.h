#pragma once

#include "styles/highlight/languages/highlighterregistry.h"
#include "styles/highlight/languages/tsyntablehighlighter.h"

// One class for each TABLE language of the registry, named as it is there: the table engine
// with the language's definition file. (The class macro stands in this header so that moc
// sees each class.)
#define TSYN_TABLE_LANGUAGE_CLASS(component, Class, definition)                                                 \
    class Class : public TSynTableHighlighter                                                                   \
    {                                                                                                           \
        Q_OBJECT                                                                                                \
    public:                                                                                                     \
        explicit Class(QObject *parent = nullptr)                                                               \
            : TSynTableHighlighter(QStringLiteral(":/highlight/" #definition ".def"), parent)                   \
        {                                                                                                       \
        }                                                                                                       \
    };
#define TSYN_NOT_A_TABLE_LANGUAGE(component, Class)

TSYN_HIGHLIGHTERS(TSYN_TABLE_LANGUAGE_CLASS, TSYN_NOT_A_TABLE_LANGUAGE)

#undef TSYN_TABLE_LANGUAGE_CLASS
#undef TSYN_NOT_A_TABLE_LANGUAGE
