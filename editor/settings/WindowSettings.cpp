// Window settings: the main window's colour and grid, the palette's colour axis and slice,
// and the effects window's channels, which the load also puts into the working figure and
// the edited figure.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/ShowData.h"
#include "editor/effects/EffectsWindowTexts.h"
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
constexpr int kParamMax = 240;
constexpr int kParamMin = 260;
constexpr int kParamFlipFlop = 280;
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

// Sets a box or bar from its key; a section read as missing (Lesen false) leaves it as it is.
template <class C>
void WertLaden(C& Steuerelement, const std::string& Schluessel, bool Lesen) {
    if (Lesen) Steuerelement.SetValue(vb::CInt(LeseZahl(kEffekte, Schluessel, Steuerelement.Value())));
}
void TextLaden(rt::TextBox& Feld, const std::string& Schluessel, bool Lesen) {
    if (Lesen) Feld.SetText(LeseText(kEffekte, Schluessel, Feld.Text()));
}

void EffektKanalLaden(int i, bool Lesen) {
    Anweisung([i, Lesen] {
        rt::CheckBox& box = frmEffekts.checkAbsolute(i);
        WertLaden(box, EffektfensterSchluessel("checkAbsolute", i, "Value"), Lesen);
        // The frame channel has no absolute mode to restore.
        if (i == kFrameKanal) box.SetValue(rt::vbUnchecked);
        ArbeitsParameter(kParamAbsolut + i) = box.Value();
        for (long spur = 0; spur <= 2; ++spur) EffektFlags(spur, i) = static_cast<uint8_t>(box.Value());
    });
    Anweisung([i, Lesen] {
        rt::CheckBox& box = frmEffekts.checkAuto(i);
        WertLaden(box, EffektfensterSchluessel("checkAuto", i, "Value"), Lesen);
        ArbeitsParameter(kParamAuto + i) = box.Value();
    });
    Anweisung([i, Lesen] {
        rt::HScrollBar& bar = frmEffekts.scrEffektWert(i);
        WertLaden(bar, EffektfensterSchluessel("scrEffektWert", i, "Value"), Lesen);
        ArbeitsParameter(kParamWert + i) = bar.Value();
        ArbeitsParameter(i) = bar.Value();
    });
    Anweisung([i, Lesen] { TextLaden(frmEffekts.txtEffektGrenzeMax(i), EffektfensterSchluessel("txtEffektGrenzeMax", i, "Text"), Lesen); });
    Anweisung([i, Lesen] { TextLaden(frmEffekts.txtEffektGrenzeMin(i), EffektfensterSchluessel("txtEffektGrenzeMin", i, "Text"), Lesen); });
    Anweisung([i, Lesen] { WertLaden(frmEffekts.checkFlipFlop(i), EffektfensterSchluessel("checkFlipFlop", i, "Value"), Lesen); });
}

// Whether the section holds the effects window as it stands before it shows a figure, every
// "Abs.o.Speed" and "AutoStart" box off: earlier saves wrote it so, and taken into the working
// figure it made every value slider run as a speed. No one clears those 34 boxes by hand.
bool LeereFensterstellung() {
    const auto aus = [](const char* box, int i) { return LeseZahl(kEffekte, EffektfensterSchluessel(box, i, "Value"), -1) == 0; };
    for (int i = 0; i <= kLetzterKanal; ++i) {
        // The frame channel's absolute box is cleared at every load anyway.
        if (i != kFrameKanal && !aus("checkAbsolute", i)) return false;
        if (!aus("checkAuto", i)) return false;
    }
    return true;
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
    // The window first shows the working figure: what a key leaves out keeps the figure's
    // own value (on a first start the new figure's defaults), not the blank window's.
    Anweisung([] { frmHaupt.Effektsfenster_Aktualisieren(0, 0); });
    // A section holding the blank window reads as none.
    bool lesen = true;
    Anweisung([&lesen] { lesen = !LeereFensterstellung(); });
    for (int i = 0; i <= kLetzterKanal; ++i) EffektKanalLaden(i, lesen);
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

// The working figure's effect settings as the effects window shows them, so that the next
// load gives the working figure what it holds now. Not the window itself: it may show
// another figure, whose effects would then run in every new figure.
void EffektfensterEinstellungenSpeichern() {
    const auto box = [](int i) { return vb::CInt(ArbeitsParameter(i)); };
    for (int i = 0; i <= kLetzterKanal; ++i) {
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkAbsolute", i, "Value"), box(kParamAbsolut + i));
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkAuto", i, "Value"), box(kParamAuto + i));
        SchreibeZahl(kEffekte, EffektfensterSchluessel("scrEffektWert", i, "Value"), box(kParamWert + i));
        SchreibeText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMax", i, "Text"), EffektTexte::GrenzeAnzeige(i, ArbeitsParameter(kParamMax + i)));
        SchreibeText(kEffekte, EffektfensterSchluessel("txtEffektGrenzeMin", i, "Text"), EffektTexte::GrenzeAnzeige(i, ArbeitsParameter(kParamMin + i)));
        SchreibeZahl(kEffekte, EffektfensterSchluessel("checkFlipFlop", i, "Value"), ArbeitsParameter(kParamFlipFlop + i) == 0 ? 0 : 1);
    }
    SchreibeZahl(kEffekte, "frmEffekts.checkBegrenzung.Value", box(kParamBegrenzung));
    SchreibeZahl(kEffekte, "frmEffekts.checkOptimireEchtzeit.Value", box(kParamEckenEchtzeit));
}

} // namespace Einstellungsdatei
