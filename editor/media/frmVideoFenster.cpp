// The video window: load with the stored frame setting, the picture kept filling the window,
// the frame switched by a click on the picture.
#include "editor/media/frmVideoFenster.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/media/clsDShowControl.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/VollbildFenster_Modul.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

FrmVideoFenster frmVideoFenster;
int16_t VideoRahmen = 1;
bool VideoFensterGeladen = false;

namespace {

// Title bar and sizing frame: the bits the frame toggle switches with the rest.
constexpr std::int32_t kVideoTitelRahmen = 0x00C00000;

// "Fenster mit Rahmen" / "Fenster ohne Rahmen", in the chosen language.
constexpr int kTextMitRahmen = 1882, kTextOhneRahmen = 1883;

void VideoRahmenBeschriften(rt::PictureBox& p, bool mitRahmen) {
    p.Cls();
    p.Print(MessageTable(Sprache, mitRahmen ? kTextMitRahmen : kTextOhneRahmen));
}

int16_t RahmenZahl(float wert) { return static_cast<int16_t>(vb::CInt(wert)); }

} // namespace

FrmVideoFenster::FrmVideoFenster() : Form("frmVideoFenster") {
    picTarget.Click = [this] { picTarget_Click(); };
}

void FrmVideoFenster::Design() {
    SetCaption("Video");
    Move(Left(), Top(), 6465, 4440);
    SetBackColor(gfx::RGB(0, 0, 0));
    picTarget.SetBorderStyle(0);
    picTarget.SetBackColor(gfx::RGB(0, 0, 0));
    picTarget.SetForeColor(gfx::RGB(128, 128, 128));
    picTarget.SetScaleMode(rt::vbPixels);
    picTarget.Move(0, 0, 6465, 4440);
}

bool FrmVideoFenster::HatRahmen() const { return (WindowStyle() & kVideoTitelRahmen) == kVideoTitelRahmen; }

void FrmVideoFenster::Form_Load() {
    // A missing text keeps the designed caption; the load goes on.
    rt::ResumeNext([this] { SetCaption(MessageTable(Sprache, 895)); });
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmVideoFenster");
    const int16_t f = RahmenZahl(INI_Schreiben_Lesen::IniGetSingle("VideoFenster", "BorderStyle", VideoRahmen, IniQuellDatei));
    VideoRahmenBeschriften(picTarget, f != 0);
    // Every load applies the stored setting, so the window's frame and VideoRahmen agree
    // (a newly created window has its frame).
    VideoRahmen = f != 0 ? 1 : 0;
    if (HatRahmen() != (VideoRahmen != 0)) Fenster_Borderstyle_Aendern::RahmenUmschalten(*this);
    VideoFensterGeladen = true;
}

void FrmVideoFenster::Form_Resize() {
    picTarget.Move(0, 0, Width(), Height());
    int16_t b = static_cast<int16_t>(vb::CInt(picTarget.ScaleWidth()));
    int16_t h = static_cast<int16_t>(vb::CInt(picTarget.ScaleHeight()));
    ShowMedienPlayer.DS_StretchMovie(b, h);
}

void FrmVideoFenster::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmVideoFenster");
}

void FrmVideoFenster::picTarget_Click() {
    VideoRahmen = VideoRahmen == 0 ? 1 : 0;
    Fenster_Borderstyle_Aendern::RahmenUmschalten(*this);
    INI_Schreiben_Lesen::IniWriteSingle("VideoFenster", "BorderStyle", VideoRahmen, IniQuellDatei);
    VideoRahmenBeschriften(picTarget, VideoRahmen != 0);
}
