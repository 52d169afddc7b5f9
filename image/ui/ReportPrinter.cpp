#include "ReportPrinter.h"

#include "SummaryPage.h"
#include "UserPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

namespace korv {

namespace {

const QString kTitle = QStringLiteral("Print Summary");
const QString kNoPrinter = QStringLiteral("No printer is available to print the summary.");
const QString kPrintFailed = QStringLiteral("The summary could not be printed.");
const QString kOfferPdf = QStringLiteral("Save the summary as a PDF file instead?");
const QString kPdfFailed = QStringLiteral("The summary could not be saved to %1.");

}  // namespace

ReportOutcome deliverReport(const SummaryReport& report, ReportOutput& output,
                            UserPrompts& prompts) {
    QString reason = kNoPrinter;
    if (output.hasPrinter()) {
        if (output.print(report)) return ReportOutcome::Printed;
        reason = kPrintFailed;
    }
    if (!prompts.okCancel(reason + QStringLiteral("\n\n") + kOfferPdf, kTitle)) {
        return ReportOutcome::NotSaved;
    }
    const QString path = output.choosePdfFile();
    if (path.isEmpty()) return ReportOutcome::NotSaved;
    if (!output.savePdf(report, path)) {
        prompts.message(kPdfFailed.arg(QDir::toNativeSeparators(path)), kTitle);
        return ReportOutcome::PdfFailed;
    }
    return ReportOutcome::SavedAsPdf;
}

namespace {

// The report's type size; smaller when the widest line would not fit.
constexpr qreal kReportPointSize = 10.0;

QFont reportFont(qreal pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

// The width of one character column: the widest character the report uses,
// so that no field can reach into the next one even if the font turns out
// not to be of fixed pitch.
int columnWidth(const SummaryReport& report, const QFontMetrics& metrics) {
    int width = metrics.horizontalAdvance(QLatin1Char('M'));
    for (const QStringList& line : report) {
        for (const QString& field : line) {
            for (const QChar c : field) width = std::max(width, metrics.horizontalAdvance(c));
        }
    }
    return width;
}

int columnCount(const SummaryReport& report) {
    int columns = 0;
    for (const QString& line : summaryReportText(report).split(QLatin1Char('\n')))
        columns = std::max(columns, static_cast<int>(line.size()));
    return columns;
}

}  // namespace

bool renderReport(const SummaryReport& report, QPrinter& printer) {
    printer.setColorMode(QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The page reads like the text form: each field starts at the character
    // column the text form gives it, in a type of fixed pitch.
    painter.setFont(reportFont(kReportPointSize));
    int column = columnWidth(report, painter.fontMetrics());
    const int columns = columnCount(report);
    if (columns * column > printer.width()) {
        painter.setFont(reportFont(kReportPointSize * printer.width() / (columns * column)));
        column = columnWidth(report, painter.fontMetrics());
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const auto characters = [](const QString& text) { return static_cast<int>(text.size()); };
    int baseline = metrics.ascent();
    bool pagesOk = true;
    for (const QStringList& line : report) {
        if (baseline + metrics.descent() > printer.height()) {
            pagesOk = pagesOk && printer.newPage();
            baseline = metrics.ascent();
        }
        const QList<int> positions = printFieldPositions(line, characters, kPrintZoneChars);
        for (qsizetype i = 0; i < line.size(); ++i) {
            painter.drawText(positions.at(i) * column, baseline, line.at(i));
        }
        baseline += metrics.lineSpacing();
    }
    const bool ended = painter.end();
    return pagesOk && ended && printer.printerState() != QPrinter::Error;
}

bool PrinterReportOutput::hasPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool PrinterReportOutput::print(const SummaryReport& report) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setDocName(kTitle);
    return renderReport(report, printer);
}

QString PrinterReportOutput::choosePdfFile() {
    QFileDialog dialog(dialogParent_, kTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("summary.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool PrinterReportOutput::savePdf(const SummaryReport& report, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(kTitle);
    return renderReport(report, printer);
}

bool summaryHasEightChannels(const QWidget& window) {
    const auto* channel3Tx = window.findChild<const QWidget*>(QStringLiteral("Text31(2)"));
    return channel3Tx == nullptr || channel3Tx->isEnabledTo(&window);
}

void PrintSummary(const SummaryPage& page, bool eightChannels, UserPrompts& prompts,
                  QWidget* dialogParent) {
    PrinterReportOutput output(dialogParent);
    deliverReport(buildSummaryReport(page.texts(), eightChannels), output, prompts);
}

}  // namespace korv
