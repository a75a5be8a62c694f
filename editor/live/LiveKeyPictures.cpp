// The on-screen key pictures: each shows what its slot in the current bank plays — a preview
// of the figure's frame, a show part's icon, or the look of an empty key — with the key's
// label at the top left. Everything goes into the persistent image, so repaints keep it.
#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The figure system maps the whole point range onto the key, y upwards; the icon system
// gives the key 651 units each way.
constexpr double kTastenbildLinks = -32768, kTastenbildOben = 32767, kTastenbildRechts = 32767, kTastenbildUnten = -32768;
constexpr double kTastenbildIconMass = 651;
constexpr double kTastenbildRing = 32767.0 / 100;
constexpr int32_t kTastenbildGrau = gfx::RGB(128, 128, 128);

// A colour number's RGB as the language's RGB() makes it from the table's three channels:
// each rounded half to even and held to 0 … 255; a number outside the table is black.
int32_t LiveTastenPunktFarbe(int32_t farbe) {
    if (!Farbtabelle.IsDimensioned() || farbe < Farbtabelle.LBound(1) || farbe > Farbtabelle.UBound(1) ||
        Farbtabelle.LBound(2) > 0 || Farbtabelle.UBound(2) < 2)
        return 0;
    int k[3];
    for (int i = 0; i < 3; ++i) {
        const double v = std::nearbyint(Farbtabelle(farbe, i));
        k[i] = v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v);
    }
    return gfx::RGB(k[0], k[1], k[2]);
}

// The label of a key code, empty for a code the table does not hold.
std::string LiveTastenBeschriftung(int KeyCode) {
    return LiveFeldIndex(TastenNamen, KeyCode) ? TastenNamen(KeyCode) : std::string();
}

} // namespace

void FrmLive::Refresh_picTaste(int KeyCode, int /*FigurNummer: always taken from the slot*/, int FrameNummer) {
    rt::ErrorTrap trap("Refresh_picTaste", "frmLive");
    if (frmHaupt.lstFiguren.ListCount() == 0) return;
    // Only the figure keys are drawn: the space bar keeps its plain look, code 0 is no key.
    if (KeyCode == 32 || KeyCode <= 0 || KeyCode > 255 || !Modul_Global::TasteZulaessig(static_cast<int16_t>(KeyCode)))
        return;
    if (!PicTaste.Exists(KeyCode)) return;
    const long slot = static_cast<long>(LiveBank) * 250 + KeyCode;
    if (!LiveFeldIndex(KeyFigur, slot)) return;
    const int n = KeyFigur(slot);
    rt::PictureBox& taste = PicTaste(KeyCode);
    const std::string beschriftung = LiveTastenBeschriftung(KeyCode);

    // 0 and -1 (every bank's space slot, and slots a cleared show left) both mean "empty".
    if (n == 0 || n == -1) {
        if (!trap.Step([&] { taste.SetAutoRedraw(true); })) return;
        if (!trap.Step([&] {
                taste.SetBackColor(SkinnFarben.SkinnLstHintergrund);
                taste.Cls();
                taste.Scale(kTastenbildLinks, kTastenbildOben, kTastenbildRechts, kTastenbildUnten);
            }))
            return;
        if (!trap.Step([&] {
                taste.SetCurrentX(kTastenbildLinks);
                taste.SetCurrentY(kTastenbildOben);
                taste.SetForeColor(SkinnFarben.SkinnLstSchrift);
            }))
            return;
        if (!trap.Step([&] { taste.Print(beschriftung); })) return;
        if (!trap.Step([&] {
                taste.SetCurrentX(kTastenbildLinks);
                taste.Print(MessageTable(Sprache, 955));
            }))
            return;
        trap.Step([&] { taste.SetAutoRedraw(false); });
        return;
    }

    // An entry beyond the library list leaves the key as it was. A test picture (below -1)
    // names no library entry: it is drawn from its own figure, when that exists.
    if (n > frmHaupt.lstFiguren.ListCount() - 1) return;
    int16_t art = 0;
    if (n >= 0) {
        if (!LiveFeldIndex(EintragsArt, n)) return;
        art = EintragsArt(n);
    }

    if (art == 1) {
        // A show part the table holds no slot for has no icon.
        const bool mitIcon = LiveFeldIndex(Showparts, n) && !Showparts(n).Icon.empty();
        if (!trap.Step([&] { taste.SetAutoRedraw(true); })) return;
        if (mitIcon) {
            if (!trap.Step([&] {
                    std::string bild = Showparts(n).Icon;
                    Bitmap2String::String2Bitmap(bild, picTemp);
                }))
                return;
            if (!trap.Step([&] {
                    taste.SetBackColor(gfx::RGB(50, 50, 50));
                    taste.Cls();
                    // The key's size in window twips, whatever scale the key had before.
                    const double w = taste.Width(), h = taste.Height();
                    taste.Scale(0, 0, kTastenbildIconMass, kTastenbildIconMass);
                    taste.PaintPicture(picTemp.Image(), (w - kTastenbildIconMass) / 2, (h - kTastenbildIconMass) / 2);
                }))
                return;
        } else if (!trap.Step([&] {
                       taste.Scale(0, 0, kTastenbildIconMass, kTastenbildIconMass);
                       taste.SetBackColor(gfx::RGB(255, 255, 0));
                   })) {
            return;
        }
        if (!trap.Step([&] {
                taste.SetCurrentX(0);
                taste.SetCurrentY(0);
                taste.SetForeColor(kTastenbildGrau);
                taste.Print(beschriftung);
            }))
            return;
        trap.Step([&] { taste.SetAutoRedraw(false); });
        return;
    }
    if (art != 0) return;

    // A figure (or a test picture).
    if (!LiveFeldIndex(Figures, n)) return;
    const Figure& figur = Figures(n);
    if (!figur.Frames.IsDimensioned()) return;
    int32_t frame = 0;
    if (!trap.Step([&] {
            const long letzter = figur.Frames.UBound();
            frame = FrameNummer < 0 ? 0 : FrameNummer > letzter ? static_cast<int32_t>(letzter) : FrameNummer;
            if (frame == 0 && LiveFeldIndex(figur.Params, 304)) frame = vb::CLng(figur.Params(304));
        }))
        return;
    if (!trap.Step([&] { taste.SetAutoRedraw(true); })) return;
    if (!trap.Step([&] {
            taste.SetBackColor(gfx::RGB(0, 0, 0));
            taste.Cls();
            taste.Scale(kTastenbildLinks, kTastenbildOben, kTastenbildRechts, kTastenbildUnten);
        }))
        return;
    int16_t p = 0;
    if (!trap.Step([&] {
            int16_t figurNr = static_cast<int16_t>(n);
            p = frmHaupt.Funktion_Punktzahl(figurNr, frame);
        }))
        return;
    if (p >= 2) {
        if (!trap.Step([&] {
                // The count is the frame's upper bound; the list may hold fewer points
                // than a capped count, never index past it.
                const auto& punkte = figur.Frames(frame).Punkte;
                const long bis = std::min<long>(p, punkte.UBound());
                for (long i = std::max<long>(2, punkte.LBound() + 1); i <= bis; ++i) {
                    const LaserPoint& a = punkte(i - 1);
                    const LaserPoint& b = punkte(i);
                    const int32_t c = LiveTastenPunktFarbe(b.Farbe);
                    if (c <= 0) continue;
                    taste.Line(a.X, a.Y, b.X, b.Y, c);
                    taste.Circle(b.X, b.Y, kTastenbildRing, c);
                }
            }))
            return;
    } else if (!trap.Step([&] {
                   taste.SetBackColor(gfx::RGB(255, 0, 0));
                   taste.Line(kTastenbildLinks, kTastenbildUnten, kTastenbildRechts, kTastenbildOben, gfx::RGB(0, 0, 255));
                   taste.Line(kTastenbildLinks, kTastenbildOben, kTastenbildRechts, kTastenbildUnten, gfx::RGB(0, 0, 255));
               })) {
        return;
    }
    if (!trap.Step([&] {
            taste.SetCurrentX(kTastenbildLinks);
            taste.SetCurrentY(kTastenbildOben);
            taste.SetForeColor(kTastenbildGrau);
            taste.Print(beschriftung);
        }))
        return;
    trap.Step([&] { taste.SetAutoRedraw(false); });
}
