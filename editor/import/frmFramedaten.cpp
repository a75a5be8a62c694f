#include "editor/import/frmFramedaten.h"

#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

FrmFramedaten frmFramedaten;
int32_t FramedatenPunkt = -1;

namespace {

// A palette channel as a byte; outside entries and odd values count as black.
int FramedatenKanal(long nr, int kanal) {
    if (!Farbtabelle.IsDimensioned() || nr < Farbtabelle.LBound(1) || nr > Farbtabelle.UBound(1)) return 0;
    const double w = Farbtabelle(nr, kanal);
    if (std::isnan(w)) return 0;
    return static_cast<int>(std::clamp(std::nearbyint(w), 0.0, 255.0));
}

// The grid's row span from the first non-fixed column to the last, in the given colours.
void FramedatenZeileFaerben(rt::FlexGrid& g, int zeile, int32_t hinten, int32_t vorne) {
    if (zeile < 0 || zeile >= g.Rows()) return;
    for (int s = g.FixedCols(); s < g.Cols(); ++s) {
        g.SetRow(zeile);
        g.SetCol(s);
        g.SetCellBackColor(hinten);
        g.SetCellForeColor(vorne);
    }
}

// Puts the grid's busy flag back to `danach` and its drawing on, however a handler is left.
class ZustandZurueck {
public:
    ZustandZurueck(FrmFramedaten& f, bool danach) : f_(f), danach_(danach) {}
    ~ZustandZurueck() {
        rt::ResumeNext([this] { f_.Grid.SetRedraw(true); });
        f_.GridBesetzt = danach_;
    }
    ZustandZurueck(const ZustandZurueck&) = delete;
    ZustandZurueck& operator=(const ZustandZurueck&) = delete;

private:
    FrmFramedaten& f_;
    bool danach_;
};

} // namespace

FrmFramedaten::FrmFramedaten() : Form("frmFramedaten") {
    Grid.SelChange = [this] { Grid_SelChange(); };
    Grid.DblClick = [this] { Grid_DblClick(); };
}

void FrmFramedaten::Design() {
    SetCaption("Frame Data");
    SetBorderStyle(rt::vbSizableToolWindow);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetBackColor(rt::vbButtonFace);
    SetVisible(false);
    Move(0, 0, kBreite, 6000);
    Grid.SetCols(5);
    Grid.SetRows(2);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    for (int s = 0; s < 5; ++s) Grid.SetColWidth(s, 1000);
    Grid.Move(0, 0, kBreite - 300, 5550);
}

void FrmFramedaten::Refresh_Daten() {
    rt::FlexGrid& g = Grid;
    // Moving the current cell to paint raises the selection event: it must not take the
    // painting for a user's selection. However the refill ends, the flag goes back to what it
    // was and the grid draws again, or the grid would stay frozen for the session.
    ZustandZurueck zurueck(*this, GridBesetzt);
    GridBesetzt = true;
    g.SetRedraw(false);
    auto& spur = Tracks(EditorSpur);
    const int n = std::max<int>(0, frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame));
    g.SetRows(n + 1);
    const char* kopf[] = {"Nr.", "X", "Y", "Col.Nr.", "Status"};
    for (int s = 0; s < 5; ++s) g.SetTextMatrix(0, s, kopf[s]);
    // Points exist only when the count found the track's figure and frame: a track without a
    // figure (a show part) or on no frame lists the header alone.
    for (int k = 1; k <= n; ++k) {
        FramedatenZeileFaerben(g, k, g.BackColor(), g.ForeColor());
        const LaserPoint& p = Figures(spur.Figur).Frames(spur.Frame).Punkte(k);
        g.SetTextMatrix(k, 0, vb::CStr(static_cast<int32_t>(k)));
        g.SetTextMatrix(k, 1, vb::CStr(p.X));
        g.SetTextMatrix(k, 2, vb::CStr(p.Y));
        g.SetTextMatrix(k, 3, vb::CStr(p.Farbe));
        g.SetTextMatrix(k, 4, vb::CStr(static_cast<int32_t>(p.Status)));
        const int r = FramedatenKanal(p.Farbe, 0), gr = FramedatenKanal(p.Farbe, 1), b = FramedatenKanal(p.Farbe, 2);
        g.SetRow(k);
        g.SetCol(3);
        // One step lighter, so black stays apart from the grid's own black.
        g.SetCellBackColor(rt::RGB(std::min(r + 1, 255), std::min(gr + 1, 255), std::min(b + 1, 255)));
        g.SetCellForeColor(rt::RGB(255 - r, 255 - gr, 255 - b));
    }
    for (int k = 1; k < g.Rows(); ++k) {
        g.SetRow(k);
        g.SetCol(0);
        g.SetCellBackColor(g.BackColorBkg());
    }
    if (MarkiertePunkte.IsDimensioned()) {
        for (long i = 1; i <= MarkiertePunkte(0) && i <= MarkiertePunkte.UBound(); ++i) {
            const int m = MarkiertePunkte(i);
            if (m < 0 || g.Rows() < m + 1) break;
            g.SetRow(m);
            g.SetCol(0);
            g.SetCellBackColor(rt::RGB(255, 0, 0));
        }
    }
    // The painting moved the current cell to the last row: back to the top of the list.
    g.SetRow(g.Rows() > 1 ? 1 : 0);
    g.SetCol(0);
    g.SetTopRow(g.Rows() > 1 ? 1 : 0);
    FramedatenLetzteZeile = 1;
    FramedatenPunkt = -1;
}

void FrmFramedaten::Grid_SelChange() {
    if (GridBesetzt) return;
    ZustandZurueck zurueck(*this, false);
    GridBesetzt = true;
    rt::FlexGrid& g = Grid;
    g.SetRedraw(false);
    const int zeile = g.Row(), spalte = g.Col();
    FramedatenZeileFaerben(g, FramedatenLetzteZeile, g.BackColor(), g.ForeColor());
    FramedatenZeileFaerben(g, zeile, g.BackColorSel(), g.ForeColorSel());
    g.SetRow(zeile);
    g.SetCol(spalte);
    g.SetRedraw(true);
    FramedatenLetzteZeile = zeile;
    int32_t nr = -1;
    if (zeile >= 1) rt::ResumeNext([&] { nr = vb::CLng(g.TextMatrix(zeile, 0)); });
    FramedatenPunkt = nr;
    frmHaupt.BildMalen(EditorSpur, false);
}

void FrmFramedaten::Grid_DblClick() {
    rt::FlexGrid& g = Grid;
    if (g.Row() == 0) return;
    if (g.Col() != 0) {
        rt::DoEvents();
        frmHaupt.BildMalen(EditorSpur, false);
        return;
    }
    int16_t p = 0;
    if (!rt::ResumeNext([&] { p = vb::CInt(g.TextMatrix(g.Row(), 0)); })) return;
    if (!MarkiertePunkte.IsDimensioned()) MarkiertePunkte.ReDim(0, 0);
    const long anzahl = MarkiertePunkte(0);
    long stelle = 0;
    for (long i = 1; i <= anzahl && i <= MarkiertePunkte.UBound(); ++i)
        if (MarkiertePunkte(i) == p) {
            stelle = i;
            break;
        }
    if (stelle > 0) {
        for (long i = stelle; i < anzahl; ++i) MarkiertePunkte(i) = MarkiertePunkte(i + 1);
        MarkiertePunkte(0) = static_cast<int16_t>(anzahl - 1);
        MarkiertePunkte.ReDimPreserve(0, anzahl - 1);
        if (anzahl - 1 == 0) frmHaupt.optHand.SetBackColor(rt::vbWhite);
    } else {
        MarkiertePunkte(0) = static_cast<int16_t>(anzahl + 1);
        frmHaupt.optHand.SetBackColor(rt::RGB(255, 0, 0));
        MarkiertePunkte.ReDimPreserve(0, anzahl + 1);
        MarkiertePunkte(anzahl + 1) = p;
    }
    frmHaupt.BildMalen(EditorSpur, false);
}

void FrmFramedaten::Form_Load() {
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    const double breite = Width();
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmFramedaten");
    if (Width() < breite) SetWidth(breite);
}

void FrmFramedaten::Form_Resize() {
    if (WindowState() == rt::vbMaximized) {
        SetWindowState(rt::vbNormal);
        return;
    }
    if (WindowState() == rt::vbMinimized) return;
    if (Width() != kBreite) SetWidth(kBreite);
    Grid.Move(Grid.Left(), Grid.Top(), 5280, std::max(0.0, Height() - 450));
}

void FrmFramedaten::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmFramedaten");
    frmHaupt.mnuFrameInfos.SetChecked(false);
}
