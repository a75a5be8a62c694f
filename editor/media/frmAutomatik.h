#pragma once
// The beat automation: twelve beat channels put random library figures on tracks 0 to 11,
// each at its slider's tempo, a tempo tapped in, or on the peaks of the music's spectrum.
//
// A channel's state is read from its start button and timer: idle (caption not "Stop"),
// running ("Stop", timer on) or armed ("Stop", timer off: it beats on spectrum peaks, and
// from its first beat on also at its interval). Channel i owns track i; the spectrum link's
// bands of spectrum 1 drive channels 0 to 5, those of spectrum 0 channels 6 to 11.
//
// Handlers are split by topic: BeatChannels.cpp (start/stop, tempo slider, beat routine,
// reset, taps), SpectrumTriggers.cpp (the link and its display), AutomatikFile.cpp (.aut
// files), frmAutomatik.cpp (face, captions, load and unload).
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

using vb::literals::operator""_cp;

class FrmAutomatik : public rt::Form {
public:
    FrmAutomatik();

    static constexpr int kKanaele = 12;
    // Lamp colours of txtBPM (colour values &HBBGGRR).
    static constexpr std::int32_t kLampeWeiss = 0xFFFFFF;
    static constexpr std::int32_t kLampeRot = 0x0000FF;
    static constexpr std::int32_t kLampeGruen = 0x00FF00;
    // The level scale of the spectrum link, its display and the minimum sliders.
    static constexpr int kPegelMax = 10500;

    // ---- beat channels 0 to 11 ------------------------------------------------------------
    rt::ControlArray<rt::Frame> fraSeite{*this, "fraSeite"};  // track sides A to D (0 to 3)
    rt::Frame fraManuell{*this, "fraManuell"};
    // Rows 2 to 11 of the start and tap buttons and the tempo slider are disabled at design.
    rt::ControlArray<rt::CommandButton> cmdRandom{*this, "cmdRandom"};
    rt::ControlArray<rt::CommandButton> cmdBPM_Detektor{*this, "cmdBPM_Detektor"};
    rt::ControlArray<rt::HScrollBar> scrBPM{*this, "scrBPM"};  // 1 to 500 BPM
    rt::ControlArray<rt::TextBox> txtBPM{*this, "txtBPM"};     // the value; its background is the lamp
    rt::ControlArray<rt::Timer> tmrRandom{*this, "tmrRandom"};

    // ---- spectrum link ----------------------------------------------------------------------
    rt::Frame fraMusikLink{*this, "fraWinamp"};
    rt::Frame fraLink{*this, "fraLink"};
    rt::ControlArray<rt::HScrollBar> scrEmpfindlichkeit{*this, "scrEmpfindlichkeit"};  // 1000 to 10000
    rt::ControlArray<rt::HScrollBar> scrMinimum{*this, "scrMinimum"};                  // 1 to 10500
    rt::HScrollBar scrDaempfung{*this, "scrDaempfung"};                                // 10 to 200
    rt::ControlArray<rt::HScrollBar> scrIntervall{*this, "scrIntervall"};              // (0): 10 to 160 ms
    rt::Timer tmrVB_Link{*this, "tmrVB_Link"};
    rt::CommandButton Start{*this, "Start"};  // "Enable" = off, "Disable" = on
    // Level 0 .. 10500 across, one row per channel; thresholds persistent, levels on top.
    rt::PictureBox picErgebniss{*this, "picErgebniss"};
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};  // (0): sensitivity
    rt::Label Label2{*this, "Label2"};                    // minimum level
    rt::Label Label3{*this, "Label3"};                    // query interval
    rt::Label Label4{*this, "Label4"};                    // what the link does
    rt::Label Label5{*this, "Label5"};                    // damping

    // ---- commands ---------------------------------------------------------------------------
    rt::CommandButton cmdZurücksetzen{*this, "cmdZurücksetzen"_cp};
    rt::CommandButton cmdSpeichern{*this, "cmdSpeichern"};
    rt::CommandButton cmdLaden{*this, "cmdLaden"};
    rt::CommonDialog dlgDatei{*this, "dlgdatei"};

    // ---- form values (kept across unload) ---------------------------------------------------
    std::array<double, kKanaele> KlickZeit{};        // stopwatch reading of the latest tap
    std::array<double, kKanaele> VorigeKlickZeit{};  // of the tap before; 0: none
    std::array<double, kKanaele> GemesseneBPM{};     // smoothed tapped tempo; 0: none yet
    std::array<std::int32_t, kKanaele> SpektrumMittelwert{};  // running band means, 0 .. 10500
    // One flag for all bands: some band's mean reached its minimum since the last spectrum beat.
    bool MindestlautstaerkeErreicht = false;
    bool ZuruecksetzenLaeuft = false;  // the reset runs: no spectrum evaluation
    // The beat routine's uniform source in [0, 1); a fixed seed unless a test sets another.
    std::function<double()> Rnd;
    void ZufallSaeen(std::uint32_t seed);

    // ---- handlers ---------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void BeschrifteButtons();
    void cmdRandom_Click(int Index);
    void scrBPM_Change(int Index);
    void tmrRandom_Timer(int Index);  // the beat routine; the spectrum trigger calls it too
    void cmdZurücksetzen_Click();
    void cmdBPM_Detektor_Click(int Index);
    void cmdBPM_Detektor_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void SetSpectrum(std::int32_t Kanal);
    void tmrVB_Link_Timer();
    void Start_Click();
    void scrEmpfindlichkeit_Change(int Index);
    void scrMinimum_Change(int Index);
    void scrIntervall_Change(int Index);
    void scrDaempfung_Change();
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    // Loads a settings file; "" asks for one with the open dialog. Never shows a message.
    void AutomaticSettings_Laden(const std::string& Datei);

    // ---- pieces the handlers share ----------------------------------------------------------
    // Beat interval in ms for a tempo: 60000 / BPM, a half to the even neighbour.
    static std::int32_t BeatIntervall(double BPM);
    // The figure a beat picks from a list of n entries for a draw r in [0, 1): -1 .. n - 2.
    static std::int16_t ZufallsFigur(int n, double r);
    // The level of band i (0 .. 5) for its sum of spectrum values, 0 .. 10500.
    static std::int32_t BandPegel(int i, double Summe);
    // A band's running mean after a level, with damping D and query interval I; w + 1 = 0
    // (damping 10 with interval 160) keeps the old mean.
    static std::int32_t NeuerMittelwert(std::int32_t Alt, std::int32_t Pegel, double D, double I);
    // The 39 lines of a settings file for the controls as they are (CR LF).
    std::string AutomatikDateiText();
    // Coordinates of the spectrum display.
    void ErgebnissSkalieren();

protected:
    void Design() override;

private:
    void SchwellenZeichnen();  // the threshold layer of picErgebniss
};

extern FrmAutomatik frmAutomatik;

namespace frmAutomatik_Texte {
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kEnable = "Enable";
inline constexpr const char* kDisable = "Disable";
inline constexpr const char* kKlickBeat = "KLICK BEAT";
inline constexpr const char* kReset = "Reset";
inline constexpr const char* kWinamp = "Winamp ClickBeat Controll";
}
