/*
 * Builds the one holder of the shared highlighters and styles them. The constructor creates one
 * highlighter per registry component, adjusts chosen attributes and properties, makes the
 * exporters and fills the friendly-name list, and only then publishes itself through GenDM.
 * Components() is the single table that ties component names, class names and member pointers
 * together, so creation, settings, lookup by name and style updates all walk the same entries. A
 * style reaches the attributes in two steps: ElementLooksOf turns it into per-element looks, and
 * UpdateAllHighlighters spreads those looks over the attributes named by the style map.
 */
#include "styles/highlight/tgendm.h"

#include "styles/highlight/export/tsavedialogsettings.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tunistyle.h"

#include <QVariant>

// Cleared by the destructor only while it still points to that holder, so destroying another
// TGenDM leaves the published one in place.
TGenDM *GenDM = nullptr;

namespace {

constexpr TColor KeywordColor = 8801317; // RGB(37, 76, 134)

// A null highlighter (a member createHighlighters left null) and an attribute the highlighter does
// not publish are both skipped silently, as in the two helpers below.
void setForeground(TSynCustomHighlighter *h, const char *attribute, TColor color)
{
    if (!h)
        return;
    if (TSynHighlighterAttributes *a = h->attribute(QLatin1StringView(attribute)))
        a->setForeground(color);
}

// Both colours become clNone.
void setNoColors(TSynCustomHighlighter *h, const char *attribute)
{
    if (!h)
        return;
    if (TSynHighlighterAttributes *a = h->attribute(QLatin1StringView(attribute))) {
        a->setBackground(clNone);
        a->setForeground(clNone);
    }
}

// Goes through Qt's property system, so the name must match a Q_PROPERTY such as WantBracesParsed;
// Qt stores any other name as a dynamic property instead.
void setSetting(TSynCustomHighlighter *h, const char *property, const QVariant &value)
{
    if (h)
        h->setProperty(property, value);
}

} // namespace

const QList<TGenDM::Component> &TGenDM::Components()
{
// Every registry entry expands to {component name, class name, pointer to the member of the same
// name}. Both macro arguments expand the same way. The static list is built on the first call and
// returned by reference afterwards.
#define TGENDM_COMPONENT(component, Class, ...) {#component, #Class, &TGenDM::component},
    static const QList<Component> components = {TSYN_HIGHLIGHTERS(TGENDM_COMPONENT, TGENDM_COMPONENT)};
#undef TGENDM_COMPONENT
    return components;
}

// The order matters: settings and CollectHighlighters need the members filled, and GenDM is set
// last, so it never points to a half-built holder.
TGenDM::TGenDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("GenDM"));
    createHighlighters();
    applyModuleSettings();
    createExporters();
    CollectHighlighters(this, &FHighlighters, false);
    GenDM = this;
}

TGenDM::~TGenDM()
{
    if (GenDM == this)
        GenDM = nullptr;
}

void TGenDM::createHighlighters()
{
    // Children are created in component order, which is what CollectHighlighters walks backwards.
    for (const Component &c : Components()) {
        // When no highlighter is made, the member stays null; every later use checks for that.
        TSynCustomHighlighter *h = CreateHighlighter(QString::fromLatin1(c.className), this);
        if (h)
            h->setObjectName(QString::fromLatin1(c.name));
        // Writes through the pointer to member, so the component's own named member receives the
        // highlighter.
        this->*c.member = h;
    }
}

void TGenDM::applyModuleSettings()
{
    for (const Component &c : Components()) {
        TSynCustomHighlighter *h = this->*c.member;
        // All highlighters except these four get their KeyAttri foreground set to KeywordColor;
        // VRML takes the colour on IdentifierAttri instead.
        if (h && h != SynXML && h != SynVrml && h != SynTeX && h != URISyn)
            setForeground(h, "KeyAttri", KeywordColor);
    }
    setForeground(SynVrml, "IdentifierAttri", KeywordColor);
    setForeground(SynPas, "CommentAttri", clGreen);
    setForeground(SynPas, "DirectiveAttri", clMaroon);
    setSetting(SynGeneral, "DetectPreprocessor", false);
    setSetting(SynCobol, "AreaAStartPos", 7);
    setSetting(SynCobol, "AreaBStartPos", 11);
    setSetting(SynCobol, "CodeEndPos", 71);
    setSetting(SynXML, "WantBracesParsed", false);
    setNoColors(SynTclTk, "OptionsAttri");
    setNoColors(SynTclTk, "PathAttri");
    setNoColors(SynTclTk, "VariableAttri");
}

void TGenDM::createExporters()
{
    // The exporters' own defaults are the module's settings: "Courier New" of 13 pixels in
    // clWindowText on clWindow, title "Untitled", no token backgrounds.
    ExpHTML = new TSynExporterHTML(this);
    ExpHTML->setObjectName(QStringLiteral("ExpHTML"));
    ExpRTF = new TSynExporterRTF(this);
    ExpRTF->setObjectName(QStringLiteral("ExpRTF"));
    SaveDlg = new TSaveDialogSettings(this);
    SaveDlg->setObjectName(QStringLiteral("SaveDlg"));
}

// A linear, case-sensitive scan of the component names: "syncpp" finds nothing.
TSynCustomHighlighter *TGenDM::highlighterByComponent(QStringView component) const
{
    for (const Component &c : Components())
        if (component == QLatin1StringView(c.name))
            return this->*c.member;
    return nullptr;
}

TSynCustomHighlighter *TGenDM::GetHighlighterForFile(const QString &AFileName) const
{
    // Otherwise the extension is cut from the name and looked up among the collected highlighters.
    if (AFileName.isEmpty())
        return URISyn;
    return FindHighlighterForExtension(&FHighlighters, ExtractHighlighterExtension(AFileName));
}

void TGenDM::UpdateAllHighlighters(const TUniStyle &ust)
{
    UpdateAllHighlighters(ElementLooksOf(ust));
}

void TGenDM::UpdateAllHighlighters(const TElementLooks &looks)
{
    // An attribute a highlighter does not publish receives nothing.
    for (const TStyleMapEntry &e : HighlighterStyleMap()) {
        // Each map entry names its highlighter by component; a missing highlighter or attribute
        // skips the entry.
        TSynCustomHighlighter *h = highlighterByComponent(QString::fromLatin1(e.component));
        TSynHighlighterAttributes *a = h ? h->attribute(QLatin1StringView(e.attribute)) : nullptr;
        if (!a)
            continue;
        // The element's enum value indexes the looks, so the looks must follow the enum order.
        const TElementLook &look = looks[int(e.element)];
        a->setBackground(look.background);
        a->setForeground(look.foreground);
        // With colorsOnly the attribute keeps its own font style and takes only the two colours.
        if (!e.colorsOnly)
            a->setStyle(look.style);
    }
}

TElementLooks ElementLooksOf(const TUniStyle &s)
{
    // The rows follow TStyleElement's order, because UpdateAllHighlighters indexes by
    // int(element): Keyw is 1, so the second row, the KeywBG/FG/Style triple, is its look.
    return {{
        {s.AltCodeBG(), s.AltCodeFG(), s.AltCodeStyle()},
        {s.KeywBG(), s.KeywFG(), s.KeywStyle()},
        {s.CommentBG(), s.CommentFG(), s.CommentStyle()},
        {s.CharBG(), s.CharFG(), s.CharStyle()},
        {s.IdentBG(), s.IdentFG(), s.IdentStyle()},
        {s.DirBG(), s.DirFG(), s.DirStyle()},
        {s.FloatBG(), s.FloatFG(), s.FloatStyle()},
        {s.HexBG(), s.HexFG(), s.HexStyle()},
        {s.NumBG(), s.NumFG(), s.NumStyle()},
        {s.SpaceBG(), s.SpaceFG(), s.SpaceStyle()},
        {s.StrBG(), s.StrFG(), s.StrStyle()},
        {s.SymBG(), s.SymFG(), s.SymStyle()},
    }};
}
