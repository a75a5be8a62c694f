#pragma once
// The wave generator: eight oscillators ("Welle 1" … "Welle 8", arrays indexed 0 … 7) summed
// onto X, Y and the colour channels, a frame of global settings, the live preview picture and
// the wave settings files (.wel).
//
// Every bar is mirrored into its text box and back; one exchange per change, because writing a
// bar or a box with what it already holds raises nothing. A changed setting sets Neuberechnung
// (a running preview starts again with fresh settings); the stop branches of the two run
// buttons and the window's unload set Abbruch. The buttons tell the window's state by their
// captions: idle (279 / 278), preview running (cmdBerechne 290), apply running (cmdUebernehmen 290).
#include "platform/forms/Controls.h"

#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FrmSinus : public rt::Form {
public:
    FrmSinus();

    // ---- the oscillators (index i = 0 … 7) --------------------------------------------------
    rt::ControlArray<rt::Frame> frmOszillator{*this, "frmOszillator"};
    // Wave crests in hundredths (1 … 5000; the box shows value / 100).
    rt::ControlArray<rt::HScrollBar> scrWellenLaenge{*this, "scrWellenLaenge"};
    rt::ControlArray<rt::TextBox> txtWellenLaenge{*this, "txtWellenLaenge"};
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};
    // Period in ms (10 … 20000).
    rt::ControlArray<rt::HScrollBar> scrSchwingungszeit{*this, "scrSchwingungszeit"};
    rt::ControlArray<rt::TextBox> txtschwingungszeit{*this, "txtschwingungszeit"};
    rt::ControlArray<rt::Label> Label3{*this, "Label3"};
    // Amplitude (1 … 32767, full scale).
    rt::ControlArray<rt::HScrollBar> scrAmplitude{*this, "scrAmplitude"};
    rt::ControlArray<rt::TextBox> txtamplitude{*this, "txtamplitude"};
    rt::ControlArray<rt::Label> Label5{*this, "Label5"};
    // Start phase in degrees (-180 … 180).
    rt::ControlArray<rt::HScrollBar> scrPhase{*this, "scrPhase"};
    rt::ControlArray<rt::TextBox> txtPhase{*this, "txtPhase"};
    rt::ControlArray<rt::Label> Label6{*this, "Label6"};
    // Shape: sine, triangle, square (one group per oscillator frame).
    rt::ControlArray<rt::OptionButton> optArtSin{*this, "optArtSin"};
    rt::ControlArray<rt::OptionButton> optArtDreieck{*this, "optArtDreieck"};
    rt::ControlArray<rt::OptionButton> optArtRechteck{*this, "optArtRechteck"};
    rt::ControlArray<rt::CheckBox> rueckwaerts{*this, "rueckwaerts"};
    // "Zuordnung": the channels the oscillator adds to (check boxes, any combination).
    rt::ControlArray<rt::Frame> frmZuordnung{*this, "frmZuordnung"};
    rt::ControlArray<rt::CheckBox> optX{*this, "optX"};
    rt::ControlArray<rt::CheckBox> optY{*this, "optY"};
    rt::ControlArray<rt::CheckBox> optR{*this, "optR"};
    rt::ControlArray<rt::CheckBox> optGruen{*this, "optGruen"};
    rt::ControlArray<rt::CheckBox> optB{*this, "optB"};

    // ---- global settings ("Globale Einstellung") --------------------------------------------
    rt::Frame frmGlobal{*this, "frmGlobal"};
    rt::HScrollBar scrPunktDichte{*this, "scrPunktDichte"};  // 2 … 2000 points
    rt::TextBox txtPunktDichte{*this, "txtPunktDichte"};
    rt::Label Label2{*this, "Label2"};
    rt::HScrollBar scrfps{*this, "scrfps"};  // 1 … 500 frames per second
    rt::TextBox txtfps{*this, "txtfps"};
    rt::Label Label4{*this, "Label4"};
    // Travel range: scrVon runs from 10000 (left end) to 100, its box shows -(value / 100);
    // scrBis runs 100 … 10000, its box shows value / 100.
    rt::HScrollBar scrVon{*this, "scrVon"};
    rt::TextBox txtMin{*this, "txtMin"};
    rt::Label Label10{*this, "Label10"};
    rt::HScrollBar scrBis{*this, "scrBis"};
    rt::TextBox txtMax{*this, "txtMax"};
    rt::Label Label11{*this, "Label11"};
    // X (0) and Y (1) offset in canvas units; a click on its label sets it to 0.
    rt::ControlArray<rt::HScrollBar> scrOffset{*this, "scrOffset"};
    rt::ControlArray<rt::Label> Label9{*this, "Label9"};
    rt::CheckBox optX_Ort{*this, "optX_Ort"};
    rt::CheckBox optY_Ort{*this, "optY_Ort"};
    rt::CheckBox NormalisiereFarbe{*this, "NormalisiereFarbe"};
    rt::CheckBox Shutter{*this, "Shutter"};
    rt::PictureBox picfarbe{*this, "picfarbe"};  // the base colour swatch
    rt::Label Label8{*this, "Label8"};

    // ---- commands, preview ------------------------------------------------------------------
    rt::CommandButton cmdBerechne{*this, "cmdBerechne"};
    rt::CommandButton cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CommandButton cmdreset{*this, "cmdreset"};
    rt::CommandButton cmdLaden{*this, "cmdLaden"};
    rt::CommandButton cmdSpeichern{*this, "cmdSpeichern"};
    rt::CheckBox Anzeige{*this, "Anzeige"};
    rt::Label Label7{*this, "Label7"};
    // The preview: x -32768 (left) … 32767, y 32767 (top) … -32768, as on the figure canvas.
    rt::PictureBox picSinus{*this, "picSinus"};
    rt::Label lblWarnung{*this, "lblWarnung"};
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};

    // ---- state shared with the wave synthesis and the apply step (-1 true, 0 false) ---------
    int16_t Abbruch = 0;        // stop the running preview or apply run
    int16_t Neuberechnung = 0;  // a setting changed: a running preview reads them again
    // True while uebernehmen runs: the preview button then does nothing (a preview started
    // inside an apply run would empty the figure under it).
    bool UebernahmeLaeuft = false;

    // ---- the wave model, shared by the preview and the apply step ---------------------------
    std::array<double, 8> Schwingungszeit{};  // period, ms
    vb::VBArray<double> SchwingungszeitKopie{0, 7};  // handed to KGVBerechnen, which divides it
    std::array<double, 8> Wellenberge{};  // crests across the full width
    std::array<double, 8> Amplitude{};
    std::array<double, 8> Phase{};  // degrees
    std::array<double, 8> Richtung{};  // +1 reverse ticked, else -1
    std::array<int, 8> WellenArt{};  // 0 sine, 1 triangle, 2 square
    std::array<int16_t, 8> WelleAktiv{};  // -1: assigned to at least one channel
    double BilderProSekunde = 40;
    double PunktDichte = 60;
    double Von = 0, Bis = 0, Schrittweite = 1;
    double KGV = 1000;  // loop length, ms
    double Zeit = 0;  // time of the current frame, s
    double MaxR = 1, MaxG = 1, MaxB = 1;
    // The sample positions of the current frame (Von, then by repeated addition of
    // Schrittweite while not above Bis) and, per position, the tables below.
    std::vector<double> Positionen;
    std::array<std::vector<double>, 8> WellenWerte;
    std::vector<double> WerteX, WerteY, WerteR, WerteG, WerteB;

    // The value of one oscillator shape at time `zeit` (s) and position x, in -A/32767 … A/32767.
    static double WellenWert(int art, double zeit, double periodeMs, double wellenberge, double amplitude,
                             double phase, double richtung, double x);
    // Reads the oscillator settings, frame rate, point count and assignment (clears
    // Neuberechnung) and the loop length.
    void WellenEinstellungenLesen();
    // Von, Bis, Schrittweite (at least 1, so the grid always advances) and the positions.
    void WellenRasterLesen();
    enum class WellenLauf { Weiter, Neustart, Stopp };
    // Every active oscillator at every position; Neustart (only when `neustartPruefen`) before
    // an oscillator when a setting changed, Stopp after a sample when Abbruch is set.
    WellenLauf WellenWerteBerechnen(bool neustartPruefen);
    // Composes every position's X, Y, red, green, blue and raises the colour maxima.
    void WellenZusammensetzen();
    // The base colour's channels (Farbtabelle row of frmHaupt.Farbe; black when out of range).
    static std::array<double, 3> WellenGrundfarbe();
    // Sample k's display colour on the current scale.
    int32_t WellenFarbe(std::size_t k) const;
    // The loop's frame count: Int(BilderProSekunde × KGV / 1000).
    double WellenFrameZahl() const;

    // ---- handlers ---------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void BeschrifteSinusButtons();
    void cmdBerechne_Click();
    void cmdUebernehmen_Click();
    void cmdreset_Click();
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    void Anzeige_Click();
    void Label9_Click(int Index);
    // Mirroring (bars and boxes); every one but the travel range sets Neuberechnung.
    void scrWellenLaenge_Change(int Index);
    void txtWellenLaenge_Change(int Index);
    void scrSchwingungszeit_Change(int Index);
    void txtschwingungszeit_Change(int Index);
    void scrAmplitude_Change(int Index);
    void txtamplitude_Change(int Index);
    void scrPhase_Change(int Index);
    void txtPhase_Change(int Index);
    void scrPunktDichte_Change();
    void txtPunktDichte_Change();
    void scrfps_Change();
    void txtfps_Change();
    void scrVon_Change();
    void txtMin_Change();
    void scrBis_Change();
    void txtMax_Change();

    // ---- the runs (wave synthesis and apply step) -------------------------------------------
    // Reads the settings, computes the loop and draws it in picSinus again and again; returns
    // when Abbruch is -1.
    void SinusBerechnung();
    // Writes the loop into the working figure; at its start the preview button shows 279
    // again, at its end Abbruch is -1, the progress window hidden and the apply button 278.
    void uebernehmen();

    // ---- wave settings files ----------------------------------------------------------------
    enum class WelErgebnis { Geladen, KeineKennung, AndereVersion };
    // Reads a .wel file into the controls and frmHaupt.Farbe, line by line: a value its control
    // refuses, and every line past a cut file's end, leaves that control as it is.
    // KeineKennung (nothing changed) when the file cannot be read or line 1 lacks "Version ";
    // AndereVersion (nothing changed) when it is not "01".
    WelErgebnis WellenDateiLesen(const std::string& Pfad);
    // The 115 lines of the file for the controls as they are (Windows-1252, CR LF).
    std::string WellenDateiText();

protected:
    void Design() override;
};

extern FrmSinus frmSinus;

namespace frmSinus_Texte {
// The file dialogs' filter, in the current language.
std::string Filter();
// The frame-count warning (a literal of the window, not a language text).
inline constexpr const char* kFramewarnung = "Framecount >> 1000 !!! ";
} // namespace frmSinus_Texte
