#pragma once
// The user's configuration and data folders of a test: XDG_CONFIG_HOME
// points at a temporary folder for the life of this object and XDG_DATA_HOME
// at its data/, so that nothing a test runs (the programming record above
// all) writes into the real user's folders.
// Its user-dirs.dirs names a documents folder inside it (not made yet), so a
// PDF offered in the documents folder stays out of the real one too.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace korv::testing {

class ConfigHome {
public:
    ConfigHome()
        : old_(qgetenv("XDG_CONFIG_HOME")),
          wasSet_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          oldData_(qgetenv("XDG_DATA_HOME")),
          dataWasSet_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath()));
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
        if (dataWasSet_)
            qputenv("XDG_DATA_HOME", oldData_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    QString path() const { return folder_.path(); }
    QString documentsPath() const { return folder_.filePath(QStringLiteral("documents")); }
    // The user's data folder (XDG_DATA_HOME): the programming records and backups.
    QString dataPath() const { return folder_.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir folder_;
    QByteArray old_;
    bool wasSet_;
    QByteArray oldData_;
    bool dataWasSet_;
};

}  // namespace korv::testing
