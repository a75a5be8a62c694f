// The main window's layout: the square canvas grows and shrinks with the window, the
// right-hand frame follows the canvas's right edge, the browser area sits below the canvas.
// Every resize redraws the palette and the canvas in the colour table in force.
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

void FrmHaupt::Form_Resize() {
    // The minimum size set below raises this event again. Control positions are kept in
    // pixels, so each pass can read the limits a pixel apart and size the window again without
    // end; the outer pass lays the window out once the size is set.
    if (GroesseWirdAngepasst) return;
    GroesseWirdAngepasst = true;
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{GroesseWirdAngepasst};
    rt::ErrorTrap trap("Form_Resize", "frmHaupt");
    trap.QuietOn({53}).CancelRetries().Before([] { frmStartFenster.HideForMessage(); }).OnAnswer([this](int a) {
        Antwortdbl = a;
    });
    if (!trap.Step(rt::DoEvents)) return;
    if (WindowState() == rt::vbMinimized) return;
    // The client area's units span the window's outer size.
    const auto skalieren = [this] {
        SetScaleHeight(Height());
        SetScaleWidth(Width());
    };
    if (!trap.Step(skalieren)) return;
    if (WindowState() == rt::vbNormal) {
        // Never lower than the information line's bottom; a window narrower than the canvas
        // margin, the frame and 150 snaps to the same sum + 50.
        if (!trap.Step([this] {
                const float unten = static_cast<float>(frmHauptInfo.Top()) + static_cast<float>(frmHauptInfo.Height());
                if (unten > static_cast<float>(Height())) SetHeight(unten);
            }))
            return;
        if (!trap.Step([this] {
                const float links = static_cast<float>(picFigur.Left()), oben = static_cast<float>(picFigur.Top());
                const float rahmen = static_cast<float>(FrameVerschieberahmen.Width());
                if (100 + links + oben + rahmen + 50 > static_cast<float>(Width())) SetWidth(links + 50 + oben + rahmen);
            }))
            return;
        if (!trap.Step(skalieren)) return;
    }
    if (!trap.Step([this] {
            const float links = static_cast<float>(picFigur.Left()), oben = static_cast<float>(picFigur.Top());
            const float rahmen = static_cast<float>(FrameVerschieberahmen.Width());
            const float quer = static_cast<float>(ScaleWidth()) - links - oben - rahmen;
            const float hoch = static_cast<float>(ScaleHeight()) - 2 * oben;
            if (quer < hoch) {
                // The width limits the canvas; the browser area takes the room below it.
                picFigur.SetWidth(static_cast<float>(Width()) - links - oben - rahmen);
                picFigur.SetHeight(picFigur.Width());
                WebBrowser2.SetWidth(picFigur.Width());
                WebBrowser2.SetTop(static_cast<float>(picFigur.Top()) + static_cast<float>(picFigur.Height()) + 50);
                WebBrowser2.SetHeight(static_cast<float>(Height()) - static_cast<float>(picFigur.Height()) - 200);
            } else {
                // The height limits the canvas; the browser area lies below the visible part.
                picFigur.SetHeight(static_cast<float>(Height()) - 2 * oben);
                picFigur.SetWidth(picFigur.Height());
                WebBrowser2.SetHeight(2000);
                WebBrowser2.SetWidth(picFigur.Width());
                WebBrowser2.SetTop(static_cast<float>(picFigur.Top()) + static_cast<float>(picFigur.Height()) + 10);
            }
            FrameVerschieberahmen.SetLeft(links + static_cast<float>(picFigur.Width()) + oben);
            picFigur.Scale(-32768, 32767, 32767, -32768);
            imgFigur.SetHeight(picFigur.Height());
            imgFigur.SetWidth(picFigur.Width());
            if (imgOffline.Visible()) {
                imgOffline.SetWidth(WebBrowser2.Width());
                imgOffline.SetHeight(static_cast<float>(WebBrowser2.Width()) / 7);
                imgOffline.SetTop(WebBrowser2.Top());
                imgOffline.SetLeft(WebBrowser2.Left());
            }
        }))
        return;
    if (!trap.Step([this] { Refresh(); })) return;
    // The colour table in force stays (a loaded palette, the foreign table, a show's): put back
    // to the standard one here, every figure would change colour on the canvas and the lasers
    // whenever the window is resized or maximised.
    if (!trap.Step(Farbtabellen::AusgabenKorrigieren)) return;
    for (int i = 0; i < OptFarbAchse.Count(); ++i) {
        if (!OptFarbAchse.Exists(i) || !OptFarbAchse(i).Value()) continue;
        if (!trap.Step([&] { Palette_Darstellen(static_cast<uint8_t>(i), static_cast<uint8_t>(scrFarbe3.Value())); })) return;
    }
    if (!trap.Step(rt::DoEvents)) return;
    if (!trap.Step([this] { picFigur.Refresh(); })) return;
    if (!trap.Step(rt::DoEvents)) return;
    if (!trap.Step([this] { BildMalen(EditorSpur, false); })) return;
    // The MIDI device dialog stays in front while it is open.
    trap.Step([] {
        if (MIDISetupForm.IsLoaded() && MIDISetupForm.Visible()) MIDISetupForm.SetFocus();
    });
}
