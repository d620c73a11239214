#pragma once

#include "styles/highlight/languages/highlighterregistry.h"
#include "styles/highlight/thighlighterlist.h"
#include "styles/highlight/thighlighterstylemap.h"

#include <QList>
#include <QObject>
#include <QString>

class TSaveDialogSettings;
class TSynCustomHighlighter;
class TSynExporterHTML;
class TSynExporterRTF;
class TUniStyle;

// The editor's one holder of the shared highlighters (reached through GenDM): creates them with
// the program's settings, keeps them listed by friendly name and picks one for a file name.
class TGenDM : public QObject
{
    Q_OBJECT
public:
    explicit TGenDM(QObject *parent = nullptr);
    ~TGenDM() override;

    // The highlighters, one member per component of the registry (highlighterregistry.h):
    // SynCpp ... SynCPM (components 0 to 34) and URISyn (component 39).
#define TGENDM_HIGHLIGHTER(component, ...) TSynCustomHighlighter *component = nullptr;
    TSYN_HIGHLIGHTERS(TGENDM_HIGHLIGHTER, TGENDM_HIGHLIGHTER)
#undef TGENDM_HIGHLIGHTER
    // Components 35 to 38: the HTML and RTF exporters, the editor-options dialog and the export
    // save dialog. The exporters and the save dialog's settings are made here; the options
    // dialog is set by its own code.
    TSynExporterHTML *ExpHTML = nullptr;
    TSynExporterRTF *ExpRTF = nullptr;
    QObject *SynOptDlg = nullptr;
    TSaveDialogSettings *SaveDlg = nullptr;

    // Friendly language name -> highlighter, sorted once after filling.
    THighlighterList FHighlighters;

    // The highlighter for a document's file name (empty: the Text highlighter), or nullptr.
    // Throws EFileError when the override file exists but cannot be read.
    TSynCustomHighlighter *GetHighlighterForFile(const QString &AFileName) const;
    // Puts the 12 element settings of a style on the attributes of every highlighter.
    void UpdateAllHighlighters(const TUniStyle &ust);
    void UpdateAllHighlighters(const TElementLooks &looks);

    // The highlighter member of that component name ("SynCpp", "URISyn"), or nullptr.
    TSynCustomHighlighter *highlighterByComponent(QStringView component) const;

    struct Component
    {
        const char *name;
        const char *className;
        TSynCustomHighlighter *TGenDM::*member;
    };
    // The 36 highlighter components in declaration order, with their classes.
    static const QList<Component> &Components();

private:
    void createHighlighters();
    void applyModuleSettings();
    void createExporters();
};

// The program's one holder; set while a TGenDM exists.
extern TGenDM *GenDM;

// The look of each element as a style holds it.
TElementLooks ElementLooksOf(const TUniStyle &ust);
