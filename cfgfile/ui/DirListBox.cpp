#include "DirListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace korv {

namespace {

constexpr int kPathRole = Qt::UserRole;

// The folders from the root down to `path`, each with its own absolute path.
QStringList chainOf(const QString& path) {
    QStringList chain;
    QDir dir(path);
    while (true) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    return chain;
}

QString entryName(const QString& folder) {
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(8);
    // Every folder in view stays open: no expand arrows.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { setPath(item->data(0, kPathRole).toString()); });
}

void DirListBox::setPath(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == path_) return;
    path_ = clean;
    refill();
    emit pathChanged(path_);
}

void DirListBox::refill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parentItem = nullptr;
    for (const QString& folder : chainOf(path_)) {
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, entryName(folder));
        item->setIcon(0, open);
        item->setData(0, kPathRole, folder);
        parentItem = item;
    }
    const QFileInfoList subfolders =
        QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : subfolders) {
        // A link to a device (ports/com1 naming a serial port) passes the
        // folder filter, yet is no folder to go into.
        if (!info.isDir()) continue;
        auto* item = new QTreeWidgetItem(parentItem);
        item->setText(0, info.fileName());
        item->setIcon(0, closed);
        item->setData(0, kPathRole, info.absoluteFilePath());
    }
    expandAll();
    setCurrentItem(parentItem);
    scrollToItem(parentItem, QAbstractItemView::PositionAtTop);
}

}  // namespace korv
