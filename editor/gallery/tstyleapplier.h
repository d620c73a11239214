#pragma once

#include <QList>
#include <QString>

#include <functional>

class TSynEdit;

// Applies a style file to the whole program: skin, shared highlighters, base font sizes, every
// editor, and "LastUsed.style". Loading fails before anything changes (the error is thrown).
class TStyleApplier
{
public:
    TStyleApplier();

    // Current skin name and the switch to another (skin name, ribbon colour scheme); by default
    // the application's skins. Tests replace them.
    std::function<QString()> currentSkin;
    std::function<void(const QString &skin, const QString &scheme)> switchSkin;

    // The base sizes of the style applied last in the run, before zoom (0 until then).
    int FSkinDefFontSize = 0;
    int FSkinDefGutSize = 0;
    // The file of the style applied last in the run (empty until then): the gallery marks it.
    QString appliedPath;

    // gStylesGroup2Item2Click: applies the style file at path, named caption, to editors (each
    // document's main editor, then its split editor) at the zoom position. Throws ETarnelError.
    void apply(const QString &path, const QString &caption, const QList<TSynEdit *> &editors, int zoomPosition);
    // The zoom change: both font sizes of every editor follow the base sizes at the position.
    void zoom(const QList<TSynEdit *> &editors, int zoomPosition) const;
};
