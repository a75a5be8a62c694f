/*
 * Owns the global show data and builds its starting state. ResetShowData does the work: the static
 * Initialiser runs it once during static initialisation, and later calls bring back the same
 * state, so a new global with a starting value belongs there as well. The array bounds are part of
 * that state, as the tables do not all start at 0.
 */
#include "editor/core/ShowData.h"

#include "editor/library/FigureSavedState.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowParts.h"

vb::VBArray<Figure> Figures;
long FigurenUntergrenze = -1;
vb::VBArray<int16_t> EintragsArt;
vb::VBArray<std::string> DateiListe;
vb::VBArray<FigureFrame> FrameZwischenablage;
long FrameBereichA = 0;
long FrameBereichB = 0;

bool FigurLadenFehlgeschlagen = false;
bool FigurenNeuSpeichern = false;
bool EditierenAktiv = false;
double AnimationSpeed = 1.0;
bool TurboModus = false;
ShowModusTurboStand ShowModusTurbo;
bool IconEingabeGesperrt = false;

vb::VBArray<TrackState> Tracks;
vb::VBArray<TrackShowpart> TrackShowparts;
uint8_t EditorSpur = 0;

vb::VBArray<int16_t> KeyFigur;

vb::VBArray2<double> Farbtabelle;

Figure LeereFigur() {
    Figure f;
    // Element 0 exists on both levels, so code may read frame 0 and point 0 of an empty figure.
    f.Frames.ReDim(0, 0);
    f.Frames(0).Punkte.ReDim(0, 0);
    f.Params.ReDim(0, kParameterObergrenze);
    return f;
}

namespace {
// The start-up fills the tables before anything reads them; the globals above start in
// the same state so code that runs without the start-up (tests, tools) finds them usable.
struct Initialiser {
    Initialiser() { ResetShowData(); }
} initialiser;
} // namespace

void ResetShowData() {
    // Has to come before the ReDim and the loop, which both use it as their lower bound; figures
    // -1 and 0 result.
    FigurenUntergrenze = -1;
    Figures.ReDim(FigurenUntergrenze, 0);
    FigurStand::AllesVergessen();
    for (long f = FigurenUntergrenze; f <= 0; ++f) {
        Figures(f) = LeereFigur();
        Figures(f).Params(303) = 2.0;
    }
    EintragsArt.ReDim(-1, 0);
    DateiListe.ReDim(1, 1);
    FrameZwischenablage.ReDim(0, 0);
    FrameZwischenablage(0).Punkte.ReDim(0, 0);
    FrameBereichA = FrameBereichB = 0;

    FigurLadenFehlgeschlagen = false;
    FigurenNeuSpeichern = false;
    EditierenAktiv = false;
    AnimationSpeed = 1.0;
    TurboModus = false;
    ShowModusTurbo = {};
    IconEingabeGesperrt = false;

    Tracks.ReDim(0, 48);
    TrackShowparts.ReDim(0, 48);
    ShowpartPosition.ReDim(-1, 48);
    ResetSequence();  // the events, and what counts as their saved state
    EditorSpur = 0;

    KeyFigur.ReDim(0, kKeyFigurObergrenze);
    // Bank 0 gives slot 32 and bank 12 slot 3032, within the upper bound of 3250.
    for (long bank = 0; bank <= 12; ++bank) KeyFigur(bank * 250 + 32) = -1;

    Farbtabelle.ReDim(-1, kFarbtabelleObergrenze, 0, 2);
}
