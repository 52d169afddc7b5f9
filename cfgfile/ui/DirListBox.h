#pragma once
// A directory list box: the folders from the root down to the current one,
// each indented under the one before, then the current folder's subfolders.
// A double click (or Enter) on a folder makes it the current one.

#include <QTreeWidget>

namespace korv {

class DirListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Shows `path` (made absolute and clean) and emits pathChanged when it differs.
    void setPath(const QString& path);

signals:
    void pathChanged(const QString& path);

private:
    void refill();

    QString path_;
};

}  // namespace korv
