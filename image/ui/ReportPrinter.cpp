#include "ReportPrinter.h"

#include "SummaryPage.h"
#include "UserPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

namespace korv {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("image", "Print Summary");
constexpr const char* kNoPrinter =
    QT_TRANSLATE_NOOP("image", "No printer is available to print the summary.");
constexpr const char* kPrintFailed =
    QT_TRANSLATE_NOOP("image", "The summary could not be printed.");
constexpr const char* kOfferPdf =
    QT_TRANSLATE_NOOP("image", "Save the summary as a PDF file instead?");
constexpr const char* kPdfFailed =
    QT_TRANSLATE_NOOP("image", "The summary could not be saved to %1.");
constexpr const char* kPdfSaved = QT_TRANSLATE_NOOP("image", "The summary was saved to %1.");

// A message in the user's language.
QString shown(const char* text) {
    return QCoreApplication::translate("image", text);
}

}  // namespace

ReportOutcome deliverReport(const SummaryReport& report, ReportOutput& output,
                            UserPrompts& prompts) {
    QString reason = shown(kNoPrinter);
    if (output.hasPrinter()) {
        if (output.print(report)) return ReportOutcome::Printed;
        reason = shown(kPrintFailed);
    }
    if (!prompts.okCancel(reason + QStringLiteral("\n\n") + shown(kOfferPdf), shown(kTitle))) {
        return ReportOutcome::NotSaved;
    }
    const QString path = output.choosePdfFile();
    if (path.isEmpty()) return ReportOutcome::NotSaved;
    if (!output.savePdf(report, path)) {
        prompts.message(shown(kPdfFailed).arg(QDir::toNativeSeparators(path)), shown(kTitle));
        return ReportOutcome::PdfFailed;
    }
    // The user may never have looked at the dialog's folder: say where it went.
    prompts.message(shown(kPdfSaved).arg(QDir::toNativeSeparators(path)), shown(kTitle));
    return ReportOutcome::SavedAsPdf;
}

QString defaultPdfPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("summary.pdf"));
}

namespace {

// The report's type size; smaller when the widest line would not fit.
constexpr qreal kReportPointSize = 10.0;

QFont sizedTypeface(QFont font, qreal pointSize) {
    font.setPointSizeF(pointSize);
    return font;
}

// The width of one character column in the painter's units: the widest
// character the report uses, so that no field can reach into the next one
// even if the font turns out not to be of fixed pitch. Kept fractional: the
// glyphs advance by the font's own fractional width, and a column rounded to
// whole device pixels drifts from them along the line.
qreal columnWidth(const SummaryReport& report, const QFontMetricsF& metrics) {
    qreal width = metrics.horizontalAdvance(QLatin1Char('M'));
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

QFont reportTypeface() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

bool renderReport(const SummaryReport& report, QPrinter& printer, const QFont& typeface) {
    printer.setColorMode(QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The page reads like the text form: each field starts at the character
    // column the text form gives it, in a type of fixed pitch.
    const auto metricsOf = [&painter] { return QFontMetricsF(painter.font(), painter.device()); };
    painter.setFont(sizedTypeface(typeface, kReportPointSize));
    qreal column = columnWidth(report, metricsOf());
    const int columns = columnCount(report);
    if (columns * column > printer.width()) {
        painter.setFont(
            sizedTypeface(typeface, kReportPointSize * printer.width() / (columns * column)));
        column = columnWidth(report, metricsOf());
    }
    const QFontMetricsF metrics = metricsOf();
    const auto characters = [](const QString& text) { return static_cast<int>(text.size()); };
    qreal baseline = metrics.ascent();
    bool pagesOk = true;
    for (const QStringList& line : report) {
        if (baseline + metrics.descent() > printer.height()) {
            pagesOk = pagesOk && printer.newPage();
            baseline = metrics.ascent();
        }
        const QList<int> positions = printFieldPositions(line, characters, kPrintZoneChars);
        for (qsizetype i = 0; i < line.size(); ++i) {
            painter.drawText(QPointF(positions.at(i) * column, baseline), line.at(i));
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
    printer.setDocName(shown(kTitle));
    return renderReport(report, printer);
}

QString PrinterReportOutput::choosePdfFile() {
    QFileDialog dialog(dialogParent_, shown(kTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("image", "PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A documents folder not made yet would send the dialog, and the PDF,
    // to whatever folder the program was started in.
    const QFileInfo proposed(defaultPdfPath());
    QDir().mkpath(proposed.path());
    dialog.setDirectory(proposed.path());
    dialog.selectFile(proposed.filePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool PrinterReportOutput::savePdf(const SummaryReport& report, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(shown(kTitle));
    return renderReport(report, printer);
}

void PrintSummary(const SummaryPage& page, bool eightChannels, UserPrompts& prompts,
                  QWidget* dialogParent) {
    PrinterReportOutput output(dialogParent);
    deliverReport(buildSummaryReport(page.texts(), eightChannels), output, prompts);
}

}  // namespace korv
