// The time grid: marks tapped along the music, shown as lines on the lanes, that mouse edits
// snap to; its five menu commands and its file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <cstring>
#include <string>

namespace {

// Tagged values of the grid file: the value's type code, then the value.
constexpr uint16_t kRasterLeer = 0, kRasterDouble = 5;
// The format byte follows the mark count. The reader steps over it to reach the first tagged value
// and does not compare it.
constexpr uint8_t kRasterFormat = 1;
const char* const kRasterFilter = "*.rst(QD-Raster Datei)|*.rst";

void RasterMenuesFreigeben(bool an) {
    frmSequenzer.mnuRasterAnAus.SetEnabled(an);
    frmSequenzer.mnuRasterSpeichern.SetEnabled(an);
    frmSequenzer.mnuRasterLoeschen.SetEnabled(an);
}

// Copies one raw value out of the file bytes and advances pos. When too few bytes are left, pos
// and v stay untouched, so reads can be chained with && and stop at the first short one.
template <class T>
bool RasterLesen(const vb::FileBytes& b, std::size_t& pos, T& v) {
    if (b.size() < pos + sizeof(T)) return false;
    std::memcpy(&v, b.data() + pos, sizeof(T));
    pos += sizeof(T);
    return true;
}

} // namespace

// Snaps a time to the nearest mark, which relies on ascending marks. With marks 1000, 2000 and
// 3000, the time 1499 gives 1000 and 1500 gives 2000. Times further outside than the neighbouring
// interval is long, here below 0 or above 4000, come back unchanged.
int32_t FrmSequenzer::TimeRaster(int32_t Zeit) {
    rt::ErrorTrap trap("TimeRaster", "frmSequenzer");
    trap.Short(" in sub TimeRaster in formSequenzer");
    const long n = Zeitraster.UBound();
    // One mark has no interval to measure.
    if (n < 2) return Zeit;
    int32_t ergebnis = Zeit;
    trap.Step([&] {
        const double x = Zeit;
        if (x < Zeitraster(1) - (Zeitraster(2) - Zeitraster(1))) return;
        if (x > Zeitraster(n) + (Zeitraster(n) - Zeitraster(n - 1))) return;
        for (long k = 1; k <= n - 1; ++k) {
            // The midpoint is cut to a whole number: marks 1000 and 1501 give 1250.
            const int32_t mitte = vb::CLng(Zeitraster(k) + Zeitraster(k + 1)) / 2;
            if (x < mitte) {
                ergebnis = vb::CLng(Zeitraster(k));
                return;
            }
        }
        ergebnis = vb::CLng(Zeitraster(n));
    });
    return ergebnis;
}

// Keeps RasterAn and the menu tick in agreement: the grid is on only with at least one mark and a
// set tick, otherwise both go off. Callers set the tick first, because it is read here.
void FrmSequenzer::RasterAnRegel() {
    RasterAn = Zeitraster.UBound() > 0 && mnuRasterAnAus.Checked();
    if (!RasterAn) mnuRasterAnAus.SetChecked(false);
}

void FrmSequenzer::mnuRasterAnAus_Click() {
    mnuRasterAnAus.SetChecked(!mnuRasterAnAus.Checked());
    RasterAnRegel();
    AusgabeNeuMalen();
}

void FrmSequenzer::mnuRasterErstellen_Click() { EventsBearbeiten(5, 0, 0); }

void FrmSequenzer::RasterMarkeSetzen() {
    const double t = ShowMedienPlayer.DS_GetPosition() * 1000;
    // Marks are appended in tapping order behind the unused element 0, so the first tap lands in
    // element 1.
    Zeitraster.ReDimPreserve(0, Zeitraster.UBound() + 1);
    Zeitraster(Zeitraster.UBound()) = t;
    // The mark is already stored, so a failed drawing call costs only the line on the screen.
    rt::ResumeNext([&] { picSpur.Line(t, picSpur.ScaleTop(), t, picSpur.ScaleTop() + picSpur.ScaleHeight(), gfx::RGB(0, 0, 0)); });
    rt::DoEvents();
}

void FrmSequenzer::RasterAufnahmeBeenden() {
    // Stop the media the tapping started: tapping plays it without marking the timeline as
    // playing, so the stop runs whatever that flag says.
    rt::ResumeNext([&] { Anhalten__Click(); });
    if (Zeitraster.UBound() >= 1) {
        RasterMenuesFreigeben(true);
        RasterAn = true;
    }
    RasterAufnahme = false;
    mnuRasterAnAus.SetChecked(true);
    AusgabeNeuMalen();
}

// Reads into a local array and replaces Zeitraster only after the last value was read, so a
// damaged file leaves the current grid in place.
bool FrmSequenzer::RasterDateiLesen(const std::string& Pfad) {
    vb::FileBytes b;
    bool gelesen = rt::ResumeNext([&] { b = vb::ReadFileBytes(Pfad); });
    std::size_t pos = 0;
    int32_t n = 0;
    uint8_t format = 0;
    vb::VBArray<double> neu;
    if (gelesen) gelesen = RasterLesen(b, pos, n) && RasterLesen(b, pos, format);
    // Every tagged value takes two bytes at least: a count the file cannot hold is damage.
    if (gelesen) gelesen = n >= 0 && static_cast<uint64_t>(n) + 1 <= (b.size() - pos) / 2;
    if (gelesen) {
        neu.ReDim(0, n);
        for (long k = 0; gelesen && k <= n; ++k) {
            uint16_t typ = 0;
            gelesen = RasterLesen(b, pos, typ);
            if (!gelesen) break;
            if (typ == kRasterDouble) {
                double v = 0;
                gelesen = RasterLesen(b, pos, v);
                neu(k) = v;
            } else {
                // An unknown type code has no known length, so the next value could not be located
                // and the whole file is refused. An empty value has no bytes after its code.
                gelesen = typ == kRasterLeer;
            }
        }
    }
    if (!gelesen) {
        rt::MsgBox(MessageTable(Sprache, 1946) + Pfad, rt::vbOKOnly);
        return false;
    }
    Zeitraster = std::move(neu);
    return true;
}

// Writes the layout RasterDateiLesen expects: count, format byte, an empty value for element 0,
// then code and double for each mark. Three marks take 4 + 1 + 2 + 3 * 10 = 37 bytes.
void FrmSequenzer::RasterDateiSchreiben(const std::string& Pfad) {
    vb::File f;
    f.OpenReplacing(Pfad, vb::OpenMode::Binary);
    // The cast fixes the count at four bytes, whatever size long has on the platform.
    f.Put(static_cast<int32_t>(Zeitraster.UBound()));
    f.Put(kRasterFormat);
    f.Put(kRasterLeer);
    for (long k = 1; k <= Zeitraster.UBound(); ++k) {
        f.Put(kRasterDouble);
        f.Put(Zeitraster(k));
    }
    f.Close();
}

void FrmSequenzer::mnuRasterLaden_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(kRasterFilter);
    dlgDatei.SetDialogTitle("Load Raster");
    dlgDatei.ShowOpen();
    if (dlgDatei.FileName().empty()) return;
    const std::string Pfad = Modul_Global::PfadPruefen(dlgDatei.FileName());
    if (!RasterDateiLesen(Pfad)) return;
    RasterMenuesFreigeben(true);
    // The tick is a request: for a file with no marks RasterAnRegel takes it back.
    mnuRasterAnAus.SetChecked(true);
    RasterAnRegel();
    AusgabeNeuMalen();
}

void FrmSequenzer::mnuRasterSpeichern_Click() {
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(kRasterFilter);
    dlgDatei.SetDialogTitle("Save Raster");
    dlgDatei.ShowSave();
    if (dlgDatei.FileName().empty()) return;
    const std::string Pfad = Modul_Global::PfadPruefen(dlgDatei.FileName());
    rt::ErrorTrap trap("mnuRasterSpeichern_Click", "frmSequenzer");
    trap.Run([&] { RasterDateiSchreiben(Pfad); });
}

void FrmSequenzer::mnuRasterLoeschen_Click() {
    // Only element 0 remains, which the other grid code reads as no marks.
    Zeitraster.ReDim(0, 0);
    mnuRasterAnAus.SetChecked(false);
    RasterAn = false;
    RasterMenuesFreigeben(false);
    AusgabeNeuMalen();
}
