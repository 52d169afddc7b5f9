// The Summary page, the printed report in both layouts, the print-zone
// arithmetic and what printing does without a printer.

#include "ConfigHome.h"
#include "FakePrompts.h"
#include "FrequencyPage.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "ReportPrinter.h"
#include "SummaryPage.h"
#include "SummaryReport.h"
#include "Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace korv;
using namespace korv::testing;

namespace {

// A VHF unit as the page shows it after a read, except for the microphone
// mute row, which was never filled and keeps its design text.
SummaryTexts sampleUnit() {
    SummaryTexts texts = designSummaryTexts();
    const auto set = [&texts](const char* name, int element, const QString& text) {
        texts[QLatin1String(name)][element] = text;
    };
    set("Label1", 1, QStringLiteral("KRV-VHF-GBW3D"));
    set("Label3", 1, QStringLiteral("0012345678"));
    set("Label2", 1, QStringLiteral("136 - 162 MHz"));
    set("Label20", 1, QStringLiteral("BNC Connector"));
    set("Label27", 1, QStringLiteral("Wide"));
    set("Label28", 1, QStringLiteral("3 Watts"));
    set("Label46", 1, QStringLiteral("7.5 VDC"));
    const char* settings[][2] = {
        {"Label35", "Noise"},       {"Label36", "Pre"},        {"Label37", "De"},
        {"Label38", "Off"},         {"Label39", "On"},         {"Label40", "High/Low Power"},
        {"Label41", "On"},          {"Label42", "Active Low"}, {"Label43", "Active High"},
        {"Label44", "Active High"}, {"Label45", "30 s"},       {"Label48", "32"},
        {"Label49", "31"},          {"Label50", "128"},        {"Label51", "120"},
        {"Label52", "0"},           {"Label53", "-2"},         {"Label54", "33"},
        {"Label13", "DC"},
    };
    for (const auto& row : settings) set(row[0], 1, QLatin1String(row[1]));
    for (int k = 1; k <= kChannels; ++k) {
        set("Label30", k, QStringLiteral("15%1.01250").arg(k));
        set("Label33", k,
            k == kChannels ? QStringLiteral("---.-----") : QStringLiteral("16%1.00000").arg(k));
        set("Label57", k, QString::number(40 + k));
        set("Label58", k, QString::number(k - 3));
        set("Label59", k, QString::number(k));
        set("Label60", k, QString::number(10 + k));
    }
    return texts;
}

// The page as the program prints it: the main window renamed the power rows
// when it loaded.
SummaryTexts withRenamedPowerRows(SummaryTexts texts) {
    // Replaces just the captions in element 0; the channel values keep their places. The map is
    // taken by value, so the caller's copy keeps the design captions.
    for (const SummaryCaption& caption : powerRowCaptions())
        texts[QLatin1String(caption.name)][0] = QLatin1String(caption.caption);
    return texts;
}

}  // namespace

// Compares the whole text form, so a change to any caption, blank or row order in this layout
// fails here. Short captions matter: the value of Serial Number starts at column 14 in this layout
// and at column 28 in the two-channel one.
TEST(SummaryReport, EightChannelLayout) {
    // The raw string begins with a line break and four blank lines follow, which makes the five
    // empty lines that put the model row at index 5.
    const QString expected = QStringLiteral(R"(




Model                       KRV-VHF-GBW3D
Serial Number 0012345678
Frequency Range             136 - 162 MHz
Connector                   BNC Connector
IF Bandwidth  Wide
Maximum Power 3 Watts
Supply Voltage              7.5 VDC

Frequencies:
Channel       TX            RX
1             151.01250     161.00000
2             152.01250     162.00000
3             153.01250     163.00000
4             154.01250     164.00000
5             155.01250     165.00000
6             156.01250     166.00000
7             157.01250     167.00000
8             158.01250     ---.-----

Microphone Mute             Label34
Squelch Type                Noise
TX Pre-emphasis             Pre
RX De-emphasis              De
Audio PA Sidetone           Off
Busy Channel Lockout        On
CSN Input                   High/Low Power
Squelch Enable              On
PTT Input Logic Level       Active Low
DCD Output Logic Level      Active High
CTS Output Logic Level      Active High
TX Timeout Timer Time       30 s

AUX In (TX) Gain            32
AUX Out (RX) Gain           31
Carrier Detect On           128
Carrier Detect Off          120
TX Frequency Trim           0
RX Frequency Trim           -2
Audio PA Gain 33
RX Discriminator Coupling   DC

Per Channel Settings:
                            Channel 1     Channel 2     Channel 3     Channel 4
Deviation                   41            42            43            44
Balance                     -2            -1            0             1
TX Low Power                1             2             3             4
TX High Power               11            12            13            14
                            Channel 5     Channel 6     Channel 7     Channel 8
Deviation                   45            46            47            48
Balance                     2             3             4             5
TX Low Power                5             6             7             8
TX High Power               15            16            17            18)");
    const SummaryReport report = buildSummaryReport(withRenamedPowerRows(sampleUnit()), true);
    EXPECT_EQ(report.size(), 57);
    EXPECT_EQ(summaryReportText(report), expected);
    // The cut captions keep their blanks up to the 13th character.
    EXPECT_EQ(report.at(5).first(), QStringLiteral("Model        "));
    // Rows 48 and 49 follow the first line of channel headings at index 47; the second block of
    // headings is at index 52.
    EXPECT_EQ(report.at(48).first(), QStringLiteral("Deviation    "));
    EXPECT_EQ(report.at(49).first(), QStringLiteral("Balance      "));
}

// This layout stops at channel 2 and leaves out the low power row, so its grid has three rows. The
// grid's values start at column 14 here, while the eight-channel grid starts them at column 28.
TEST(SummaryReport, TwoChannelLayoutAfterTheLoadRenamedThePowerRows) {
    const SummaryTexts texts = withRenamedPowerRows(sampleUnit());
    const QString expected = QStringLiteral(R"(




Model                       KRV-VHF-GBW3D
Serial Number               0012345678
Frequency Range             136 - 162 MHz
Connector                   BNC Connector
IF Bandwidth                Wide
Maximum Power               3 Watts
Supply Voltage              7.5 VDC

Frequencies:
Channel       TX            RX
1             151.01250     161.00000
2             152.01250     162.00000

Microphone Mute             Label34
Squelch Type                Noise
TX Pre-emphasis             Pre
RX De-emphasis              De
Audio PA Sidetone           Off
Busy Channel Lockout        On
CSN Input                   High/Low Power
Squelch Enable              On
PTT Input Logic Level       Active Low
DCD Output Logic Level      Active High
CTS Output Logic Level      Active High
TX Timeout Timer Time       30 s

AUX In (TX) Gain            32
AUX Out (RX) Gain           31
Carrier Detect On           128
Carrier Detect Off          120
TX Frequency Trim           0
RX Frequency Trim           -2
Audio PA Gain               33
RX Discriminator Coupling   DC

Per Channel Settings:
              Channel 1     Channel 2
Deviation     41            42
Balance       -2            -1
TX High Power 11            12)");
    const SummaryReport report = buildSummaryReport(texts, false);
    // Twelve lines fewer than the eight-channel report: six frequency rows, the low power row and
    // the second block of five grid lines.
    EXPECT_EQ(report.size(), 45);
    EXPECT_EQ(summaryReportText(report), expected);
}

// Each row of the per-channel grid puts its values in the columns of the
// channel headings above it: with the renamed captions in both layouts, and
// with the design captions in the eight-channel one. (The window renames the
// rows when it loads, so a two-channel report with the design captions is
// never printed.)
TEST(SummaryReport, EveryGridValueStandsUnderItsChannel) {
    // Measures a text in characters, so the positions worked out below are columns of the text
    // form.
    const auto characters = [](const QString& text) { return static_cast<int>(text.size()); };
    struct Case {
        bool renamed;
        bool eightChannels;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        const SummaryTexts texts = c.renamed ? withRenamedPowerRows(sampleUnit()) : sampleUnit();
        const SummaryReport report = buildSummaryReport(texts, c.eightChannels);
        // A heading line names four channels in the eight-channel layout, which needs two blocks,
        // and two channels in the other.
        const int valueCount = c.eightChannels ? 4 : 2;
        QList<int> columns;
        int gridRows = 0;
        bool inGrid = false;
        for (const QStringList& line : report) {
            const QList<int> at = printFieldPositions(line, characters, kPrintZoneChars);
            // Finds the grid's headings by their last field. The heading of the frequency table
            // also starts with "Channel", but its last field is "RX", so it is passed over.
            if (line.size() > 1 && line.last().startsWith(QStringLiteral("Channel "))) {
                // Counting from the end skips the caption and any empty fields before the values,
                // whose number can differ between rows. The second heading line replaces the
                // columns taken from the first.
                columns = at.mid(at.size() - valueCount);
                inGrid = true;
            } else if (inGrid) {
                EXPECT_EQ(at.mid(at.size() - valueCount), columns)
                    << "renamed " << c.renamed << ", eight " << c.eightChannels << ": "
                    << line.join(QLatin1Char('|')).toStdString();
                ++gridRows;
            }
        }
        // Four rows under each of two headings make 8, and one block without low power makes 3.
        // The count also catches a report whose headings were not found, where no row would have
        // been compared. Since the grid ends the report, a line added after it would be counted
        // too.
        EXPECT_EQ(gridRows, c.eightChannels ? 8 : 3);
    }
}

// A field starts at the first zone boundary beyond the end of the field before it, with zones 14
// columns wide. A text that ends exactly on a boundary therefore skips a whole zone: 13 characters
// put the next field at 14, but 14 characters put it at 28.
TEST(SummaryReport, MoveGoesToTheZoneAfterThePrintPosition) {
    struct Case {
        QStringList line;
        QString text;
    };
    // One character short of a zone, exactly a zone, and one over it: the three lengths around the
    // boundary. An empty field moves the position on as well, so x13, an empty field and "v" put
    // "v" at column 28.
    const QString x13(13, QLatin1Char('a'));
    const QString x14(14, QLatin1Char('b'));
    const QString x15(15, QLatin1Char('c'));
    const Case cases[] = {
        {{x13, QStringLiteral("v")}, x13 + QStringLiteral(" v")},
        {{x14, QStringLiteral("v")}, x14 + QString(14, QLatin1Char(' ')) + QStringLiteral("v")},
        {{x15, QStringLiteral("v")}, x15 + QString(13, QLatin1Char(' ')) + QStringLiteral("v")},
        {{QString(), QStringLiteral("v")}, QString(14, QLatin1Char(' ')) + QStringLiteral("v")},
        {{x13, QString(), QStringLiteral("v")}, x13 + QString(15, QLatin1Char(' ')) + "v"},
        {{x14, x14, QStringLiteral("v")},
         x14 + QString(14, QLatin1Char(' ')) + x14 + QString(14, QLatin1Char(' ')) +
             QStringLiteral("v")},
        {{QStringLiteral("trailing  ")}, QStringLiteral("trailing  ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(summaryReportText({c.line}), c.text)
            << c.line.join(QLatin1Char('|')).toStdString();
    }
    // The printer measures in dots: the same arithmetic with a zone of 14
    // average widths.
    const auto dots = [](const QString& text) { return 10 * static_cast<int>(text.size()); };
    // At 10 dots a character, x13 ends at 130 and the next field starts at 140. That one ends at
    // 280, itself a boundary, so the empty field starts at 420 and the last at 560.
    EXPECT_EQ(printFieldPositions({x13, x14, QString(), QStringLiteral("v")}, dots, 140),
              (QList<int>{0, 140, 420, 560}));
}

// The rows stand at their design heights; the columns at their design
// places, all widened by one factor when a text needs more than its cell
// with a character to spare (a few percent in English, at the page's type).
TEST(SummaryPage, LabelsCarryTheirDesignNamesPlacesAndTexts) {
    SummaryPage page;
    const auto label = [&page](const char* name) {
        return page.findChild<QLabel*>(QLatin1String(name));
    };
    ASSERT_NE(label("Label33(8)"), nullptr);
    const double widen = double(label("Label33(8)")->x()) / twips(8000);
    EXPECT_GE(widen, 1.0);
    EXPECT_LT(widen, 1.05);
    const auto designX = [widen](int x) { return double(twips(x)) * widen; };
    ASSERT_NE(label("Label34(1)"), nullptr);
    EXPECT_EQ(label("Label34(1)")->text(), QStringLiteral("Label34"));
    EXPECT_NEAR(label("Label34(1)")->x(), designX(2300), 1.0);
    EXPECT_EQ(label("Label34(1)")->y(), twips(1800));
    EXPECT_EQ(label("Label1(0)")->text(), QStringLiteral("Model                             "));
    EXPECT_EQ(label("Label33(8)")->text(), QStringLiteral("000.0000"));
    EXPECT_EQ(label("Label33(8)")->y(), twips(2000));
    EXPECT_TRUE(label("Label33(8)")->alignment() & Qt::AlignHCenter);
    ASSERT_NE(label("Label56(8)"), nullptr);
    EXPECT_EQ(label("Label56(8)")->text(), QStringLiteral("Channel 8"));
    EXPECT_NEAR(label("Label56(8)")->x(), designX(1700 + 900 * 7), 1.0);
    EXPECT_EQ(label("Label29(3)")->text(), QStringLiteral("3"));
    ASSERT_NE(label("Label47"), nullptr);
    EXPECT_TRUE(label("Label47")->font().italic());
    EXPECT_FALSE(label("Label34(0)")->font().italic());
    EXPECT_EQ(label("Label61(0)"), nullptr);

    EXPECT_EQ(page.texts(), designSummaryTexts());
    label("Label57(3)")->setText(QStringLiteral("44"));
    page.renamePowerRows();
    const SummaryTexts texts = page.texts();
    EXPECT_EQ(texts.value(QStringLiteral("Label57")).value(3), QStringLiteral("44"));
    EXPECT_EQ(texts.value(QStringLiteral("Label59")).value(0), QStringLiteral("TX Low Power"));
    EXPECT_EQ(texts.value(QStringLiteral("Label60")).value(0), QStringLiteral("TX High Power"));
}

namespace {

// Records what printing asked of the printer and the file dialog.
struct FakeOutput final : ReportOutput {
    // The defaults describe a machine without a printer where printing and saving would succeed;
    // each case below overrides the four settings.
    bool printer = false;
    bool printWorks = true;
    // An empty path stands for a cancelled dialog.
    QString chosenFile;
    bool saveWorks = true;
    QStringList calls;
    SummaryReport saved;

    // Being asked for a printer is not recorded, so the expected call lists hold just printing,
    // choosing and saving.
    bool hasPrinter() override { return printer; }
    bool print(const SummaryReport&) override {
        calls << QStringLiteral("print");
        return printWorks;
    }
    QString choosePdfFile() override {
        calls << QStringLiteral("choose");
        return chosenFile;
    }
    // The call and the report are recorded even when the save is set to fail, so a failed attempt
    // still appears in the list.
    bool savePdf(const SummaryReport& report, const QString& path) override {
        calls << QStringLiteral("save ") + path;
        saved = report;
        return saveWorks;
    }
};

}  // namespace

// Follows deliverReport through its branches. With a printer it prints first; without one, or when
// the job fails, it offers a PDF, asks for a file if the offer is accepted, and saves if a file
// was chosen. The order of the calls is compared, not just their presence.
TEST(PrintSummary, WithoutAWorkingPrinterTheUserIsToldAndOfferedAPdf) {
    struct Case {
        const char* what;
        bool printer, printWorks, acceptOffer;
        const char* file;
        bool saveWorks;
        ReportOutcome outcome;
        QStringList calls;
        // How many messages the user gets: none after a good print, one when the offer is declined
        // or the dialog cancelled, and two when a save was tried, the second telling how it went.
        int prompts;
    };
    const Case cases[] = {
        {"prints", true, true, true, "", true, ReportOutcome::Printed, {"print"}, 0},
        {"no printer, saved",
         false,
         true,
         true,
         "/tmp/s.pdf",
         true,
         ReportOutcome::SavedAsPdf,
         {"choose", "save /tmp/s.pdf"},
         2},
        {"no printer, offer declined",
         false,
         true,
         false,
         "/tmp/s.pdf",
         true,
         ReportOutcome::NotSaved,
         {},
         1},
        {"no printer, dialog cancelled",
         false,
         true,
         true,
         "",
         true,
         ReportOutcome::NotSaved,
         {"choose"},
         1},
        {"job failed, pdf failed",
         true,
         false,
         true,
         "/tmp/s.pdf",
         false,
         ReportOutcome::PdfFailed,
         {"print", "choose", "save /tmp/s.pdf"},
         2},
    };
    // The contents do not affect which branch is taken; the report is here to be compared with
    // what the output was handed.
    const SummaryReport report = buildSummaryReport(sampleUnit(), true);
    for (const Case& c : cases) {
        FakeOutput output;
        output.printer = c.printer;
        output.printWorks = c.printWorks;
        output.chosenFile = QLatin1String(c.file);
        output.saveWorks = c.saveWorks;
        FakePrompts prompts;
        // One answer, for the PDF offer. The case that prints asks nothing and leaves it unused.
        prompts.answers = {c.acceptOffer};
        EXPECT_EQ(deliverReport(report, output, prompts), c.outcome) << c.what;
        EXPECT_EQ(output.calls, c.calls) << c.what;
        // Stops the test on a wrong count, because first() and last() below need a message to be
        // there.
        ASSERT_EQ(prompts.messages.size(), c.prompts) << c.what;
        if (c.prompts > 0) {
            EXPECT_TRUE(prompts.messages.first().contains(QStringLiteral("PDF"))) << c.what;
            // The opening words tell a failed job from a missing printer, so the user knows which
            // of the two happened.
            EXPECT_TRUE(prompts.messages.first().startsWith(
                c.printer ? QStringLiteral("The summary could not be printed")
                          : QStringLiteral("No printer")))
                << c.what;
        }
        if (c.outcome == ReportOutcome::SavedAsPdf) {
            EXPECT_EQ(output.saved, report);
            // The user is told where the file went.
            EXPECT_EQ(prompts.messages.last(),
                      QStringLiteral("The summary was saved to %1.")
                          .arg(QDir::toNativeSeparators(QLatin1String(c.file))))
                << c.what;
        }
    }
}

TEST(PrintSummary, PdfHoldsTheReportAndLayoutFollowsChannelThree) {
    QTemporaryDir dir;
    PrinterReportOutput output(nullptr);
    const QString path = dir.filePath(QStringLiteral("summary.pdf"));
    // A null parent is enough here, since savePdf takes the path directly and no dialog is
    // involved.
    ASSERT_TRUE(output.savePdf(buildSummaryReport(sampleUnit(), true), path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The parent folders do not exist, so the save has to report failure. Whoever picks the path
    // must see to it that its folder is there.
    EXPECT_FALSE(output.savePdf({}, dir.filePath(QStringLiteral("missing/folder/s.pdf"))));

    // The print button asks the Frequency page, whose channel 3 TX box
    // (Text31(2)) is disabled under QLNK channel selection.
    FrequencyPage page;
    EXPECT_TRUE(page.channels3To8Enabled());
    // Frequency boxes count their elements from 0, so element 2 is channel 3, while the Summary
    // labels use the channel number itself. Disabling the box directly shows that the page looks
    // at this box's state.
    page.findChild<QLineEdit*>(QStringLiteral("Text31(2)"))->setEnabled(false);
    EXPECT_FALSE(page.channels3To8Enabled());
}

// The PDF file's dialog, accepted as it opens, gives summary.pdf in the
// user's documents folder (here the test's own, from its user-dirs.dirs),
// made when it was not there yet, and the PDF goes there.
TEST(PrintSummary, ThePdfIsOfferedInTheDocumentsFolder) {
    // Has to exist before the first look-up of the documents folder, which is expected to lead to
    // the folder it provides.
    const ConfigHome home;
    const QString documents = home.documentsPath();
    // If the look-up led elsewhere, the test would write into another documents folder, so it
    // stops here first.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    // The folder must be missing at this point, or the test would not show that it gets made.
    ASSERT_FALSE(QFileInfo::exists(documents));
    const QString expected = QDir(documents).filePath(QStringLiteral("summary.pdf"));
    EXPECT_EQ(defaultPdfPath(), expected);

    // Accepts the dialog once it shows; gives up after a while so that a
    // dialog that never opens fails the test instead of hanging it.
    QTimer accepter;
    int tries = 0;
    // choosePdfFile does not return until the dialog closes, so the dialog has to be accepted from
    // a timer, which goes on firing in the dialog's own event loop.
    QObject::connect(&accepter, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog != nullptr && dialog->isVisible()) {
                // accept() is protected in QFileDialog but public in QDialog, hence the cast. It
                // is virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();  // as its Save button does
                return;
            }
        }
        // At one tick every 10 ms, 500 tries are about five seconds.
        if (++tries < 500) return;
        accepter.stop();
        // Closing the modal window lets choosePdfFile return; the comparison of the chosen path
        // then fails.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    accepter.start(10);
    PrinterReportOutput output(nullptr);
    const QString chosen = output.choosePdfFile();
    accepter.stop();
    ASSERT_EQ(chosen, expected);
    EXPECT_TRUE(output.savePdf(buildSummaryReport(sampleUnit(), true), chosen));
    // The list must match exactly, so a stray second file or another name or extension fails too.
    EXPECT_EQ(QDir(documents).entryList(QDir::Files), QStringList{QStringLiteral("summary.pdf")});
}

namespace {

// Filled by position, with xMax before yMin. The tool's output gives yMin before xMax, which is
// why the captures below are used in the order 4, 1, 3, 2.
struct PdfWord {
    QString text;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
};

// The words of a PDF file and where they stand, read with pdftotext.
std::vector<PdfWord> pdfWords(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A tool that is missing, takes over 30 seconds or exits with an error gives an empty list,
    // which the caller treats as a failure.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (const auto& m : word.globalMatch(html)) {
        // Just the ampersand is turned back; any other escaped character in a report text would
        // stay escaped and fail the comparison.
        words.push_back({m.captured(4).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                         m.captured(1).toDouble(), m.captured(3).toDouble(),
                         m.captured(2).toDouble()});
    }
    return words;
}

}  // namespace

// The fixed-pitch typefaces to lay the report out in: the report's own and
// up to two more the machine has, so that the layout is shown to follow the
// font's own advance and not one font's particular width.
std::vector<QFont> fixedPitchTypefaces() {
    // The report's own typeface comes first, so there is at least one to test on a machine with no
    // other fixed-pitch family.
    std::vector<QFont> typefaces{reportTypeface()};
    const QString own = QFontInfo(typefaces.front()).family();
    for (const QString& family : QFontDatabase::families()) {
        if (typefaces.size() == 3) break;
        if (family == own || !QFontDatabase::isFixedPitch(family) ||
            QFontDatabase::isPrivateFamily(family))
            continue;
        QFont font(family);
        font.setFixedPitch(true);
        // Qt silently substitutes another font when it cannot provide a family, so a font counts
        // only if it resolves to the name asked for. Otherwise the same font could be tested
        // twice.
        if (QFontInfo(font).family() == family) typefaces.push_back(font);
    }
    return typefaces;
}

// The saved page reads like the text form: every word of every line starts
// at the place of its character column, so each value stands under its
// heading and no caption runs into the value beside it.
TEST(PrintSummary, ThePdfPlacesEveryWordAtItsTextColumn) {
    QTemporaryDir dir;
    for (const QFont& typeface : fixedPitchTypefaces()) {
        const std::string family = QFontInfo(typeface).family().toStdString();
        for (const bool eightChannels : {true, false}) {
            const SummaryReport report =
                buildSummaryReport(withRenamedPowerRows(sampleUnit()), eightChannels);
            const QString path = dir.filePath(QStringLiteral("summary.pdf"));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            ASSERT_TRUE(renderReport(report, printer, typeface)) << family;
            std::vector<PdfWord> words = pdfWords(path);
            ASSERT_FALSE(words.empty()) << "pdftotext could not read the page in " << family;
            // Reading order: line by line, left to right.
            std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
                return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
            });

            // The text form's words and their columns, line by line.
            struct TextWord {
                QString text;
                int column;
            };
            std::vector<TextWord> expected;
            static const QRegularExpression nonBlank(QStringLiteral("\\S+"));
            for (const QString& line : summaryReportText(report).split(QLatin1Char('\n'))) {
                for (const auto& m : nonBlank.globalMatch(line))
                    expected.push_back({m.captured(), static_cast<int>(m.capturedStart())});
            }
            ASSERT_EQ(words.size(), expected.size()) << family;
            // One column's width, from the first word's width ("Model").
            const PdfWord& first = words.front();
            ASSERT_EQ(first.text, QStringLiteral("Model"));
            const double column =
                (first.xMax - first.xMin) / static_cast<double>(first.text.size());
            for (std::size_t i = 0; i < words.size(); ++i) {
                EXPECT_EQ(words[i].text, expected[i].text) << family << " word " << i;
                EXPECT_NEAR(words[i].xMin, first.xMin + expected[i].column * column, column / 4)
                    << family << ", eight " << eightChannels << ": "
                    << expected[i].text.toStdString() << " at column " << expected[i].column;
            }
        }
    }
}
