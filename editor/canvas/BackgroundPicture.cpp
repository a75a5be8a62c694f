// The background picture behind the figure: imgFigur (never shown) holds it, the redraw paints
// it stretched over the whole canvas, and a background edit paints into the canvas's
// persistent image between these two routines. They have no trap of their own: an error goes
// to the caller's (the canvas's mouse handlers).
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"

void FrmHaupt::HintergrundNachPicFigur() {
    picFigur.Cls();
    picFigur.SetAutoRedraw(true);
    rt::DoEvents();
    picFigur.Cls();
    const gfx::Image& bild = imgFigur.Picture();
    if (!bild.Empty()) picFigur.PaintPicture(bild, -32768, 32767, 65534, -65534);
    picFigur.Refresh();
    // The persistent image stays on: the tool paints into it.
}

void FrmHaupt::PicFigurNachHintergrund() {
    imgFigur.SetPicture(picFigur.Image());
    rt::DoEvents();
    picFigur.Cls();
    picFigur.SetAutoRedraw(false);
    BildMalen(EditorSpur, false);
}
