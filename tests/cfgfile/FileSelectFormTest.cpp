// The file selection dialog: its controls at their places, the lists it
// shows, and how each way of finishing it ends the wait of selectFile.

#include "DirListBox.h"
#include "FakePrompts.h"
#include "FileSelectForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// Finds the dialog while selectFile waits, since that call hands out no pointer to the form it
// shows. Hidden windows are skipped, so a null result also tells that no dialog is left on screen.
// The cast relies on the object name alone: another top-level widget with this name would be taken
// for the form.
FileSelectForm* openDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmFileSelect") && window->isVisible()) {
            return static_cast<FileSelectForm*>(window);
        }
    }
    return nullptr;
}

// Texts come in row order, so comparing the result with a list checks the sorting as well as the
// contents.
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The search has to be recursive because folders are nested below their parents in the tree. If
// several entries have the same name the first one found is returned, and null if there is none.
QTreeWidgetItem* folderItem(DirListBox* dir, const QString& name) {
    const auto found = dir->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// A folder with files to choose from, made the current directory.
struct Folder {
    Folder() : previous(QDir::currentPath()) {
        // Two names match *.cfg, one of them in capitals, one does not match, and one lies a level
        // down, so it must stay out of the list until its folder is entered.
        for (const char* name : {"a.cfg", "B.CFG", "notes.txt", "sub/c.cfg"}) {
            // For sub/c.cfg this creates sub; for the other names the parent is the temporary
            // folder itself, and mkpath accepts a folder that exists.
            QDir(dir.path()).mkpath(QFileInfo(dir.filePath(QLatin1String(name))).path());
            QFile file(dir.filePath(QLatin1String(name)));
            // Opening for writing is enough to create an empty file, which is closed when file
            // goes out of scope.
            file.open(QIODevice::WriteOnly);
        }
        QDir::setCurrent(dir.path());
    }
    // The destructor body runs before the members are destroyed, so the process has left the
    // folder by the time QTemporaryDir removes it.
    ~Folder() { QDir::setCurrent(previous); }
    // Links are resolved so that a temporary folder reached through a link still compares equal to
    // the canonical paths the tests ask for.
    QString path() const { return QDir(dir.path()).canonicalPath(); }

    QTemporaryDir dir;
    QString previous;
};

}  // namespace

TEST(FileSelect, JoinNeverDoublesASeparatorAndKeepsATypedFullPath) {
    const struct {
        const char* dir;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/", "unit.cfg", "/unit.cfg"},
        {"/home/tech", "unit.cfg", "/home/tech/unit.cfg"},
        {"/home/tech/", "unit.cfg", "/home/tech/unit.cfg"},
        {"C:\\", "UNIT.CFG", "C:\\UNIT.CFG"},
        {"C:/", "unit", "C:/unit"},
        {"C:\\RADIOS", "unit", "C:\\RADIOS/unit"},
        {"/media/tech/USB STICK", "unit 7", "/media/tech/USB STICK/unit 7"},
        {"/home/tech", "/tmp/unit1.cfg", "/tmp/unit1.cfg"},  // a full path typed in
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinPath(QLatin1String(c.dir), QLatin1String(c.name)), QLatin1String(c.joined))
            << c.dir << " + " << c.name;
    }
}

TEST(FileSelect, ControlsStandAtTheirPlaces) {
    FakePrompts prompts;
    FileSelectForm form(QStringLiteral("*.cfg"), prompts);
    EXPECT_EQ(form.objectName(), QStringLiteral("frmFileSelect"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Data Filename"));
    EXPECT_EQ(form.size(), QSize(302, 224));
    // Equal minimum and maximum sizes mean the user cannot resize the form, so the fixed places
    // below stay valid.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const struct {
        QWidget* control;
        const char* name;
        QRect place;  // twips / 15
    } controls[] = {
        {form.File1(), "File1", {4, 2, 145, 162}},
        {form.Drive1(), "Drive1", {153, 5, 145, 21}},
        {form.Dir1(), "Dir1", {153, 35, 145, 126}},
        {form.txtCurrFile(), "txtCurrFile", {6, 167, 291, 19}},
        {form.cmdOk(), "cmdOk", {7, 192, 139, 29}},
        {form.cmdCancel(), "cmdCancel", {157, 192, 139, 29}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.control->geometry(), c.place) << c.name;
        // For example, the buttons end at 192 + 29 = 221, within the form's height of 224.
        EXPECT_TRUE(form.rect().contains(c.control->geometry())) << c.name;
    }
    EXPECT_EQ(form.cmdOk()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(form.cmdCancel()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(form.txtCurrFile()->text(), QStringLiteral("*.cfg"));
    EXPECT_EQ(form.SelectedPath, QStringLiteral("*.cfg"));
}

// The lists start at the current directory and its volume; the file list
// shows the files matching the filter in any letter case and follows the
// directory list; a click on a file names it.
TEST(FileSelect, ListsFollowTheDirectory) {
    // Must come before the form, which takes its starting directory from the current one.
    Folder folder;
    FakePrompts prompts;
    FileSelectForm form(QStringLiteral("*.cfg"), prompts);
    EXPECT_EQ(QDir(form.Dir1()->path()).canonicalPath(), folder.path());
    EXPECT_EQ(itemsOf(form.File1()),
              (QStringList{QStringLiteral("a.cfg"), QStringLiteral("B.CFG")}));
    EXPECT_EQ(form.Drive1()->currentData().toString(), QStorageInfo(folder.path()).rootPath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) {
            // findData returns -1 for a value that is not in the box, so any index from 0 up means
            // the volume is offered.
            EXPECT_GE(form.Drive1()->findData(volume.rootPath()), 0)
                << volume.rootPath().toStdString();
        }
    }

    form.File1()->setCurrentRow(1);
    EXPECT_EQ(form.txtCurrFile()->text(), QStringLiteral("B.CFG"));
    // canonicalFilePath is empty for a file that does not exist, so this also proves that the
    // selected path leads to a real file.
    EXPECT_EQ(QFileInfo(form.SelectedPath).canonicalFilePath(), folder.path() + "/B.CFG");

    QTreeWidgetItem* sub = folderItem(form.Dir1(), QStringLiteral("sub"));
    ASSERT_TRUE(sub);
    // The signal is emitted directly, so the test does not depend on whether the desktop activates
    // items by a single or a double click.
    emit form.Dir1()->itemActivated(sub, 0);
    EXPECT_EQ(QDir(form.Dir1()->path()).canonicalPath(), folder.path() + "/sub");
    EXPECT_EQ(itemsOf(form.File1()), QStringList{QStringLiteral("c.cfg")});

    // Up again through the folder's own entry.
    QTreeWidgetItem* up = folderItem(form.Dir1(), QFileInfo(folder.path()).fileName());
    ASSERT_TRUE(up);
    emit form.Dir1()->itemActivated(up, 0);
    EXPECT_EQ(itemsOf(form.File1()).size(), 2);
}

// Links to device nodes (the ports folder names serial ports so) are neither
// folders to go into nor files to save to, whatever they are called; links
// to a real folder or file are shown as what they lead to.
TEST(FileSelect, LinksToDevicesAreNoFoldersNorFiles) {
    Folder folder;
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("ports")));
    const struct {
        const char* link;
        const char* target;
    } links[] = {
        {"ports/com1", "/dev/null"}, {"com2", "/dev/null"},   {"port.cfg", "/dev/null"},
        {"shared", "sub"},           {"linked.cfg", "a.cfg"},
    };
    for (const auto& l : links) {
        // A relative target would be looked up from the link's own folder, so names inside the
        // test folder are made absolute first.
        const QString target = QDir::isAbsolutePath(QLatin1String(l.target))
                                   ? QLatin1String(l.target)
                                   : dir.filePath(QLatin1String(l.target));
        ASSERT_TRUE(QFile::link(target, dir.filePath(QLatin1String(l.link)))) << l.link;
    }
    FakePrompts prompts;
    FileSelectForm form(QStringLiteral("*.cfg"), prompts);
    // port.cfg matches the filter by name but leads to a device, so it is left out, whereas
    // linked.cfg leads to a.cfg and is listed.
    EXPECT_EQ(itemsOf(form.File1()), (QStringList{QStringLiteral("a.cfg"), QStringLiteral("B.CFG"),
                                                  QStringLiteral("linked.cfg")}));
    EXPECT_TRUE(folderItem(form.Dir1(), QStringLiteral("shared")));
    EXPECT_TRUE(folderItem(form.Dir1(), QStringLiteral("ports")));
    EXPECT_FALSE(folderItem(form.Dir1(), QStringLiteral("com2")));

    form.Dir1()->setPath(dir.filePath(QStringLiteral("ports")));
    EXPECT_FALSE(folderItem(form.Dir1(), QStringLiteral("com1")));
    EXPECT_EQ(itemsOf(form.File1()), QStringList());
}

// Each way out of the dialog, scripted while selectFile waits.
TEST(FileSelect, EndsAsTheUserChooses) {
    Folder folder;
    // The results are compared as plain text, so the expected paths start from the current
    // directory as Qt reports it.
    const QString dir = QDir::currentPath();
    const struct Case {
        const char* name;
        std::function<void(FileSelectForm&)> act;
        QString result;
        int beeps;
    } cases[] = {
        {"OK with the filter beeps, then a typed name without extension",
         [](FileSelectForm& form) {
             // The box still holds the filter, which is not a file name, so OK must leave the
             // dialog waiting. The second click succeeds, and unit7 comes back without an added
             // extension.
             form.cmdOk()->click();
             EXPECT_FALSE(form.DialogDone);
             EXPECT_TRUE(form.isVisible());
             form.txtCurrFile()->setText(QStringLiteral("unit7"));
             form.cmdOk()->click();
         },
         joinPath(dir, QStringLiteral("unit7")), 1},
        {"the filter in other letter case is a name",
         [](FileSelectForm& form) {
             // The comparison with the filter respects letter case: *.CFG differs from *.cfg, so
             // it is accepted as a name without a beep.
             form.txtCurrFile()->setText(QStringLiteral("*.CFG"));
             form.cmdOk()->click();
         },
         joinPath(dir, QStringLiteral("*.CFG")), 0},
        {"Enter in the name box is OK",
         [](FileSelectForm& form) {
             form.txtCurrFile()->setText(QStringLiteral("new.cfg"));
             QTest::keyClick(form.txtCurrFile(), Qt::Key_Return);
         },
         joinPath(dir, QStringLiteral("new.cfg")), 0},
        {"double click on a file",
         [](FileSelectForm& form) {
             QListWidget* list = form.File1();
             const QRect row = list->visualItemRect(list->item(0));
             // Item views receive mouse events on their viewport, and visualItemRect gives
             // coordinates in it.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
         },
         joinPath(dir, QStringLiteral("a.cfg")), 0},
        {"a click on the chosen file again takes it over a name typed since",
         [](FileSelectForm& form) {
             QListWidget* list = form.File1();
             const QRect row = list->visualItemRect(list->item(0));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
             form.txtCurrFile()->setText(QStringLiteral("typed.cfg"));
             // The row is already current, so this click changes no selection. A form that
             // listened just for a change of row would keep typed.cfg.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
             EXPECT_EQ(form.txtCurrFile()->text(), QStringLiteral("a.cfg"));
             form.cmdOk()->click();
         },
         joinPath(dir, QStringLiteral("a.cfg")), 0},
        {"a name typed at the root",
         [](FileSelectForm& form) {
             // The typed name must join the directory shown, not the process's current one, and
             // the root's own slash must not be doubled.
             form.Dir1()->setPath(QStringLiteral("/"));
             form.txtCurrFile()->setText(QStringLiteral("x.cfg"));
             form.cmdOk()->click();
         },
         QStringLiteral("/x.cfg"), 0},
        {"Cancel", [](FileSelectForm& form) { form.cmdCancel()->click(); }, QString(), 0},
        {"Escape", [](FileSelectForm& form) { QTest::keyClick(form.File1(), Qt::Key_Escape); },
         QString(), 0},
        {"the close box", [](FileSelectForm& form) { form.close(); }, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompts prompts;
        bool acted = false;
        // Has to be queued before selectFile, which blocks until the dialog ends. The zero timer
        // fires once the event loop runs inside that call, while the captured locals are still
        // alive.
        QTimer::singleShot(0, [&] {
            FileSelectForm* form = openDialog();
            // A failed assertion here returns from the lambda alone, and acted then stays false
            // for the check after the wait.
            ASSERT_TRUE(form);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Select file to restore"));
            form->activateWindow();
            c.act(*form);
            acted = true;
            // Whatever the script did, the wait must end.
            if (!form->DialogDone) form->cmdCancel()->click();
        });
        const QString result =
            selectFile(QStringLiteral("Select file to restore"), QStringLiteral("*.cfg"), prompts);
        EXPECT_TRUE(acted);
        // The cases that give up expect a null string, which Qt treats as equal to an empty one.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(prompts.beeps, c.beeps);
        // A dialog left visible would also be picked up by openDialog in the next case and receive
        // its script.
        EXPECT_EQ(openDialog(), nullptr);
    }
}
