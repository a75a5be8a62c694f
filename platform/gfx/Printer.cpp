/*
 * Draws the current page on the Canvas base and collects page images until EndDoc passes them on
 * as one document. Construction, page ends, document ends and orientation changes all go through
 * StartPage, which sizes and clears the canvas, returns the position to the origin and resets the
 * drawn state.
 */
#include "platform/gfx/Printer.h"

#include "platform/vb/VbError.h"

#include <cmath>

namespace gfx {

namespace {
constexpr double kA4WidthMm = 210.0, kA4HeightMm = 297.0;
constexpr double kTwipsPerMm = 1440.0 / 25.4;
} // namespace

Printer::Printer(double dpi) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(dpi >= 36 && dpi <= 1200)) vb::Raise(vb::ErrInvalidPropertyValue, "Printer");
    SetDeviceDpi(dpi);
    SetForeColor(vbBlack);
    SetAutoRedraw(true);
    SetFontName("Arial");
    SetFontSize(10);
    Canvas::SetBackColor(vbWhite);
    StartPage();
}

void Printer::StartPage() {
    const double wmm = orientation_ == vbPRORPortrait ? kA4WidthMm : kA4HeightMm;
    const double hmm = orientation_ == vbPRORPortrait ? kA4HeightMm : kA4WidthMm;
    widthTwips_ = std::round(wmm * kTwipsPerMm);
    heightTwips_ = std::round(hmm * kTwipsPerMm);
    const double dpi = DeviceDpi();
    // At 100 dpi portrait A4 becomes 827 x 1169 pixels.
    SetPixelSize(static_cast<int>(std::lround(wmm / 25.4 * dpi)), static_cast<int>(std::lround(hmm / 25.4 * dpi)));
    ClearAll();
    SetCurrentX(0);
    SetCurrentY(0);
    TakeDrawn();
    pageDrawn_ = false;
}

bool Printer::PageHasDrawing() {
    // TakeDrawn stands first so that it is called even when pageDrawn_ is already true.
    pageDrawn_ = TakeDrawn() || pageDrawn_;
    return pageDrawn_;
}

void Printer::SetOrientation(int orientation) {
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        vb::Raise(vb::ErrInvalidPropertyValue, "Orientation");
    orientation_ = orientation;
    StartPage();
}

void Printer::NewPage() {
    pages_.push_back(Canvas::Image());
    StartPage();
}

void Printer::EndDoc() {
    if (PageHasDrawing()) pages_.push_back(Canvas::Image());
    if (!pages_.empty()) {
        PrintedDocument doc{std::move(pages_), DeviceDpi(), widthTwips_, heightTwips_};
        if (sink_)
            sink_(std::move(doc));
        else
            documents_.push_back(std::move(doc));
    }
    // A moved-from vector has unspecified content; clearing it makes Page() return 1 again.
    pages_.clear();
    StartPage();
}

void Printer::KillDoc() {
    pages_.clear();
    StartPage();
}

void SavePagesAsPng(const PrintedDocument& doc, const std::string& vbPathPrefix) {
    for (std::size_t i = 0; i < doc.pages.size(); ++i)
        doc.pages[i].SavePng(vbPathPrefix + std::to_string(i + 1) + ".png");
}

} // namespace gfx
