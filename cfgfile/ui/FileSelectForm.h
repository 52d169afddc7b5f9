#pragma once
// The program's own small file dialog, frmFileSelect: a file list, a drive
// (volume) list, a directory list and a name box. It names a new file for a
// save and picks an existing one for a restore, without checking either.

#include "UserPrompts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korv {

class DirListBox;

// `name` after `dir`, with one separator between them even when `dir` is a
// root that already ends in one ("/", "C:\").
QString joinPath(const QString& dir, const QString& name);

// Shows the dialog with `caption`, offering the files that match `filter`,
// and waits, letting events run, until the user is done. Returns the chosen
// full path, or an empty string when the user cancels or closes the window.
QString selectFile(const QString& caption, const QString& filter, UserPrompts& prompts);

class FileSelectForm : public QDialog {
    Q_OBJECT
public:
    // Loads the window: every list at the current directory, the filter in
    // the name box.
    FileSelectForm(const QString& filter, UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the window and waits until the user is done; the chosen path or empty.
    QString waitForChoice();

    QListWidget* File1() const { return fileList_; }
    QComboBox* Drive1() const { return driveList_; }
    DirListBox* Dir1() const { return folderList_; }
    QLineEdit* txtCurrFile() const { return fileNameBox_; }
    QPushButton* cmdOk() const { return okButton_; }
    QPushButton* cmdCancel() const { return cancelButton_; }

    const QString FileFilter;
    QString SelectedPath;
    bool DialogDone = false;

    // Escape and the close box cancel.
    void reject() override;

signals:
    void dialogDone();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitCaption();
    void fillDrives();
    void showDriveOf(const QString& path);
    void fillFiles();
    void finish(const QString& path);
    void onOk();

    UserPrompts& prompts_;
    QListWidget* fileList_;
    QComboBox* driveList_;
    DirListBox* folderList_;
    QLineEdit* fileNameBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace korv
