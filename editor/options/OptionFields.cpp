// Single fields of the options pages whose change puts one value into a setting at once: the
// show's media file, the printout measures, the DMX channel count, input start channel and
// poll intervals, the dark-picture coordinates, the ML driver's device count, the playlist
// prefix; the contact text and the blinking "new audio file" button.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/LiveValues.h"
#include "editor/media/MediaData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/win/Shell.h"

#include <algorithm>

namespace {

// The highest DMX channel; start channel and channel count together must stay within it.
constexpr double kLetzterDmxKanal = 512;
// The DMX-input timer takes intervals up to this many ms.
constexpr double kGroessterTimerAbstand = 65535;

bool StartkanalUndAnzahlPassen(double start, double anzahl) { return start - 1 + anzahl <= kLetzterDmxKanal; }

void DmxUeberlaufMelden() { rt::MsgBox(MessageTable(Sprache, 826), rt::vbOKOnly); }

// Only web addresses go to the opener: the update check may replace the address with any
// text, which must not become a local file or program to open.
bool IstWebAdresse(const std::string& adresse) {
    const std::string klein = vb::LCase(adresse);
    return klein.rfind("http://", 0) == 0 || klein.rfind("https://", 0) == 0;
}

} // namespace

void FormOptionen::EinzelfelderVerdrahten() {
    SoundName.Change = [this] { SoundName_Change(); };
    txtOptionenMidi.Change = [this](int Index) { txtOptionenMidi_Change(Index); };
    txtOptionenDMX.KeyPress = [this](int Index, int& KeyAscii) { txtOptionenDMX_KeyPress(Index, KeyAscii); };
    txtOptionenDMX.Validate = [this](int Index, bool& Cancel) { txtOptionenDMX_Validate(Index, Cancel); };
    txtDMX_Offset.Change = [this] { txtDMX_Offset_Change(); };
    txtDMXIntervall.Change = [this](int Index) { txtDMXIntervall_Change(Index); };
    txtNoPoint.Change = [this](int Index) { txtNoPoint_Change(Index); };
    txt_MLD_MaxDeviceCount.Change = [this] { txt_MLD_MaxDeviceCount_Change(); };
    txtPlaylistPfadPrefix.Change = [this] { txtPlaylistPfadPrefix_Change(); };
    txtQuindal.Click = [this] { txtQuindal_Click(); };
    tmrSongwählenBlink.OnTimer = [this] { tmrSongwählenBlink_Timer(); };
    cmdExportINI.Click = [this] { cmdExportINI_Click(); };
    cmdImportINI.Click = [this] { cmdImportINI_Click(); };
    cmdCopySettings.Click = [this](int Index) { cmdCopySettings_Click(Index); };
    cmdNewIni.Click = [this] { cmdNewIni_Click(); };
    cmdResetFensterpositionen.Click = [this] { cmdResetFensterpositionen_Click(); };
}

void FormOptionen::EinzelfelderEntwurf() {
    // Page 9, right of the reset buttons: read-only, several lines.
    rt::PlaceControl(txtQuindal, &RahmenOptionen(9), 7800, 3100, 6800, 1000);
    txtQuindal.SetMultiLine(true);
    txtQuindal.SetLocked(true);
    txtQuindal.SetText(MessageTable(Sprache, 1959));
    tmrSongwählenBlink.SetInterval(500);
    tmrSongwählenBlink.SetEnabled(false);
}

// ---- show page ----------------------------------------------------------------------------------

void FormOptionen::SoundName_Change() {
    ::SoundName = SoundName.Text();
    // The waveform strip is built again for the new file.
    WavePeaks.ReDim(0, 0);
}

// ---- printout measures --------------------------------------------------------------------------

void FormOptionen::txtOptionenMidi_Change(int Index) {
    rt::ErrorTrap trap("txtOptionenMidi_Change", "formOptionen");
    trap.Short(" in formOptionen, txtOptionenMidi_Change").Before([] {
        Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), false);
    });
    std::string text;
    if (!trap.Step([&] { text = txtOptionenMidi(Index).Text(); })) return;
    if (!trap.Step([&] {
            const long komma = vb::InStr(text, ",");
            if (komma > 0) text = vb::Left(text, komma - 1) + "." + vb::Mid(text, komma + 1);
        }))
        return;
    // Field 0 holds an octave of seven cells; fields 2 and 3 are the MIDI ports.
    if (Index == 0) trap.Step([&] { frmHaupt.ZellBreite = vb::Val(text) / 7; });
    if (Index == 1) trap.Step([&] { frmHaupt.ZeilenHoehe = vb::Val(text); });
}

// ---- DMX ----------------------------------------------------------------------------------------

namespace {

// The channel count of field 0 taken over: checked against the start channel, brought into
// 4 … 512, and when it changed the user is asked to restart and the DMX window's bank bar
// follows.
void DmxKanalzahlUebernehmen(FormOptionen& f) {
    rt::TextBox& feld = f.txtOptionenDMX(0);
    const double n = vb::Val(feld.Text());
    const double s = vb::Val(f.txtDMX_Offset.Text());
    if (!StartkanalUndAnzahlPassen(s, n)) {
        DmxUeberlaufMelden();
        return;
    }
    if (n < 4) feld.SetText("4");
    if (n > kLetzterDmxKanal) feld.SetText("512");
    const int16_t c = vb::CInt(vb::Val(feld.Text()));
    if (c == DmxKanalzahl) return;
    rt::MsgBox("Please save settings, and restart Software", rt::vbOKOnly);
    DmxKanalzahl = c;
    frmDMX.scrMulti.SetMax(static_cast<int>(c / 50) + 1);
    frmDMX.scrMulti_Change();
}

} // namespace

void FormOptionen::txtOptionenDMX_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0 && KeyAscii == 13) DmxKanalzahlUebernehmen(*this);
}

void FormOptionen::txtOptionenDMX_Validate(int Index, bool& Cancel) {
    if (Index != 0) return;
    // The check shows its warning, selects the text and keeps the focus in the box.
    if (Modul_Global::GanzzahlEingabePruefen(txtOptionenDMX(0), 1, 512)) {
        Cancel = true;
        return;
    }
    DmxKanalzahlUebernehmen(*this);
}

void FormOptionen::txtDMX_Offset_Change() {
    const double n = vb::Val(txtOptionenDMX(0).Text());
    const double s = vb::Val(txtDMX_Offset.Text());
    if (!StartkanalUndAnzahlPassen(s, n)) {
        DmxUeberlaufMelden();
        return;
    }
    if (s < 1) {
        // The corrected text raises Change again, which stores offset 0; going on here with
        // the old value would store -1 after it.
        txtDMX_Offset.SetText("1");
        return;
    }
    DmxEingangOffset = vb::CInt(s - 1);
}

void FormOptionen::txtDMXIntervall_Change(int Index) {
    if (Index < 0 || Index > 1) return;
    rt::TextBox& feld = txtDMXIntervall(Index);
    if (vb::Val(feld.Text()) < 10) feld.SetText("10");
    // The timer takes no longer interval; a larger one is kept at that limit.
    DmxAbfrageIntervall(Index) = vb::CLng(std::min(vb::Val(feld.Text()), kGroessterTimerAbstand));
    const bool ausgabeAus = ausgabe::Aus();
    frmHaupt.tmrDMX_IN.SetInterval(static_cast<int>(DmxAbfrageIntervall(ausgabeAus ? 0 : 1)));
}

// ---- dark picture of the shown output -----------------------------------------------------------

void FormOptionen::txtNoPoint_Change(int Index) {
    if (Index < 0 || Index > 3 || !AusgabewegGueltig(HardwareNr)) return;
    rt::TextBox& feld = txtNoPoint(Index);
    if (vb::Val(feld.Text()) > 32767) feld.SetText("32767");
    if (vb::Val(feld.Text()) < -32767) feld.SetText("-32767");
    NoPointValue(HardwareNr, Index) = vb::CLng(vb::Val(feld.Text()));
    // The output's idle detection starts again with the new picture.
    LeerDurchlaeufe(HardwareNr) = 0;
}

// ---- other pages --------------------------------------------------------------------------------

void FormOptionen::txt_MLD_MaxDeviceCount_Change() {
    const std::string text = txt_MLD_MaxDeviceCount.Text();
    if (vb::IsNumeric(text)) {
        const double v = vb::CDbl(text);
        // Within the 16-bit range first, so the rounding cannot overflow.
        if (v > -1 && v < 17) {
            const int16_t n = vb::CInt(v);
            if (n >= 1 && n <= 16) {
                MLD_MaxDeviceCount = n;
                return;
            }
        }
    }
    rt::MsgBox("Please enter a Number from 1 to 16", rt::vbOKOnly);
}

void FormOptionen::txtPlaylistPfadPrefix_Change() {
    if (!OptionenRefreshAktiv) PlayListPfadPrefix = txtPlaylistPfadPrefix.Text();
}

void FormOptionen::txtQuindal_Click() {
    if (IstWebAdresse(HomepageAdresse)) win::OpenDocument(HomepageAdresse);
}

void FormOptionen::tmrSongwählenBlink_Timer() {
    cmdNewAudio.SetBackColor(cmdNewAudio.BackColor() != rt::vbButtonFace ? rt::vbButtonFace : 0x0000FF);
}
