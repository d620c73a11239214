#pragma once

#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

#include <memory>

// The main window as the window tests drive it: it opens nothing by itself (no command line, no
// blank document at start), and it goes without asking about the documents it still holds.
namespace MainWindowFixture {

inline std::unique_ptr<TMForm> create()
{
    auto form = std::make_unique<TMForm>();
    form->setCommandLine({});
    form->chkBlank->setChecked(false);
    return form;
}

inline void destroy(std::unique_ptr<TMForm> &form)
{
    if (!form)
        return;
    // Documents go first, unasked, so that nothing reacts to their activation while the
    // main window is being taken down.
    for (TChildForm *c : form->childForms())
        c->Editor->setModified(false);
    form->mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->hide();
    form.reset();
}

} // namespace MainWindowFixture
