// The colour correction of one output: the page's sliders and TTL boxes taken into the output's
// levels, the straight line from its lower to its upper level, and the output's colour table and
// curves rebuilt from them; and the ILDA colour order.
#include "editor/core/Globals.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

namespace {

// Holds the colour-correction lock for one recomputation, also when it ends with an error.
class FarbSperre {
public:
    FarbSperre() { FarbkorrekturBesetzt = true; }
    ~FarbSperre() { FarbkorrekturBesetzt = false; }
    FarbSperre(const FarbSperre&) = delete;
    FarbSperre& operator=(const FarbSperre&) = delete;
};

} // namespace

void FormOptionen::FarbenKorrigieren(int16_t Ausgabe) {
    // A call while another runs, or while the page is being loaded, is dropped, not queued.
    if (FarbkorrekturBesetzt) return;
    // The tables hold outputs 0 … 15 only.
    if (!AusgabewegGueltig(Ausgabe)) return;
    rt::DoEvents();
    FarbSperre sperre;
    for (int c = 0; c <= 2; ++c) {
        const double mn = (*kKanalMin[c])(Ausgabe), mx = (*kKanalMax[c])(Ausgabe);
        if (TTL_Gesetzt(Ausgabe, c) == 1) {
            Steigung(Ausgabe, c) = 255.0;
            Offset(Ausgabe, c) = 0;
        } else {
            // The line through (0, lower level) and (255, upper level).
            Steigung(Ausgabe, c) = (mn - mx) / (0.0 - 255.0);
            Offset(Ausgabe, c) = mn;
        }
    }
    // No upper level: the laser has no such colour, TTL or not.
    for (int c = 0; c <= 2; ++c)
        if ((*kKanalMax[c])(Ausgabe) == 0) Steigung(Ausgabe, c) = 0;
    frmHaupt.Laserfarbpalette_Erstellen(Ausgabe);
}

void FormOptionen::SchiebereglerFuerFarbkorrekturÜbernehmen() {
    if (FarbkorrekturBesetzt || !AusgabewegGueltig(HardwareNr)) return;
    const int n = HardwareNr;
    for (int c = 0; c <= 2; ++c) TTL_Gesetzt(n, c) = checkTTL(c).Value() == rt::vbChecked ? 1 : 0;
    for (int c = 0; c <= 2; ++c) {
        (*kKanalMin[c])(n) = static_cast<uint8_t>(scrMin(c).Value());
        (*kKanalMitte[c])(n) = static_cast<uint8_t>(scryWertStuetzpunkt(c).Value());
        (*kKanalPosition[c])(n) = static_cast<uint8_t>(scrxWertStuetzpunkt(c).Value());
        (*kKanalMax[c])(n) = static_cast<uint8_t>(scrMax(c).Value());
    }
}

// Every handler of the page takes over the whole page and recomputes the shown output, so the
// curves and the laser follow the sliders live.
void FormOptionen::checkTTL_Click(int /*Index*/) {
    if (!AusgabewegGueltig(HardwareNr)) return;
    SchiebereglerFuerFarbkorrekturÜbernehmen();
    FarbenKorrigieren(HardwareNr);
}

void FormOptionen::FarbreglerGeaendert(rt::ScrollBar& Regler, bool ErstEreignisse) {
    if (!AusgabewegGueltig(HardwareNr)) return;
    if (ErstEreignisse) rt::DoEvents();
    SchiebereglerFuerFarbkorrekturÜbernehmen();
    FarbenKorrigieren(HardwareNr);
    rt::DoEvents();
    Regler.Refresh();
}

void FormOptionen::scrMax_Change(int Index) { FarbreglerGeaendert(scrMax(Index), false); }
void FormOptionen::scrMin_Change(int Index) { FarbreglerGeaendert(scrMin(Index), true); }
void FormOptionen::scrxWertStuetzpunkt_Change(int Index) { FarbreglerGeaendert(scrxWertStuetzpunkt(Index), true); }
void FormOptionen::scryWertStuetzpunkt_Change(int Index) { FarbreglerGeaendert(scryWertStuetzpunkt(Index), true); }

void FormOptionen::RGB_Order_Click(int Index) {
    if (Index == 0) {
        IldaRotVersatz = -1;
        IldaBlauVersatz = 1;
    } else if (Index == 1) {
        IldaRotVersatz = 1;
        IldaBlauVersatz = -1;
    }
    rt::MsgBox(MessageTable(Sprache, 825));
}
