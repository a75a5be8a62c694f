#include "editor/effects/SimulationRenderers.h"

#include "editor/core/Modul_Global.h"
#include "editor/effects/SimulationSzene.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

int64_t SimulationBilderGezeichnet = 0;

namespace OpenGL {

std::unique_ptr<beam::View> OpenGLKontext;
beam::Scene Listen;

namespace {
// A frame's lists let window events run; a frame asked for meanwhile (a nested pass) is
// skipped rather than rebuilding the lists under the running one.
bool ZeichnetGerade = false;
// The view and the points as the lists see them; window events may change both.
SimAnsicht Ansicht;
SimQuelle Quelle;

void Unterbrechen() {
    rt::DoEvents();
    Ansicht = AktuelleSimAnsicht();
    Quelle = AktuelleSimQuelle();
}
} // namespace

bool Initialisieren(rt::Form& Fenster) {
    std::unique_ptr<beam::View> neu = beam::Create(Fenster);
    if (!neu) {
        rt::MsgBox("Fehler # Fehler! Kann OpenGL nicht initialisieren!", rt::vbOKOnly, "");
        return false;
    }
    OpenGLKontext = std::move(neu);
    return true;
}

void Beenden() { OpenGLKontext.reset(); }

void BildZeichnen() {
    ++SimulationBilderGezeichnet;
    if (!SimBereit || ZeichnetGerade) return;
    ZeichnetGerade = true;
    struct Ende {
        ~Ende() { ZeichnetGerade = false; }
    } ende;
    StrahlenlisteAufbauen();
    BildlisteAufbauen();
    ListenZeichnen();
    rt::DoEvents();
}

void StrahlenlisteAufbauen() {
    Ansicht = AktuelleSimAnsicht();
    Quelle = AktuelleSimQuelle();
    StrahlenlisteBauen(Quelle, Ansicht, Listen, Unterbrechen);
}

void BildlisteAufbauen() {
    Ansicht = AktuelleSimAnsicht();
    Quelle = AktuelleSimQuelle();
    BildlisteBauen(Quelle, Ansicht, Listen, Unterbrechen);
}

void ListenZeichnen() {
    Listen.rotX = static_cast<float>(SimRotation(1));
    Listen.rotY = static_cast<float>(SimRotation(0));
    Listen.rotZ = static_cast<float>(SimRotation(2));
    // After the window's close there is no context: the frame draws nothing.
    if (OpenGLKontext) OpenGLKontext->Draw(Listen);
}

} // namespace OpenGL

void DirX8::Initialisieren() {
    PENDING();
    if (frmSimulationsfenster.WindowState() != rt::vbNormal) frmSimulationsfenster.SetWindowState(rt::vbNormal);
    frmSimulationsfenster.Show();
    OpenGL::OpenGLKontext = beam::CreateSoftware(frmSimulationsfenster);
    SimBereit = true;
}

void DirX8::BildZeichnen() {
    PENDING();
    OpenGL::BildZeichnen();
}

namespace {
// The OpenGL set-up after a new context: clear colour black, current colour white with the
// sheet alpha, additive blending. The beam view keeps these fixed; the window events between
// the settings stay.
bool OpenGLEinrichten(rt::Form& Fenster) {
    if (!OpenGL::Initialisieren(Fenster)) return false;
    for (int schritt = 0; schritt < 3; ++schritt) rt::DoEvents();
    SimBereit = true;
    return true;
}
} // namespace

bool SimulationOpenGLEinrichten(rt::Form& Fenster) {
    if (OpenGLEinrichten(Fenster)) return true;
    // No context: no program end; the window goes away and the play loop ends output at its
    // next pass because the window is hidden.
    SimBereit = false;
    Fenster.Hide();
    return false;
}

void FrmHaupt::SimulationInitialisieren() {
    Simulation = true;
    frmSimulationsfenster.Show();
    Fensterposition_Setzen::FensterpositionLaden(frmSimulationsfenster, "frmSimulationsfenster");
    if (SimOpenGL)
        SimulationOpenGLEinrichten(frmSimulationsfenster);
    else
        DirX8::Initialisieren();
}
