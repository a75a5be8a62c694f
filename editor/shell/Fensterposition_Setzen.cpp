// Window placements in section "Fensterposition": the show state and the normal rectangle
// in pixels, each stored as a single-precision value.
#include "editor/shell/Fensterposition_Setzen.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"

#include "platform/forms/App.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#include <cmath>

namespace Fensterposition_Setzen {

namespace {

constexpr const char* kAbschnitt = "Fensterposition";
constexpr int kNormal = 1, kMinimiert = 2, kMaximiert = 3;

// Sets FensterpositionAktiv for one call and puts back what it was on every way out, errors
// included: a flag left set would make every window's load event return at once, and a call
// nested in another placement (a window's unload saving its own) must not end the outer one's.
struct Aktiv {
    bool vorher = FensterpositionAktiv;
    Aktiv() { FensterpositionAktiv = true; }
    ~Aktiv() { FensterpositionAktiv = vorher; }
    Aktiv(const Aktiv&) = delete;
    Aktiv& operator=(const Aktiv&) = delete;
};

int32_t Lesen(const std::string& Name, const char* Schluessel) {
    const float wert = INI_Schreiben_Lesen::IniGetSingle(kAbschnitt, Name + Schluessel, 0, IniQuellDatei);
    return vb::CLng(static_cast<double>(wert));
}

void Schreiben(const std::string& Name, const char* Schluessel, double Wert) {
    INI_Schreiben_Lesen::IniWriteSingle(kAbschnitt, Name + Schluessel, static_cast<float>(Wert), IniQuellDatei);
}

} // namespace

void FensterpositionSpeichern(rt::Form& Fenster, const std::string& Name) {
    Aktiv aktiv;
    // Reaching the handle loads a window that is not loaded; its load event returns at once.
    if (Fenster.hWnd() == 0) return;
    const int zustand = Fenster.WindowState();
    const int showCmd = zustand == rt::vbMinimized ? kMinimiert : zustand == rt::vbMaximized ? kMaximiert : kNormal;
    const rt::Form::Rect r = Fenster.NormalBounds();
    const double tx = rt::Screen.TwipsPerPixelX(), ty = rt::Screen.TwipsPerPixelY();
    const double links = std::round(r.left / tx), oben = std::round(r.top / ty);
    const double rechts = links + std::round(r.width / tx), unten = oben + std::round(r.height / ty);
    Schreiben(Name, ".WPM.showCmd", showCmd);
    Schreiben(Name, ".WPM.rcNormalPosition.Bottom", unten);
    Schreiben(Name, ".WPM.rcNormalPosition.Top", oben);
    Schreiben(Name, ".WPM.rcNormalPosition.Left", links);
    Schreiben(Name, ".WPM.rcNormalPosition.Right", rechts);
}

std::optional<rt::Form::Rect> NormalpositionLesen(const std::string& Name) {
    const int32_t tx = vb::CLng(rt::Screen.TwipsPerPixelX()), ty = vb::CLng(rt::Screen.TwipsPerPixelY());
    const int32_t unten = Lesen(Name, ".WPM.rcNormalPosition.Bottom");
    const int32_t oben = Lesen(Name, ".WPM.rcNormalPosition.Top");
    const int32_t links = Lesen(Name, ".WPM.rcNormalPosition.Left");
    const int32_t rechts = Lesen(Name, ".WPM.rcNormalPosition.Right");
    if (oben == 0 && links == 0 && rechts == 0 && unten == 0) return std::nullopt;
    return rt::Form::Rect{static_cast<double>(links) * tx, static_cast<double>(oben) * ty,
                          static_cast<double>(rechts - links) * tx, static_cast<double>(unten - oben) * ty};
}

void FensterpositionLaden(rt::Form& Fenster, const std::string& Name) {
    Aktiv aktiv;
    const int32_t showCmd = Lesen(Name, ".WPM.showCmd");
    const std::optional<rt::Form::Rect> gespeichert = NormalpositionLesen(Name);
    if (!gespeichert) return;
    // A window whose own resize handler changed its state again (the DMX window minimises
    // itself) cannot be moved: it gets the rectangle as its normal place instead.
    const auto verschieben = [&] {
        const rt::Form::Rect& r = *gespeichert;
        if (Fenster.WindowState() == rt::vbNormal)
            Fenster.Move(r.left, r.top, r.width, r.height);
        else
            Fenster.SetNormalBounds(r);
    };
    switch (showCmd) {
    case kNormal:
        Fenster.SetWindowState(rt::vbNormal);
        verschieben();
        break;
    case kMinimiert:
        Fenster.SetWindowState(rt::vbMinimized);
        break;
    case kMaximiert:
        Fenster.SetWindowState(rt::vbNormal);
        verschieben();
        Fenster.SetWindowState(rt::vbMaximized);
        break;
    default:
        break;
    }
}

} // namespace Fensterposition_Setzen
