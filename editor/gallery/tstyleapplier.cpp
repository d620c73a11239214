/*
 * Loads a style file and spreads it: the skin, the shared highlighters, each editor's fonts at the
 * current zoom, and the last-used name; a later zoom rescales the fonts from the base sizes kept
 * here.
 */
#include "editor/gallery/tstyleapplier.h"

#include "editor/gallery/lastusedstyle.h"
#include "editor/options/zoomedsize.h"
#include "platform/editorcontrol/styleapply.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/skins.h"
#include "styles/highlight/tgendm.h"
#include "styles/tfont.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

// The defaults use the application's skins; the scheme argument is not used by them.
TStyleApplier::TStyleApplier()
    : currentSkin([] { return CurrentSkin(); }),
      switchSkin([](const QString &skin, const QString &) { ApplySkin(skin); })
{
}

void TStyleApplier::apply(const QString &path, const QString &caption, const QList<TSynEdit *> &editors,
                          int zoomPosition)
{
    TUniStyle style;
    // Loading comes first, so a bad file throws before any field, skin or editor changes.
    LoadFromXMLFile(&style, path);
    appliedPath = path;

    // A Skin value of 0 picks the light skin; any other value picks the dark one.
    const bool light = style.Skin() == 0;
    const QString skin = light ? QStringLiteral("Office2013LightGray") : QStringLiteral("Office2013DarkGray");
    // The skin is switched only when it differs from the current one.
    if (currentSkin() != skin)
        switchSkin(skin, light ? QStringLiteral("LightGray") : QStringLiteral("DarkGray"));

    if (GenDM)
        GenDM->UpdateAllHighlighters(style);

    FSkinDefGutSize = style.GutterFont()->Size();
    FSkinDefFontSize = style.Font()->Size();

    for (TSynEdit *editor : editors) {
        if (editor)
            ApplyStyleToEditor(editor, style, ZoomedSize(FSkinDefFontSize, zoomPosition),
                               ZoomedSize(FSkinDefGutSize, zoomPosition));
    }

    // Written last: if this throws, the style is already applied and the sizes set.
    LastUsedStyle::write(caption);
}

void TStyleApplier::zoom(const QList<TSynEdit *> &editors, int zoomPosition) const
{
    for (TSynEdit *editor : editors) {
        if (!editor)
            continue;
        editor->setGutterFontSize(ZoomedSize(FSkinDefGutSize, zoomPosition));
        editor->setEditorFontSize(ZoomedSize(FSkinDefFontSize, zoomPosition));
    }
}
