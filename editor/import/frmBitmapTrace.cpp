// The bitmap-trace window: its face and captions, the four settings, loading and fitting a
// picture, the trace run with its error box, and the hand-over into the working figure.
#include "editor/import/frmBitmapTrace.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

FrmBitmapTrace frmBitmapTrace;

namespace {

// The previews' scale: canvas units, Y up.
constexpr double kTraceSkala = 32767;

} // namespace

FrmBitmapTrace::FrmBitmapTrace() : Form("frmBitmapTrace") {
    cmdOpenPicture.Click = [this] { cmdOpenPicture_Click(); };
    cmdKontur.Click = [this] { cmdKontur_Click(); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    scrGenauigkeit.Change = [this] { scrGenauigkeit_Change(); };
    scrEckSchaerfe.Change = [this] { scrEckSchaerfe_Change(); };
    scrInterpolation.Change = [this] { scrInterpolation_Change(); };
    scrGroesse.Change = [this] { scrGroesse_Change(); };
}

// A left column (previews, buttons, settings) and the square picture area beside it; the
// stage pictures lie over the picture area and show during a run.
void FrmBitmapTrace::Design() {
    SetCaption("Bitmap Trace");
    Move(0, 0, 13245, 12225);
    SetBorderStyle(rt::vbFixedSingle);
    SetMaxButton(true);

    constexpr double links = 120, spalte = 3360, zeile = 255;
    for (rt::PictureBox* p : {&PicPunkte, &picErgebniss}) {
        p->SetBackColor(gfx::vbBlack);
        p->SetAutoRedraw(true);
    }
    rt::PlaceControl(PicPunkte, nullptr, links, 120, spalte, spalte);
    rt::PlaceControl(picErgebniss, nullptr, links, 3600, spalte, spalte);
    rt::PlaceControl(cmdOpenPicture, nullptr, links, 7080, spalte, 495);
    cmdOpenPicture.SetCaption("Bild Laden");
    rt::PlaceControl(cmdKontur, nullptr, links, 7680, spalte, 495);
    cmdKontur.SetCaption("FindKontur");
    rt::PlaceControl(cmdUebernehmen, nullptr, links, 8280, spalte, 495);
    cmdUebernehmen.SetCaption("Als Figur Übernehmen"_cp);
    cmdUebernehmen.SetEnabled(false);

    rt::PlaceControl(fraOptionen, nullptr, links, 8880, spalte, 2880);
    fraOptionen.SetCaption("Optionen Outline Kontur");
    struct Reihe {
        rt::Label& label;
        const char* text;
        rt::HScrollBar& bar;
        rt::TextBox* box;
    };
    const Reihe reihen[] = {{lbl, "Genauigkeit", scrGenauigkeit, nullptr},
                            {Label1, "Eckpunkt Betonung", scrEckSchaerfe, &txtEckSchaerfe},
                            {Label2, "Linieninterpolation", scrInterpolation, &txtInterpolation},
                            {Label3, "Größe %"_cp, scrGroesse, &txtGroesse}};
    double oben = 240;
    for (const Reihe& r : reihen) {
        rt::PlaceControl(r.label, &fraOptionen, 120, oben, spalte - 240, zeile);
        r.label.SetCaption(r.text);
        rt::PlaceControl(r.bar, &fraOptionen, 120, oben + 270, r.box ? 2280 : spalte - 240, zeile);
        if (r.box) {
            rt::PlaceControl(*r.box, &fraOptionen, 2520, oben + 240, 720, 315);
            r.box->SetLocked(true);
        }
        oben += 660;
    }
    // The first value sits at the left end: accuracy and interpolation run backwards.
    rt::SetScrollRange(scrGenauigkeit, 200, 1, 10, 1, 10);
    rt::SetScrollRange(scrEckSchaerfe, 10, 1000, 70, 5, 50);
    rt::SetScrollRange(scrInterpolation, 3500, 10, 700, 10, 100);
    rt::SetScrollRange(scrGroesse, 1, 100, 80, 1, 10);
    txtEckSchaerfe.SetText("70");
    txtInterpolation.SetText("700");
    txtGroesse.SetText("80");

    for (rt::PictureBox* p : {&PicQuelle, &picZwischenbild}) {
        rt::PlaceControl(*p, nullptr, 3600, 120, 9480, 9480);
        p->SetBorderStyle(0);
        p->SetBackColor(gfx::vbBlack);
        p->SetScaleMode(gfx::vbPixels);
    }
    picZwischenbild.SetAutoRedraw(true);
    picZwischenbild.SetVisible(false);
    picEingang.SetVisible(false);
    picEingang.SetAutoSize(true);
    picEingang.SetBorderStyle(0);
    rt::PlaceControl(picEingang, nullptr, 3600, 120, 1500, 1500);

    // Last: the controls above were placed in twips.
    SetScaleMode(gfx::vbPixels);
}

void FrmBitmapTrace::Beschriften() {
    SetCaption(MessageTable(Sprache, 770));
    cmdOpenPicture.SetCaption(MessageTable(Sprache, 771));
    cmdKontur.SetCaption(MessageTable(Sprache, 772));
    cmdUebernehmen.SetCaption(MessageTable(Sprache, 773));
    fraOptionen.SetCaption(MessageTable(Sprache, 774));
    lbl.SetCaption(MessageTable(Sprache, 775));
    Label1.SetCaption(MessageTable(Sprache, 776));
    Label2.SetCaption(MessageTable(Sprache, 777));
    Label3.SetCaption(MessageTable(Sprache, 778));
}

// ---- settings ---------------------------------------------------------------------------------

void FrmBitmapTrace::scrGenauigkeit_Change() { SollMaxDist = scrGenauigkeit.Value() / 10.0; }

void FrmBitmapTrace::scrEckSchaerfe_Change() {
    BitmapTrace::EckSchaerfe = static_cast<float>(scrEckSchaerfe.Value() / 100.0);
    txtEckSchaerfe.SetText(vb::CStr(static_cast<int32_t>(scrEckSchaerfe.Value())));
}

void FrmBitmapTrace::scrInterpolation_Change() {
    BitmapTrace::LinienInterpolation = static_cast<int16_t>(scrInterpolation.Value());
    txtInterpolation.SetText(vb::CStr(static_cast<int32_t>(scrInterpolation.Value())));
}

void FrmBitmapTrace::scrGroesse_Change() { txtGroesse.SetText(vb::CStr(static_cast<int32_t>(scrGroesse.Value()))); }

// ---- picture ----------------------------------------------------------------------------------

void FrmBitmapTrace::cmdOpenPicture_Click() {
    SetWindowState(rt::vbMaximized);
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter("jpg, gif, bmp|*.jpg;*.bmp;*.gif");
    dlgDatei.SetDialogTitle(MessageTable(Sprache, 194));
    dlgDatei.SetInitDir(StartPfad(6));
    dlgDatei.ShowOpen();
    const std::string datei = dlgDatei.FileName();
    if (datei.empty()) return;
    StartPfad(6) = Modul_Global::OrdnerVonPfad(datei);

    // A file the loader cannot read leaves the picture shown so far in place.
    gfx::Image bild;
    if (auto fehler = rt::Guard([&] { bild = gfx::Image::Load(datei); })) {
        rt::MsgBox(MessageTable(Sprache, 1973) + "\r\n" + datei + "\r\n" + fehler->Description(), rt::vbExclamation);
        return;
    }
    picEingang.SetPicture(bild);
    picEingang.Refresh();
    rt::DoEvents();
    BildEinpassen();
    PicPunkte.Scale(-kTraceSkala, kTraceSkala, kTraceSkala, -kTraceSkala);
    picErgebniss.Scale(-kTraceSkala, kTraceSkala, kTraceSkala, -kTraceSkala);
    picErgebniss.Cls();
    picZwischenbild.Cls();
}

void FrmBitmapTrace::BildEinpassen() {
    double breite = (ScaleWidth() - PicQuelle.Left()) * 0.95;
    double hoehe = (ScaleHeight() - PicQuelle.Top()) * 0.95;
    if (breite > hoehe) breite = hoehe;
    if (hoehe > breite) hoehe = breite;
    PicQuelle.SetWidth(breite);
    PicQuelle.SetHeight(hoehe);
    PicQuelle.SetBackColor(gfx::vbBlack);
    picEingang.SetScaleMode(gfx::vbPixels);
    PicQuelle.SetScaleMode(gfx::vbPixels);
    picZwischenbild.SetVisible(false);
    const auto seite = static_cast<int32_t>(vb::CLng(PicQuelle.Width()));
    StretchPicture(seite, seite);
    rt::DoEvents();
    picZwischenbild.SetWidth(PicQuelle.Width());
    picZwischenbild.SetHeight(PicQuelle.Height());
}

void FrmBitmapTrace::StretchPicture(int32_t ZielBreite, int32_t ZielHoehe) {
    PicQuelle.SetAutoRedraw(true);
    const gfx::Image& bild = picEingang.Picture();
    const double W = bild.Width(), H = bild.Height();
    PicQuelle.SetBackColor(gfx::vbBlack);
    if (W > 0 && H > 0) {
        double f = ZielHoehe / H;
        if (!(ZielBreite >= W * f)) f = ZielBreite / W;
        const double c = vb::Round(W * f), d = vb::Round(H * f);
        const double x = c < d ? (d - c) / 2 : 0, y = c < d ? 0 : (c - d) / 2;
        PicQuelle.PaintPicture(bild, x, y, c, d);
        // The pixels the paint covers, as it rounds them, within the area.
        const int32_t w = PicQuelle.PixelWidth(), h = PicQuelle.PixelHeight();
        GemalteFlaeche = BitmapTrace::BildRechteck{std::clamp(PicQuelle.ToPixelX(x), 0, w),
                                                   std::clamp(PicQuelle.ToPixelY(y), 0, h),
                                                   std::clamp(PicQuelle.ToPixelX(x + c), 0, w),
                                                   std::clamp(PicQuelle.ToPixelY(y + d), 0, h)};
    } else {
        GemalteFlaeche.reset();
    }
    PicQuelle.SetAutoRedraw(false);
}

double FrmBitmapTrace::FlaechenpixelProBildpixel() const {
    const gfx::Image& bild = picEingang.Picture();
    if (!GemalteFlaeche || bild.Width() <= 0) return 1;
    return (GemalteFlaeche->Rechts - GemalteFlaeche->Links) / static_cast<double>(bild.Width());
}

int32_t FrmBitmapTrace::FleckGroesse() const {
    const double seite = std::ceil(2 * FlaechenpixelProBildpixel());
    return static_cast<int32_t>(std::max(4.0, seite * seite));
}

// ---- trace run --------------------------------------------------------------------------------

void FrmBitmapTrace::cmdKontur_Click() {
    if (laeuft_) return;
    laeuft_ = true;
    BitmapTrace::AbbruchAngefordert = false;
    try {
        SetWindowState(rt::vbMaximized);
        BitmapTrace::EreignissePassieren();
        Refresh();
        BitmapTrace::EreignissePassieren();
        picZwischenbild.SetVisible(true);
        picZwischenbild.ZOrder();
        MakeBlend();
        // A run that ended in its error box leaves no progress window behind.
        Modul_Global::FortschrittAnzeigen(1, 1, "");
        // The picture area shows the captured picture again (written back).
        picZwischenbild.SetVisible(false);
        cmdUebernehmen.SetEnabled(true);
    } catch (const BitmapTrace::TraceAbgebrochen&) {
        // The window was closed meanwhile: nothing of it is touched any more (that would load
        // it again); the capture goes once, here.
        Modul_Global::FortschrittAnzeigen(1, 1, "");
        if (DibBereit) {
            BitmapTrace::DibFreigeben();
            DibBereit = false;
        }
    }
    BitmapTrace::AbbruchAngefordert = false;
    laeuft_ = false;
    if (einpassenAusstehend_ && !DibBereit && IsLoaded()) {
        einpassenAusstehend_ = false;
        Form_Resize();
    }
}

void FrmBitmapTrace::MakeBlend() {
    rt::ErrorTrap trap("MakeBlend", "frmBitmapTrace");
    trap.OnAnswer([this](int a) { Antwort = a; });
    if (!DibBereit) {
        if (!trap.Step([&] {
                Bereich = BitmapTrace::BildBereich{};
                Bereich.QuellFenster = PicQuelle.hWnd();
                Bereich.ZielFenster = PicQuelle.hWnd();
                Bereich.Breite = vb::CLng(PicQuelle.ScaleWidth());
                Bereich.Hoehe = vb::CLng(PicQuelle.ScaleHeight());
            }))
            return;
        if (!trap.Step([&] { BitmapTrace::DibEinrichten(Bereich, BildDaten, BildKopie); })) return;
        if (!trap.Step([&] { BitmapTrace::BildHolen(BildDaten, BildKopie); })) return;
        DibBereit = true;
    }
    if (!trap.Step([&] { BitmapTrace::KonturBildErstellen(BildDaten); })) return;
    if (!trap.Step([&] {
            BitmapTrace::BildZurueckschreiben(BildKopie);
            BitmapTrace::EreignissePassieren();
        }))
        return;
    if (DibBereit) {
        if (!trap.Step([&] { BitmapTrace::DibFreigeben(); })) return;
        DibBereit = false;
    }
}

// ---- hand-over --------------------------------------------------------------------------------

void FrmBitmapTrace::cmdUebernehmen_Click() {
    using namespace BitmapTrace;
    // The trace takes the working figure's place: its unsaved changes are asked about first,
    // and one Undo brings it back.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Ersetzen);
    if (!ersetzen.Weiter()) return;
    frmHaupt.cmdNeu_Click();
    rt::DoEvents();
    if (MaxKoordinate == 0) return;
    frmHaupt.cmdNeu_Click();
    // The traced picture area, centred, spans the size setting's share of the canvas.
    const TraceAbbildung a = Abbildung(scrGroesse.Value() / 100.0);
    picErgebniss.Cls();
    PicPunkte.Cls();
    // A frame holds at most 32767 points: a larger trace stops there with a box, the points
    // appended so far stay.
    rt::ErrorTrap trap("cmdUebernehmen_Click", "frmBitmapTrace");
    trap.Run([&] {
        const bool erstes = false, zweites = true;
        double vx = 0, vy = 0;
        for (size_t i = 0; i < TracePunkte.size(); ++i) {
            const TracePunkt& p = TracePunkte[i];
            const int32_t c = gfx::RGB(p.R, p.G, p.B);
            const double x = a.X(p.X), y = a.Y(p.Y);
            QDB_Import_Export::PunktAnhaengen(vb::CInt(x), vb::CInt(y), c, 0, erstes, zweites);
            if (i > 0 && c != 0) {
                PicPunkte.PSet(x, y, c);
                picErgebniss.Line(vx, vy, x, y, c);
            }
            vx = x;
            vy = y;
        }
    });
    // The working figure's icon shows the trace, not the empty figure New left.
    rt::ResumeNext([] { frmIcons.Refresch_Icon(0, 0); });
    SetCaption("Bitmap Trace");
    SetWindowState(rt::vbNormal);
    // The canvas takes the focus when the main window can have it.
    rt::ResumeNext([] { frmHaupt.picFigur.SetFocus(); });
}

// ---- load, resize, unload ---------------------------------------------------------------------

void FrmBitmapTrace::Form_Load() {
    // A trace uses the settings the sliders show, also before they are moved: left at no
    // tolerance, full corner emphasis and a shorter step, a ring gave thousands of points, a
    // figure no scanner plays without flicker.
    scrGenauigkeit_Change();
    scrEckSchaerfe_Change();
    scrInterpolation_Change();
    GemalteFlaeche.reset();
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmBitmapTrace");
}

void FrmBitmapTrace::Form_Resize() {
    // The load and the run maximise the window and the hand-over sets it back to normal: the
    // picture area, fitted to the window the picture was loaded into, would then stand cut off
    // beyond the window's edge. It is fitted anew to the window as it is now; while a capture
    // exists (it is written back into the area it was taken from) once it is released.
    if (!GemalteFlaeche) return;
    if (DibBereit) {
        einpassenAusstehend_ = true;
        return;
    }
    BildEinpassen();
}

void FrmBitmapTrace::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmBitmapTrace");
    if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
    if (laeuft_) {
        // The run stops at its next event pass and releases the capture then.
        BitmapTrace::AbbruchAngefordert = true;
    } else if (DibBereit) {
        BitmapTrace::DibFreigeben();
        DibBereit = false;
    }
}
