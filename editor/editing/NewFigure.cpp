// The editor's "NEW" command: the working figure (figure 0) on the edited track, cut to one
// frame without points. A library figure the track showed stays as it was; many commands call
// this first and build their result into the emptied working figure. Its snapshot comes first,
// and unsaved changes of the working figure are asked about (FigurErsetzen); a command that
// calls it has asked for itself.
#include "editor/canvas/CanvasHold.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/frmIcons.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"

#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <optional>

namespace {

bool cmdNeuBesetzt = false;

// However New is left: the button enabled, the play loop free again, the box unticked while
// the flag still holds (the Click that raises is swallowed), then the flag cleared.
class NeuEnde {
public:
    explicit NeuEnde(FrmHaupt& h) : h_(h) {}
    ~NeuEnde() {
        rt::ResumeNext([this] { h_.cmdNeu.SetEnabled(true); });
        EditierenAktiv = false;
        rt::ResumeNext([this] { h_.cmdNeu.SetValue(rt::vbUnchecked); });
        cmdNeuBesetzt = false;
    }
    NeuEnde(const NeuEnde&) = delete;
    NeuEnde& operator=(const NeuEnde&) = delete;

private:
    FrmHaupt& h_;
};

// "Edit Background": the background picture becomes an all-black picture of the canvas.
void HintergrundSchwaerzen(FrmHaupt& h) {
    h.HintergrundNachPicFigur();
    h.picFigur.Cls();
    h.imgFigur.SetPicture(h.picFigur.Picture());
    h.imgFigur.SetPicture(h.picFigur.Image());
    h.picFigur.Line(-32768, -32768, 32767, 32767, 0, gfx::Box::BF);
    h.PicFigurNachHintergrund();
}

} // namespace

void FrmHaupt::cmdNeu_Click() {
    if (cmdNeuBesetzt) return;
    cmdNeuBesetzt = true;
    NeuEnde ende(*this);
    // Cancelled, the working figure stays as it is.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Ersetzen);
    if (!ersetzen.Weiter()) return;
    rt::ErrorTrap trap("cmdNeu_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    // Retry goes on with the next step, as the command would after the failing statement;
    // Cancel ends the program.
    auto schritt = [&trap](auto&& f) { trap.Step(f); };
    // Until the last step's redraw: selecting the working figure would draw its old content,
    // which the figure loses in the steps after.
    std::optional<LeinwandHalten> halten(std::in_place);
    schritt([&] { cmdNeu.SetEnabled(false); });
    schritt([&] {
        EditierenAktiv = true;
        BezierCounter = 0;
    });
    if (optHintergrundbildAendern.Exists(1) && optHintergrundbildAendern(1).Value())
        schritt([&] { HintergrundSchwaerzen(*this); });
    // Selecting entry 0 puts the working figure on the track; before the library lists it
    // (early in the start-up) step 7 alone does. Its icon is drawn once the figure is emptied,
    // at the end: drawn now, it would show the content the next steps drop (and that a command
    // building into the emptied figure would then leave on view).
    const bool gewaehlt = lstFiguren.ListCount() > 0;
    if (gewaehlt)
        schritt([] {
            FrmIcons::OhneIconZeichnen ohneIcon(frmIcons);
            int16_t figur = 0;
            frmIcons.picIcon_Pseudo_Click(figur);
        });
    schritt([] { rt::DoEvents(); });
    schritt([] { Tracks(EditorSpur).Figur = 0; });
    schritt([] {
        Figure& f = Figures(0);
        f.Frames.ReDimPreserve(0, 0);
        auto& punkte = f.Frames(0).Punkte;
        if (punkte.IsDimensioned())
            punkte.ReDimPreserve(0, 0);
        else
            punkte.ReDim(0, 0);
    });
    schritt([] {
        Figure& f = Figures(0);
        if (!f.Params.IsDimensioned()) f.Params.ReDim(0, kParameterObergrenze);
        f.Params(398) = 1.0;
    });
    schritt([&] {
        scrFrame.SetValue(0);
        scrFrame.SetMax(0);
    });
    schritt([] { Tracks(EditorSpur).Frame = 0; });
    schritt([] { Modul_Global::MarkierungAufheben(); });
    schritt([] { SpurFramePosition(EditorSpur) = 0; });
    halten.reset();
    schritt([&] {
        picFigur.Cls();
        BildMalen(EditorSpur, false);
    });
    if (gewaehlt) schritt([] { frmIcons.Refresch_Icon(0, 0); });
    // An empty new figure holds nothing to lose.
    FigurStand::Merken(0);
    schritt([] { rt::DoEvents(); });
}
