#include "ReportPrinter.h"

#include "SummaryPage.h"
#include "UserPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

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

bool renderReport(const SummaryReport& report, QPrinter& printer) {
    printer.setColorMode(QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QFontMetrics metrics = painter.fontMetrics();  // the printer's default font
    const int zone = kPrintZoneChars * metrics.averageCharWidth();
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    int baseline = metrics.ascent();
    bool pagesOk = true;
    for (const QStringList& line : report) {
        if (baseline + metrics.descent() > printer.height()) {
            pagesOk = pagesOk && printer.newPage();
            baseline = metrics.ascent();
        }
        const QList<int> positions = printFieldPositions(line, width, zone);
        for (qsizetype i = 0; i < line.size(); ++i) {
            painter.drawText(positions.at(i), baseline, line.at(i));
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
