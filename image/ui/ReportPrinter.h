#pragma once
// Printing the summary: the report on the default printer, in a type of
// fixed pitch and in grey scale, laid out like its text form. When there is no printer or the job
// fails, the user is told and may keep the same report as a PDF file instead.

#include "SummaryReport.h"

#include <QFont>

class QPrinter;
class QWidget;

namespace korv {

class SummaryPage;
class UserPrompts;

// Where a report can go. The real one is the default printer and a PDF file
// chosen in a save dialog; tests use a recording fake.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual bool hasPrinter() = 0;
    // Prints on the default printer; false when the job failed.
    virtual bool print(const SummaryReport& report) = 0;
    // The PDF file the user chose, defaultPdfPath() offered; empty when the
    // choice was cancelled.
    virtual QString choosePdfFile() = 0;
    virtual bool savePdf(const SummaryReport& report, const QString& path) = 0;
};

enum class ReportOutcome { Printed, SavedAsPdf, NotSaved, PdfFailed };

// Prints the report, or tells the user why not and offers the PDF file;
// a PDF saved is told with its path.
ReportOutcome deliverReport(const SummaryReport& report, ReportOutput& output,
                            UserPrompts& prompts);

// What the PDF file's dialog offers: summary.pdf in the user's documents folder.
QString defaultPdfPath();

// The report's type: the system's fixed-pitch font.
QFont reportTypeface();

// Draws the report on `printer` in grey scale and `typeface` (of fixed pitch),
// each field at the character column of the text form, so that every field
// stands in its print zone; a new page when one is full. False when the
// printer failed.
bool renderReport(const SummaryReport& report, QPrinter& printer,
                  const QFont& typeface = reportTypeface());

class PrinterReportOutput final : public ReportOutput {
public:
    // `dialogParent` owns the save dialog.
    explicit PrinterReportOutput(QWidget* dialogParent) : dialogParent_(dialogParent) {}
    bool hasPrinter() override;
    bool print(const SummaryReport& report) override;
    QString choosePdfFile() override;
    bool savePdf(const SummaryReport& report, const QString& path) override;

private:
    QWidget* dialogParent_;
};

// What the print button does: the page's report on the default printer.
void PrintSummary(const SummaryPage& page, bool eightChannels, UserPrompts& prompts,
                  QWidget* dialogParent);

}  // namespace korv
