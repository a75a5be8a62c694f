// The DMX input routing window and its file.
#include "editor/live/frmDMXZuordnung.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/live/InputRouting.h"
#include "editor/output/DeviceTable.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Files.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"
#include "platform/win/AtomicFile.h"

#include <algorithm>
#include <string>

// Edits the table DmxInZuordnung, which ties DMX input channels to a lane position and a set of
// tracks, and ties each live function to one channel. The window keeps no copy:
// Refresh_frmdmxZuordnung copies the table into the controls, and the click handlers write a
// changed control straight back. RefreshAktiv separates the two directions, so filling the
// controls is not taken for input. Saving and loading pass the whole table through a file, then
// offer to enter its path in the settings for automatic loading. Form_Load must fill the lists
// before a refresh can select anything in them.
FrmDMXZuordnung frmDMXZuordnung;

namespace {

constexpr int kDmxRoutingDateiFehler = 321;  // invalid file format
// Form_Load and Form_Unload must pass the same key, or the saved window position is not found
// again.
constexpr const char* kDmxRoutingPlatz = "frmdmxZuordnung";
constexpr const char* kDmxRoutingDateiName = "Name of input Routing file:  ";

std::string DmxRoutingText(int nummer) { return MessageTable(Sprache, nummer); }

} // namespace

FrmDMXZuordnung::FrmDMXZuordnung() : Form("frmDMXZuordnung") {
    // Change, Click and Scroll end in the same handler, so one selection may run it several times.
    // That does no harm, as the handler only shows the selected channel again.
    lstDMXKanal.Change = [this] { lstDMXKanal_Click(); };
    lstDMXKanal.Click = [this] { lstDMXKanal_Click(); };
    lstDMXKanal.Scroll = [this] { lstDMXKanal_Click(); };
    optEffektspur.Click = [this](int i) { optEffektspur_Click(i); };
    lstAusgabeAuf.Click = [this] { lstAusgabeAuf_Click(); };
    lstLiveDMXKanal.Change = [this](int i) { lstLiveDMXKanal_Click(i); };
    lstLiveDMXKanal.Click = [this](int i) { lstLiveDMXKanal_Click(i); };
    lstLiveDMXKanal.DblClick = [this](int i) { lstLiveDMXKanal_Click(i); };
    lstLiveDMXKanal.Scroll = [this](int i) { lstLiveDMXKanal_Click(i); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdDMXZuordnungResett.Click = [this] { cmdDMXZuordnungResett_Click(); };
}

// Left the channel's lane position and tracks, right the 24 live functions in two columns,
// below the channel-offset note, the buttons and the loaded file.
void FrmDMXZuordnung::Design() {
    SetCaption("DMX Zuordnung");
    SetBorderStyle(rt::vbFixedSingle);
    SetWidth(11980);
    SetHeight(9900);
    rt::PlaceControl(Frame1, nullptr, 120, 120, 5700, 7080);
    rt::PlaceControl(Label1.Add(0), &Frame1, 120, 300, 1200, 255);
    rt::PlaceControl(lstDMXKanal, &Frame1, 120, 600, 1200, 315);
    rt::PlaceControl(Label3.Add(0), &Frame1, 1440, 300, 2100, 255);
    // Option index o stands for lane position o + 1, so the 20 buttons cover the values 1 to 20
    // kept in Effektspur.
    for (int o = 0; o <= 19; ++o) rt::PlaceControl(optEffektspur.Add(o), &Frame1, 1440, 600 + o * 315, 2100, 285);
    rt::PlaceControl(Label4, &Frame1, 3660, 300, 1900, 255);
    lstAusgabeAuf.SetMultiSelect(1);
    rt::PlaceControl(lstAusgabeAuf, &Frame1, 3660, 600, 1920, 6300);

    rt::PlaceControl(Frame2, nullptr, 5940, 120, 5880, 7080);
    rt::PlaceControl(Label3.Add(1), &Frame2, 120, 300, 1800, 255);
    rt::PlaceControl(Label1.Add(1), &Frame2, 1920, 300, 1080, 255);
    for (int k = 0; k < 24; ++k) {
        // Integer division gives the column and the remainder the row: k = 13 lands in column 1,
        // row 1, at left 3000 and top 1125.
        const double links = 120 + (k / 12) * 2880;
        const double oben = 600 + (k % 12) * 525;
        rt::Label& l = lblBezeichnung.Add(k);
        rt::PlaceControl(l, &Frame2, links, oben + 30, 1900, 255);
        rt::PlaceControl(lstLiveDMXKanal.Add(k), &Frame2, links + 1920, oben, 840, 315);
    }

    Label5.SetWordWrap(true);
    rt::PlaceControl(Label5, nullptr, 120, 7320, 11700, 1000);
    rt::PlaceControl(cmdSpeichern, nullptr, 120, 8400, 2700, 375);
    rt::PlaceControl(cmdLaden, nullptr, 2940, 8400, 2700, 375);
    rt::PlaceControl(cmdDMXZuordnungResett, nullptr, 5760, 8400, 2700, 375);
    rt::PlaceControl(lblGeladeneDatei, nullptr, 120, 8940, 11700, 255);
}

void FrmDMXZuordnung::Form_Load() {
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, kDmxRoutingPlatz);
    rt::DoEvents();
    Beschriften();
    lstDMXKanal.Clear();
    for (int k = 0; k < kLiveFunktionen; ++k) lstLiveDMXKanal(k).Clear();
    // Limits the list to the channels the routing table holds. Entry i - 1 shows channel i, which
    // is why the handlers add 1 to a list index.
    const long kanaele = std::clamp(static_cast<long>(DmxKanalzahl), 0L, kDmxInKanaele);
    for (long i = 1; i <= kanaele; ++i) {
        lstDMXKanal.AddItem(std::to_string(i));
        for (int k = 0; k < kLiveFunktionen; ++k) lstLiveDMXKanal(k).AddItem(std::to_string(i));
    }
    if (lstDMXKanal.ListCount() > 0) lstDMXKanal.SetListIndex(0);
    // Shows channel 1 explicitly, so the live functions and tracks are filled even when the
    // channel list stayed empty.
    Refresh_frmdmxZuordnung(1);
}

void FrmDMXZuordnung::Form_Unload(int&) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, kDmxRoutingPlatz);
}

// Gives 0 when no entry is selected, since ListIndex is then -1. The handlers that write to the
// table reject that value as below channel 1.
long FrmDMXZuordnung::AngezeigterKanal() const { return lstDMXKanal.ListIndex() + 1; }

void FrmDMXZuordnung::Refresh_frmdmxZuordnung(long DMXKanalNr) {
    if (DMXKanalNr < 1 || DMXKanalNr > kDmxInKanaele) return;
    // From here to the end of the refresh, the click handlers that store values return at once.
    // Without this, setting the controls one by one would write half-updated selections back into
    // the table.
    RefreshAktiv = true;
    const DmxInKanalZuordnung& k = DmxInZuordnung.Timeline(DMXKanalNr);
    if (k.Effektspur >= 1 && k.Effektspur <= 20) {
        optEffektspur(k.Effektspur - 1).SetValue(true);
    } else {
        // A position outside 1 to 20 has no button, so all are cleared and none keeps the state of
        // the channel shown before.
        for (int o = 0; o <= 19; ++o) optEffektspur(o).SetValue(false);
    }
    // A track is selected exactly when its stored value is -1; lstAusgabeAuf_Click writes the same
    // -1 or 0.
    for (int t = kRoutingSpuren - 1; t >= 0; --t)
        if (t < lstAusgabeAuf.ListCount()) lstAusgabeAuf.SetSelected(t, k.Spur[static_cast<std::size_t>(t)] == -1);
    const long live = std::min<long>(kLiveFunktionen, static_cast<long>(DmxKanalzahl));
    for (long f = 1; f <= live; ++f) {
        rt::ComboBox& c = lstLiveDMXKanal(static_cast<int>(f - 1));
        // The stored channel counts from 1 and 0 means none: 5 selects entry 4, while 0 gives -1
        // and leaves the box without a selection. A channel beyond the list is also shown as no
        // selection, but its stored value stays.
        const int eintrag = DmxInZuordnung.Live(f) - 1;
        c.SetListIndex(eintrag >= 0 && eintrag < c.ListCount() ? eintrag : -1);
    }
    // Pending events are handled while RefreshAktiv is still set, so clicks caused by the refresh
    // are dropped before the flag is cleared.
    rt::DoEvents();
    RefreshAktiv = false;
}

void FrmDMXZuordnung::lstDMXKanal_Click() {
    // A typed text that is no entry selects nothing: nothing is shown.
    if (lstDMXKanal.ListIndex() < 0) return;
    Refresh_frmdmxZuordnung(AngezeigterKanal());
}

void FrmDMXZuordnung::optEffektspur_Click(int Index) {
    if (RefreshAktiv) return;
    const long kanal = AngezeigterKanal();
    if (kanal < 1 || kanal > kDmxInKanaele) return;
    DmxInZuordnung.Timeline(kanal).Effektspur = static_cast<int16_t>(Index + 1);
}

void FrmDMXZuordnung::lstAusgabeAuf_Click() {
    if (RefreshAktiv) return;
    const long kanal = AngezeigterKanal();
    if (kanal < 1 || kanal > kDmxInKanaele) return;
    // Rewrites the flags of all listed tracks, not just the one clicked, because the list allows
    // several selections.
    auto& spur = DmxInZuordnung.Timeline(kanal).Spur;
    for (int t = 0; t < kRoutingSpuren && t < lstAusgabeAuf.ListCount(); ++t)
        spur[static_cast<std::size_t>(t)] = lstAusgabeAuf.Selected(t) ? -1 : 0;
}

void FrmDMXZuordnung::lstLiveDMXKanal_Click(int Index) {
    if (RefreshAktiv) return;
    if (Index < 0 || Index >= kLiveFunktionen) return;
    // Does not depend on the channel selected on the left. With no entry selected, ListIndex is -1
    // and 0 is stored, which unassigns the function.
    DmxInZuordnung.Live(Index + 1) = static_cast<int16_t>(lstLiveDMXKanal(Index).ListIndex() + 1);
}

// The bytes are built completely before the file is touched. A failed write is raised as an error
// inside the trap, and the result tells the caller whether the save went through.
bool FrmDMXZuordnung::DMXInZuordnungSpeichern(const std::string& Dateiname) {
    const std::string bytes = DmxInRoutingBytes(DmxInZuordnung);
    rt::ErrorTrap trap("DMXInZuordnungSpeichern", "frmDMXZuordnung");
    return trap.Run([&] {
        if (!win::WriteFileAtomically(vb::NativePath(Dateiname), bytes))
            vb::Raise(vb::ErrPathFileAccess, "DMXInZuordnungSpeichern", Dateiname);
    });
}

bool FrmDMXZuordnung::DMXInZuordnungLaden(const std::string& Dateiname) {
    // The window is loaded first because the refresh below needs its filled lists; this also lets
    // the method be called before the window was opened.
    rt::Load(*this);
    rt::ErrorTrap trap("DMXInZuordnungLaden", "frmDMXZuordnung");
    const bool gelesen = trap.Run([&] {
        const int64_t laenge = vb::FileLen(Dateiname);
        // A routing file has one size; a much larger file is not read into memory.
        if (laenge < 0 || static_cast<uint64_t>(laenge) > 2 * kDmxInRoutingBytes)
            vb::Raise(kDmxRoutingDateiFehler, "DMXInZuordnungLaden", Dateiname + ": no DMX input routing file");
        // An empty reason means the bytes were accepted; any other text is added to the error
        // message after the file name.
        const std::string grund = DmxInRoutingAusBytes(vb::ReadWholeFile(Dateiname), DmxInZuordnung);
        if (!grund.empty()) vb::Raise(kDmxRoutingDateiFehler, "DMXInZuordnungLaden", Dateiname + ": " + grund);
    });
    // Runs after a failed load too, so the controls show whatever the table holds now.
    if (lstDMXKanal.ListIndex() >= 0) Refresh_frmdmxZuordnung(AngezeigterKanal());
    return gelesen;
}

void FrmDMXZuordnung::AutoladenFragen(const std::string& Pfad) {
    // Answering No leaves the existing settings entry as it is, so a file chosen earlier stays
    // entered.
    if (rt::MsgBox(DmxRoutingText(876), rt::vbYesNo, DmxRoutingText(877)) == rt::vbYes)
        INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "DMX input Routing", Pfad, IniQuellDatei);
}

void FrmDMXZuordnung::cmdSpeichern_Click() {
    dlgdatei.SetInitDir(UserDataPfad);
    // The name is cleared before the dialog opens, so an empty name afterwards means no file was
    // chosen and the path of an earlier call is not used again.
    dlgdatei.SetFileName("");
    dlgdatei.SetFilter(DmxRoutingText(878));
    dlgdatei.SetDialogTitle(DmxRoutingText(879));
    dlgdatei.ShowSave();
    const std::string pfad = dlgdatei.FileName();
    if (pfad.empty()) return;
    // The new file is renamed over an existing one, so a failed save keeps the old file.
    if (!DMXInZuordnungSpeichern(pfad)) return;
    lblGeladeneDatei.SetCaption(kDmxRoutingDateiName + pfad);
    AutoladenFragen(pfad);
}

void FrmDMXZuordnung::cmdLaden_Click() {
    dlgdatei.SetInitDir(UserDataPfad);
    dlgdatei.SetFileName("");
    dlgdatei.SetFilter(DmxRoutingText(878));
    dlgdatei.SetDialogTitle(DmxRoutingText(879));
    dlgdatei.ShowOpen();
    const std::string pfad = dlgdatei.FileName();
    if (pfad.empty()) return;
    // After a failed load the file label keeps its text and the autoload question is not asked.
    if (!DMXInZuordnungLaden(pfad)) return;
    lblGeladeneDatei.SetCaption(kDmxRoutingDateiName + pfad);
    AutoladenFragen(pfad);
}

void FrmDMXZuordnung::cmdDMXZuordnungResett_Click() {
    DmxInZuordnungStandard();
    // The table is already back at its defaults here, so the refresh shows those for the selected
    // channel.
    if (lstDMXKanal.ListIndex() >= 0) Refresh_frmdmxZuordnung(AngezeigterKanal());
    lblGeladeneDatei.SetCaption("");
    // Yes overwrites the autoload entry with a fixed marker instead of a path; No keeps the entry,
    // and only the table in memory is reset.
    if (rt::MsgBox(DmxRoutingText(876), rt::vbYesNo, DmxRoutingText(877)) == rt::vbYes)
        INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "DMX input Routing", "xx", IniQuellDatei);
}

void RoutingSpurNamenFuellen() {
    // Names 1 to 15 come from texts 167 to 181 in order. Names 16 to 18 reuse text 169 with an
    // axis added.
    for (long p = 1; p <= 15; ++p) SpurNamen(p) = DmxRoutingText(static_cast<int>(166 + p));
    SpurNamen(16) = DmxRoutingText(169) + " 2 X";
    SpurNamen(17) = DmxRoutingText(169) + " 2 Y";
    SpurNamen(18) = DmxRoutingText(169) + " 2 Z";
    SpurNamen(19) = DmxRoutingText(182);
}

std::string RoutingAusgabeEintrag(int Spur) {
    // Three tracks share one page letter through integer division: tracks 0 to 2 give A, track 4
    // gives B.
    return DmxRoutingText(953) + ":" + std::to_string(Spur) + " Seite:" + static_cast<char>('A' + Spur / 3);
}

// Refilling the track list drops its selection, so a refresh has to follow, as Form_Load does.
void FrmDMXZuordnung::Beschriften() {
    SetCaption(DmxRoutingText(865));
    Frame1.SetCaption(DmxRoutingText(866));
    Frame2.SetCaption(DmxRoutingText(867));
    for (int i = 0; i <= 1; ++i) {
        Label1(i).SetCaption(DmxRoutingText(868));
        Label3(i).SetCaption(DmxRoutingText(869));
    }
    Label4.SetCaption(DmxRoutingText(870));
    Label5.SetCaption(DmxRoutingText(871));

    lstAusgabeAuf.Clear();
    for (int t = 0; t < kRoutingSpuren; ++t) lstAusgabeAuf.AddItem(RoutingAusgabeEintrag(t));
    // Must run before the loop below, which reads the names just filled in.
    RoutingSpurNamenFuellen();
    // Both columns share the first 18 names, shifted by one: index 17 shows SpurNamen(18). The
    // remaining captions are set singly, and indexes 20 to 23 exist only among the live functions.
    for (int k = 0; k <= 17; ++k) {
        optEffektspur(k).SetCaption(SpurNamen(k + 1));
        lblBezeichnung(k).SetCaption(SpurNamen(k + 1));
    }
    optEffektspur(18).SetCaption("F1 - F12");
    lblBezeichnung(18).SetCaption("F1 - F12");
    optEffektspur(19).SetCaption(DmxRoutingText(880));
    lblBezeichnung(19).SetCaption(DmxRoutingText(880));
    lblBezeichnung(20).SetCaption("BPM");
    lblBezeichnung(21).SetCaption(DmxRoutingText(1258));
    lblBezeichnung(22).SetCaption(DmxRoutingText(1271));
    lblBezeichnung(23).SetCaption(DmxRoutingText(1273));

    cmdSpeichern.SetCaption(DmxRoutingText(873));
    cmdLaden.SetCaption(DmxRoutingText(874));
    cmdDMXZuordnungResett.SetCaption(DmxRoutingText(875));
}
