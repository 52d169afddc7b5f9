// rampbar_gallery: thirteen sliders with the ranges of the alignment page,
// made by class name, each beside a box showing its value; for looking at
// the control. --grab FILE saves a picture of the window and exits.

#include "ComponentLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

// Shows a slider's value in its box on each of the slider's events, as the
// host's pages do.
class ValueMirror : public QObject {
    Q_OBJECT
public:
    // The slider is known here only as a QWidget, so its signals are connected by their text names
    // and looked up at run time. The box is the mirror's parent and deletes it, so the mirror
    // cannot outlive the box it writes to.
    ValueMirror(QWidget* bar, QLineEdit* box) : QObject(box), bar_(bar), box_(box) {
        connect(bar, SIGNAL(Change()), this, SLOT(refresh()));
        connect(bar, SIGNAL(Move()), this, SLOT(refresh()));
    }
public slots:
    void refresh() { box_->setText(bar_->property("Value").toString()); }

private:
    // Both widgets are borrowed; the mirror deletes neither.
    QWidget* bar_;
    QLineEdit* box_;
};

struct Row {
    const char* caption;
    int min, max, largeChange, value;
};

constexpr Row kRows[] = {
    {"TX Frequency Trim", -31, 32, 6, 0},    {"RX Frequency Trim", -31, 32, 6, -3},
    {"Aux In (TX) Gain", 0, 63, 6, 32},      {"Aux Out (RX) Gain", 0, 63, 6, 28},
    {"Audio PA Gain", 0, 63, 6, 40},         {"Carrier Detect On", 0, 255, 25, 128},
    {"Carrier Detect Off", 0, 255, 25, 100}, {"Lower Edge Deviation", 0, 63, 6, 30},
    {"Upper Edge Deviation", 0, 63, 6, 36},  {"Lower Edge Balance", -31, 32, 6, -4},
    {"Upper Edge Balance", -31, 32, 6, 6},   {"TX Low Power", 0, 15, 2, 4},
    {"TX High Power", 0, 15, 2, 12},
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save a picture to FILE."),
                                  QStringLiteral("FILE"));
    parser.addOption(grab);
    parser.process(app);

    // The first folder is searched for registrations and the second is where an unregistered
    // library is looked for, so the slider library can simply lie beside this program.
    korv::ComponentLoader loader(QCoreApplication::applicationDirPath(),
                                 QCoreApplication::applicationDirPath());
    QWidget window;
    window.setWindowTitle(QStringLiteral("RampBar gallery"));
    auto* grid = new QGridLayout(&window);
    int row = 0;
    for (const Row& spec : kRows) {
        QString error;
        QWidget* bar = korv::createRampBar(loader, &window,
                                           {{QStringLiteral("Min"), spec.min},
                                            {QStringLiteral("Max"), spec.max},
                                            {QStringLiteral("LargeChange"), spec.largeChange},
                                            {QStringLiteral("Value"), spec.value}},
                                           &error);
        // One slider that cannot be made ends the program with status 1 before the window is
        // shown.
        if (!bar) {
            // The window owns the bars made so far and frees them on return.
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
            std::fprintf(stderr, "rampbar_gallery: %s\n", qPrintable(error));
            return 1;
        }
        bar->setObjectName(QStringLiteral("RampBar%1").arg(row + 1));
        bar->setFixedSize(220, 17);
        // The box starts with the value from the table because properties set by the host raise no
        // Change or Move, so the mirror would leave it blank until the slider is first used.
        auto* box = new QLineEdit(QString::number(spec.value), &window);
        box->setFixedWidth(44);
        box->setAlignment(Qt::AlignRight);
        // No pointer is kept, since the box owns the mirror.
        new ValueMirror(bar, box);
        grid->addWidget(new QLabel(QLatin1String(spec.caption), &window), row, 0);
        grid->addWidget(bar, row, 1);
        grid->addWidget(box, row, 2);
        ++row;
    }
    window.show();
    if (parser.isSet(grab)) {
        // The timer can fire only once exec is running, which gives the window 300 ms to be laid
        // out and painted and lets quit end a running event loop. The captured references stay
        // valid because main is still inside exec at that time.
        QTimer::singleShot(300, &window, [&] {
            window.grab().save(parser.value(grab));
            app.quit();
        });
    }
    return QApplication::exec();
}

#include "Gallery.moc"
