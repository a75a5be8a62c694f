#pragma once
// The printer as a drawing target: the current page is a Canvas (A4 at a chosen resolution,
// white, twips by default, AutoRedraw on), so code that draws on a form draws on paper the
// same way. NewPage ends a page; EndDoc hands the finished pages to a sink (by default they
// are kept in memory); KillDoc drops them.
#include "platform/gfx/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace gfx {

struct PrintedDocument {
    std::vector<gfx::Image> pages;
    double dpi = 150;
    double widthTwips = 0, heightTwips = 0; // paper size
};

// Receives each finished document (a PDF writer plugs in here).
using PrintSink = std::function<void(PrintedDocument&&)>;

constexpr int vbPRORPortrait = 1;
constexpr int vbPRORLandscape = 2;

class Printer : public Canvas {
public:
    explicit Printer(double dpi = 150.0);

    // An empty sink keeps documents in Documents().
    void SetSink(PrintSink sink) { sink_ = std::move(sink); }
    const std::vector<PrintedDocument>& Documents() const noexcept { return documents_; }
    void ClearDocuments() { documents_.clear(); }

    // Paper size in twips.
    double Width() const noexcept { return widthTwips_; }
    double Height() const noexcept { return heightTwips_; }
    int Orientation() const noexcept { return orientation_; }
    // Turns the paper; the current page is cleared (set it before drawing).
    void SetOrientation(int orientation);
    // Number of the page being drawn (1 for the first).
    int Page() const noexcept { return static_cast<int>(pages_.size()) + 1; }

    // Ends the current page (even an empty one) and starts the next.
    void NewPage();
    // Ends the document: the current page counts when anything was drawn on it. A document
    // without pages is not handed on. Page returns to 1.
    void EndDoc();
    // Drops the document being drawn.
    void KillDoc();

private:
    void StartPage();
    bool PageHasDrawing();

    PrintSink sink_;
    std::vector<PrintedDocument> documents_;
    std::vector<gfx::Image> pages_;
    bool pageDrawn_ = false;
    double widthTwips_ = 0, heightTwips_ = 0;
    int orientation_ = vbPRORPortrait;
};

// Writes every page as PNG: `<prefix>1.png`, `<prefix>2.png`, ... (system path rules).
void SavePagesAsPng(const PrintedDocument& doc, const std::string& vbPathPrefix);

} // namespace gfx
