#include "FrequencyPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace korv {

namespace {

constexpr int kBoxWidth = 110;

QLabel* makeCaption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLineEdit* makeBox(const QString& name, const QString& toolTip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(kBoxWidth);
    return box;
}

}  // namespace

FrequencyPage::FrequencyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrequencyPage"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    // The table stands in the middle of the page.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(kChannelCount + 2, 1);

    grid->addWidget(makeCaption(QStringLiteral("TxColumnCaption"),
                                QCoreApplication::translate("freq", "TX Frequency (MHz)"), this),
                    1, 2);
    grid->addWidget(makeCaption(QStringLiteral("RxColumnCaption"),
                                QCoreApplication::translate("freq", "RX Frequency (MHz)"), this),
                    1, 3);
    const QString txTip = QCoreApplication::translate("freq", "Transmit Frequency in MHz");
    const QString rxTip = QCoreApplication::translate("freq", "Receive Frequency in MHz");
    for (int i = 0; i < kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        label18_[at] =
            new QLabel(QCoreApplication::translate("freq", "Channel %1").arg(i + 1), this);
        label18_[at]->setObjectName(QStringLiteral("Label18(%1)").arg(i));
        text31_[at] = makeBox(QStringLiteral("Text31(%1)").arg(i), txTip, this);
        text32_[at] = makeBox(QStringLiteral("Text32(%1)").arg(i), rxTip, this);
        grid->addWidget(label18_[at], i + 2, 1);
        grid->addWidget(text31_[at], i + 2, 2, Qt::AlignHCenter);
        grid->addWidget(text32_[at], i + 2, 3, Qt::AlignHCenter);
        boxes_.add(text31_[at]);
        boxes_.add(text32_[at]);
        text31_[at]->installEventFilter(this);
        text32_[at]->installEventFilter(this);
    }
}

bool FrequencyPage::boxOf(QObject* watched, bool& isTx, int& channel) const {
    for (int i = 0; i < kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (watched == text31_[at] || watched == text32_[at]) {
            isTx = watched == text31_[at];
            channel = i;
            return true;
        }
    }
    return false;
}

bool FrequencyPage::eventFilter(QObject* watched, QEvent* event) {
    bool isTx = false;
    int channel = 0;
    if (!boxOf(watched, isTx, channel)) return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    int code = 0;
    if (enter) {
        code = 13;
    } else if (key->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        code = key->text().at(0).unicode();
    }
    if (code != 0 && onKeyPress) onKeyPress(code, isTx, box, channel);
    return enter;  // the box never receives Enter
}

}  // namespace korv
