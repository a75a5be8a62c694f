// Bitmap tracing, the picture side: loading and fitting a picture, the capture's layout, and
// the grey, threshold and edge filters.
#include "TraceTestSupport.h"

#include "editor/core/Globals.h"
#include "platform/vb/Files.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tracetest {

// Encodes the picture as a GIF89a without real compression: a clear code goes out before pixels 0,
// 2, 4 and so on, so the decoder's table hardly grows and codes stay 3 bits wide. The palette may
// hold at most four colours, because a pixel's index is its code and 4 and 5 are the clear and end
// codes. A pixel whose colour is not in the palette is written as index 0.
std::vector<uint8_t> GifBytes(const gfx::Image& bild, const std::vector<gfx::Pixel>& palette) {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    // GIF stores its 16-bit numbers low byte first, so 300 goes out as 0x2C, 0x01.
    auto wort = [&](int v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    wort(bild.Width());
    wort(bild.Height());
    out.insert(out.end(), {0xF1, 0, 0}); // global table of 4 colours
    for (int i = 0; i < 4; ++i) {
        // The header promises four table entries, so a shorter palette is filled up with black;
        // without that the decoder would read the bytes that follow as colours.
        const gfx::Pixel p = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        out.insert(out.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
    out.push_back(0x2C);
    wort(0);
    wort(0);
    wort(bild.Width());
    wort(bild.Height());
    out.push_back(0);
    out.push_back(2); // minimum code size: codes of 3 bits, clear 4, end 5
    std::vector<uint8_t> daten;
    uint32_t puffer = 0;
    int bits = 0;
    // Packs codes from the low bit upwards and moves full bytes to daten. Codes 4, 0, 1 give 4 | 0
    // << 3 | 1 << 6 = 0x44 as the first byte, with one bit left in puffer for the next code.
    auto code = [&](int c) {
        puffer |= static_cast<uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            daten.push_back(static_cast<uint8_t>(puffer & 0xFF));
            puffer >>= 8;
            bits -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) {
            // Restarting after two pixels keeps the table below 8 entries, the point at which the
            // decoder would switch to 4-bit codes.
            if (n++ % 2 == 0) code(4);
            const auto it = std::find(palette.begin(), palette.end(), bild.At(x, y));
            code(it == palette.end() ? 0 : static_cast<int>(it - palette.begin()));
        }
    code(5);
    // The end code rarely finishes on a byte boundary; the leftover bits go out with zeros above
    // them, otherwise the end code could be cut off.
    if (bits > 0) daten.push_back(static_cast<uint8_t>(puffer & 0xFF));
    // A data block's length is a single byte, so the stream is cut into pieces of at most 255
    // bytes. The zero length after the loop ends the image data.
    for (size_t i = 0; i < daten.size(); i += 255) {
        const size_t len = std::min<size_t>(255, daten.size() - i);
        out.push_back(static_cast<uint8_t>(len));
        out.insert(out.end(), daten.begin() + static_cast<long>(i), daten.begin() + static_cast<long>(i + len));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

namespace {

// A gfx::Pixel has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x0000FF further
// down is blue.
constexpr gfx::Pixel kRot = 0xFF0000;

// The box of the pixels of colour p in the picture: x, y, width, height (0s when none).
std::array<int, 4> Umriss(const gfx::Image& bild, gfx::Pixel p) {
    // The limits start inside out, so the first hit sets all four and x1 stays -1 when there is
    // none. The box says nothing about gaps inside it; a caller who needs a solid block has to
    // count pixels as well.
    int x0 = bild.Width(), y0 = bild.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x)
            if (bild.At(x, y) == p) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Binary mode keeps bytes equal to a line feed unchanged on Windows. The stream closes on return,
// so the file can be opened right after the call.
void Schreiben(const std::string& pfad, const std::vector<uint8_t>& bytes) {
    std::ofstream f(pfad, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using TracePicture = TraceTest;

// The picture is scaled by the smaller of 600 / w and 600 / h and centred on the other axis. 200 x
// 100 grows by 3 to 600 x 300 and starts at (600 - 300) / 2 = 150; 1200 x 600 shrinks by half to
// the same box.
TEST_F(TracePicture, FittingCentresThePictureOnBlack) {
    struct Fall {
        int w, h;
        std::array<int, 4> erwartet;
    };
    for (const Fall& f : {Fall{200, 100, {0, 150, 600, 300}}, Fall{100, 200, {150, 0, 300, 600}},
                          Fall{37, 37, {0, 0, 600, 600}}, Fall{1200, 600, {0, 150, 600, 300}}}) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        Flaeche(600, 600);
        frmBitmapTrace.picEingang.SetPicture(gfx::Image(f.w, f.h, kRot));
        frmBitmapTrace.StretchPicture(600, 600);
        const gfx::Image& zeigt = frmBitmapTrace.PicQuelle.ScreenImage();
        ASSERT_EQ(zeigt.Width(), 600);
        EXPECT_EQ(Umriss(zeigt, kRot), f.erwartet);
        const auto [x, y, w, h] = f.erwartet;
        // The right and bottom of GemalteFlaeche are exclusive: the first case gives 0, 150, 600,
        // 450.
        EXPECT_EQ(frmBitmapTrace.GemalteFlaeche, (BildRechteck{x, y, x + w, y + h})) << "where the paint went";
        EXPECT_EQ(f.erwartet[2] * f.erwartet[3], std::count(zeigt.Data(), zeigt.Data() + 600 * 600, kRot))
            << "one solid block";
        // Red and black together must make up the whole area, which rules out blended pixels along
        // the picture's edge.
        EXPECT_EQ(f.erwartet[2] * f.erwartet[3] + std::count(zeigt.Data(), zeigt.Data() + 600 * 600, 0u), 600 * 600)
            << "black around it";
        EXPECT_FALSE(frmBitmapTrace.PicQuelle.AutoRedraw());
    }
}

// Takes a capture through its whole cycle: DibEinrichten sets up the header and both buffers,
// BildHolen fills them, BildZurueckschreiben paints one back and DibFreigeben ends it. The widths
// lie on and between multiples of 4 to exercise the padding.
TEST_F(TracePicture, TheCaptureIsTheShownAreaBottomUpWithABlackRowBelow) {
    for (int breite : {100, 101, 103, 104}) {
        SCOPED_TRACE(breite);
        const int hoehe = 50;
        Flaeche(breite, hoehe);
        rt::PictureBox& q = frmBitmapTrace.PicQuelle;
        q.SetAutoRedraw(true);
        for (int y = 0; y < hoehe; ++y)
            for (int x = 0; x < breite; ++x) q.PSet(x, y, gfx::RGB(x + 1, y + 1, 7));
        BildBereich b;
        b.QuellFenster = b.ZielFenster = q.hWnd();
        b.Breite = breite;
        b.Hoehe = hoehe;
        BildBytes daten, kopie;
        DibEinrichten(b, daten, kopie);
        // The bitmap is as wide as the next multiple of 4 strictly above the area, so at least one
        // black column follows: 100, 101 and 103 give 104, while 104 gives 108. Three bytes per
        // pixel then make a row length that is already a multiple of 4.
        const int dib = breite == 104 ? 108 : 104;
        EXPECT_EQ(Kopf().biWidth, dib);
        EXPECT_EQ(Kopf().biHeight, hoehe + 1);
        EXPECT_EQ(Kopf().biSize, 40u);
        EXPECT_EQ(Kopf().biPlanes, 1);
        EXPECT_EQ(Kopf().biBitCount, 24);
        EXPECT_EQ(Kopf().biCompression, 0u);
        EXPECT_EQ(daten.ZeilenBytes(), 3 * dib);
        EXPECT_EQ(daten.Zeilen(), hoehe + 1);
        BildHolen(daten, kopie);
        // Row hoehe is the area's top line, row 0 the black row below it.
        for (int c = 0; c < dib; ++c) {
            // The first index of daten counts bytes, not pixels, and the bytes of a pixel come as
            // blue, green, red. Columns from breite on are padding and must be black.
            const bool drin = c < breite;
            EXPECT_EQ(daten(3 * c, hoehe), drin ? 7 : 0) << c;
            EXPECT_EQ(daten(3 * c + 1, hoehe), drin ? 1 : 0) << c;
            EXPECT_EQ(daten(3 * c + 2, hoehe), drin ? c + 1 : 0) << c;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(daten(3 * c + i, 0), 0);
        }
        // Byte 3 * 5 + 1 is the green of column 5, which was painted as y + 1; hoehe therefore
        // means line hoehe - 1.
        EXPECT_EQ(daten(3 * 5 + 1, 1), hoehe) << "row 1 is the area's bottom line";
        for (int r = 0; r <= hoehe; ++r)
            for (int i = 0; i < 3 * dib; ++i) ASSERT_EQ(kopie(i, r), daten(i, r));
        EXPECT_THROW(daten(3 * dib, 0), vb::VbError);

        // The pixel copy: R, G, B of columns 0 .. Breite - 1.
        Pixelbild p;
        // The copy drops the padding columns but keeps the black row, and turns blue, green, red
        // into red, green, blue. The pixel checked first is the area's top right corner.
        BildDatenKopieren(daten, breite, p);
        ASSERT_EQ(p.Spalten(), breite);
        ASSERT_EQ(p.Zeilen(), hoehe + 1);
        EXPECT_EQ(p(breite - 1, hoehe), (BildPixel{static_cast<uint8_t>(breite), 1, 7}));
        EXPECT_EQ(p(0, 0), BildPixel{});

        // Written back, the area shows the captured picture again.
        const gfx::Image vorher = q.ScreenImage();
        q.SetAutoRedraw(false);
        // Wiping the area to white makes sure that the equality below comes from
        // BildZurueckschreiben and not from the old content.
        q.Line(0, 0, breite, hoehe, gfx::vbWhite, gfx::Box::BF);
        BildZurueckschreiben(kopie);
        EXPECT_TRUE(q.ScreenImage() == vorher);
        // The bitmap is shared state outside the test, so each width releases it before the next
        // DibEinrichten.
        DibFreigeben();
        EXPECT_FALSE(DibAngelegt());
    }
    BildBytes a, b;
    EXPECT_THROW(DibEinrichten(BildBereich{1, 1, 0, 0, 0, 10}, a, b), vb::VbError) << "an empty area";
}

TEST_F(TracePicture, TheDialogSetsTheStartFolderOnlyWhenAFileIsChosen) {
    StartPfad(6) = Root() + "/start/";
    // Answers are handed over before the click that opens the dialog, since the click runs through
    // to the end of the handler.
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(194));
    frmBitmapTrace.cmdOpenPicture_Click();
    EXPECT_EQ(StartPfad(6), Root() + "/start/");
    EXPECT_EQ(frmBitmapTrace.dlgDatei.Filter(), "jpg, gif, bmp|*.jpg;*.bmp;*.gif");
    EXPECT_EQ(frmBitmapTrace.dlgDatei.InitDir(), Root() + "/start/");
    // The form is maximized even though the dialog was cancelled.
    EXPECT_EQ(frmBitmapTrace.WindowState(), rt::vbMaximized);

    std::filesystem::create_directories(Root() + "/bilder");
    gfx::Image(40, 20, kRot).SaveBmp(Root() + "/bilder/quer.bmp");
    // The system's own form of the path: the folder keeps its backslash.
    rt::Dialogs::respond(rt::Answer::File(Root() + "/bilder\\quer.bmp"), Text(194));
    frmBitmapTrace.cmdOpenPicture_Click();
    // The start folder is the path up to and including its last separator, whichever kind of slash
    // that is.
    EXPECT_EQ(StartPfad(6), Root() + "/bilder\\");
    EXPECT_EQ(frmBitmapTrace.picEingang.Picture().Width(), 40);
    // The side depends on the form's size, so the test asks for a square of reasonable size and
    // for an equal picZwischenbild instead of a fixed number.
    const double seite = frmBitmapTrace.PicQuelle.Width();
    EXPECT_EQ(frmBitmapTrace.PicQuelle.Height(), seite) << "a square area";
    EXPECT_GT(seite, 100);
    EXPECT_EQ(frmBitmapTrace.picZwischenbild.Width(), seite);
    EXPECT_EQ(frmBitmapTrace.PicPunkte.ScaleLeft(), -32767);
    // A negative ScaleHeight makes y run upwards in VB; 65534 is twice the 32767 of the left edge.
    EXPECT_EQ(frmBitmapTrace.picErgebniss.ScaleHeight(), -65534);
}

TEST_F(TracePicture, JpegBmpAndGifLoadAndANonPictureLeavesThePictureShown) {
    // Left half red, right half blue.
    gfx::Image bild(32, 16, kRot);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) bild.Set(x, y, 0x0000FF);
    bild.SaveBmp(Pfad("a.bmp"));
    Schreiben(Pfad("a.jpg"), JpegBytes(bild));
    Schreiben(Pfad("a.gif"), GifBytes(bild, {kRot, 0x0000FF}));
    // Plain text under a picture's extension, so that loading has to fail on the content and not
    // on the name.
    Schreiben(Pfad("kaputt.jpg"), std::vector<uint8_t>{'k', 'e', 'i', 'n', ' ', 'B', 'i', 'l', 'd'});

    rt::PictureBox& q = frmBitmapTrace.PicQuelle;
    for (const char* name : {"a.bmp", "a.jpg", "a.gif"}) {
        SCOPED_TRACE(name);
        rt::Dialogs::respond(rt::Answer::File(Pfad(name)), Text(194));
        frmBitmapTrace.cmdOpenPicture_Click();
        ASSERT_EQ(frmBitmapTrace.picEingang.Picture().Width(), 32);
        const gfx::Image& zeigt = q.ScreenImage();
        const int s = zeigt.Width();
        // 2:1 in the square: the picture's rows a quarter down, its halves left and right.
        const gfx::Pixel links = zeigt.At(s / 4, s / 2), rechts = zeigt.At(3 * s / 4, s / 2);
        // The bounds are loose because JPEG is lossy. Both samples lie in the middle of their
        // half, far from the seam where red and blue may mix.
        EXPECT_GT(links >> 16 & 0xFF, 200);
        EXPECT_LT(links & 0xFF, 60);
        EXPECT_GT(rechts & 0xFF, 200);
        EXPECT_LT(rechts >> 16 & 0xFF, 60);
        EXPECT_EQ(zeigt.At(s / 2, 2), 0u) << "black above";
    }
    const gfx::Image vorher = q.ScreenImage();
    rt::Dialogs::respond(rt::Answer::File(Pfad("kaputt.jpg")), Text(194));
    // A failed load asks twice, first for the file and then for a click on the message, so both
    // answers must be ready before the handler runs.
    rt::Dialogs::respond(rt::vbOK, Text(1973));
    frmBitmapTrace.cmdOpenPicture_Click();
    EXPECT_TRUE(q.ScreenImage() == vorher);
    EXPECT_EQ(frmBitmapTrace.picEingang.Picture().Width(), 32);
    // A missing file takes the same route as an unreadable one.
    rt::Dialogs::respond(rt::Answer::File(Pfad("fehlt.bmp")), Text(194));
    rt::Dialogs::respond(rt::vbOK, Text(1973));
    frmBitmapTrace.cmdOpenPicture_Click();
    EXPECT_TRUE(q.ScreenImage() == vorher);
}

// ---- filters ----------------------------------------------------------------------------------

Pixelbild Einfarbig(int w, int h, BildPixel p) {
    Pixelbild b;
    // Pixelbild is indexed by column first and row second, and gets its size here before the loops
    // write to it.
    b.Dimensionieren(w, h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) b(c, r) = p;
    return b;
}

// White gives 248, while the single channels add up to 52 + 73 + 122 = 247: the weighted sum is
// turned into an integer once, not channel by channel. The weights add up to less than 1, so white
// does not reach 255.
TEST_F(TracePicture, GreyWeighsBlueMost) {
    struct Fall {
        BildPixel farbe;
        int grau;
    };
    for (const Fall& f : {Fall{{255, 255, 255}, 248}, Fall{{255, 0, 0}, 52}, Fall{{0, 255, 0}, 73},
                          Fall{{0, 0, 255}, 122}, Fall{{128, 128, 128}, 124}, Fall{{255, 255, 0}, 125},
                          Fall{{0, 0, 0}, 0}}) {
        Pixelbild ziel;
        GrauwertBild(Einfarbig(3, 3, f.farbe), ziel);
        EXPECT_EQ(ziel(1, 1), (BildPixel{uint8_t(f.grau), uint8_t(f.grau), uint8_t(f.grau)}))
            << int(f.farbe.R) << "," << int(f.farbe.G) << "," << int(f.farbe.B);
    }
}

TEST_F(TracePicture, AUniformPictureHasAMeanAboveItsGreyAndNoEdges) {
    const int breite = 10, zeilen = 8, hoehe = zeilen - 1;
    Pixelbild grau, sw, kanten;
    GrauwertBild(Einfarbig(breite, zeilen, {100, 100, 100}), grau);
    const double g = grau(0, 0).R;
    ASSERT_EQ(g, 97);
    // The sum runs over all 10 x 8 pixels but is divided by the last indexes, 9 x 7. For grey 97
    // that gives 97 * 80 / 63, about 123.2, so a uniform picture lies below its own mean and turns
    // black.
    EXPECT_FLOAT_EQ(Mittelwert, static_cast<float>(g * breite / (breite - 1) * (hoehe + 1) / hoehe));
    Schwellwert(grau, sw);
    KantenFilter(sw, kanten);
    EXPECT_TRUE(sw == Einfarbig(breite, zeilen, {}));
    EXPECT_TRUE(kanten == Einfarbig(breite, zeilen, {}));

    GrauwertBild(Einfarbig(breite, zeilen, {}), grau);
    EXPECT_EQ(Mittelwert, 0);
    // The threshold compares with the Mittelwert left by the last GrauwertBild, so the two calls
    // belong together in this order. Here grey 0 meets mean 0.
    Schwellwert(grau, sw);
    EXPECT_TRUE(sw == Einfarbig(breite, zeilen, {255, 255, 255})) << "at the mean is white";
    KantenFilter(sw, kanten);
    EXPECT_TRUE(kanten == Einfarbig(breite, zeilen, {}));
    EXPECT_THROW(GrauwertBild(Einfarbig(1, zeilen, {}), grau), vb::VbError) << "one column has no last index";
}

// An edge pixel is a white one with a black neighbour; black pixels beside white stay black. The
// picture's outermost rows and columns are not marked, even where they are white.
TEST_F(TracePicture, EdgesAreTheInnerBoundaryOfWhite) {
    // A white 3 x 3 block on black, and a white region from row 1 up to the top row.
    Pixelbild sw = Einfarbig(12, 9, {});
    for (int r = 3; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c) sw(c, r) = {255, 255, 255};
    for (int r = 1; r <= 8; ++r)
        for (int c = 7; c <= 10; ++c) sw(c, r) = {255, 255, 255};
    Pixelbild k;
    KantenFilter(sw, k);
    for (int r = 0; r <= 8; ++r)
        for (int c = 0; c < 12; ++c) {
            // Of the block's nine pixels only the centre has white all around it, so the other
            // eight form the ring.
            const bool ring = c >= 3 && c <= 5 && r >= 3 && r <= 5 && !(c == 4 && r == 4);
            // Its sides, and its bottom row over the black row 0; the top row is border.
            const bool saeule = r >= 1 && r <= 7 && (c == 7 || c == 10 || r == 1) && c >= 7 && c <= 10;
            EXPECT_EQ(k(c, r).R, ring || saeule ? 255 : 0) << c << "," << r;
            EXPECT_EQ(k(c, r).B, k(c, r).R);
        }
}

// Edge pixels survive only strictly inside the painted picture: pixel line y is row
// Zeilen() - 1 - y, so a picture under the area's top keeps its inner rows there.
TEST_F(TracePicture, EdgesOffThePaintedPictureAndOnItsRingAreCleared) {
    struct Fall {
        BildRechteck bild;
        int spalteVon, spalteBis, zeileVon, zeileBis;  // what stays (rows 0 .. 8, row 8 = line 0)
    };
    const Fall faelle[] = {
        {{2, 1, 8, 6}, 3, 6, 4, 6},    // lines 2 .. 4 are rows 6 .. 4
        {{0, 0, 10, 8}, 1, 8, 2, 7},   // the whole area: its ring and the row below go
        {{0, 3, 10, 5}, 1, 8, 1, 0},   // two lines high: nothing inside its ring
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.bild.Links) + "," + std::to_string(f.bild.Oben));
        Pixelbild k = Einfarbig(10, 9, BildPixel{255, 255, 255});
        KantenAusserhalbLoeschen(k, f.bild);
        for (int r = 0; r <= 8; ++r)
            for (int c = 0; c < 10; ++c) {
                const bool bleibt = c >= f.spalteVon && c <= f.spalteBis && r >= f.zeileVon && r <= f.zeileBis;
                EXPECT_EQ(k(c, r), bleibt ? (BildPixel{255, 255, 255}) : BildPixel{}) << c << "," << r;
            }
    }
}

// Specks of at most the given size take the colour around them, of either colour; larger
// regions, and regions that reach the border, stay.
TEST_F(TracePicture, SpecksTakeTheColourAroundThem) {
    const BildPixel w{255, 255, 255}, s{};
    struct Fall {
        const char* was;
        BildPixel grund, fleck;
        std::vector<std::pair<int, int>> pixel;
        bool bleibt;
    };
    // With a limit of 4, a row of four goes and a row of five stays. The five diagonal pixels
    // still go, because regions join along sides and not corners: they count as five regions of
    // one pixel.
    const Fall faelle[] = {
        {"a black pixel in white", w, s, {{4, 4}}, false},
        {"four black pixels in a row", w, s, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}, false},
        {"a white hole of two in black", s, w, {{4, 4}, {4, 5}}, false},
        {"five pixels are more than a speck", w, s, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}, true},
        {"diagonal pixels are specks each", w, s, {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, false},
        {"a speck on the border stays", w, s, {{0, 4}}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Pixelbild b = Einfarbig(10, 9, f.grund);
        for (auto [c, r] : f.pixel) b(c, r) = f.fleck;
        FleckenEntfernen(b, 4);
        for (auto [c, r] : f.pixel) EXPECT_EQ(b(c, r), f.bleibt ? f.fleck : f.grund) << c << "," << r;
        // Counts the differences over the whole picture, so a filter that also changed pixels away
        // from the speck would be noticed.
        int anders = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 10; ++c) anders += !(b(c, r) == f.grund);
        EXPECT_EQ(anders, f.bleibt ? static_cast<int>(f.pixel.size()) : 0);
    }
}

} // namespace
} // namespace tracetest
