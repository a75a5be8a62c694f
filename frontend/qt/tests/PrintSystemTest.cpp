// Printed documents through Qt print support: pages of the runtime's printer as a PDF file.
#include "frontend/qt/PrintSystem.h"
#include "frontend/qt/tests/FrontEndTest.h"
#include "platform/testing/TempFolder.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using PrintSystem = qtfetest::FrontEndTest;

// The stream is binary so that the PDF's bytes arrive unchanged on platforms that translate line
// ends. A file that can't be opened gives an empty string, which the "%PDF-" check then turns into
// a failure.
std::string DateiLesen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PrintSystem, ATwoPageDocumentBecomesATwoPageA4Pdf) {
    testing_support::TempFolder ordner("print");
    gfx::Printer drucker(72);
    std::vector<gfx::PrintedDocument> fertig;
    drucker.SetSink([&](gfx::PrintedDocument&& d) { fertig.push_back(std::move(d)); });
    drucker.Scale(0, 0, 210, 297);
    drucker.Line(10, 10, 200, 287, gfx::vbBlack, gfx::Box::B);
    drucker.NewPage();
    drucker.Scale(0, 0, 210, 297);
    drucker.Line(0, 0, 210, 297, gfx::vbBlack);
    drucker.EndDoc();
    ASSERT_EQ(fertig.size(), 1u);
    ASSERT_EQ(fertig[0].pages.size(), 2u);

    const std::string pfad = ordner.Path("blatt.pdf");
    ASSERT_TRUE(qtfe::PrintDocument(fertig[0], pfad));
    const std::string pdf = DateiLesen(pfad);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    // The class [^s] keeps "/Type /Pages", the node above the pages, out of the count.
    const std::regex seite(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), seite), std::sregex_iterator()), 2);
    // A4 in points: 595.28 by 841.89.
    std::smatch box;
    ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])")));
    // 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4 * 72 = 841.89; half a point of slack also
    // admits a box in whole points, 595 by 842.
    EXPECT_NEAR(std::stod(box[1]), 595.28, 0.5);
    EXPECT_NEAR(std::stod(box[2]), 841.89, 0.5);
}

TEST_F(PrintSystem, TheFrontEndTakesTheRuntimesDocuments) {
    // Compared, not expected to be true, because the machine may have no printer. Once the
    // front-end is gone, the answer must be true either way.
    EXPECT_EQ(rt::PrinterAvailable(), qtfe::DefaultPrinterExists());
    // Without the front-end the documents stay in memory.
    frontEnd.reset();
    rt::Printer().Line(0, 0, 1000, 1000);
    rt::Printer().EndDoc();
    EXPECT_EQ(rt::Printer().Documents().size(), 1u);
    EXPECT_TRUE(rt::PrinterAvailable());
}

} // namespace
