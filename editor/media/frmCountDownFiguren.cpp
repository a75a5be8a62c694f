// The count-down figures window: its face, captions and the drops of figure icons.
#include "editor/media/frmCountDownFiguren.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"

#include <string>

// Lets the user assign figures to the count-down by dropping icons on a grid of four sides with
// two pictures each. Design creates the grid, and Form_Load gives the pictures the coordinates
// that the drop handler paints in. All four picture arrays report to FigurAbgelegt with their side
// number; it looks up a key slot for the figure, paints the icon and stores the slot in
// CountDownKeySlot.
FrmCountDownFiguren frmCountDownFiguren;

namespace {

constexpr double kCdRahmenLinks = 1080, kCdRahmenBreite = 1680, kCdZeileOben = 360, kCdZeileHoehe = 840;
constexpr const char* kCdSeiten[4] = {" A", " B", " C", " D"};

std::string CdText(int n) { return MessageTable(Sprache, n); }

} // namespace

FrmCountDownFiguren::FrmCountDownFiguren() : Form("frmCountDownFiguren") {
    // The side number given here must match the array that Bild returns for it, or the icon would
    // appear on another side than the one stored.
    PicHardware0.DragDrop = [this](int i, rt::Control& c, float, float) { FigurAbgelegt(0, i, c); };
    picHardware1.DragDrop = [this](int i, rt::Control& c, float, float) { FigurAbgelegt(1, i, c); };
    picHardware2.DragDrop = [this](int i, rt::Control& c, float, float) { FigurAbgelegt(2, i, c); };
    picHardware3.DragDrop = [this](int i, rt::Control& c, float, float) { FigurAbgelegt(3, i, c); };
}

void FrmCountDownFiguren::Design() {
    SetCaption("CountDownFiguren");
    SetBorderStyle(rt::vbSizableToolWindow);
    // The size follows from the grid: 1080 + 4 * 1800 + 240 = 8520 wide and 360 + 3 * 840 + 720 =
    // 3600 high.
    Move(0, 0, kCdRahmenLinks + 4 * (kCdRahmenBreite + 120) + 240, kCdZeileOben + 3 * kCdZeileHoehe + 720);
    for (int z = 0; z <= 2; ++z) {
        rt::Label& l = lblZeile.Add(z);
        // The pictures are placed inside frames that start 120 lower, so the row labels need the
        // extra offset to line up with them.
        l.Move(120, kCdZeileOben + 240 + z * kCdZeileHoehe, kCdRahmenLinks - 240, 495);
    }
    for (int s = 0; s <= 3; ++s) {
        rt::Frame& f = Frame1.Add(s);
        f.Move(kCdRahmenLinks + s * (kCdRahmenBreite + 120), 120, kCdRahmenBreite, kCdZeileOben + 3 * kCdZeileHoehe);
        rt::Label& l = Label2.Add(s);
        l.SetContainer(f);
        l.Move(120, kCdZeileOben + 120, kCdRahmenBreite - 240, 600);
        for (int i : {1, 2}) {
            rt::PictureBox& p = (s == 0 ? PicHardware0 : s == 1 ? picHardware1 : s == 2 ? picHardware2 : picHardware3).Add(i);
            // The container is set before the move because the position is meant relative to the
            // frame.
            p.SetContainer(f);
            p.Move(120, kCdZeileOben + i * kCdZeileHoehe, kCdRahmenBreite - 240, kCdZeileHoehe - 120);
            p.SetBackColor(0);
        }
    }
}

rt::PictureBox& FrmCountDownFiguren::Bild(int Seite, int Index) {
    switch (Seite) {
    case 0: return PicHardware0(Index);
    case 1: return picHardware1(Index);
    case 2: return picHardware2(Index);
    default: return picHardware3(Index);
    }
}

void FrmCountDownFiguren::Form_Load() {
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmCountDownFiguren");
    // The figures' own coordinates, so an icon stretches over the whole picture.
    for (int s = 0; s <= 3; ++s)
        for (int i : {1, 2}) Bild(s, i).Scale(-32768, 32767, 32767, -32768);
    Beschriftung();
}

void FrmCountDownFiguren::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmCountDownFiguren");
}

void FrmCountDownFiguren::Beschriftung() {
    // Each caption is set on its own, so a text that fails leaves only that one caption unchanged.
    for (int z = 0; z <= 2; ++z) rt::ResumeNext([&] { lblZeile(z).SetCaption(CdText(789) + " " + std::to_string(z + 1)); });
    for (int s = 0; s <= 3; ++s) {
        rt::ResumeNext([&] { Frame1(s).SetCaption(CdText(790) + kCdSeiten[s]); });
        rt::ResumeNext([&] { Label2(s).SetCaption(CdText(791)); });
    }
}

void FrmCountDownFiguren::FigurAbgelegt(int Seite, int Index, rt::Control& Source) {
    static const char* const kNamen[4] = {"PicHardware0_DragDrop", "picHardware1_DragDrop", "picHardware2_DragDrop",
                                          "picHardware3_DragDrop"};
    // The mask keeps the index within the four names; the trap gets the name of the handler for
    // the side concerned.
    rt::ErrorTrap trap(kNamen[Seite & 3], "frmCountDownFiguren");
    trap.Run([&] {
        // Val reads the leading number of the tag and gives 0 for a tag without one, which ends in
        // the message below.
        const double Figur = vb::Val(Source.Tag());
        // Slot 0 and figure 0 (the working figure) mean "none": neither is ever a choice.
        long Slot = 0;
        if (Figur >= 1)
            for (long k = 1; k <= KeyFigur.UBound(); ++k)
                if (KeyFigur(k) == Figur) {
                    Slot = k;
                    // Several slots may hold the same figure; the search stops at the lowest.
                    break;
                }
        if (Slot == 0) {
            rt::MsgBox(CdText(187), rt::vbOKOnly);
            return;
        }
        rt::PictureBox& p = Bild(Seite, Index);
        // Set before painting, so that the icon is kept and survives a repaint.
        p.SetAutoRedraw(true);
        const int Icon = static_cast<int>(Figur);
        // The y axis points up in these coordinates, so painting starts at the top left corner and
        // the height is negative. A figure without an icon skips the painting, but its slot is
        // still stored.
        if (frmIcons.picIcon.Exists(Icon)) p.PaintPicture(frmIcons.picIcon(Icon).Image(), -32768, 32767, 65534, -65534);
        // Each side takes three entries: side 2 with index 1 gives entry 7. Entries 0, 3, 6 and 9
        // belong to the first rows, which have no picture, and are not written here.
        CountDownKeySlot(3 * Seite + Index) = static_cast<int16_t>(Slot);
    });
}
