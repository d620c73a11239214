#pragma once

#include "editor/gallery/tstyleapplier.h"

#include <QObject>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QSlider;
class TChildForm;
class TDocumentSearch;
class TMForm;
class TRibbonGalleryModel;
class TSynEdit;

// What the main window offers for editing beyond opening and saving: Find, Replace, F3 and
// Shift+F3, the styles gallery, the syntax box, the zoom bar and the editor options, wired to
// the active document. One per main window, its child.
class TEditingSurface : public QObject
{
    Q_OBJECT
public:
    // Makes every main window built from now on get its editing surface (once per program).
    static void install();
    // Builds the surface into the window (its actions, ribbon items and zoom bar), once.
    static TEditingSurface *attach(TMForm *form);
    explicit TEditingSurface(TMForm *form);

    // The searches of a document, created on first use and living as long as the document.
    static TDocumentSearch *searchOf(TChildForm *child);

    // Every editor of every document: each document's main editor, then its split editor.
    QList<TSynEdit *> allEditors() const;

    // gStylesGroup2Item2Click for the gallery item at index; errors go to the error box
    // unless rethrow is set (the start-up application ends the show handler instead).
    void gStylesGroup2Item2Click(int index, bool rethrow = false);
    // barZoomPropertiesChange.
    void barZoomPropertiesChange(int position);
    // cbSyntaxPropertiesValidate with the box's text.
    void cbSyntaxPropertiesValidate(const QString &displayValue);
    void actEditOptExecute();
    // The commands' enabled states and the syntax box's text, after the active document.
    void refresh();

    TRibbonGalleryModel *gallery() const { return m_gallery; }
    QComboBox *syntaxBox() const { return m_syntax; }
    QSlider *zoomBar() const { return m_zoom; }
    QLabel *zoomText() const { return m_percent; }
    TStyleApplier &styleApplier() { return m_applier; }

private:
    void buildActions();
    void buildStylesAndSyntax();
    void buildZoomBar();
    void startUpStyle();
    void fillSyntaxList();
    void watch(TChildForm *child);

    QPointer<TMForm> m_form;
    QAction *m_find = nullptr;
    QAction *m_replace = nullptr;
    QAction *m_editOpt = nullptr;
    TRibbonGalleryModel *m_gallery = nullptr;
    QComboBox *m_syntax = nullptr;
    QSlider *m_zoom = nullptr;
    QLabel *m_percent = nullptr;
    TStyleApplier m_applier;
};
