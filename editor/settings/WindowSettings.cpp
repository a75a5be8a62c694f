// Window settings: the main window's colour and grid, the palette's colour axis and slice,
// and the effects window's channels, which the load also puts into the working figure and
// the edited figure.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

namespace Einstellungsdatei {
namespace {

constexpr const char* kHaupt = "Optionen_4_FrmHaupt";
constexpr const char* kEffekte = "Optionen_4_FrmEffekts";
// The channels of the effects window and the frame channel, whose absolute box stays off.
constexpr int kLetzterKanal = 16;
constexpr int kFrameKanal = 13;
// Parameters of the working figure the channels set: absolute mode, auto start, value.
constexpr int kParamAbsolut = 20;
constexpr int kParamAuto = 120;
constexpr int kParamWert = 140;
constexpr int kParamBegrenzung = 164;
// The picture-copy settings (copies X and Y, size, offsets X and Y, mirror X and Y) and the
// real-time corner optimisation of the edited figure.
constexpr int kParamBildKopien = 180;
constexpr double kBildKopienStart[] = {1, 1, 100, 0, 0, 0, 0};
constexpr int kParamEckenEchtzeit = 398;

std::string AchsenSchluessel(int i) { return "OptFarbAchse" + Index(i) + ".Value"; }
std::string EffektfensterSchluessel(const char* Name, int i, const char* Eigenschaft) {
    return std::string("frmEffekts.") + Name + Index(i) + "." + Eigenschaft;
}

double& ArbeitsParameter(int i) { return Figures(0).Params(i); }
double& BearbeiteteFigurParameter(int i) { return Figures(Tracks(EditorSpur).Figur).Params(i); }

template <class C>
void WertLaden(C& Steuerelement, const std::string& Schluessel) {
    Steuerelement.SetValue(vb::CInt(LeseZahl(kEffekte, Schluessel, Steuerelement.Value())));
}

void EffektKanalLaden(int i) {
    Anweisung([i] {
        rt::CheckBox& box = frmEffekts.checkAbsolute(i);
        WertLaden(box, EffektfensterSchluessel("checkAbsolute", i, "Value"));
        // The frame channel has no absolute mode to restore.
        if (i == kFrameKanal) box.SetValue(rt::vbUnchecked);
        ArbeitsParameter(kParamAbsolut + i) = box.Value();
        for (long spur = 0; spur <= 2; ++spur) EffektFlags(spur, i) = static_cast<uint8_t>(box.Value());
    });
    Anweisung([i] {
        rt::CheckBox& box = frmEffekts.checkAuto(i);
        WertLaden(box, EffektfensterSchluessel("checkAuto", i, "Value"));
        ArbeitsParameter(kParamAuto + i) = box.Value();
    });
    Anweisung([i] {
        rt::HScrollBar& bar = frmEffekts.scrEffektWert(i);
        WertLaden(bar, EffektfensterSchluessel("scrEffektWert", i, "Value"));
        ArbeitsParameter(kParamWert + i) = bar.Value();
        ArbeitsParameter(i) = bar.Value();
    });
    Anweisung([i] {
        rt::TextBox& box = frmEffekts.txtEffektGrenzeMax(i);
        box.SetText(LeseText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMax", i, "Text"), box.Text()));
    });
    Anweisung([i] {
        rt::TextBox& box = frmEffekts.txtEffektGrenzeMin(i);
        box.SetText(LeseText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMin", i, "Text"), box.Text()));
    });
    Anweisung([i] { WertLaden(frmEffekts.checkFlipFlop(i), EffektfensterSchluessel("checkFlipFlop", i, "Value")); });
}

} // namespace

void HauptfensterEinstellungenLaden() {
    Anweisung([] {
        frmHaupt.Farbe = LeseZahl(kHaupt, "farbe", 4095);
        frmHaupt.FarbNummerMarkieren(frmHaupt.Farbe);
    });
    // Its change handler sets the grid value.
    Anweisung([] { frmHaupt.txtRaster.SetText(LeseText(kHaupt, "txtRaster.Text", "50")); });
    // Its click handler puts track 0 under edit.
    Anweisung([] { frmHaupt.ComboDeviceNr.SetListIndex(0); });
}

void HauptfensterEinstellungenSpeichern() {
    SchreibeZahl(kHaupt, "farbe", frmHaupt.Farbe);
    SchreibeText(kHaupt, "txtRaster.Text", frmHaupt.txtRaster.Text());
}

void FarbachseLaden() {
    for (int i = 0; i <= 2; ++i)
        Anweisung([i] {
            rt::OptionButton& achse = frmHaupt.OptFarbAchse(i);
            achse.SetValue(LeseFlag(kHaupt, AchsenSchluessel(i), achse.Value()));
        });
    for (int i = 0; i <= 2; ++i)
        Anweisung([i] {
            if (frmHaupt.OptFarbAchse(i).Value())
                frmHaupt.Palette_Darstellen(static_cast<uint8_t>(i), static_cast<uint8_t>(frmHaupt.scrFarbe3.Value()));
        });
    // Its change handler draws the palette for the slice.
    Anweisung([] {
        rt::VScrollBar& bar = frmHaupt.scrFarbe3;
        bar.SetValue(vb::CInt(LeseZahl(kHaupt, "scrFarbe3.Value", bar.Max())));
    });
}

void FarbachseSpeichern() {
    for (int i = 0; i <= 2; ++i) SchreibeFlag(kHaupt, AchsenSchluessel(i), frmHaupt.OptFarbAchse(i).Value());
    SchreibeZahl(kHaupt, "scrFarbe3.Value", frmHaupt.scrFarbe3.Value());
}

void EffektfensterEinstellungenLaden() {
    for (int i = 0; i <= kLetzterKanal; ++i) EffektKanalLaden(i);
    Anweisung([] { ArbeitsParameter(kParamBegrenzung) = frmEffekts.checkBegrenzung.Value(); });
    Anweisung([] {
        for (int k = 0; k < 7; ++k) BearbeiteteFigurParameter(kParamBildKopien + k) = kBildKopienStart[k];
    });
    Anweisung([] {
        rt::CheckBox& box = frmEffekts.checkOptimireEchtzeit;
        box.SetValue(vb::CInt(LeseZahl(kEffekte, "frmEffekts.checkOptimireEchtzeit.Value", 1)));
        BearbeiteteFigurParameter(kParamEckenEchtzeit) = box.Value();
    });
}

// The effects window as it stands, so that the next load restores it.
void EffektfensterEinstellungenSpeichern() {
    for (int i = 0; i <= kLetzterKanal; ++i) {
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkAbsolute", i, "Value"), frmEffekts.checkAbsolute(i).Value());
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkAuto", i, "Value"), frmEffekts.checkAuto(i).Value());
        SchreibeZahl(kEffekte, EffektfensterSchluessel("scrEffektWert", i, "Value"), frmEffekts.scrEffektWert(i).Value());
        SchreibeText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMax", i, "Text"), frmEffekts.txtEffektGrenzeMax(i).Text());
        SchreibeText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMin", i, "Text"), frmEffekts.txtEffektGrenzeMin(i).Text());
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkFlipFlop", i, "Value"), frmEffekts.checkFlipFlop(i).Value());
    }
    SchreibeZahl(kEffekte, "frmEffekts.checkBegrenzung.Value", frmEffekts.checkBegrenzung.Value());
    SchreibeZahl(kEffekte, "frmEffekts.checkOptimireEchtzeit.Value", frmEffekts.checkOptimireEchtzeit.Value());
}

} // namespace Einstellungsdatei
