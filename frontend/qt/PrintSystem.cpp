/*
 * Prints finished page images through QPrinter, one image to a sheet, on the default printer or
 * into a PDF file, and wraps this as the runtime's print system.
 */
#include "frontend/qt/PrintSystem.h"

#include "frontend/qt/Convert.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace qtfe {

namespace {
// 1440 twips make an inch of 25.4 mm, so 11906 twips come to about 210 mm.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
}

bool DefaultPrinterExists() { return !QPrinterInfo::defaultPrinter().isNull(); }

bool PrintDocument(const gfx::PrintedDocument& doc, const std::string& pdfPath) {
    if (doc.pages.empty()) return true;
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfPath.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfPath));
    } else {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull()) return false;
        printer.setPrinterName(standard.printerName());
    }
    const double wmm = doc.widthTwips / kTwipsPerMm, hmm = doc.heightTwips / kTwipsPerMm;
    const bool quer = wmm > hmm;
    // The size is given upright and the orientation turns it: 297 x 210 mm becomes 210 x 297 with
    // Landscape.
    const QPageSize papier(QSizeF(quer ? hmm : wmm, quer ? wmm : hmm), QPageSize::Millimeter);
    printer.setPageLayout(QPageLayout(papier, quer ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        // begin() has already opened the first page.
        if (i > 0 && !printer.newPage()) return false;
        // The image is stretched over the whole sheet, whatever its own resolution.
        const QRect ziel(0, 0, painter.device()->width(), painter.device()->height());
        painter.drawImage(ziel, WrapImage(doc.pages[i]));
    }
    return painter.end();
}

rt::PrintSystem DesktopPrintSystem() {
    return rt::PrintSystem{[] { return DefaultPrinterExists(); }, [](gfx::PrintedDocument&& doc) { PrintDocument(doc); }};
}

} // namespace qtfe
