#pragma once

#include "platform/ui/formstorage.h"
#include "styles/highlight/tgendm.h"
#include "tests/common/mainwindowfixture.h"
#include "tests/common/seamrecorder.h"
#include "tests/common/testfiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// What the tests of commands on a main window share: a temporary folder that holds the form
// settings, the data module, the dialog seam answered by a recorder, and a fresh shown window for
// every test. A test class derives from it next to QObject and calls the steps from its slots.
class WindowTestFixture
{
protected:
    QTemporaryDir m_dir;
    std::unique_ptr<TGenDM> m_dm;
    std::unique_ptr<TMForm> m_form;
    SeamRecorder m_seam;

    // From initTestCase, once the folder is known to be valid.
    void startCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        m_seam.install();
        m_dm = std::make_unique<TGenDM>();
    }
    // From init.
    void startTest()
    {
        m_form = MainWindowFixture::create();
        m_form->show();
        m_seam.clear();
    }
    // From cleanup.
    void endTest() { MainWindowFixture::destroy(m_form); }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return TestFiles::write(m_dir.filePath(name), content);
    }
};
