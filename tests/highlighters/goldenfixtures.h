#pragma once

// The golden fixtures: every file of tests/highlighters/data/input, highlighted by what the
// program picks for its name. Where the name does not say (the General highlighter is reached by
// no extension), data/syntax.txt names the language: lines "file name=friendly language name".
// A fixture named <language>.<ext> is that language's sample and must show every attribute the
// highlighter publishes; <language>-<what>.<ext> holds a few constructs. Each has its reference
// data/reference/<base name>.ref.

#include "styles/highlight/tgendm.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

struct GoldenFixture
{
    QString input;     // file name in data/input
    QString className; // the highlighter class the program picks for it, empty if none
    QString reference; // base name of the reference in data/reference
    bool wholeSample = false;
};

inline QString GoldenDataDir()
{
    return QStringLiteral(TARNEL_SOURCE_DIR "/tests/highlighters/data");
}

inline QList<GoldenFixture> ListGoldenFixtures()
{
    QHash<QString, QString> named;
    QFile side(GoldenDataDir() + QStringLiteral("/syntax.txt"));
    if (side.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &raw : side.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            const qsizetype eq = line.indexOf(u'=');
            if (!line.startsWith(u'#') && eq > 0)
                named.insert(line.left(eq), line.mid(eq + 1));
        }
    }
    // The holder's lookup, without the user's overrides: each test runs with an empty data folder.
    TGenDM dm;
    QList<GoldenFixture> fixtures;
    for (const QString &name : QDir(GoldenDataDir() + QStringLiteral("/input")).entryList(QDir::Files, QDir::Name)) {
        GoldenFixture f;
        f.input = name;
        const qsizetype dot = name.lastIndexOf(u'.');
        f.reference = dot > 0 ? name.left(dot) : name;
        f.wholeSample = !f.reference.contains(u'-');
        const TSynCustomHighlighter *h = nullptr;
        if (named.contains(name)) {
            const int at = dm.FHighlighters.indexOf(named.value(name));
            h = at >= 0 ? dm.FHighlighters.highlighter(at) : nullptr;
        } else {
            h = dm.GetHighlighterForFile(name);
        }
        if (h)
            f.className = QString::fromLatin1(h->metaObject()->className());
        fixtures.append(f);
    }
    return fixtures;
}
