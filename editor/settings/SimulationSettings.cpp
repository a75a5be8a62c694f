// The simulation view's settings: section "Optionen_frmSimulationsfenster", numbers stored as
// singles times 10000, flags as -1 / 0, the renderer as 1 / 0.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <string>

namespace {

// Save and load below mirror each other: both go through the small helpers here, on the same
// section of IniQuellDatei, so a key spelled differently in one of them would no longer find its
// stored value.
constexpr const char* kAbschnitt = "Optionen_frmSimulationsfenster";
// "SimGroeße" as the file spells it (Windows-1252).
constexpr const char* kGroesse = "SimGroe\xDF" "e";

// Builds an indexed key, for example "Rotation(2)" from "Rotation" and 2.
std::string Schluessel(const char* name, long i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

void Schreiben(const std::string& Schluessel, double Wert) {
    INI_Schreiben_Lesen::IniWriteSingle(kAbschnitt, Schluessel, static_cast<float>(Wert), IniQuellDatei);
}

// The current value goes in as the default, so a missing key leaves the setting as it was. The
// argument's type picks this overload or the flag one.
void Lesen(const std::string& Schluessel, double& Wert) {
    Wert = INI_Schreiben_Lesen::IniGetSingle(kAbschnitt, Schluessel, static_cast<float>(Wert), IniQuellDatei);
}

void Lesen(const std::string& Schluessel, bool& Flag) {
    Flag = INI_Schreiben_Lesen::IniGetSingle(kAbschnitt, Schluessel, Flag ? -1.0f : 0.0f, IniQuellDatei) != 0;
}

} // namespace

void FrmHaupt::SaveSimSettings() {
    Schreiben("OpenGL_Simulation", SimOpenGL ? 1 : 0);
    Schreiben("AusgabeVerschiebungX", SimVerschiebungX);
    Schreiben("AusgabeVerschiebungY", SimVerschiebungY);
    for (long i = 0; i <= 2; ++i) Schreiben(Schluessel("Rotation", i), SimRotation(i));
    // Converted by hand, since a bool passed straight to the double parameter would arrive as 1,
    // not -1.
    Schreiben("Sim_Beam", SimBeam ? -1 : 0);
    Schreiben("Sim_Grafik", SimGrafik ? -1 : 0);
    Schreiben("OpenGl_Beam", SimBeamTransparenz);
    // The key ends in a space; the load uses the same spelling.
    Schreiben("OpenGL_Trans ", SimTransparenz);
    Schreiben("OpenGl_Leinwand", SimLeinwand);
    Schreiben("OpenGl_Nebel", SimNebel);
    Schreiben(kGroesse, SimGroesse);
    for (long n = 0; n <= 15; ++n) {
        Schreiben(Schluessel("ProjektorVerschiebungX", n), SimProjektorX(n));
        Schreiben(Schluessel("ProjektorVerschiebungY", n), SimProjektorY(n));
    }
}

// IniLaden runs this whole method as one trapped statement, so an error here skips all the reads
// after it.
void FrmHaupt::SimSettingsLaden() {
    // Read as a number because the renderer is kept as 1 / 0; any nonzero value selects OpenGL.
    double renderer = SimOpenGL ? 1 : 0;
    Lesen("OpenGL_Simulation", renderer);
    SimOpenGL = renderer != 0;
    Lesen("AusgabeVerschiebungX", SimVerschiebungX);
    Lesen("AusgabeVerschiebungY", SimVerschiebungY);
    for (long i = 0; i <= 2; ++i) Lesen(Schluessel("Rotation", i), SimRotation(i));
    Lesen("Sim_Beam", SimBeam);
    Lesen("Sim_Grafik", SimGrafik);
    Lesen("OpenGl_Beam", SimBeamTransparenz);
    Lesen("OpenGL_Trans ", SimTransparenz);
    Lesen("OpenGl_Leinwand", SimLeinwand);
    Lesen("OpenGl_Nebel", SimNebel);
    // A whole size, kept inside what the size bar can show (a damaged file may hold any number).
    double groesse = SimGroesse;
    Lesen(kGroesse, groesse);
    // The inner clamp keeps CLng within the Long range, so it cannot overflow; the outer one
    // limits the rounded result: 0.4 becomes 0, then 1, and 40000 becomes 32766.
    SimGroesse = std::clamp<double>(vb::CLng(std::clamp(groesse, -2e9, 2e9)), 1, 32766);
    for (long n = 0; n <= 15; ++n) {
        Lesen(Schluessel("ProjektorVerschiebungX", n), SimProjektorX(n));
        Lesen(Schluessel("ProjektorVerschiebungY", n), SimProjektorY(n));
    }
    // Runs on every load pass, so a settings import minimises the window too.
    frmSimulationsfenster.SetWindowState(rt::vbMinimized);
}
