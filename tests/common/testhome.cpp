// Linked into every test: before anything else runs, the test gets its own home, data, settings
// and runtime folders below the build tree, emptied of what an earlier run left there, also when
// it is started by hand rather than by CTest. Files a run leaves behind would otherwise decide the
// next run.

#include <QDir>
#include <QFile>

#include <utility>

namespace {

const bool g_prepared = [] {
    const QString root = QStringLiteral(TARNEL_TEST_HOME);
    QDir(root).removeRecursively();
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", "home"},       {"XDG_DATA_HOME", "data"},          {"XDG_CONFIG_HOME", "config"},
        {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"}, {"TARNEL_USER_DATA_DIR", "data"},
        {"TARNEL_COMMON_DATA_DIR", "common"}};
    for (const auto &[name, sub] : folders) {
        const QString path = root + u'/' + QLatin1String(sub);
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

} // namespace
