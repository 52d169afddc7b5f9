#include "FrequencyPage.h"

#include <QGridLayout>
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

    grid->addWidget(
        makeCaption(QStringLiteral("TxColumnCaption"), QStringLiteral("TX Frequency (MHz)"), this),
        1, 2);
    grid->addWidget(
        makeCaption(QStringLiteral("RxColumnCaption"), QStringLiteral("RX Frequency (MHz)"), this),
        1, 3);
    const QString txTip = QStringLiteral("Transmit Frequency in MHz");
    const QString rxTip = QStringLiteral("Receive Frequency in MHz");
    for (int i = 0; i < kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        label18_[at] = new QLabel(QStringLiteral("Channel %1").arg(i + 1), this);
        label18_[at]->setObjectName(QStringLiteral("Label18(%1)").arg(i));
        text31_[at] = makeBox(QStringLiteral("Text31(%1)").arg(i), txTip, this);
        text32_[at] = makeBox(QStringLiteral("Text32(%1)").arg(i), rxTip, this);
        grid->addWidget(label18_[at], i + 2, 1);
        grid->addWidget(text31_[at], i + 2, 2, Qt::AlignHCenter);
        grid->addWidget(text32_[at], i + 2, 3, Qt::AlignHCenter);
    }
}

}  // namespace korv
