// The marked-point commands of the edit panel: paste (0), cut (1), colour (2), the rotate
// caption toggle (3), copy (4) and erase (100), one Click of the cmdDo array. The point
// clipboard is frame 0 of the frame clipboard, so a frame copy can be pasted as points.
//
// Cut and erase remove exactly the marked indices (a point marked twice once); a point whose
// colour number happens to be -2 in a file stays. A paste that would take the frame past
// 32767 points is refused with a message before anything changes.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/live/frmLive.h"
#include "editor/text/frmZeichensatz.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <string>
#include <vector>

namespace {

bool cmdDoBesetzt = false;

constexpr long kPunktObergrenze = 32767;
constexpr int kTextZuVielePunkteEinfuegen = 1952;

// EditierenAktiv for the time a point array is rebuilt, cleared on every way out.
class PunktAenderung {
public:
    PunktAenderung() { EditierenAktiv = true; }
    ~PunktAenderung() { EditierenAktiv = false; }
    PunktAenderung(const PunktAenderung&) = delete;
    PunktAenderung& operator=(const PunktAenderung&) = delete;
};

// The end of every call: the box unticked while the flag still holds (the Click that raises
// is swallowed), then the flag cleared.
class cmdDoEnde {
public:
    cmdDoEnde(FrmHaupt& h, int index) : h_(h), index_(index) {}
    ~cmdDoEnde() {
        rt::ResumeNext([this] {
            if (h_.cmdDo.Exists(index_)) h_.cmdDo(index_).SetValue(rt::vbUnchecked);
        });
        cmdDoBesetzt = false;
    }
    cmdDoEnde(const cmdDoEnde&) = delete;
    cmdDoEnde& operator=(const cmdDoEnde&) = delete;

private:
    FrmHaupt& h_;
    int index_;
};

vb::VBArray<LaserPoint>& BearbeitetePunkte() {
    const TrackState& spur = Tracks(EditorSpur);
    return Figures(spur.Figur).Frames(spur.Frame).Punkte;
}

long MarkiertAnzahl() { return MarkiertePunkte.UBound() >= 0 ? MarkiertePunkte(0) : 0; }

// The point the marked entry z names; an index outside the frame is error 9.
LaserPoint& MarkierterPunkt(vb::VBArray<LaserPoint>& punkte, long z) {
    const long i = MarkiertePunkte(z);
    if (i < 1 || i > punkte.UBound()) vb::Raise(vb::ErrSubscriptOutOfRange);
    return punkte(i);
}

void KopierSchritt(FrmHaupt& h, int Index) {
    auto& punkte = BearbeitetePunkte();
    const long anzahl = MarkiertAnzahl();
    // Built aside, so a failing copy keeps the old clipboard.
    vb::VBArray<FigureFrame> ablage(0, 0);
    ablage(0).Punkte.ReDim(0, anzahl);
    for (long z = 1; z <= anzahl; ++z) ablage(0).Punkte(z) = MarkierterPunkt(punkte, z);
    FrameZwischenablage = std::move(ablage);
    h.EinfuegenFreigeben();
    if (Index == 4) Modul_Global::MarkierungAufheben();
}

void LoeschSchritt() {
    PunktAenderung aenderung;
    auto& punkte = BearbeitetePunkte();
    const long n = punkte.UBound();
    std::vector<bool> weg(static_cast<std::size_t>(n + 1), false);
    for (long z = 1; z <= MarkiertAnzahl(); ++z) {
        const long i = MarkiertePunkte(z);
        if (i >= 1 && i <= n) weg[static_cast<std::size_t>(i)] = true;
    }
    long ziel = 1;
    for (long i = 1; i <= n; ++i)
        if (!weg[static_cast<std::size_t>(i)]) punkte(ziel++) = punkte(i);
    punkte.ReDimPreserve(punkte.LBound(), ziel - 1);
    Modul_Global::MarkierungAufheben();
}

void EinfuegeSchritt(FrmHaupt& h) {
    const long m = FrameZwischenablage.IsDimensioned() && FrameZwischenablage(FrameZwischenablage.LBound()).Punkte.IsDimensioned()
                       ? FrameZwischenablage(FrameZwischenablage.LBound()).Punkte.UBound()
                       : 0;
    // Refused before the marks or the frame change.
    if (BearbeitetePunkte().UBound() + m > kPunktObergrenze) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, kTextZuVielePunkteEinfuegen), rt::vbOKOnly);
        return;
    }
    Modul_Global::MarkierungAufheben();
    {
        PunktAenderung aenderung;
        auto& punkte = BearbeitetePunkte();
        const auto& ablage = FrameZwischenablage(FrameZwischenablage.LBound()).Punkte;
        const long n = punkte.UBound();
        punkte.ReDimPreserve(punkte.LBound(), n + m);
        MarkiertePunkte.ReDimPreserve(0, m);
        MarkiertePunkte(0) = static_cast<int16_t>(m);
        for (long z = 1; z <= m; ++z) {
            punkte(n + z) = ablage(z);
            MarkiertePunkte(z) = static_cast<int16_t>(n + z);
        }
        if (m > 0) h.optHand.SetBackColor(255);
        h.BildMalen(EditorSpur, false);
    }
}

void FarbSchritt(FrmHaupt& h) {
    auto& punkte = BearbeitetePunkte();
    const int32_t farbe = vb::CLng(h.Farbe);
    for (long z = 1; z <= MarkiertAnzahl(); ++z) {
        LaserPoint& p = MarkierterPunkt(punkte, z);
        if (p.Farbe >= 1 || h.AlsoBlank) p.Farbe = farbe;
    }
    if (h.AlsoBlank) h.PolyLineEndpunktcheck();
    h.BildMalen(EditorSpur, false);
}

void DrehBeschriftung(FrmHaupt& h) {
    rt::CheckBox& knopf = h.cmdDo(3);
    if (knopf.Caption() == MessageTable(Sprache, 13)) {
        knopf.SetCaption(MessageTable(Sprache, 14));
        h.picFigur.SetCurrentX(-32768);
        h.picFigur.SetCurrentY(110);
        h.picFigur.SetForeColor(0xFFFFFF);
        h.picFigur.Print(MessageTable(Sprache, 35));
    } else {
        knopf.SetCaption(MessageTable(Sprache, 13));
    }
}

} // namespace

void FrmHaupt::cmdDo_Click(int Index) {
    if (cmdDoBesetzt) return;
    cmdDoBesetzt = true;
    cmdDoEnde ende(*this, Index);
    rt::ErrorTrap trap("cmdDo_Click", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .Suffix([Index] { return " Index war=" + std::to_string(Index); })
        .OnAnswer([this](int a) { Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        if (Index == 0 || Index == 1) WriteUndo();
        const long anzahl = MarkiertAnzahl();
        if (Index == 1 || (Index == 4 && anzahl > 0)) KopierSchritt(*this, Index);
        if ((Index == 1 || Index == 100) && anzahl >= 1) LoeschSchritt();
        if (Index == 0) EinfuegeSchritt(*this);
        if (Index == 2 && anzahl >= 1) FarbSchritt(*this);
        if (Index == 3) DrehBeschriftung(*this);
    });
}

void FrmHaupt::cmdText_Click() {
    rt::ErrorTrap trap("cmdText_Click", "frmHaupt");
    trap.Short(" in frmHaupt cmdText_Click");
    // Output stops while the text window opens (the play loop ends when the captions change)
    // and starts again from the laser-start timer.
    bool ausgabeLief = false;
    trap.Step([&] {
        if (!ausgabe::Laeuft()) return;
        ausgabe::Beschriften(61);
        ausgabeLief = true;
    });
    trap.Step([] { Modul_Global::FensterImVordergrund(FigurenFensterHandle, false); });
    trap.Step([] { frmZeichensatz.Show(); });
    trap.Step([this] {
        if (FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
    });
    trap.Step([&] {
        if (ausgabeLief) tmrLaserausgabeStart.SetEnabled(true);
    });
}
