#include "editor/sequencer/frmSequenzer.h"

#include "editor/shows/ShowParts.h"
#include "platform/diag/Pending.h"

FrmSequenzer frmSequenzer;

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {}

void FrmSequenzer::BeschrifteSequenzerButtons() { PENDING(); }

void FrmSequenzer::cmdNeuZeichnen_MouseUp(int, int, float, float) { PENDING(); }

// Reading show-part files comes with the show projects; until then the table gets the slot
// (empty), so the entry has a show part to point at.
void FrmSequenzer::LoadShowpart(long Nr, const std::string& Pfad) {
    PENDING();
    if (Pfad.empty() || Nr < 0) return;
    if (Nr > Showparts.UBound()) {
        const long alt = Showparts.UBound();
        Showparts.ReDimPreserve(Showparts.LBound(), Nr);
        for (long i = alt + 1; i <= Nr; ++i) Showparts(i) = LeererShowpart();
    }
}

void FrmSequenzer::Showpart_Speichern(int16_t& /*DateinameBekannt*/, std::string /*Pfad_und_Dateiname*/) { PENDING(); }
