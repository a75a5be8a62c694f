#pragma once
// Bitmap tracing: the picture area's capture into 24-bit bottom-up bytes, the pixel grids
// the filters work on (grey with its mean, threshold, 4-neighbour edges), the contour walks
// that turn the edge picture into one list of coloured points, the point clean-up and the
// result previews. The trace window (frmBitmapTrace) drives a run; everything here runs on
// the window thread and lets window events run per scanned row and per walk step.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace BitmapTrace {

// ---- capture ----------------------------------------------------------------------------------

// The captured rectangle: both handles are the picture area's; Links/Oben stay 0.
struct BildBereich {
    int64_t QuellFenster = 0;
    int64_t ZielFenster = 0;
    int32_t Links = 0;
    int32_t Oben = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
};

// The 24-bit bitmap header of the capture (the 40-byte info header's fields).
struct DibKopf {
    uint32_t biSize = 40;
    int32_t biWidth = 0;  // 4 * (Breite \ 4) + 4: one to four pixels more than the area
    int32_t biHeight = 0; // Hoehe + 1, positive: rows bottom-up
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 24;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

// Captured bytes as the bitmap stores them: (byte in the row 0 .. 3 * DIB width - 1, row 0 ..
// Hoehe), row 0 at the bottom, each pixel blue, green, red. A bad index raises error 9.
class BildBytes {
public:
    void Dimensionieren(int32_t zeilenBytes, int32_t zeilen);
    int32_t ZeilenBytes() const noexcept { return zeilenBytes_; }
    int32_t Zeilen() const noexcept { return zeilen_; }
    bool Leer() const noexcept { return daten_.empty(); }
    uint8_t& operator()(int32_t i, int32_t zeile);
    uint8_t operator()(int32_t i, int32_t zeile) const;
    const uint8_t* Zeile(int32_t zeile) const { return daten_.data() + static_cast<size_t>(zeile) * zeilenBytes_; }
    uint8_t* Zeile(int32_t zeile) { return daten_.data() + static_cast<size_t>(zeile) * zeilenBytes_; }
    void Freigeben();

private:
    int32_t zeilenBytes_ = 0, zeilen_ = 0;
    std::vector<uint8_t> daten_;
};

// The header of the current capture (valid between DibEinrichten and DibFreigeben).
const DibKopf& Kopf();
// Whether the capture's memory bitmap exists.
bool DibAngelegt();
// The rectangle of the current capture.
const BildBereich& ErfassterBereich();

// Takes the rectangle, fills the header and dimensions both arrays. A rectangle under one
// pixel wide or high raises error 5.
void DibEinrichten(const BildBereich& Bereich, BildBytes& BildDaten, BildBytes& BildKopie);
// Reads what the source window shows (outside it: black) into both arrays.
void BildHolen(BildBytes& BildDaten, BildBytes& BildKopie);
// Shows the bytes in the target window again (Breite + 1 columns, all rows).
void BildZurueckschreiben(const BildBytes& Bytes);
void DibFreigeben();

// ---- pixel grids and filters ------------------------------------------------------------------

struct BildPixel {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const BildPixel&) const = default;
};

// Columns 0 .. Breite - 1, rows 0 .. Hoehe (row 0 at the bottom). operator() checks (error 9).
class Pixelbild {
public:
    void Dimensionieren(int32_t spalten, int32_t zeilen);
    int32_t Spalten() const noexcept { return spalten_; }
    int32_t Zeilen() const noexcept { return zeilen_; }
    bool Enthaelt(int32_t c, int32_t r) const noexcept { return c >= 0 && r >= 0 && c < spalten_ && r < zeilen_; }
    BildPixel& operator()(int32_t c, int32_t r);
    const BildPixel& operator()(int32_t c, int32_t r) const;
    // Unchecked.
    BildPixel& At(int32_t c, int32_t r) noexcept { return p_[static_cast<size_t>(r) * spalten_ + c]; }
    const BildPixel& At(int32_t c, int32_t r) const noexcept { return p_[static_cast<size_t>(r) * spalten_ + c]; }
    bool operator==(const Pixelbild&) const = default;

private:
    int32_t spalten_ = 0, zeilen_ = 0;
    std::vector<BildPixel> p_;
};

extern Pixelbild Arbeitsbild1, Arbeitsbild2;
// The mean grey of the last grey picture: the threshold of the next step.
extern float Mittelwert;

// Columns 0 .. Breite - 1 of every row of the bytes into `Ziel` (dimensioned to fit).
void BildDatenKopieren(const BildBytes& BildDaten, int32_t Breite, Pixelbild& Ziel);
// Grey = Int((G / 5 + R / 7 + B / 3) * 1.44); sets Mittelwert (sums over the last indices).
void GrauwertBild(const Pixelbild& Quelle, Pixelbild& Ziel);
// White where R >= Mittelwert, else black.
void Schwellwert(const Pixelbild& Quelle, Pixelbild& Ziel);
// A black-and-white picture's specks of at most `MaxPixel` pixels (4-connected, off the
// border) take the colour around them: a photograph's noise at the mean (a compressed
// picture's halo pixels around a dark line, say) would give every speck a contour of its own
// and tear the line's contours where it touches them.
void FleckenEntfernen(Pixelbild& SchwarzWeiss, int32_t MaxPixel);
// 4 * centre - 4 neighbours, clamped to 0 .. 255; the border is black.
void KantenFilter(const Pixelbild& Quelle, Pixelbild& Ziel);
// Draws the non-black pixels into the trace window's intermediate picture, bottom row last.
void ZwischenbildZeigen(const Pixelbild& Bild);

// The pixels of the picture area that the fitted picture covers: columns Links .. Rechts - 1,
// pixel lines Oben .. Unten - 1 counted from the area's top.
struct BildRechteck {
    int32_t Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    bool operator==(const BildRechteck&) const = default;
};
// Clears the edge pixels outside the picture and on its outermost ring (row r of the edge
// picture is pixel line Zeilen() - 1 - r). There the picture meets the black bars of the
// fitting or the black row below the area: no contour of the picture, but the inner boundary
// of every bright picture edge.
void KantenAusserhalbLoeschen(Pixelbild& Kanten, const BildRechteck& Bild);

// ---- contours ---------------------------------------------------------------------------------

struct TracePunkt {
    int16_t X = 0, Y = 0;
    uint8_t R = 0, G = 0, B = 0;
    uint8_t Art = 0; // 3 the first point after the clean-up, 2 the others, 0 subdivided
};
using TraceListe = std::vector<TracePunkt>; // index from 0

extern TraceListe TracePunkte, KonturPunkte;
// The largest X or Y appended this run (a run that appended none traced nothing).
extern double MaxKoordinate;
// The picture area the last run traced, in pixels (0 before any run).
extern int32_t VerfolgtBreite, VerfolgtHoehe;

// Traced pixels into canvas units, one factor for X and Y.
struct TraceAbbildung {
    double k = 0, mitteX = 0, mitteY = 0;
    double X(double px) const { return k * (px - mitteX); }
    double Y(double py) const { return k * (py - mitteY); }
};
// The traced picture area centred on the canvas, spanning `anteil` x 32767 either side of
// the centre, so that every shape lands where it lies in the picture. Before any run the
// points' own extent 0 .. MaxKoordinate stands for the area.
TraceAbbildung Abbildung(double anteil);
// Pixels of the picture area per pixel of the loaded picture, at least 1 (each run takes it
// from the window). An enlarged picture's pixels are blocks of the area, no detail of its
// shapes: the simplification's tolerance counts in them, and a traced point takes its colour
// from within one of them.
extern double BildpixelGroesse;
// The colour a point traced at edge pixel (c, r) gets: the captured picture's (Arbeitsbild2)
// there, unless that is under half as bright as the brightest within one picture pixel around
// it, which it gets then. An edge pixel lies on a shape's rim, where a smoothly drawn picture
// blends the shape into its background: a rim pixel mostly background would otherwise darken
// the outline, and blank it where it is faint (a white ring broke into dashes). Black outside.
BildPixel KonturFarbe(int32_t c, int32_t r);
extern int16_t KonturRichtung;
extern double KonturStartX, KonturStartY;
// Corner emphasis factor and line interpolation value (the window sets them).
extern float EckSchaerfe;
extern int16_t LinienInterpolation;

// Direction d's (column, row) step: west, then clockwise on the displayed picture.
extern const std::array<std::pair<int, int>, 8> Richtung;

// Scans the edge picture (Arbeitsbild2 gives the colours), walks and erases every contour.
void KonturVerfolgen(Pixelbild& Kanten, TraceListe& Ergebnis);
// Appends a point (Art 2), updates MaxKoordinate and the window caption.
void PunktHinzufuegen(TraceListe& Liste, int32_t X, int32_t Y, uint8_t R, uint8_t G, uint8_t B);
// Appends the simplified points of P(Von .. Bis) (tolerance: the window's SollMaxDist).
void StreckeVereinfachen(TraceListe& Ergebnis, const TraceListe& P, int32_t Von, int32_t Bis);
// Repeats out, corners repeated, long segments subdivided; Q in place, H the scratch list.
void PunkteNachbearbeiten(TraceListe& Q, TraceListe& H);
// Draws the list into the two result previews.
void ErgebnisZeigen(const TraceListe& Q);

// The whole run on the captured bytes, with progress 1 .. 9 of 15 and the progress closed.
void KonturBildErstellen(const BildBytes& BildDaten);

// ---- stopping a run ---------------------------------------------------------------------------

// Thrown from an event pass once a stop was asked for (the trace window closed meanwhile).
struct TraceAbgebrochen {};
// Asked for by the window's unload while a run lets events run; cleared when a run starts.
extern bool AbbruchAngefordert;
// One event pass of the run: lets pending window events run, then ends the run if asked.
void EreignissePassieren();

// Back to the state of a fresh program (tests); ResetCapture drops the capture alone.
void ResetBitmapTrace();
void ResetCapture();

} // namespace BitmapTrace
