// The drawing-tool buttons: each prepares its tool (undo snapshot, path-end check, settings
// dialog) or applies it at once to the marked points. The canvas does the drawing.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/EditedFrame.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/import/frmBezierSettings.h"
#include "editor/import/frmFreihand_Settings.h"
#include "editor/import/frmPunkteZoomSettings.h"
#include "editor/import/frmStatusChange.h"
#include "editor/shell/Bilder.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmZeichensatz.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <optional>
#include <string>

namespace {

// The text is looked up at each call, so it follows the value Sprache has at that moment.
std::string T(int nummer) { return MessageTable(Sprache, nummer); }

// An input-box answer as a number; nullopt for an empty answer and for one that is no number.
std::optional<double> Zahl(const std::string& antwort) {
    if (vb::Trim(antwort).empty() || !vb::IsNumeric(antwort)) return std::nullopt;
    return vb::CDbl(antwort);
}

// Preselects the font remembered in SchriftartIndex. The list may hold too few entries for it:
// with index 5 and five entries the test is 4 >= 5, and the list keeps the selection it has.
void SchriftVorwaehlen() {
    if (frmZeichensatz.List1.ListCount() - 1 >= SchriftartIndex) frmZeichensatz.List1.SetListIndex(SchriftartIndex);
}

// Element 0 holds the number of marks and the marks themselves follow from element 1. The bound is
// tested first, so element 0 is not read from an array that has no elements.
bool Markiert() { return MarkiertePunkte.UBound() >= 0 && MarkiertePunkte(0) > 0; }

} // namespace

// Common entry of the drawing tools. False means that a path-end check was due and did not pass;
// no undo snapshot has been written then, and the caller must not go on. When no check is due, the
// snapshot is written straight away.
bool FrmHaupt::GesicherterSchnappschuss() {
    if (EndpunktcheckFaellig && !PolyLineEndpunktcheck()) return false;
    WriteUndo();
    return true;
}

void FrmHaupt::optPunkt_Click() { GesicherterSchnappschuss(); }

void FrmHaupt::optPunkt_MouseDown(int Button, int, float, float) {
    if (Button != rt::vbRightButton) return;
    const auto wert = Zahl(rt::InputBox(T(1056), "", vb::CStr(EinzelbeamPunktzahl)));
    // The limits are tested before the Integer conversion: 0 to 10000 passes, and an empty,
    // non-numeric or outlying answer leaves both the variable and the settings file as they were.
    if (!wert || vb::CSng(*wert) < 0 || vb::CSng(*wert) > 10000) return;
    // Only a notice: a count such as 5000 is still stored below.
    if (*wert > 1000) rt::MsgBox("such a large number of points in a picture hardly makes sense", rt::vbOKOnly);
    EinzelbeamPunktzahl = vb::CInt(*wert);
    INI_Schreiben_Lesen::IniWriteSingle("Einzelstrahl_Punktzhal", "EinzelbeamPunktzahl", EinzelbeamPunktzahl, IniQuellDatei);
    rt::MsgBox("Value " + vb::CStr(EinzelbeamPunktzahl) + " hase been stored", rt::vbOKOnly);
}

void FrmHaupt::optLinie_Click() { GesicherterSchnappschuss(); }

void FrmHaupt::optPolyLine_Click() {
    // A new path begins only after a passed check; otherwise PolyLineErsterPunkt keeps its value.
    if (GesicherterSchnappschuss()) PolyLineErsterPunkt = true;
}

void FrmHaupt::optRechteck_Click() { GesicherterSchnappschuss(); }

void FrmHaupt::optElipse_Click() { GesicherterSchnappschuss(); }

void FrmHaupt::optElipse_MouseDown(int Button, int, float, float) {
    if (Button != rt::vbRightButton) return;
    // Asks again until the answer lies within 7 to 40. An answer of 50 stores 40 and 3 stores 7,
    // and the box comes back with that limit as its preset. An empty or non-numeric answer ends
    // the loop, and a limit stored by an earlier round stays in force.
    for (;;) {
        TempStr = rt::InputBox(T(307), "", vb::CStr(EllipsenVorschub));
        const auto wert = Zahl(TempStr);
        if (!wert) return;
        // Whole numbers as the Integer conversion gives them; far beyond the range only clamps.
        const double v = (*wert > -32768 && *wert < 32767) ? vb::CInt(*wert) : *wert;
        if (v < 7) {
            EllipsenVorschub = 7;
        } else if (v > 40) {
            EllipsenVorschub = 40;
        } else {
            EllipsenVorschub = v;
            return;
        }
    }
}

// The left press selects Knopf even when the check did not pass; the result only tells the caller
// whether it may open its settings dialog.
bool FrmHaupt::WerkzeugGedrueckt(rt::OptionButton& Knopf, int Button) {
    const bool weiter = GesicherterSchnappschuss();
    // The path-end question comes up on the press and its box takes the button's release, so
    // the button's own click never comes: the left press chooses the tool itself.
    if (Button == rt::vbLeftButton) Knopf.SetValue(true);
    return weiter;
}

void FrmHaupt::optBezier_MouseDown(int Button, int, float, float) {
    if (!WerkzeugGedrueckt(optBezier, Button)) return;
    if (Button == rt::vbRightButton) frmBezierSettings.Show(rt::vbModal);
}

void FrmHaupt::optFreihand1_MouseDown(int Button, int, float, float) {
    if (!WerkzeugGedrueckt(optFreihand1, Button)) return;
    if (Button == rt::vbRightButton) frmFreihand_Settings.Show(rt::vbModal);
}

void FrmHaupt::optText_Click() {
    // Check and snapshot are called separately here because the font is preselected between them,
    // and only when the check has passed.
    if (EndpunktcheckFaellig && !PolyLineEndpunktcheck()) return;
    SchriftVorwaehlen();
    WriteUndo();
}

void FrmHaupt::optText_MouseDown(int Button, int, float, float) {
    if (Button != rt::vbRightButton) return;
    SchriftVorwaehlen();
    cmdText_Click();
}

void FrmHaupt::optDrehen_Click() { WriteUndo(); }

void FrmHaupt::optTeilen_Click() { WriteUndo(); }

void FrmHaupt::OptPunkteZoom_MouseUp(int Button, int, float, float) {
    if (Button == rt::vbRightButton)
        frmPunkteZoomSettings.Show(rt::vbModal);
    else if (Button == rt::vbLeftButton)
        WriteUndo();
}

// Any button selects the hand, but only the left one drops the marks, so a right press changes to
// the hand with the marks kept.
void FrmHaupt::optHand_MouseDown(int Button, int, float, float) {
    if (Button == rt::vbLeftButton) Modul_Global::MarkierungAufheben();
    optHand.SetValue(true);
}

void FrmHaupt::optPipette_Click() {
    if (Markiert()) FarbPipettenfunktion();
}

void FrmHaupt::opt_Farbe_MouseUp(int Button, int, float, float) {
    if (Button != rt::vbLeftButton) return;
    // The snapshot comes before the test for marks, so a left release writes one even with nothing
    // marked. FarbeAuto is set ahead of cmdDo_Click(2), so that it already holds while the command
    // runs.
    WriteUndo();
    if (Markiert()) {
        FarbeAuto = true;
        cmdDo_Click(2);
    }
}

void FrmHaupt::optRadier_MouseUp(int Button, int, float, float) {
    if (Button != rt::vbLeftButton) return;
    // Taken first, so that undo leads back to the points as they were before cmdDo_Click(100).
    WriteUndo();
    if (Markiert()) cmdDo_Click(100);
}

// A left release lets the user pick the type in the modal dialog; with another button the dialog
// is skipped and the current StatusChangeType is applied at once. Both ways end in the loop over
// the marked points.
void FrmHaupt::optStatus_MouseUp(int Button, int, float, float) {
    // The point type can be chosen without a frame; the snapshot needs one.
    if (BearbeiteterFrameOderNull()) WriteUndo();
    if (Button == rt::vbLeftButton) {
        frmStatusChange.OptPunktTyp(StatusChangeType).SetValue(true);
        frmStatusChange.Show(rt::vbModal);
    }
    // The flag is used up here: left set, it would also stop the next use of the tool.
    if (StatusAbbruch) {
        StatusAbbruch = false;
        return;
    }
    if (!Markiert()) return;
    // Looked up again after the modal dialog instead of being kept from the snapshot test above;
    // without a frame there is nothing to change.
    auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    auto& punkte = *frame;
    const uint8_t status = StatusNachTyp(StatusChangeType);
    // Marks beyond the frame (left by a shorter frame) are passed over.
    for (int i = 1; i <= MarkiertePunkte(0); ++i) {
        const long p = MarkiertePunkte(i);
        // With marks 3, 8 and 12 in a frame that ends at point 10, points 3 and 8 get the new
        // status and 12 is skipped.
        if (p >= punkte.LBound() && p <= punkte.UBound()) punkte(p).Status = status;
    }
}

// The right button keeps the magnifier selected and redraws with the scale as it stands. Another
// button first puts the scale back to the whole signed 16-bit range, -32768 to 32767 on both axes.
void FrmHaupt::optLupe_MouseUp(int Button, int, float, float) {
    // Each statement on its own: after the box the handler goes on with the next one.
    const auto schritt = [Button](auto&& anweisung) {
        if (auto fehler = rt::Guard(anweisung)) {
            rt::Err().Set(*fehler);
            rt::MsgBox(T(1192) + " im Modul optLupe_MouseUp, Modul hauptfenster. Taste war " + vb::CStr(static_cast<int32_t>(Button)),
                       rt::vbOKOnly);
        }
    };
    if (Button == rt::vbRightButton) {
        schritt([&] { optLupe.SetValue(true); });
    } else {
        schritt([] {
            FigurScaleXmin = -32768;
            FigurScaleXmax = 32767;
            FigurScaleYmin = -32768;
            FigurScaleYmax = 32767;
        });
    }
    // Ymax is passed as the top edge and Ymin as the bottom one, so y grows upwards on the canvas.
    schritt([&] { picFigur.Scale(FigurScaleXmin, FigurScaleYmax, FigurScaleXmax, FigurScaleYmin); });
    schritt([&] { BildMalen(EditorSpur, false); });
    schritt([&] { optLupe.SetBackColor(rt::vbButtonFace); });
}

// Keeps the chosen index in entry 396 of the edited figure's Params. While Besetzt is set, or
// without an edited figure, the click changes nothing in the figure.
void FrmHaupt::optFrameLauf_Click(int Index) {
    rt::ErrorTrap trap("optFrameLauf_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Step([&] {
        Figure* figur = BearbeiteteFigurOderNull();
        if (!Besetzt && figur) figur->Params(396) = Index;
    });
}

// The order is tied to the message numbers: WerkzeugTippsSetzen gives button i the text 1980 + i,
// so optHand has 1980, cmdVieleck 1986 and optLupe 1997. A button put in between shifts the tips
// of those after it. The constructor also wraps the Click of the buttons listed here.
std::vector<rt::OptionButton*> FrmHaupt::Werkzeugknoepfe() {
    return {&optHand,    &optPunkt,   &optLinie,      &optPolyLine, &optRechteck, &optElipse,
            &cmdVieleck, &optBezier,  &optFreihand1,  &optText,     &optDrehen,   &optTeilen,
            &OptPunkteZoom, &optPipette, &opt_Farbe,  &optRadier,   &optStatus,   &optLupe};
}

// The texts are set in the language valid at the call, so a change of Sprache needs another call.
void FrmHaupt::WerkzeugTippsSetzen() {
    // The tools show icons only; their names come as tool tips.
    constexpr int kErsterTipp = 1980;
    const std::vector<rt::OptionButton*> knoepfe = Werkzeugknoepfe();
    for (std::size_t i = 0; i < knoepfe.size(); ++i)
        knoepfe[i]->SetToolTipText(T(kErsterTipp + static_cast<int>(i)));
}
