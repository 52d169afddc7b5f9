#include "FileSelectForm.h"

#include "CaptionRoom.h"
#include "DirListBox.h"
#include "Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

namespace korv {

namespace {

// Where the window stands on the screen, in twips: its designed place moved
// 500 twips right and down.
constexpr int kLeft = 3540 + 500;
constexpr int kTop = 3330 + 500;

struct Place {
    int left, top, width, height;
};
constexpr Place kWindow{0, 0, 4530, 3360};
constexpr Place kFile1{60, 30, 2175, 2430};
constexpr Place kDrive1{2295, 75, 2175, 315};
constexpr Place kDir1{2295, 525, 2175, 1890};
constexpr Place kTxtCurrFile{90, 2505, 4365, 285};
constexpr Place kCmdOk{105, 2880, 2085, 435};
constexpr Place kCmdCancel{2355, 2880, 2085, 435};

template <class T>
T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

}  // namespace

QString joinPath(const QString& dir, const QString& name) {
    // A full path typed into the name box stands on its own.
    if (QDir::isAbsolutePath(name)) return name;
    if (dir.isEmpty() || endsWithSeparator(dir)) return dir + name;
    return dir + QLatin1Char('/') + name;
}

QString selectFile(const QString& caption, const QString& filter, UserPrompts& prompts) {
    FileSelectForm form(filter, prompts);
    form.setWindowTitle(caption);
    return form.waitForChoice();
}

FileSelectForm::FileSelectForm(const QString& filter, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FileFilter(filter),
      SelectedPath(filter),
      prompts_(prompts) {
    setObjectName(QStringLiteral("frmFileSelect"));
    // Everything else waits while a file is chosen: a second save or restore
    // cannot start underneath.
    setWindowModality(Qt::ApplicationModal);

    fileList_ = named(new QListWidget(this), "File1");
    driveList_ = named(new QComboBox(this), "Drive1");
    folderList_ = named(new DirListBox(this), "Dir1");
    fileNameBox_ = named(new QLineEdit(filter, this), "txtCurrFile");
    // The lists and the name box have no caption on the screen; a screen
    // reader names them.
    fileList_->setAccessibleName(QCoreApplication::translate("cfgfile", "Files"));
    driveList_->setAccessibleName(QCoreApplication::translate("cfgfile", "Drive"));
    folderList_->setAccessibleName(QCoreApplication::translate("cfgfile", "Folders"));
    fileNameBox_->setAccessibleName(QCoreApplication::translate("cfgfile", "File name"));
    okButton_ =
        named(new QPushButton(QCoreApplication::translate("cfgfile", "&OK"), this), "cmdOk");
    cancelButton_ = named(new QPushButton(QCoreApplication::translate("cfgfile", "&Cancel"), this),
                          "cmdCancel");
    setWindowTitle(QCoreApplication::translate("cfgfile", "Select Data Filename"));
    fitCaption();
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    okButton_->setDefault(true);

    fillDrives();
    connect(driveList_, &QComboBox::activated, this,
            [this](int index) { folderList_->setPath(driveList_->itemData(index).toString()); });
    connect(folderList_, &DirListBox::pathChanged, this, [this](const QString& path) {
        showDriveOf(path);
        fillFiles();
    });
    // A file chosen by mouse or keys names it; the focus alone chooses nothing.
    const auto nameFile = [this](const QListWidgetItem* item) {
        if (DialogDone || item == nullptr) return;
        SelectedPath = joinPath(folderList_->path(), item->text());
        fileNameBox_->setText(item->text());
    };
    connect(fileList_, &QListWidget::itemSelectionChanged, this, [this, nameFile] {
        const QList<QListWidgetItem*> chosen = fileList_->selectedItems();
        if (!chosen.isEmpty()) nameFile(chosen.front());
    });
    // A click on the file already chosen names it again, over a name typed
    // since.
    connect(fileList_, &QListWidget::itemClicked, this, nameFile);
    connect(fileList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { finish(joinPath(folderList_->path(), item->text())); });
    connect(okButton_, &QPushButton::clicked, this, &FileSelectForm::onOk);
    connect(cancelButton_, &QPushButton::clicked, this, &FileSelectForm::reject);

    folderList_->setPath(QDir::currentPath());
    // Ready for a name: typing replaces the filter.
    fileNameBox_->setFocus();
    fileNameBox_->selectAll();
}

void FileSelectForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) fitCaption();
    QDialog::changeEvent(event);
}

// The designed size, fixed; wider when the caller's caption needs more room
// in the title bar, the controls then widened in step.
void FileSelectForm::fitCaption() {
    const int designed = twips(kWindow.width);
    const int width = std::max(designed, captionRoom(*this));
    setFixedSize(width, twips(kWindow.height));
    const auto place = [&](QWidget* control, const Place& at) {
        const int left = twips(at.left) * width / designed;
        const int right = twips(at.left + at.width) * width / designed;
        control->setGeometry(left, twips(at.top), right - left, twips(at.height));
    };
    place(fileList_, kFile1);
    place(driveList_, kDrive1);
    place(folderList_, kDir1);
    place(fileNameBox_, kTxtCurrFile);
    place(okButton_, kCmdOk);
    place(cancelButton_, kCmdCancel);
}

QString FileSelectForm::waitForChoice() {
    move(twips(kLeft), twips(kTop));
    DialogDone = false;
    show();
    if (!DialogDone) {
        QEventLoop loop;
        connect(this, &FileSelectForm::dialogDone, &loop, &QEventLoop::quit);
        loop.exec();
    }
    hide();
    return SelectedPath;
}

void FileSelectForm::fillDrives() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
    }
    roots << QStorageInfo(QDir::currentPath()).rootPath();
    roots.removeAll(QString());
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    for (const QString& root : roots) driveList_->addItem(QDir::toNativeSeparators(root), root);
}

// The drive list follows the directory list onto another volume.
void FileSelectForm::showDriveOf(const QString& path) {
    const int index = driveList_->findData(QStorageInfo(path).rootPath());
    if (index < 0) return;
    const QSignalBlocker quiet(driveList_);
    driveList_->setCurrentIndex(index);
}

void FileSelectForm::fillFiles() {
    const QSignalBlocker quiet(fileList_);
    fileList_->clear();
    const QStringList patterns = FileFilter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QFileInfoList files =
        QDir(folderList_->path())
            .entryInfoList(patterns, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // Only files a configuration can be read from or saved to: a link to
        // a device node (a port) is none, whatever its name.
        if (!file.isFile()) continue;
        const QString name = file.fileName();
        auto* item = new QListWidgetItem(name, fileList_);
        item->setToolTip(name);  // a long name is cut at the list's edge
    }
    fileList_->setCurrentRow(-1);
}

void FileSelectForm::onOk() {
    // The filter still in the box names no file.
    if (fileNameBox_->text() == FileFilter) {
        prompts_.beep();
        return;
    }
    finish(joinPath(folderList_->path(), fileNameBox_->text()));
}

void FileSelectForm::reject() {
    finish(QString());
    QDialog::reject();
}

void FileSelectForm::finish(const QString& path) {
    if (DialogDone) return;
    SelectedPath = path;
    DialogDone = true;
    emit dialogDone();
}

}  // namespace korv
