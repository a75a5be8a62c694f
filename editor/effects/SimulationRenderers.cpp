#include "editor/effects/SimulationRenderers.h"

#include "editor/core/Modul_Global.h"
#include "editor/effects/Direct3DSzene.h"
#include "editor/effects/SimulationSzene.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

int64_t SimulationBilderGezeichnet = 0;
int64_t SimulationBilderGezeigt = 0;

namespace {

// What the window's view shows: the last frame handed to it, on which view and client size,
// and when.
struct GezeigtesBild {
    const beam::View* view = nullptr;
    int breite = -1, hoehe = -1;
    beam::Scene szene;
    bool da = false;
};
GezeigtesBild Gezeigt;
// When a renderer last built a frame for the view (drawn or found unchanged).
std::int64_t LetztesBildNs = 0;
const beam::View* LetztesBildView = nullptr;

void BildGebaut() {
    LetztesBildNs = win::CurrentClock().NowNs();
    LetztesBildView = OpenGL::OpenGLKontext.get();
}

bool GleicheListe(const std::vector<beam::Vertex>& a, const std::vector<beam::Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(beam::Vertex)) == 0);
}

bool GleichesBild(const beam::Scene& a, const beam::Scene& b) {
    if (a.rotX != b.rotX || a.rotY != b.rotY || a.rotZ != b.rotZ || a.pictureLineWidth != b.pictureLineWidth) return false;
    if (a.camera.has_value() != b.camera.has_value()) return false;
    if (a.camera && std::memcmp(&*a.camera, &*b.camera, sizeof(beam::Camera)) != 0) return false;
    return GleicheListe(a.sheets, b.sheets) && GleicheListe(a.beams, b.beams) && GleicheListe(a.picture, b.picture);
}

// The view and its client size are the ones the last frame went to.
bool DieselbeAnsicht(const beam::View* view) {
    return Gezeigt.da && Gezeigt.view == view && Gezeigt.breite == frmSimulationsfenster.ClientWidthPx() &&
           Gezeigt.hoehe == frmSimulationsfenster.ClientHeightPx();
}

bool Zeigen(const beam::Scene& szene, bool sofort) {
    beam::View* view = OpenGL::OpenGLKontext.get();
    if (!view) return false;
    if (!sofort && DieselbeAnsicht(view) && GleichesBild(szene, Gezeigt.szene)) return false;
    const int breite = frmSimulationsfenster.ClientWidthPx(), hoehe = frmSimulationsfenster.ClientHeightPx();
    view->Draw(szene);
    ++SimulationBilderGezeigt;
    // Copied into the storage the last frame had (a vector's assignment keeps it): nothing
    // allocated once it has grown.
    Gezeigt.szene = szene;
    Gezeigt.view = view;
    Gezeigt.breite = breite;
    Gezeigt.hoehe = hoehe;
    Gezeigt.da = true;
    return true;
}

} // namespace

bool SimulationsbildZeigen(const beam::Scene& Szene) { return Zeigen(Szene, false); }

bool SimulationsbildFaellig() {
    const beam::View* view = OpenGL::OpenGLKontext.get();
    if (!view || !DieselbeAnsicht(view) || view != LetztesBildView) return true;
    const double hz = view->RefreshRate();
    if (!(hz > 0)) return true;
    return win::CurrentClock().NowNs() - LetztesBildNs >= static_cast<std::int64_t>(1e9 / hz);
}

void SimulationsbildLoeschen() {
    static const beam::Scene schwarz;
    Zeigen(schwarz, true);
}

void SimulationsbildVergessen() { Gezeigt.da = false; }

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

// Window events run between the lists' points, but no more than once a millisecond: each
// round polls the window system and every socket, and once per point of a large figure that
// alone kept a core busy. The first of a frame always runs.
constexpr std::int64_t kEreignisAbstandNs = 1'000'000;
std::int64_t LetzteEreignisseNs = 0;
bool EreignisseFaellig = true;

void Unterbrechen() {
    const std::int64_t jetzt = win::CurrentClock().NowNs();
    if (!EreignisseFaellig && jetzt - LetzteEreignisseNs < kEreignisAbstandNs) return;
    EreignisseFaellig = false;
    LetzteEreignisseNs = jetzt;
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
    SimulationsbildVergessen();
    return true;
}

void Beenden() {
    OpenGLKontext.reset();
    SimulationsbildVergessen();
}

void BildZeichnen() {
    ++SimulationBilderGezeichnet;
    if (!SimBereit || ZeichnetGerade) return;
    BildGebaut();
    ZeichnetGerade = true;
    struct Ende {
        ~Ende() { ZeichnetGerade = false; }
    } ende;
    EreignisseFaellig = true;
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
    // Beamer Show shows the picture as the projector draws it: not turned by the view angles.
    const bool gerade = frmSimulationsfenster.BeamerShow;
    Listen.rotX = gerade ? 0.0f : static_cast<float>(SimRotation(1));
    Listen.rotY = gerade ? 0.0f : static_cast<float>(SimRotation(0));
    Listen.rotZ = gerade ? 0.0f : static_cast<float>(SimRotation(2));
    // After the window's close there is no context: the frame draws nothing.
    SimulationsbildZeigen(Listen);
}

} // namespace OpenGL

namespace DirX8 {

D3DGeometrie Geometrie;
beam::Scene D3DSzene;
std::function<std::unique_ptr<beam::View>(rt::Form&)> GeraetFabrik;

void Initialisieren() {
    FrmSimulationsfenster& f = frmSimulationsfenster;
    for (int versuch = 0; versuch < 2; ++versuch) {
        // A minimised window has nothing to draw on. A maximised one (or Beamer Show's full
        // screen) stays so: the device's picture is stretched to whatever the window is.
        if (f.WindowState() == rt::vbMinimized) f.SetWindowState(rt::vbNormal);
        if (!f.Visible()) f.Show();
        // At least the device's 640 by 480 pixels (the window's own resize then makes it
        // square); a larger window keeps its size, the picture is stretched to it.
        if (f.WindowState() == rt::vbNormal && !f.BeamerShow) {
            const double breite = std::max(f.Width(), 640 * rt::Screen.TwipsPerPixelX());
            const double hoehe = std::max(f.Height(), 480 * rt::Screen.TwipsPerPixelY());
            if (breite != f.Width() || hoehe != f.Height()) f.Move(f.Left(), f.Top(), breite, hoehe);
        }
        SimBereit = GeraetErzeugen();
        if (SimBereit) {
            SzeneEinrichten();
            return;
        }
        // No library to register here: the device comes from the beam view directly, so a
        // failed attempt only waits and tries once more.
        Modul_Global::Warte(2000);
    }
    Freigeben();
    frmSimulationsfenster.Hide();
}

bool GeraetErzeugen() {
    // The device being replaced goes first: only one lives.
    OpenGL::OpenGLKontext.reset();
    OpenGL::OpenGLKontext = GeraetFabrik ? GeraetFabrik(frmSimulationsfenster) : beam::Create(frmSimulationsfenster);
    SimulationsbildVergessen();
    return OpenGL::OpenGLKontext != nullptr;
}

void SzeneEinrichten() {
    // The fixed camera: from (0, 2, 100) towards (0, 0, -500), a vertical field of view of
    // pi / 4 (45 degrees), aspect 1 on a 640 x 480 target (so the picture is stretched to the
    // window), near 27, far 200. The view draws such scenes with a depth buffer (cleared to
    // 1.0, less or equal, written) and one/one blending.
    beam::Camera kamera;
    kamera.eye[0] = 0;
    kamera.eye[1] = 2;
    kamera.eye[2] = 100;
    kamera.at[0] = 0;
    kamera.at[1] = 0;
    kamera.at[2] = -500;
    kamera.up[0] = 0;
    kamera.up[1] = 1;
    kamera.up[2] = 0;
    kamera.fovY = static_cast<float>(3.14159265358979 / 4);
    kamera.aspect = 1;
    kamera.zNear = 27;
    kamera.zFar = 200;
    kamera.width = 640;
    kamera.height = 480;
    D3DSzene.Clear();
    D3DSzene.camera = kamera;
}

void GeometrieAufbauen() {
    // Window events run at the end of the frame, not before the build: events let in here
    // start a nested pass, which empties this pass's points before they are drawn.
    D3DGeometrieBauen(AktuelleSimQuelle(), AktuelleSimAnsicht(), Geometrie);
}

namespace {
// A 16-byte vertex as the view takes it: world units as they are, the packed colour's parts.
beam::Vertex D3DNachSzene(const D3DVertex& v) {
    const auto teil = [&](int shift) { return static_cast<float>((v.Farbe >> shift) & 0xFF) / 255.0f; };
    return {v.x, v.y, v.z, teil(16), teil(8), teil(0), teil(24)};
}
} // namespace

namespace {
// As with the first renderer: a frame asked for while one is being drawn (the window events
// between its steps can start a pass) is skipped.
bool D3DZeichnetGerade = false;
// Beamer Show's frame: the picture lines only, flat (no camera), not turned.
beam::Scene BeamerSzene;
} // namespace

void BildZeichnen() {
    ++SimulationBilderGezeichnet;
    if (!SimBereit || D3DZeichnetGerade) return;
    BildGebaut();
    D3DZeichnetGerade = true;
    struct Ende {
        ~Ende() { D3DZeichnetGerade = false; }
    } ende;
    if (frmSimulationsfenster.BeamerShow) {
        // Beamer Show: the picture alone, flat and straight like the first renderer's, filling
        // the screen with the figure's aspect (the camera's perspective is there for the beams).
        BildlisteBauen(AktuelleSimQuelle(), AktuelleSimAnsicht(), BeamerSzene, [] {});
        SimulationsbildZeigen(BeamerSzene);
        rt::DoEvents();
        return;
    }
    GeometrieAufbauen();
    D3DSzene.Clear();
    for (const D3DVertex& v : Geometrie.Dreiecke) D3DSzene.sheets.push_back(D3DNachSzene(v));
    for (const D3DVertex& v : Geometrie.Linien) D3DSzene.beams.push_back(D3DNachSzene(v));
    // The camera looks at the stage from the side of the beam ends, the first renderer from
    // the side of the projectors: turned by the same angles about the vertical and the viewing
    // axis the two pictures would lean opposite ways. Turned the other way here, both show
    // the projector and its beams on the same side (the turn about the horizontal axis looks
    // the same from either side).
    D3DSzene.rotY = static_cast<float>(-SimRotation(0));
    D3DSzene.rotX = static_cast<float>(SimRotation(1));
    D3DSzene.rotZ = static_cast<float>(-SimRotation(2));
    SimulationsbildZeigen(D3DSzene);
    rt::DoEvents();
}

void Freigeben() {
    OpenGL::OpenGLKontext.reset();
    SimulationsbildVergessen();
}

} // namespace DirX8

void Modul_Global::DllRegistrieren(const std::string& Pfad, bool Deregistrieren, bool Still) {
    if (!DateiExistiert(Pfad)) {
        rt::MsgBox("Unable to locate file \"" + Pfad + "\"", rt::vbCritical);
        return;
    }
    // Each part its own argument: the path needs no quotes and can never become a command.
    std::vector<std::string> args;
    if (Still) args.push_back("/s");
    if (Deregistrieren) args.push_back("/u");
    args.push_back(Pfad);
    win::StartProgram("regsvr32", args);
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
    // The buttons say from now on that output goes to the beam view, not to the lasers.
    ausgabe::ModusBeschriften();
    FrmSimulationsfenster& f = frmSimulationsfenster;
    // The saved place is for a window coming up afresh; one shown since its load is where the
    // user left it (moved after its close, it must not jump back to where it was closed).
    const bool frisch = !f.IsLoaded() || !f.ShownSinceLoad();
    if (!f.Visible()) f.Show();
    if (frisch) {
        Fensterposition_Setzen::FensterpositionLaden(f, "frmSimulationsfenster");
        // Saved minimised (it was minimised when last unloaded): shown normal below, at the
        // rectangle it had, not where a window without a place would go.
        if (f.WindowState() == rt::vbMinimized)
            if (const auto r = Fensterposition_Setzen::NormalpositionLesen("frmSimulationsfenster")) f.SetNormalBounds(*r);
    }
    if (SimOpenGL)
        SimulationOpenGLEinrichten(frmSimulationsfenster);
    else
        DirX8::Initialisieren();
    // The window is designed minimised, and a placement saved minimised gives it its place but
    // must not hide what the user has just asked to see (its resize then sets the renderer up
    // for the normal size).
    if (SimBereit && frmSimulationsfenster.WindowState() == rt::vbMinimized)
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
}
