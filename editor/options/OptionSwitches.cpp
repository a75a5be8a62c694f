// The options window's general switches: the black-window displays, flags other subsystems
// read, the skin switches, the waveform resolution, the routing and MIDI dialogs, the DMX
// interface choice, the geometry resets, the skin sample picker, the language and the logos.
// They act at once; the settings writer stores them with the whole file.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmBlack.h"
#include "editor/library/IldaGlobals.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/media/MediaData.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Image.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Shell.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Re-entry flags of the push-style buttons of this file: the unchecking that ends a click
// raises the click once more, and pending events may bring a second one.
bool schalterRoutingDmxLaeuft = false;
bool schalterRoutingMidiLaeuft = false;
bool schalterResetLaeuft[2] = {false, false};
bool schalterMusterKnopfLaeuft[2] = {false, false};

template <class F>
void SchalterMitSperre(bool& Flag, F&& body) {
    if (Flag) return;
    Flag = true;
    struct Frei {
        bool& f;
        ~Frei() { f = false; }
    } frei{Flag};
    body();
}

// The geometry sliders' reset values, and which label of which array resets which slider.
struct GeometrieReset {
    rt::Label* name;
    bool global;   // the slider is scrDeckenHoehe, not an element of scrOutput
    int regler;
    int wert;
};

// Sliders the reset values are given for, in the order the frame's "Reset" runs them:
// shift X, shift Y, rotation, global size X and Y, keystone X and Y, laser-to-wall distance,
// show size X and Y, ceiling limit.
std::vector<GeometrieReset> GeometrieResets(FormOptionen& f) {
    return {{&f.Label10(3), false, 1, 0},      {&f.Label11(3), false, 2, 0},    {&f.Label20, false, 4, 0},
            {&f.Label9(1), false, 8, 1000},    {&f.Label13(6), false, 9, 1000}, {&f.Label3(3), false, 5, 0},
            {&f.Label3(2), false, 6, 0},       {&f.Label4(2), false, 7, 16000}, {&f.Label9(0), false, 0, 750},
            {&f.Label13(5), false, 3, 750},    {&f.lblDeckenHöhe, true, 0, 32767}};
}

// The element of a label array if it exists (labels of the arrays live on several pages).
rt::Label* SchalterLabelElement(rt::ControlArray<rt::Label>& a, int Index) {
    return a.Exists(Index) ? &a(Index) : nullptr;
}

// The address is handed to the desktop only as a web page.
bool SchalterWebAdresse(const std::string& a) {
    auto beginnt = [&](const char* p) {
        const std::string praefix(p);
        if (a.size() <= praefix.size()) return false;
        for (size_t i = 0; i < praefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != praefix[i]) return false;
        return true;
    };
    return beginnt("http://") || beginnt("https://");
}

// A logo tile: a horizontal blend between two colours, so that the three are told apart.
gfx::Image SchalterLogoBild(int32_t Links, int32_t Rechts) {
    constexpr int breite = 120, hoehe = 40;
    gfx::Image bild(breite, hoehe);
    for (int x = 0; x < breite; ++x) {
        auto kanal = [&](int shift) {
            const int a = (Links >> shift) & 255, b = (Rechts >> shift) & 255;
            return static_cast<uint32_t>(a + (b - a) * x / (breite - 1)) << shift;
        };
        const uint32_t farbe = kanal(0) | kanal(8) | kanal(16);
        for (int y = 0; y < hoehe; ++y) bild.Set(x, y, farbe);
    }
    return bild;
}

} // namespace

void FormOptionen::SchalterVerdrahten() {
    // black monitor window
    check_Speedometer.Click = [this] { frmBlack.frmspeed.SetVisible(check_Speedometer.Value() == rt::vbChecked); };
    checkCountdownDisplay.Click = [this] {
        frmBlack.frameCountDown.SetVisible(checkCountdownDisplay.Value() == rt::vbChecked);
    };
    // Disabling keeps the dependent box's value: it counts again once enabled.
    checkAutoMonitorSchwarz.Click = [this] {
        checkAutoMonitorStandBy.SetEnabled(checkAutoMonitorSchwarz.Value() != rt::vbUnchecked);
    };
    checkAutoMonitorStandBy.Click = [this] {
        checkMausKeyboardAus.SetEnabled(checkAutoMonitorStandBy.Value() != rt::vbUnchecked);
    };
    // flags other subsystems read
    checkExportAlleFigurenFiles.Click = [this] {
        ExportAlleFigurenFiles = checkExportAlleFigurenFiles.Value() == rt::vbChecked;
    };
    checkPlaySchnellstart.Click = [this] { PlaySchnellstart = checkPlaySchnellstart.Value() == rt::vbChecked; };
    checkTastaturLayout_Live.Click = [this] {
        LiveLayoutLikeTastatur = checkTastaturLayout_Live.Value() == rt::vbChecked;
    };
    // Only the user's release over the box: setting it from the settings changes nothing else.
    // The box takes its new value with the click that follows the release, so the main
    // window's box is given it once that click is through (at the release it is still the
    // old one, and the two boxes would end up opposite).
    checkZeigeAktuellenFrameInFigureditor.MouseUp = [this](int, int, float, float) {
        rt::PostToWindowThread([this] {
            frmHaupt.checkZeigeAktuellenFrameInFigureditor2.SetValue(checkZeigeAktuellenFrameInFigureditor.Value());
        });
    };
    // skin switches: the preview's own refresh sets them without storing
    Check3.Click = [this] {
        if (refreshSkinneinstellungenBesetzt) return;
        SkinnFarben.SkinnFrameBorderstyle = static_cast<int16_t>(Check3.Value());
        RefreschOptionenSkinneinstellung();
    };
    Check4.Click = [this] {
        if (refreshSkinneinstellungenBesetzt) return;
        SkinnFarben.SkinnCmdBuntAn = Check4.Value() != rt::vbUnchecked ? -1 : 0;
        RefreschOptionenSkinneinstellung();
    };
    scrAuflösungWellenform.Change = [this] {
        WaveVorschub = static_cast<int16_t>(scrAuflösungWellenform.Value());
        lblAuflösungWellenform.SetCaption(MessageTable(Sprache, 1717) + " " + std::to_string(WaveVorschub));
    };
    // routing dialogs
    cmdDMXInputRouting.Click = [this] {
        SchalterMitSperre(schalterRoutingDmxLaeuft, [&] {
            frmDMXZuordnung.Show(rt::vbModal);
            cmdDMXInputRouting.SetValue(rt::vbUnchecked);
        });
    };
    cmdMidiInputRouting.Click = [this] {
        SchalterMitSperre(schalterRoutingMidiLaeuft, [&] {
            frmMIDIZuordnung.Show();
            cmdMidiInputRouting.SetValue(rt::vbUnchecked);
        });
    };
    comboDMXPort.Click = [this](int Index) { comboDMXPort_Click(Index); };
    // geometry resets
    auto label = [this](rt::ControlArray<rt::Label>& a) {
        a.Click = [this, &a](int Index) {
            if (rt::Label* l = SchalterLabelElement(a, Index)) GeometrieLabel_Click(*l);
        };
    };
    label(Label9);
    label(Label10);
    label(Label11);
    label(Label13);
    label(Label3);
    label(Label4);
    Label20.Click = [this] { GeometrieLabel_Click(Label20); };
    lblDeckenHöhe.Click = [this] { GeometrieLabel_Click(lblDeckenHöhe); };
    Command3.Click = [this](int Index) { Command3_Click(Index); };
    // skin sample picker: each sample control picks its element's background (left button) or
    // text colour (right button); the captions of the two come one after the other
    auto musterWaehlbar = [this](auto& control, int16_t element, int ersterText) {
        control.MouseDown = [this, element, ersterText](int b, int, float, float) {
            SkinnMusterGewaehlt(b, element, ersterText, ersterText + 1);
        };
    };
    musterWaehlbar(Picture1, 10, 1700);
    musterWaehlbar(label26, 10, 1702);
    musterWaehlbar(List, 11, 1704);
    musterWaehlbar(Text1, 12, 1706);
    musterWaehlbar(Check2, 13, 1708);
    musterWaehlbar(Option1, 14, 1710);
    musterWaehlbar(Command5, 15, 1712);
    musterWaehlbar(Command4, 16, 1714);
    // The sample buttons only spring back up.
    Command5.Click = [this] {
        SchalterMitSperre(schalterMusterKnopfLaeuft[0], [&] {
            rt::DoEvents();
            Command5.SetValue(rt::vbUnchecked);
        });
    };
    Command4.Click = [this] {
        SchalterMitSperre(schalterMusterKnopfLaeuft[1], [&] {
            rt::DoEvents();
            Command4.SetValue(rt::vbUnchecked);
        });
    };
    OptLanguage.Click = [this](int Index) { OptLanguage_Click(Index); };
    for (rt::ImageControl* logo : {&imageMarvento_QD, &imageQuindal, &imageBelmora})
        logo->Click = [this] { Logo_Click(); };
    // automatic shutdown
    LstZeit.Click = [this] { LstZeit_Click(); };
    LstZeit.LostFocus = [this] { LstZeit_Click(); };
    tmrAbschaltAutomatik.OnTimer = [this] { tmrAbschaltAutomatik_Timer(); };
}

void FormOptionen::SchalterEntwurf() {
    tmrAbschaltAutomatik.SetInterval(1000);
    tmrAbschaltAutomatik.SetEnabled(false);
    lblTimerAktiev.SetBackColor(rt::RGB(255, 255, 0));
    lblTimerAktiev.SetVisible(false);
    // The logos below the column of buttons.
    const int32_t farben[3][2] = {{rt::RGB(20, 40, 160), rt::RGB(90, 200, 255)},
                                  {rt::RGB(160, 30, 30), rt::RGB(255, 180, 60)},
                                  {rt::RGB(20, 120, 40), rt::RGB(190, 250, 120)}};
    rt::ImageControl* logos[] = {&imageMarvento_QD, &imageQuindal, &imageBelmora};
    for (int i = 0; i < 3; ++i) {
        logos[i]->SetStretch(true);
        logos[i]->SetPicture(SchalterLogoBild(farben[i][0], farben[i][1]));
        logos[i]->Move(120, 8400 + i * 720, 1800, 600);
    }
}

void FormOptionen::comboDMXPort_Click(int Index) {
    rt::ErrorTrap trap("comboDMXPort_Click", "formOptionen");
    trap.Short(" in form Optionen, comboDMXPort_Click").Before([] { frmStartFenster.HideForMessage(); });
    // Every device of that name is compared: with two equal names the last one wins.
    if (Index == 0 || Index == 1) {
        int16_t& geraet = Index == 0 ? DmxAusgabeGeraet : DmxEingabeGeraet;
        trap.Step([&] { geraet = 0; });
        std::string gewaehlt;
        trap.Step([&] { gewaehlt = comboDMXPort(Index).Text(); });
        for (long i = 0; Devices.IsDimensioned() && i <= Devices.UBound(); ++i)
            trap.Step([&] {
                if (gewaehlt == Devices(i).Name) geraet = static_cast<int16_t>(i);
            });
    }
    // The play loop keeps away from tracks and devices while they are closed and reopened.
    trap.Step([] { EditierenAktiv = true; });
    trap.Step([] { Modul_Global::Warte(100); });
    trap.Step([] { Modul_Global::CloseDACDevices(true); });
    trap.Step([] { Modul_Global::Warte(200); });
    trap.Step([] { rt::DoEvents(); });
    trap.Step([] { Modul_Global::OpenDMXDevices(); });
    trap.Step([] { EditierenAktiv = false; });
    trap.Step([] {
        if (DmxAusgabeGeraet > 0 || DmxEingabeGeraet > 0) {
            const int i = ausgabe::Aus() ? 0 : 1;
            // A timer takes at most 65535 ms; the interval fields keep 10 or more.
            frmHaupt.tmrDMX_IN.SetInterval(std::clamp<int32_t>(DmxAbfrageIntervall(i), 10, 65535));
            frmHaupt.tmrDMX_IN.SetEnabled(true);
        } else {
            frmHaupt.tmrDMX_IN.SetEnabled(false);
        }
    });
}

void FormOptionen::GeometrieLabel_Click(rt::Label& Name) {
    for (const GeometrieReset& r : GeometrieResets(*this)) {
        if (r.name != &Name) continue;
        rt::ScrollBar& regler = r.global ? static_cast<rt::ScrollBar&>(scrDeckenHoehe)
                                         : static_cast<rt::ScrollBar&>(scrOutput(r.regler));
        regler.SetValue(r.wert);
        return;
    }
}

void FormOptionen::Command3_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    SchalterMitSperre(schalterResetLaeuft[Index], [&] {
        if (Index == 1) {
            for (const GeometrieReset& r : GeometrieResets(*this)) GeometrieLabel_Click(*r.name);
            rt::DoEvents();
        } else if (HardwareNr >= 0 && HardwareNr <= kLetzterAusgabeWeg) {
            // No output chosen: there are no corners to put back.
            VerzerrungsVerschiebung(HardwareNr) = EckVerschiebung{};
            PicAusgabeVerzerrung_Malen();
        }
        Command3(Index).SetValue(rt::vbUnchecked);
    });
}

void FormOptionen::SkinnMusterGewaehlt(int Button, int16_t Hintergrund, int HintergrundText, int SchriftText) {
    if (Button == rt::vbLeftButton) {
        SkinnFarbwechselelement = Hintergrund;
        lblSkinFarbwechselElement.SetCaption(MessageTable(Sprache, HintergrundText));
    } else if (Button == rt::vbRightButton) {
        SkinnFarbwechselelement = static_cast<int16_t>(Hintergrund + 10);
        lblSkinFarbwechselElement.SetCaption(MessageTable(Sprache, SchriftText));
    }
}

void FormOptionen::OptLanguage_Click(int Index) {
    Sprache = static_cast<uint8_t>(Index);
    Modul_Global::BeschrifteAlles();
}

void FormOptionen::Logo_Click() {
    // Handed over as one argument, and only as a web page: the address comes from a file.
    if (!SchalterWebAdresse(HomepageAdresse)) {
        diag::Log("logo: address is no web page, not opened: " + HomepageAdresse);
        return;
    }
    win::OpenDocument(HomepageAdresse);
}
