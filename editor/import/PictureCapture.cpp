// The trace run's capture: the pixels the picture area shows, read with one block copy into
// a memory bitmap laid out as a 24-bit bottom-up device-independent bitmap, and written back
// at the end of the run.
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"
#include "platform/vb/VbError.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <utility>

namespace BitmapTrace {

namespace {

struct Erfassung {
    BildBereich bereich;
    DibKopf kopf;
    // The memory bitmap the block copy goes into: DIB width x DIB height, rows top-down.
    gfx::Image speicher;
    bool angelegt = false;
};
Erfassung& Dib() {
    static Erfassung e;
    return e;
}

// The surface behind a window handle of the trace window (the capture reads its own
// picture boxes only); an unknown handle raises error 5.
rt::PictureBox& FlaecheVon(int64_t handle) {
    for (rt::PictureBox* p : {&frmBitmapTrace.PicQuelle, &frmBitmapTrace.picZwischenbild})
        if (p->hWnd() == handle) return *p;
    throw vb::VbError(vb::ErrInvalidCall);
}

} // namespace

void BildBytes::Dimensionieren(int32_t zeilenBytes, int32_t zeilen) {
    if (zeilenBytes < 0 || zeilen < 0) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    zeilenBytes_ = zeilenBytes;
    zeilen_ = zeilen;
    daten_.assign(static_cast<size_t>(zeilenBytes) * static_cast<size_t>(zeilen), 0);
}

uint8_t& BildBytes::operator()(int32_t i, int32_t zeile) {
    if (i < 0 || zeile < 0 || i >= zeilenBytes_ || zeile >= zeilen_) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    return daten_[static_cast<size_t>(zeile) * zeilenBytes_ + i];
}

uint8_t BildBytes::operator()(int32_t i, int32_t zeile) const {
    return const_cast<BildBytes&>(*this)(i, zeile);
}

void BildBytes::Freigeben() {
    zeilenBytes_ = zeilen_ = 0;
    daten_.clear();
    daten_.shrink_to_fit();
}

const DibKopf& Kopf() { return Dib().kopf; }
bool DibAngelegt() { return Dib().angelegt; }
const BildBereich& ErfassterBereich() { return Dib().bereich; }

void DibEinrichten(const BildBereich& Bereich, BildBytes& BildDaten, BildBytes& BildKopie) {
    if (Bereich.Breite < 1 || Bereich.Hoehe < 1) throw vb::VbError(vb::ErrInvalidCall);
    Erfassung& e = Dib();
    e.bereich = Bereich;
    e.kopf = DibKopf{};
    e.kopf.biWidth = 4 * (Bereich.Breite / 4) + 4;
    e.kopf.biHeight = Bereich.Hoehe + 1;
    BildDaten.Dimensionieren(3 * e.kopf.biWidth, e.kopf.biHeight);
    BildKopie.Dimensionieren(3 * e.kopf.biWidth, e.kopf.biHeight);
    e.speicher = gfx::Image(e.kopf.biWidth, e.kopf.biHeight, 0);
    e.angelegt = true;
}

void BildHolen(BildBytes& BildDaten, BildBytes& BildKopie) {
    Erfassung& e = Dib();
    if (!e.angelegt) throw vb::VbError(vb::ErrInvalidCall);
    const gfx::Image& zeigt = FlaecheVon(e.bereich.QuellFenster).ScreenImage();
    // The block: what the window shows from (Links, Oben); beyond its edge black.
    gfx::Image block(e.kopf.biWidth, e.kopf.biHeight, 0);
    block.CopyFrom(zeigt, -e.bereich.Links, -e.bereich.Oben);
    e.speicher = std::move(block);
    const int32_t breite = e.kopf.biWidth, hoehe = e.kopf.biHeight;
    if (BildDaten.ZeilenBytes() != 3 * breite || BildDaten.Zeilen() != hoehe || BildKopie.ZeilenBytes() != 3 * breite ||
        BildKopie.Zeilen() != hoehe)
        throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // Bottom-up: bitmap row r is the memory bitmap's row hoehe - 1 - r.
    for (int32_t r = 0; r < hoehe; ++r) {
        const gfx::Pixel* quelle = e.speicher.Row(hoehe - 1 - r);
        uint8_t* ziel = BildDaten.Zeile(r);
        for (int32_t c = 0; c < breite; ++c) {
            const gfx::Pixel p = quelle[c];
            ziel[3 * c] = static_cast<uint8_t>(p & 0xFF);
            ziel[3 * c + 1] = static_cast<uint8_t>((p >> 8) & 0xFF);
            ziel[3 * c + 2] = static_cast<uint8_t>((p >> 16) & 0xFF);
        }
        std::copy(ziel, ziel + 3 * breite, BildKopie.Zeile(r));
    }
}

void BildZurueckschreiben(const BildBytes& Bytes) {
    Erfassung& e = Dib();
    if (!e.angelegt) throw vb::VbError(vb::ErrInvalidCall);
    const int32_t breite = e.kopf.biWidth, hoehe = e.kopf.biHeight;
    if (Bytes.ZeilenBytes() != 3 * breite || Bytes.Zeilen() != hoehe) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    const int32_t w = e.bereich.Breite + 1;
    gfx::Image bild(w, hoehe, 0);
    for (int32_t y = 0; y < hoehe; ++y) {
        const uint8_t* quelle = Bytes.Zeile(hoehe - 1 - y);
        gfx::Pixel* ziel = bild.Row(y);
        for (int32_t c = 0; c < w; ++c)
            ziel[c] = (gfx::Pixel(quelle[3 * c + 2]) << 16) | (gfx::Pixel(quelle[3 * c + 1]) << 8) | quelle[3 * c];
    }
    rt::PictureBox& p = FlaecheVon(e.bereich.ZielFenster);
    // Pixel positions in whatever scale the box has.
    const double x0 = p.FromPixelX(e.bereich.Links), y0 = p.FromPixelY(e.bereich.Oben);
    p.PaintPicture(bild, x0, y0, p.FromPixelX(e.bereich.Links + w) - x0, p.FromPixelY(e.bereich.Oben + hoehe) - y0);
}

void DibFreigeben() {
    Erfassung& e = Dib();
    e.speicher = gfx::Image();
    e.angelegt = false;
}

void ResetCapture() {
    Dib() = Erfassung{};
}

} // namespace BitmapTrace
