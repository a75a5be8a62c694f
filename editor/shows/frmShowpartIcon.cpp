// The show-part icon window: design, load and unload, the picture choice and "OK".
#include "editor/shows/frmShowpartIcon.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Image.h"

// Edits one icon through a picture box that serves as the working copy. Loading the window
// restores its position and captions, and choosing a file scales the picture into the box. Nothing
// reaches Showparts until "OK" turns the box into a string and stores it under the number that the
// track EditorSpur carries. The box is the only link between the two buttons.
FrmShowpartIcon frmShowpartIcon;

namespace {
constexpr int kTextOk = 900;
constexpr int kTextFenster = 901;
constexpr int kTextBildLaden = 902;
constexpr int kShowpartTitelBildWaehlen = 194;
constexpr int kBilderFilter = 1741;
} // namespace

FrmShowpartIcon::FrmShowpartIcon() : Form("frmShowpartIcon") {
    cmdBildLaden.Click = [this] { cmdBildLaden_Click(); };
    cmdOkay.Click = [this] { cmdOkay_Click(); };
}

void FrmShowpartIcon::Design() {
    SetCaption("Showpart Icon");
    SetBorderStyle(rt::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(Left(), Top(), 2715, 1755);
    // At 15 units per pixel, 615 is 41 pixels, so the stored string has 10 + 41 * 41 * 4 = 6734
    // bytes. Another size here changes the length of every icon stored from now on.
    rt::PlaceControl(picShowpartIcon, nullptr, 120, 120, 615, 615);
    picShowpartIcon.SetAutoRedraw(true);
    // Borderless: the picture string holds the whole 41 × 41 area.
    picShowpartIcon.SetBorderStyle(0);
    rt::PlaceControl(imgShowpartIcon, nullptr, 120, 120, 615, 615);
    imgShowpartIcon.SetStretch(true);
    rt::PlaceControl(cmdBildLaden, nullptr, 960, 120, 1575, 495);
    cmdBildLaden.SetCaption("BildLaden");
    rt::PlaceControl(cmdOkay, nullptr, 960, 720, 1575, 495);
    cmdOkay.SetCaption("OK");
}

void FrmShowpartIcon::Form_Load() {
    // With the flag set, the captions from Design() stay as well, not just the position.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmShowpartIcon");
    rt::ResumeNext([this] {
        cmdOkay.SetCaption(MessageTable(Sprache, kTextOk));
        cmdBildLaden.SetCaption(MessageTable(Sprache, kTextBildLaden));
        SetCaption(MessageTable(Sprache, kTextFenster));
    });
}

void FrmShowpartIcon::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmShowpartIcon");
}

void FrmShowpartIcon::cmdBildLaden_Click() {
    // The dialog keeps its last file name, so it is emptied first: an empty name afterwards is how
    // a cancelled choice is recognised.
    dlgdatei.SetFileName("");
    dlgdatei.SetFilter(MessageTable(Sprache, kBilderFilter));
    dlgdatei.SetDialogTitle(MessageTable(Sprache, kShowpartTitelBildWaehlen));
    dlgdatei.SetInitDir(StartPfad(6));
    dlgdatei.ShowOpen();
    const std::string datei = dlgdatei.FileName();
    if (datei.empty()) return;
    // A file that is no readable picture leaves the icon as it was.
    gfx::Image bild;
    if (!rt::ResumeNext([&] { bild = gfx::Image::Load(datei); })) return;
    imgShowpartIcon.SetPicture(bild);
    // The icon area's own scale: the image control covers it whole.
    picShowpartIcon.PaintPicture(imgShowpartIcon.Picture(), 0, 0, picShowpartIcon.ScaleWidth(), picShowpartIcon.ScaleHeight());
}

void FrmShowpartIcon::cmdOkay_Click() {
    const std::string icon = Bitmap2String::Bitmap2String(picShowpartIcon);
    const long nr = TrackShowparts(EditorSpur).Nr;
    // A number outside the array stores nothing, yet the window still closes.
    if (nr >= Showparts.LBound() && nr <= Showparts.UBound()) {
        Showparts(nr).Icon = icon;
        rt::DoEvents();
        frmIcons.Refresch_Icon(static_cast<int32_t>(nr), 0);
    }
    Unload();
}
