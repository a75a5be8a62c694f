// The timeline window's waveform data: building the envelope of the show's WAV file, asking
// for its resolution, and its cache file beside the show.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/media/MediaData.h"
#include "editor/media/Wav_Header.h"
#include "editor/options/OptionsLock.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int16_t kWavDataVersion = 1;
constexpr int64_t kWavDataKopf = 6;    // version and upper bound
constexpr int64_t kWavDataSpalte = 8;  // one WavePeak

std::string OhneEndung(const std::string& Name) { return Name.size() > 4 ? Name.substr(0, Name.size() - 4) : std::string(); }

// A timeline show is being started or plays, or a playlist runs or starts a title.
bool WellenformOhneBox() {
    return TimelineSpielt || PlaylistTitelStart || frmSequenzer.mnuPlayListAbspielen.Checked();
}

// The strip's notice: a box, or (during playback) the main window's info line and the log.
void WellenformHinweis(const std::string& Text, bool OhneBox) {
    if (!OhneBox) {
        rt::MsgBox(Text);
        return;
    }
    frmHaupt.frmHauptInfo.SetCaption(Text);
    diag::Log("CreateWaveImage: " + Text);
}

} // namespace

void FrmSequenzer::CreateWaveImage() {
    rt::ErrorTrap trap("CreateWaveImage", "frmSequenzer");
    trap.Short(" in sub CreateWaveImage in formSequenzer");
    // Every step runs under the trap: Retry goes on with the next one (so what the sweep built
    // is saved), Cancel ends the program.
    trap.Step([] { rt::Screen.SetMousePointer(rt::vbHourglass); });
    trap.Step([] {
        WavDataDatei = ShowOrdner + OhneEndung(SoundName) + ".WavData";
        // The one file (a name is never a pattern here).
        if (Modul_Global::DateiExistiert(WavDataDatei)) std::filesystem::remove(vb::ExistingPath(WavDataDatei));
    });
    trap.Step([this] {
        // The skin's picture background, the ruler's own (the window's would stand under a
        // waveform drawn in the pictures' text colour).
        picTime.SetBackColor(SkinnFarben.SkinnLstHintergrund);
        picTime.Cls();
        picTime.SetBackColor(SkinnFarben.SkinnLstHintergrund);
    });
    trap.Step([] { WavePeaks.ReDim(0, 0); });
    trap.Step([] {
        const std::string Medium = ShowOrdner + SoundName;
        // While a show starts or plays (and while a playlist runs) a box would stand over the
        // running music: keys pressed for a recording would go to it, and the start it came
        // from seeks the music back when it is answered. The strip's notice then goes to the
        // main window's info line, and the question waits for a redraw outside playback.
        const bool ohneBox = WellenformOhneBox();
        if (SoundTyp == "wav") {
            if (Wav_Header::Read_Wave_Header(Medium))
                Wav_Header::CreateWaveForm(Medium);
            else if (WaveDiagnose != "JUNK")
                WellenformHinweis(MessageTable(Sprache, 1183) + WaveDiagnose, ohneBox);
        } else if (SoundName != kKeineMedienDatei) {
            // Only WAV files are analysed; the hint for other media until the user declines it.
            if (INI_Schreiben_Lesen::IniGetSingle("Verstecke_mp3_Message", "NochmalAnzeigen", 0, IniQuellDatei) == 0) {
                WellenformHinweis(MessageTable(Sprache, 1267), ohneBox);
                if (!ohneBox && rt::MsgBox(MessageTable(Sprache, 1234), rt::vbYesNo) == rt::vbNo)
                    INI_Schreiben_Lesen::IniWriteSingle("Verstecke_mp3_Message", "NochmalAnzeigen", -1, IniQuellDatei);
            }
        }
    });
    trap.Step([this] { SaveWaveData(WavDataDatei); });
    trap.Step([] { rt::Screen.SetMousePointer(rt::vbDefault); });
}

void FrmSequenzer::WaveDataNeuErzeugen() {
    rt::ErrorTrap trap("WaveDataNeuErzeugen", "frmSequenzer");
    trap.Run([this] {
        const std::string Antwort = rt::InputBox("speed 1 to 10", "", vb::CStr(WaveVorschub));
        if (Antwort.empty()) return;
        // An answer that is no number changes nothing; a number counts within 1 .. 10.
        if (!vb::IsNumeric(Antwort)) return;
        WaveVorschub = vb::CInt(std::clamp(vb::CDbl(Antwort), 1.0, 10.0));
        CreateWaveImage();
        cmdNeuZeichnen_MouseUp(2, 0, 0, 0);
    });
}

void FrmSequenzer::SaveWaveData(const std::string& Dateiname) {
    const long n = WavePeaks.UBound();
    if (n <= 0) return;
    vb::File f;
    f.OpenReplacing(Dateiname, vb::OpenMode::Binary);
    f.Put(kWavDataVersion);
    f.Put(static_cast<int32_t>(n));
    for (long i = 0; i <= n; ++i) f.Put(WavePeaks(i));
    f.Close();
}

void FrmSequenzer::LoadWaveData(const std::string& Dateiname) {
    vb::File f;
    f.Open(Dateiname, vb::OpenMode::Binary, vb::OpenAccess::Read);
    int16_t Version = 0;
    int32_t n = -1;
    f.Get(Version);
    f.Get(n);
    // The count is taken only when the file holds all its columns.
    if (Version != kWavDataVersion || n < 0 || f.Lof() < kWavDataKopf + kWavDataSpalte * (static_cast<int64_t>(n) + 1)) {
        f.Close();
        rt::MsgBox(MessageTable(Sprache, 1192) + " : Versionsfehler in LoadWaveData");
        return;
    }
    vb::VBArray<WavePeak> Gelesen(0, n);
    for (int32_t i = 0; i <= n; ++i) f.Get(Gelesen(i));
    f.Close();
    WavePeaks = std::move(Gelesen);
}
