/*
 * Hooks printing into every main window. install registers attach once, and attach runs for each
 * form. It creates the page setup dialog if none exists, and puts a print page into the
 * backstage's print tab. It binds six preview commands to actions, stores the colour choice and
 * refreshes the preview whenever the print tab comes into view.
 */
#include "editor/print/tprintinstaller.h"

#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/print/tprintpage.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/formstorage.h"

#include <QAction>
#include <QRadioButton>
#include <QVBoxLayout>

void TPrintInstaller::install()
{
    // The static flag makes repeated calls to install register attach only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension(&TPrintInstaller::attach);
}

void TPrintInstaller::attach(TMForm *form)
{
    // A dialog is made only while PageSetupDlg is nullptr, and the form is its parent.
    if (!PageSetupDlg)
        new TPageSetupDlg(form);
    TBackstageView *backstage = form->backstage();
    // A form without a backstage view, or without a print tab, gets no print page.
    if (!backstage)
        return;
    const int tab = backstage->indexOf(Names::bvtsPrint);
    if (tab < 0)
        return;
    QWidget *host = backstage->page(tab);
    // The page reuses the tab's vertical box layout; when there is none, a new one is made.
    auto *layout = qobject_cast<QVBoxLayout *>(host->layout());
    if (!layout)
        layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new TPrintPage(host);
    layout->addWidget(page);

    struct Command
    {
        QLatin1String name;
        const char *caption;
    };
    static const Command commands[] = {
        {Names::actPrnFirst, "First Page"},           {Names::actPrnPrev, "Previous Page"},
        {Names::actPrnNext, "Next Page"},             {Names::actPrnLast, "Last Page"},
        {Names::actWholePage, "Preview whole page"}, {Names::actPageWidth, "Fit to page width"}};
    for (const Command &c : commands) {
        const QString name = c.name;
        // An action is looked up by name on the form, then among the form's child actions. Only
        // when both fail is a new one made, owned by the form, with the caption as its text and
        // tooltip.
        QAction *action = form->action(name);
        if (!action)
            action = form->findChild<QAction *>(name);
        if (!action) {
            action = new QAction(QLatin1String(c.caption), form);
            action->setObjectName(name);
            action->setToolTip(QLatin1String(c.caption));
        }
        page->bindAction(name, action);
    }

    // The colour choice is kept with the main window; these bindings come after the window's own
    // and so are the ones saved.
    if (TFormStorage *storage = form->formStorage()) {
        storage->addStoredProperty(QString(Names::rbColors) + QLatin1String(".Checked"), page->rbColors, "checked");
        storage->addStoredProperty(QString(Names::rbBW) + QLatin1String(".Checked"), page->rbBW, "checked");
    }

    // The preview is prepared only while the backstage is shown on the print tab and there is an
    // active child with an editor. Errors are caught by RunGuarded. The lambda is connected both
    // to a tab change and to the backstage popping up, so either way of reaching the tab refreshes
    // the preview. The page is the connection's context, so the lambda stops being called once the
    // page is gone.
    auto prepare = [form, backstage, page, tab] {
        if (!backstage->isShown() || backstage->currentIndex() != tab)
            return;
        TChildForm *child = form->ActiveChild();
        if (!child || !form->Editor())
            return;
        RunGuarded(form, [&] {
            page->Prepare(form->Editor(), child->FileName(), form->FSkinDefFontSize, form->FSkinDefGutSize);
        });
    };
    QObject::connect(backstage, &TBackstageView::tabChanged, page, prepare);
    QObject::connect(backstage, &TBackstageView::poppedUp, page, prepare);
}
