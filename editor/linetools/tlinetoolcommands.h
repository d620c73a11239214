#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class TMForm;
class TSynEdit;

// The line tools of the main window: remove blank lines, trim lines, sort lines and sort lines
// backwards. Each rewrites the whole text of the active document's main editor in one step and
// then copies it into the split twin; each is enabled exactly while a document is open and not
// locked.
class TLineToolCommands : public QObject
{
    Q_OBJECT
public:
    explicit TLineToolCommands(TMForm *form);

    void actDelBlankExecute();
    void actTrimExecute();
    void actSortExecute();
    void actSortZtoAExecute();
    // The Update handlers of the four actions.
    void updateActions();

    static QString confirmDelBlankText();

private:
    // Rewrites the main editor's lines; returns true when the text changed.
    bool rewrite(const std::function<QStringList(const QStringList &)> &change);

    TMForm *m_form;
    QList<QAction *> m_actions;
    QPointer<TSynEdit> m_watched; // the active main editor, whose lock the actions follow
};
