#pragma once
// The user's configuration folder of a test: XDG_CONFIG_HOME points at a
// temporary folder for the life of this object, so that nothing a test runs
// (the programming record above all) writes into the real user's folder.
// Its user-dirs.dirs names a documents folder inside it (not made yet), so a
// PDF offered in the documents folder stays out of the real one too.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace korv::testing {

class ConfigHome {
public:
    ConfigHome()
        : old_(qgetenv("XDG_CONFIG_HOME")), wasSet_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
        QFile userDirs(folder_.filePath(QStringLiteral("user-dirs.dirs")));
        if (!userDirs.open(QIODevice::WriteOnly))
            qFatal("the tests' user-dirs.dirs cannot be made");
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documentsPath()) + "\"\n");
    }
    ~ConfigHome() {
        if (wasSet_)
            qputenv("XDG_CONFIG_HOME", old_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    QString path() const { return folder_.path(); }
    QString documentsPath() const { return folder_.filePath(QStringLiteral("documents")); }

private:
    QTemporaryDir folder_;
    QByteArray old_;
    bool wasSet_;
};

}  // namespace korv::testing
