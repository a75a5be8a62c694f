#include "editor/sequencer/frmSequenzer.h"

#include "editor/shows/ShowParts.h"
#include "editor/core/Globals.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

FrmSequenzer frmSequenzer;

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {
    mnuShowLaden.Click = [this] { mnuShowLaden_Click(); };
    Anhalten_.Click = [this] { Anhalten__Click(); };
    Prev.Click = [this] { Prev_Click(); };
    Play.Click = [this] { Play_Click(); };
    PlayHQ.Click = [this] { PlayHQ_Click(); };
    picTime.DblClick = [this] { WaveDataNeuErzeugen(); };
}

void FrmSequenzer::Design() {
    PicPreview.Move(120, 120, 3000, 3000);
    PicPreview.SetBackColor(rt::vbBlack);
    PicPreview.Scale(-32768, 32767, 32767, -32768);
    txtInfo.SetMultiLine(true);
}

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
// The transport comes with the timeline window. Until then the stop ends the timeline show
// and switches laser output off, so no beam is left standing when the play loop leaves at
// the loop end or the media end.
void FrmSequenzer::Anhalten__Click() {
    PENDING();
    TimelineSpielt = false;
    if (frmHaupt.cmdPlay.Caption() != MessageTable(Sprache, 61)) frmHaupt.LaserAnAus();
}
void FrmSequenzer::Prev_Click() { PENDING(); }
void FrmSequenzer::Play_Click() { PENDING(); }
void FrmSequenzer::PlayHQ_Click() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmSequenzer::SkinnAktualisieren() {
    PENDING();
    Load();
}

void FrmSequenzer::optDeviceNr_Click(int) { PENDING(); }

// The show file and its loading come with the show; until then the pending name stays as set.
void FrmSequenzer::mnuShowLaden_Click() { PENDING(); }
void FrmSequenzer::TimeLineNeuZeinchen() { PENDING(); }
void FrmSequenzer::Paint_Wave() { PENDING(); }
