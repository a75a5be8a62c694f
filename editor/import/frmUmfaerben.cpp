/*
 * Recolours points of the edited figure with the colour chosen in the main window. Form_Load looks
 * at the marked points: with a mark it remembers that point's colour in AlteFarbe and preselects
 * "same colour only", without one it allows only "all visible points". Apply first secures the
 * figure through FigurErsetzen, then calls Umfaerben for the current frame or for each frame in
 * turn. Both buttons unload the window, so a later opening takes the marks and colours anew.
 */
#include "editor/import/frmUmfaerben.h"

#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

FrmUmfaerben frmUmfaerben;

namespace {

// A swatch in colour number c: the table's three channels, red in the low byte.
void UmfaerbenFarbfeld(rt::PictureBox& bild, long c) {
    bild.SetBackColor(rt::RGB(vb::CInt(Farbtabelle(c, 0)), vb::CInt(Farbtabelle(c, 1)), vb::CInt(Farbtabelle(c, 2))));
}

} // namespace

FrmUmfaerben::FrmUmfaerben() : Form("frmUmfaerben") {
    cmdAnwenden.Click = [this] { cmdAnwenden_Click(); };
    cmdAbbrechen.Click = [this] { cmdAbbrechen_Click(); };
}

void FrmUmfaerben::Design() {
    SetCaption("Umfaerben");
    // The design's size is that of the inner area (the swatches reach its lower edge).
    Move(Left(), Top(), 7860 + Width() - ScaleWidth(), 4140 + Height() - ScaleHeight());
    cmdAnwenden.SetCaption("Anwenden");
    cmdAnwenden.Move(360, 240, 3855, 495);
    cmdAbbrechen.SetCaption("Abbrechen");
    cmdAbbrechen.Move(4200, 240, 3375, 495);
    Frame1.SetCaption("Umfaerbe Optionen");
    Frame1.Move(360, 960, 3855, 2295);
    // The indexes carry meaning: Umfaerben reads 0 as all visible points and 1 as points of the
    // old colour, and in optAlleFrames 0 is the current frame and 1 all frames.
    rt::OptionButton& alle = OptAlleFarben.Add(0);
    alle.SetContainer(Frame1);
    alle.SetCaption("Alle sichtbaren Punkte umfaerben");
    alle.Move(120, 600, 2775, 375);
    rt::OptionButton& gleiche = OptAlleFarben.Add(1);
    gleiche.SetContainer(Frame1);
    gleiche.SetCaption("Nur alle Punkte mit Farbe von gewähltem Punkt umfaerben"_cp);
    gleiche.Move(120, 1080, 3495, 375);
    Frame2.SetCaption("Frame Auswahl");
    Frame2.Move(4200, 960, 3375, 2295);
    rt::OptionButton& aktuell = optAlleFrames.Add(0);
    aktuell.SetContainer(Frame2);
    aktuell.SetCaption("Nur aktueller Frame");
    aktuell.Move(120, 360, 2415, 375);
    // Preselects the narrower choice, so that recolouring the whole figure takes a deliberate
    // click.
    aktuell.SetValue(true);
    rt::OptionButton& jeder = optAlleFrames.Add(1);
    jeder.SetContainer(Frame2);
    jeder.SetCaption("Alle Frames");
    jeder.Move(120, 720, 2415, 375);
    picQuellFarbe.SetAutoRedraw(true);
    picQuellFarbe.Move(360, 3360, 615, 615);
    Label1.SetCaption("Farbe von Gewaehltem Punkt");
    Label1.Move(1080, 3360, 2415, 615);
    picZielFarbe.Move(4200, 3360, 615, 615);
    Label2.SetCaption("Ziel Farbe (gewählte Farbe im Figureneditor)"_cp);
    Label2.Move(4920, 3360, 2655, 615);
}

void FrmUmfaerben::Form_Load() {
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    rt::ErrorTrap trap("Form_Load", "frmUmfaerben");
    // Registered ahead of the first step, so that it is in place for an error in any of them. Each
    // failing step ends the load, leaving the later ones undone.
    trap.Before([] { frmStartFenster.HideForMessage(); });
    if (!trap.Step([this] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmUmfaerben"); })) return;
    bool markiert = false;
    // Element 0 holds the number of marked points and elements 1 up to that number hold their
    // point indexes. IsDimensioned is asked first because an array without dimensions has no
    // element 0.
    if (!trap.Step([&] { markiert = MarkiertePunkte.IsDimensioned() && MarkiertePunkte(0) >= 1; })) return;
    if (markiert) {
        if (!trap.Step([this] {
                OptAlleFarben(1).SetEnabled(true);
                OptAlleFarben(1).SetValue(true);
                picQuellFarbe.SetVisible(true);
            }))
            return;
        // The target swatch is painted in both branches, from the colour number selected at the
        // time of loading.
        if (!trap.Step([this] { UmfaerbenFarbfeld(picZielFarbe, vb::CLng(frmHaupt.Farbe)); })) return;
        // The last marked point gives the colour; the swatch shows the last one that is lit.
        for (long k = 1; k <= MarkiertePunkte(0); ++k) {
            if (!trap.Step([&] {
                    const TrackState& spur = Tracks(EditorSpur);
                    const LaserPoint& p = Figures(spur.Figur).Frames(spur.Frame).Punkte(MarkiertePunkte(k));
                    // Overwritten on each pass, while the swatch changes only for colours above 0.
                    // Marked points with colours 5 and then 0 leave AlteFarbe at 0 and the swatch
                    // showing colour 5.
                    AlteFarbe = static_cast<int16_t>(p.Farbe & 0xFFFF);
                    if (AlteFarbe > 0) UmfaerbenFarbfeld(picQuellFarbe, AlteFarbe);
                }))
                return;
        }
    } else {
        // With option 0 checked and option 1 disabled, Umfaerben does not consult AlteFarbe, so a
        // value left from an earlier opening has no effect.
        if (!trap.Step([this] {
                OptAlleFarben(0).SetValue(true);
                OptAlleFarben(1).SetEnabled(false);
                picQuellFarbe.SetVisible(false);
            }))
            return;
        if (!trap.Step([this] { UmfaerbenFarbfeld(picZielFarbe, vb::CLng(frmHaupt.Farbe)); })) return;
    }
    // Comes last, so the design captions remain if an earlier step failed or the window was loaded
    // only for its placement.
    trap.Step([this] { BeschrifteButtons(); });
}

void FrmUmfaerben::BeschrifteButtons() {
    SetCaption(MessageTable(Sprache, 753));
    cmdAnwenden.SetCaption(MessageTable(Sprache, 754));
    cmdAbbrechen.SetCaption(MessageTable(Sprache, 755));
    OptAlleFarben(0).SetCaption(MessageTable(Sprache, 756));
    OptAlleFarben(1).SetCaption(MessageTable(Sprache, 757));
    optAlleFrames(0).SetCaption(MessageTable(Sprache, 758));
    optAlleFrames(1).SetCaption(MessageTable(Sprache, 759));
    Label1.SetCaption(MessageTable(Sprache, 760));
    Label2.SetCaption(MessageTable(Sprache, 761));
    Frame1.SetCaption(MessageTable(Sprache, 762));
    Frame2.SetCaption(MessageTable(Sprache, 763));
}

void FrmUmfaerben::cmdAnwenden_Click() {
    // One Undo gives back the colours (or, where no undo step can be kept, the figure's
    // unsaved changes are asked about first; cancelled, nothing is recoloured).
    FigurErsetzen ersetzen(Tracks(EditorSpur).Figur, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    // A copy, not a reference, so the figure and frame numbers stay the same for the whole run
    // even if the track's state changes meanwhile.
    const TrackState spur = Tracks(EditorSpur);
    if (optAlleFrames(0).Value()) {
        Umfaerben(spur.Figur, spur.Frame);
    } else if (optAlleFrames(1).Value()) {
        // Starting at -1 makes the loop below run zero times if reading the upper bound fails. An
        // upper bound of 4 recolours frames 0 to 4.
        long letzter = -1;
        // A figure number outside the library leaves nothing to recolour.
        rt::ResumeNext([&] { letzter = Figures(spur.Figur).Frames.UBound(); });
        for (long f = 0; f <= letzter; ++f) Umfaerben(spur.Figur, static_cast<int32_t>(f));
    }
    Modul_Global::FortschrittAnzeigen(1, 1, "");
    rt::DoEvents();
    // The option buttons are read by Umfaerben, so the window must not be unloaded before the last
    // frame is done.
    Unload();
    rt::DoEvents();
}

void FrmUmfaerben::cmdAbbrechen_Click() { Unload(); }

void FrmUmfaerben::Form_Unload(int& /*Cancel*/) {
    // With IniFileReset set, the placement is not written on unloading.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmUmfaerben");
}

void FrmUmfaerben::Umfaerben(int32_t FigurNr, int32_t FrameNr) {
    rt::ErrorTrap trap("Umfärben"_cp, "frmUmfaerben");
    int32_t ziel = 0;
    vb::VBArray<LaserPoint>* punkte = nullptr;
    if (!trap.Step([&] {
            // Read from the main window for each frame, not taken from the swatch, which shows the
            // colour as it was when the window loaded.
            ziel = vb::CLng(frmHaupt.Farbe);
            punkte = &Figures(FigurNr).Frames(FrameNr).Punkte;
        }))
        return;
    // Nothing to go on with when the frame does not exist.
    if (!punkte) return;
    // Both choices are read once before the loop, so one rule holds for the whole frame. If
    // neither is set, no point changes.
    const bool alleSichtbaren = OptAlleFarben(0).Value();
    const bool gleicheFarbe = OptAlleFarben(1).Value();
    for (long i = punkte->LBound(); i <= punkte->UBound(); ++i) {
        // Each point is its own step: an error ends this frame, and points already recoloured keep
        // the new colour.
        if (!trap.Step([&] {
                LaserPoint& p = (*punkte)(i);
                if (alleSichtbaren) {
                    // Colour 0 is left alone, so dark points stay dark. With target 7, the colours
                    // 0, 3, 9 become 0, 7, 7.
                    if (p.Farbe >= 1) p.Farbe = ziel;
                } else if (gleicheFarbe) {
                    // Only an exact match changes. With AlteFarbe 3 and target 7, the colours 0,
                    // 3, 9 become 0, 7, 9.
                    if (p.Farbe == AlteFarbe) p.Farbe = ziel;
                }
            }))
            return;
    }
}
