// The MIDI input routing window and its file.
#include "editor/live/frmMIDIZuordnung.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/live/InputRouting.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmMidi.h"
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
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"
#include "platform/win/AtomicFile.h"

#include <cmath>
#include <string>

// Edits the MIDI input assignments held in the shared table MidiInZuordnung and moves them to and
// from a mapping file. Beschrifte fills the lists and captions, RefreshLive and RefreshTimeline
// copy one entry from the table into the controls, and the Click and Change handlers write user
// edits straight back. RefreshBesetzt separates the two directions: while a refresh sets controls,
// the editing handlers return at once. List positions double as table indexes, so lists and table
// have to stay in step. Saving and loading convert the whole table to or from bytes inside an
// error trap, then offer to record the path for automatic loading.
FrmMIDIZuordnung frmMIDIZuordnung;

namespace {

constexpr int kMidiRoutingDateiFehler = 321;  // invalid file format
constexpr const char* kMidiRoutingDateiName = "Name of input Routing file:  ";
constexpr const char* kMidiRoutingFilter = "*.Midi in Routing |*.MidiInMap";
constexpr const char* kMidiRoutingTitel = "Midi in Routing";
constexpr const char* kMidiAelterHinweis =
    "Your MidiInput assignment file is a older one. If you want to use the new global intensity and effect speed "
    "functionality by Midi, you should check your Midi assignment and save a new mapping file.";
// The largest assignment table read: a file is never larger than this many assignments.
constexpr std::size_t kMidiRoutingMaxBytes = 112 + 102 * 65536;

// Sprache is read on each call, so a text follows the language set at that moment.
std::string MidiRoutingText(int nummer) { return MessageTable(Sprache, nummer); }

// A text box's value: not empty, numeric, rounded into 0 … 255; else nothing.
bool MidiByteWert(const std::string& text, uint8_t& wert) {
    // On failure wert is left untouched, which the text box handlers rely on: a half-typed or
    // empty box keeps the last good value in the table.
    if (text.empty() || !vb::IsNumeric(text)) return false;
    // Rounding comes before the range check. In the default rounding mode halves go to the even
    // neighbour, so 254.5 becomes 254 and is accepted, while 255.5 becomes 256 and is refused.
    const double v = std::nearbyint(vb::CDbl(text));
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. The
    // check has to precede the cast, since a value such as 300 does not fit a uint8_t.
    if (!(v >= 0 && v <= 255)) return false;
    wert = static_cast<uint8_t>(v);
    return true;
}

// Channel k ends up at position k - 1. MidiKanalZeigen and the two channel handlers depend on this
// offset.
void MidiKanaeleFuellen(rt::ComboBox& c) {
    c.Clear();
    for (int k = 1; k <= 16; ++k) c.AddItem(std::to_string(k));
}

// Channel 1 selects position 0 and channel 16 position 15. Channel 0, or one beyond the list,
// selects nothing (-1). The list must be filled first, because its count is the upper limit.
void MidiKanalZeigen(rt::ComboBox& c, int kanal) { c.SetListIndex(kanal >= 1 && kanal <= c.ListCount() ? kanal - 1 : -1); }

} // namespace

// Connects the controls to their handlers. The lambdas capture this, so they are valid only as
// long as the form object lives. Control arrays pass the index of the clicked element, which the
// option handlers store as the value.
FrmMIDIZuordnung::FrmMIDIZuordnung() : Form("frmMIDIZuordnung") {
    optFunktion.Click = [this](int i) { optFunktion_Click(i); };
    lstEffekt.Click = [this] { lstEffekt_Click(); };
    lstZuordnungAuswahl.Click = [this] { lstZuordnungAuswahl_Click(); };
    lstMidiKanal_Live.Click = [this] { lstMidiKanal_Live_Click(); };
    // Change runs the same handler as Click, so both events of the channel box end in the same
    // store.
    lstMidiKanal_Live.Change = [this] { lstMidiKanal_Live_Click(); };
    lstMidiKanal_Timeline.Click = [this] { lstMidiKanal_Timeline_Click(); };
    lstMidiKanal_Timeline.Change = [this] { lstMidiKanal_Timeline_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    Text2.Change = [this] { Text2_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    Text4.Change = [this] { Text4_Change(); };
    optData4SelectLive.Click = [this](int i) { optData4SelectLive_Click(i); };
    OptData2ValueLive.Click = [this](int i) { OptData2ValueLive_Click(i); };
    optData4Select.Click = [this](int i) { optData4Select_Click(i); };
    OptData2Value.Click = [this](int i) { OptData2Value_Click(i); };
    optEffektspur.Click = [this](int i) { optEffektspur_Click(i); };
    lstAusgabeAuf.Click = [this] { lstAusgabeAuf_Click(); };
    checkMidiWieRecordSpur.Click = [this] { checkMidiWieRecordSpur_Click(); };
    cmdMidiMonitor.Click = [this] { MidiMonitorZeigen(); };
    Command3.Click = [this] { MidiMonitorZeigen(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdMidiZuordnungResett.Click = [this] { cmdMidiZuordnungResett_Click(); };
}

// The page choice on top, the three pages in one area below it, the buttons at the bottom.
void FrmMIDIZuordnung::Design() {
    SetCaption("Midi Zuordnung");
    SetWidth(10500);
    SetHeight(8700);
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(optFunktion.Add(i), nullptr, 120 + i * 1800, 120, 1700, 285);
        rt::PlaceControl(Frame1.Add(i), nullptr, 120, 480, 10140, 6900);
        // Page 1, the Live page, starts visible and must agree with the option button switched on
        // below. The three frames share one rectangle, so just one may be shown at a time.
        Frame1(i).SetVisible(i == 1);
    }
    optFunktion(1).SetValue(true);
    optFunktion(2).SetVisible(false);
    rt::PlaceControl(lblGeladeneDatei, nullptr, 5700, 150, 4560, 255);

    // Live page.
    rt::Frame* live = &Frame1(1);
    rt::PlaceControl(Label3, live, 120, 330, 900, 255);
    rt::PlaceControl(lstMidiKanal_Live, live, 1080, 300, 900, 315);
    rt::PlaceControl(lstEffekt, live, 120, 780, 3300, 5900);
    rt::PlaceControl(fraMessageLive, live, 3600, 720, 2400, 720);
    rt::PlaceControl(Text4, &fraMessageLive, 120, 300, 1000, 315);
    rt::PlaceControl(fraDataLive, live, 3600, 1560, 2400, 1300);
    for (int i = 0; i <= 1; ++i) rt::PlaceControl(optData4SelectLive.Add(i), &fraDataLive, 120 + i * 1100, 300, 1000, 285);
    rt::PlaceControl(lblValueLive, &fraDataLive, 120, 780, 900, 255);
    rt::PlaceControl(Text3, &fraDataLive, 1080, 750, 1000, 315);
    rt::PlaceControl(fraUseLive, live, 3600, 3000, 2400, 720);
    for (int i = 0; i <= 1; ++i) rt::PlaceControl(OptData2ValueLive.Add(i), &fraUseLive, 120 + i * 1100, 300, 1000, 285);
    rt::PlaceControl(Command3, live, 3600, 3900, 2400, 375);

    // Timeline page.
    rt::Frame* tl = &Frame1(0);
    rt::PlaceControl(Label1, tl, 120, 330, 900, 255);
    rt::PlaceControl(lstMidiKanal_Timeline, tl, 1080, 300, 900, 315);
    rt::PlaceControl(checkMidiWieRecordSpur, tl, 2160, 300, 3300, 315);
    rt::PlaceControl(cmdMidiMonitor, tl, 5600, 270, 2100, 375);
    rt::PlaceControl(Command1, tl, 7800, 270, 2200, 375);
    rt::PlaceControl(lstZuordnungAuswahl, tl, 120, 780, 1860, 5000);
    rt::PlaceControl(fraMessage, tl, 2100, 720, 2400, 720);
    rt::PlaceControl(Text1, &fraMessage, 120, 300, 1000, 315);
    rt::PlaceControl(fraData, tl, 2100, 1560, 2400, 1300);
    for (int i = 0; i <= 1; ++i) rt::PlaceControl(optData4Select.Add(i), &fraData, 120 + i * 1100, 300, 1000, 285);
    rt::PlaceControl(lblValue, &fraData, 120, 780, 900, 255);
    rt::PlaceControl(Text2, &fraData, 1080, 750, 1000, 315);
    rt::PlaceControl(fraUse, tl, 2100, 3000, 2400, 720);
    for (int i = 0; i <= 1; ++i) rt::PlaceControl(OptData2Value.Add(i), &fraUse, 120 + i * 1100, 300, 1000, 285);
    // Twenty buttons, 0 to 19, one for each Effektspur value that RefreshTimeline can show. The
    // same count appears in the loops of ZuordnungSteuerungFreigeben and in the captions set by
    // Beschrifte.
    for (int o = 0; o <= 19; ++o) rt::PlaceControl(optEffektspur.Add(o), tl, 4700, 780 + o * 285, 2500, 270);
    // An assignment can go to several tracks at once, so the list has to allow more than one
    // selected item.
    lstAusgabeAuf.SetMultiSelect(1);
    rt::PlaceControl(lstAusgabeAuf, tl, 7300, 780, 2700, 5000);
    Label4.SetWordWrap(true);
    rt::PlaceControl(Label4, tl, 120, 6000, 4400, 800);

    // Programm page.
    rt::PlaceControl(Label5, &Frame1(2), 120, 330, 900, 255);
    rt::PlaceControl(lstMidiKanal_ProgFunktionen, &Frame1(2), 1080, 300, 900, 315);

    rt::PlaceControl(cmdSpeichern, nullptr, 120, 7560, 2700, 375);
    rt::PlaceControl(cmdLaden, nullptr, 2940, 7560, 2700, 375);
    rt::PlaceControl(cmdMidiZuordnungResett, nullptr, 5760, 7560, 2700, 375);
}

void FrmMIDIZuordnung::Form_Load() {
    // With this flag set, neither the position is restored nor Beschrifte run, so the lists are
    // not filled here.
    if (FensterpositionAktiv) return;
    // Restored under this spelling, saved under the form's; the settings file matches the
    // two without regard to case.
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmMidiZuordnung");
    rt::DoEvents();
    Beschrifte();
}

// Each resize moves both lists back to their first entry and shows it. The count checks cover a
// resize that arrives while the lists are still empty.
void FrmMIDIZuordnung::Form_Resize() {
    ZuordnungSteuerungFreigeben();
    if (lstZuordnungAuswahl.ListCount() > 0) {
        lstZuordnungAuswahl.SetListIndex(0);
        RefreshTimeline(0);
    }
    if (lstEffekt.ListCount() > 0) {
        lstEffekt.SetListIndex(0);
        RefreshLive(0);
    }
}

void FrmMIDIZuordnung::Form_Unload(int&) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmMIDIZuordnung");
}

// Locks the assignment controls of the Timeline page while WieRecordspur is on (nonzero). The
// channel box and the check box itself stay usable, otherwise the mode could not be switched off
// again here.
void FrmMIDIZuordnung::ZuordnungSteuerungFreigeben() {
    const bool frei = MidiInZuordnung.WieRecordspur == 0;
    for (rt::Control* c : std::initializer_list<rt::Control*>{&lstZuordnungAuswahl, &Text1, &Text2, &cmdMidiMonitor,
                                                             &Command1, &lstAusgabeAuf})
        c->SetEnabled(frei);
    for (int i = 0; i <= 1; ++i) {
        // The array elements exist only once Design has added them, so each is checked before it
        // is touched.
        if (optData4Select.Exists(i)) optData4Select(i).SetEnabled(frei);
        if (OptData2Value.Exists(i)) OptData2Value(i).SetEnabled(frei);
    }
    for (int o = 0; o <= 19; ++o)
        if (optEffektspur.Exists(o)) optEffektspur(o).SetEnabled(frei);
}

// Rebuilds the list from the table after the table was replaced. GewaehlteZuordnung uses the list
// position directly as table index, so the two agree only with a lower bound of 0.
void FrmMIDIZuordnung::ZuordnungsListeNeu() {
    lstZuordnungAuswahl.Clear();
    for (long e = MidiInZuordnung.Timeline.LBound(); e <= MidiInZuordnung.Timeline.UBound(); ++e)
        lstZuordnungAuswahl.AddItem("Zuordnung " + std::to_string(e));
    if (lstZuordnungAuswahl.ListCount() > 0) {
        lstZuordnungAuswahl.SetListIndex(0);
        RefreshTimeline(0);
    }
}

void FrmMIDIZuordnung::RefreshLive(int EffektNummer) {
    if (EffektNummer < 0 || EffektNummer >= kLiveFunktionen) return;
    // Setting the controls below can raise their Change and Click events. Without this flag the
    // handlers would write half-updated control contents into whichever entry the list has
    // selected.
    RefreshBesetzt = true;
    MidiKanalZeigen(lstMidiKanal_Live, MidiInZuordnung.LiveKanal);
    const MidiLiveZuordnung& l = MidiInZuordnung.Live[static_cast<std::size_t>(EffektNummer)];
    Text4.SetText(std::to_string(l.MessageNr));
    Text3.SetText(std::to_string(l.SelectValue));
    // Only buttons 0 and 1 exist, so a larger stored value must not be used as an index into the
    // array.
    if (l.Data2Value <= 1) OptData2ValueLive(l.Data2Value).SetValue(true);
    if (l.Data4Select <= 1) optData4SelectLive(l.Data4Select).SetValue(true);
    RefreshBesetzt = false;
}

void FrmMIDIZuordnung::RefreshTimeline(int ZuordnungsNummer) {
    // An index outside the table is ignored and the controls keep what they show.
    if (ZuordnungsNummer < MidiInZuordnung.Timeline.LBound() || ZuordnungsNummer > MidiInZuordnung.Timeline.UBound()) return;
    RefreshBesetzt = true;
    MidiKanalZeigen(lstMidiKanal_Timeline, MidiInZuordnung.TimelineKanal);
    checkMidiWieRecordSpur.SetValue(MidiInZuordnung.WieRecordspur != 0 ? rt::vbChecked : rt::vbUnchecked);
    // Brings the stored flag to the two values the check box handler uses: a loaded 1 checks the
    // box and comes back as -1, while 0 stays 0.
    MidiInZuordnung.WieRecordspur = checkMidiWieRecordSpur.Value() == rt::vbChecked ? -1 : 0;
    ZuordnungSteuerungFreigeben();
    const MidiTimelineZuordnung& z = MidiInZuordnung.Timeline(ZuordnungsNummer);
    Text1.SetText(std::to_string(z.MessageNr));
    if (z.Data4Select <= 1) optData4Select(z.Data4Select).SetValue(true);
    Text2.SetText(std::to_string(z.SelectValue));
    if (z.Data2Value <= 1) OptData2Value(z.Data2Value).SetValue(true);
    // A value outside 0 to 19 has no button. All twenty are then switched off, so the choice of
    // the entry shown before does not remain visible.
    if (z.Effektspur >= 0 && z.Effektspur <= 19) {
        optEffektspur(z.Effektspur).SetValue(true);
    } else {
        for (int o = 0; o <= 19; ++o) optEffektspur(o).SetValue(false);
    }
    // Track t is item t of the list, and -1 in Spur marks it as an output. The count check keeps
    // the loop inside a list that holds fewer items than kRoutingSpuren.
    for (int t = kRoutingSpuren - 1; t >= 0; --t)
        if (t < lstAusgabeAuf.ListCount()) lstAusgabeAuf.SetSelected(t, z.Spur[static_cast<std::size_t>(t)] == -1);
    RefreshBesetzt = false;
}

// Hides all three pages before showing the chosen one, so it need not know which was visible. Only
// the Timeline page is read from the table again on switching.
void FrmMIDIZuordnung::optFunktion_Click(int Index) {
    for (int i = 0; i <= 2; ++i) Frame1(i).SetVisible(false);
    Frame1(Index).SetVisible(true);
    if (Index == 0 && lstZuordnungAuswahl.ListIndex() >= 0) RefreshTimeline(lstZuordnungAuswahl.ListIndex());
}

void FrmMIDIZuordnung::lstEffekt_Click() {
    if (lstEffekt.ListIndex() >= 0) RefreshLive(lstEffekt.ListIndex());
}

void FrmMIDIZuordnung::lstZuordnungAuswahl_Click() {
    if (lstZuordnungAuswahl.ListIndex() >= 0) RefreshTimeline(lstZuordnungAuswahl.ListIndex());
}

void FrmMIDIZuordnung::lstMidiKanal_Live_Click() {
    if (RefreshBesetzt) return;
    // Position 0 is channel 1. With nothing selected, -1 + 1 stores 0, which MidiKanalZeigen in
    // turn shows as no selection.
    MidiInZuordnung.LiveKanal = static_cast<uint8_t>(lstMidiKanal_Live.ListIndex() + 1);
}

void FrmMIDIZuordnung::lstMidiKanal_Timeline_Click() {
    if (RefreshBesetzt) return;
    MidiInZuordnung.TimelineKanal = static_cast<uint8_t>(lstMidiKanal_Timeline.ListIndex() + 1);
}

namespace {
// Returns a pointer into the table, or null when nothing valid is selected. Fetch it anew in each
// handler and do not keep it: Command1_Click resizes the table, which may move its entries.
MidiTimelineZuordnung* GewaehlteZuordnung(const rt::ListBox& liste) {
    const int i = liste.ListIndex();
    if (i < MidiInZuordnung.Timeline.LBound() || i > MidiInZuordnung.Timeline.UBound()) return nullptr;
    return &MidiInZuordnung.Timeline(i);
}
// The live counterpart: the position in lstEffekt is the index into Live, so the item order built
// by Beschrifte decides which function is edited.
MidiLiveZuordnung* GewaehlteLiveFunktion(const rt::ListBox& liste) {
    const int i = liste.ListIndex();
    if (i < 0 || i >= kLiveFunktionen) return nullptr;
    return &MidiInZuordnung.Live[static_cast<std::size_t>(i)];
}
} // namespace

void FrmMIDIZuordnung::Text1_Change() {
    if (RefreshBesetzt) return;
    // The result of MidiByteWert is deliberately unused, as each keystroke is stored if it makes a
    // valid byte. Typing 300 stores 3, then 30, and the third digit leaves 30 in the table.
    if (auto* z = GewaehlteZuordnung(lstZuordnungAuswahl)) MidiByteWert(Text1.Text(), z->MessageNr);
}
void FrmMIDIZuordnung::Text2_Change() {
    if (RefreshBesetzt) return;
    if (auto* z = GewaehlteZuordnung(lstZuordnungAuswahl)) MidiByteWert(Text2.Text(), z->SelectValue);
}
void FrmMIDIZuordnung::Text3_Change() {
    if (RefreshBesetzt) return;
    if (auto* l = GewaehlteLiveFunktion(lstEffekt)) MidiByteWert(Text3.Text(), l->SelectValue);
}
void FrmMIDIZuordnung::Text4_Change() {
    if (RefreshBesetzt) return;
    if (auto* l = GewaehlteLiveFunktion(lstEffekt)) MidiByteWert(Text4.Text(), l->MessageNr);
}

void FrmMIDIZuordnung::optData4SelectLive_Click(int Index) {
    if (RefreshBesetzt) return;
    // The button index itself is the stored value, 0 or 1, matching what RefreshLive uses to pick
    // the button.
    if (auto* l = GewaehlteLiveFunktion(lstEffekt)) l->Data4Select = static_cast<uint8_t>(Index);
}
void FrmMIDIZuordnung::OptData2ValueLive_Click(int Index) {
    if (RefreshBesetzt) return;
    if (auto* l = GewaehlteLiveFunktion(lstEffekt)) l->Data2Value = static_cast<uint8_t>(Index);
}
void FrmMIDIZuordnung::optData4Select_Click(int Index) {
    // A click reported by a button that is not switched on is ignored, so the stored index belongs
    // to the active one.
    if (RefreshBesetzt || !optData4Select(Index).Value()) return;
    if (auto* z = GewaehlteZuordnung(lstZuordnungAuswahl)) z->Data4Select = static_cast<uint8_t>(Index);
}
void FrmMIDIZuordnung::OptData2Value_Click(int Index) {
    if (RefreshBesetzt || !OptData2Value(Index).Value()) return;
    if (auto* z = GewaehlteZuordnung(lstZuordnungAuswahl)) z->Data2Value = static_cast<uint8_t>(Index);
}
void FrmMIDIZuordnung::optEffektspur_Click(int Index) {
    if (RefreshBesetzt) return;
    // Stores 0 to 19, the range in which RefreshTimeline finds a button again.
    if (auto* z = GewaehlteZuordnung(lstZuordnungAuswahl)) z->Effektspur = static_cast<int16_t>(Index);
}
void FrmMIDIZuordnung::lstAusgabeAuf_Click() {
    if (RefreshBesetzt) return;
    auto* z = GewaehlteZuordnung(lstZuordnungAuswahl);
    if (!z) return;
    // The event does not say which item changed, so the state of each listed track is written
    // anew: -1 for selected, 0 for not selected.
    for (int t = 0; t < kRoutingSpuren && t < lstAusgabeAuf.ListCount(); ++t)
        z->Spur[static_cast<std::size_t>(t)] = lstAusgabeAuf.Selected(t) ? -1 : 0;
}

void FrmMIDIZuordnung::checkMidiWieRecordSpur_Click() {
    if (RefreshBesetzt) return;
    MidiInZuordnung.WieRecordspur = checkMidiWieRecordSpur.Value() == rt::vbChecked ? -1 : 0;
    // The lock depends on the value just stored, so it is applied after the store.
    ZuordnungSteuerungFreigeben();
}

void FrmMIDIZuordnung::MidiMonitorZeigen() {
    frmMidi.Show();
    // Show alone need not bring back a minimized window, so the state is set to normal as well.
    frmMidi.SetWindowState(rt::vbNormal);
}

void FrmMIDIZuordnung::Command1_Click() {
    // The new entry goes directly behind the last one: a table from 0 to 4 grows to 0 to 5 and the
    // new index is 5.
    const long neu = MidiInZuordnung.Timeline.UBound() + 1;
    // The table grows before the list does. Selecting the new item can run the click handler,
    // which reads the entry of that index.
    MidiInZuordnung.Timeline.ReDimPreserve(MidiInZuordnung.Timeline.LBound(), neu);
    MidiInZuordnung.Timeline(neu) = MidiTimelineZuordnung{};
    lstZuordnungAuswahl.AddItem("Zuordnung " + std::to_string(neu));
    lstZuordnungAuswahl.SetListIndex(lstZuordnungAuswahl.ListCount() - 1);
    RefreshTimeline(static_cast<int>(neu));
}

bool FrmMIDIZuordnung::MidiZuordnungSpeichern(const std::string& Dateiname) {
    // Stamped before the bytes are built, so the file carries the version that MidiZuordnungLaden
    // accepts without a notice. The table keeps this number even if writing fails.
    MidiInZuordnung.Version = 207;
    const std::string bytes = MidiRoutingBytes(MidiInZuordnung);
    rt::ErrorTrap trap("MidiZuordnungSpeichern", "frmMIDIZuordnung");
    return trap.Run([&] {
        // A failed write is raised as an error so that the trap handles it and the caller learns
        // of it through the returned bool.
        if (!win::WriteFileAtomically(vb::NativePath(Dateiname), bytes))
            vb::Raise(vb::ErrPathFileAccess, "MidiZuordnungSpeichern", Dateiname);
    });
}

bool FrmMIDIZuordnung::MidiZuordnungLaden(const std::string& Dateiname) {
    rt::ErrorTrap trap("MidiZuordnungLaden", "frmMIDIZuordnung");
    const bool gelesen = trap.Run([&] {
        const int64_t laenge = vb::FileLen(Dateiname);
        // The size is checked before the file is read, so an oversized file is refused without
        // loading it into memory.
        if (laenge < 0 || static_cast<uint64_t>(laenge) > kMidiRoutingMaxBytes)
            vb::Raise(kMidiRoutingDateiFehler, "MidiZuordnungLaden", Dateiname + ": no MIDI input routing file");
        // The parser reports a problem as text, and an empty result means success. The text is
        // appended to the file name in the raised error.
        const std::string grund = MidiRoutingAusBytes(vb::ReadWholeFile(Dateiname), MidiInZuordnung);
        if (!grund.empty()) vb::Raise(kMidiRoutingDateiFehler, "MidiZuordnungLaden", Dateiname + ": " + grund);
    });
    if (!gelesen) return false;
    // Another version is not refused: the user gets a message and the loaded table stays in use.
    // Only a file of version 207 goes on to the check for live channel 0, which is replaced by
    // channel 1 with a hint.
    if (MidiInZuordnung.Version != 207) {
        rt::MsgBox(MidiRoutingText(1236), rt::vbOKOnly);
    } else if (MidiInZuordnung.LiveKanal == 0) {
        MidiInZuordnung.LiveKanal = 1;
        rt::MsgBox(kMidiAelterHinweis, rt::vbOKOnly);
    }
    // Loading also works with the window closed. The list is then left alone, and Beschrifte
    // compares it with the table when the window is next loaded.
    if (IsLoaded()) ZuordnungsListeNeu();
    return true;
}

void FrmMIDIZuordnung::AutoladenFragen(const std::string& Pfad, const std::string& Wert) {
    (void)Pfad;
    // Answering no leaves the present setting as it is, since nothing is written.
    if (rt::MsgBox(MidiRoutingText(876), rt::vbYesNo, MidiRoutingText(1034)) == rt::vbYes)
        INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "Midi input Routing", Wert, IniQuellDatei);
}

void FrmMIDIZuordnung::cmdSpeichern_Click() {
    rt::DoEvents();
    dlgdatei.SetInitDir(UserDataPfad + "LiveMidiMapping\\");
    // Cleared before the dialog opens, so that an empty name afterwards means no choice was made.
    // A name left from an earlier save or load would otherwise be taken for one.
    dlgdatei.SetFileName("");
    dlgdatei.SetFilter(kMidiRoutingFilter);
    dlgdatei.SetDialogTitle(kMidiRoutingTitel);
    dlgdatei.ShowSave();
    const std::string pfad = dlgdatei.FileName();
    if (pfad.empty()) return;
    // The new file is renamed over an existing one, so a failed save keeps the old file.
    if (!MidiZuordnungSpeichern(pfad)) return;
    lblGeladeneDatei.SetCaption(kMidiRoutingDateiName + pfad);
    AutoladenFragen(pfad, pfad);
}

void FrmMIDIZuordnung::cmdLaden_Click() {
    rt::DoEvents();
    dlgdatei.SetInitDir(UserDataPfad + "LiveMidiMapping\\");
    dlgdatei.SetFileName("");
    dlgdatei.SetFilter(kMidiRoutingFilter);
    dlgdatei.SetDialogTitle(kMidiRoutingTitel);
    dlgdatei.ShowOpen();
    const std::string pfad = dlgdatei.FileName();
    if (pfad.empty()) return;
    // A damaged file was reported with its name: no label, no start-up question.
    if (!MidiZuordnungLaden(pfad)) return;
    // MidiZuordnungLaden renews only the Timeline list, so the Live page has to be shown again
    // here from the new table.
    lstEffekt.SetListIndex(0);
    RefreshLive(0);
    lblGeladeneDatei.SetCaption(kMidiRoutingDateiName + pfad);
    AutoladenFragen(pfad, pfad);
}

void FrmMIDIZuordnung::cmdMidiZuordnungResett_Click() {
    // The table is reset by the main window first. Both pages are then read again, because their
    // controls still show the old entries.
    frmHaupt.MidiZuordnungDimensionieren();
    rt::DoEvents();
    ZuordnungsListeNeu();
    if (lstEffekt.ListIndex() >= 0) RefreshLive(lstEffekt.ListIndex());
    lblGeladeneDatei.SetCaption("");
    // Uses the same question as save and load, but a yes stores "xx" in place of a path.
    AutoladenFragen("", "xx");
}

void FrmMIDIZuordnung::Beschrifte() {
    MidiKanaeleFuellen(lstMidiKanal_Live);
    MidiKanaeleFuellen(lstMidiKanal_Timeline);
    MidiKanaeleFuellen(lstMidiKanal_ProgFunktionen);
    // The track names have to be in place before the captions and lists below copy them. Names 22
    // to 24 are set separately from the message table.
    RoutingSpurNamenFuellen();
    SpurNamen(22) = MidiRoutingText(1258);
    SpurNamen(23) = MidiRoutingText(1271);
    SpurNamen(24) = MidiRoutingText(1273);
    // Button k takes name k + 1: button 0 shows name 1 and button 17 name 18. Buttons 18 and 19
    // get their own texts.
    for (int k = 0; k <= 17; ++k) optEffektspur(k).SetCaption(SpurNamen(k + 1));
    optEffektspur(18).SetCaption("F1 - F12");
    optEffektspur(19).SetCaption(MidiRoutingText(880));
    // The order is binding, since the position is the index into Live: 0 to 17 are names 1 to 18,
    // 18 is F1 - F12, 19 is text 880, 20 is BPM and 21 to 23 are names 22 to 24. An item inserted
    // in between would shift the later ones onto other entries.
    lstEffekt.Clear();
    for (long p = 1; p <= 18; ++p) lstEffekt.AddItem(SpurNamen(p));
    lstEffekt.AddItem("F1 - F12");
    lstEffekt.AddItem(MidiRoutingText(880));
    lstEffekt.AddItem("BPM");
    for (long p = 22; p <= 24; ++p) lstEffekt.AddItem(SpurNamen(p));
    lstAusgabeAuf.Clear();
    // Item t must stand for track t, because lstAusgabeAuf_Click and RefreshTimeline use the
    // position as index into Spur.
    for (int t = 0; t < kRoutingSpuren; ++t) lstAusgabeAuf.AddItem(RoutingAusgabeEintrag(t));
    // One item per assignment the table holds: a window opened again after assignments were
    // added or loaded must list them all, or the items would point at the wrong entries.
    const long eintraege = MidiInZuordnung.Timeline.UBound() - MidiInZuordnung.Timeline.LBound() + 1;
    // Rebuilt only if the counts differ, so a list that already matches keeps its selection.
    if (lstZuordnungAuswahl.ListCount() != eintraege) {
        lstZuordnungAuswahl.Clear();
        for (long e = MidiInZuordnung.Timeline.LBound(); e <= MidiInZuordnung.Timeline.UBound(); ++e)
            lstZuordnungAuswahl.AddItem("Zuordnung " + std::to_string(e));
        if (lstZuordnungAuswahl.ListCount() > 0) lstZuordnungAuswahl.SetListIndex(0);
    }

    SetCaption(MidiRoutingText(1014));
    optFunktion(0).SetCaption(MidiRoutingText(1015));
    optFunktion(1).SetCaption(MidiRoutingText(1016));
    optFunktion(2).SetCaption(MidiRoutingText(1017));
    // Page i carries the same text as its option button, 1015 + i, so the two cannot drift apart.
    for (int i = 0; i <= 2; ++i) Frame1(i).SetCaption(MidiRoutingText(1015 + i));
    Label1.SetCaption(MidiRoutingText(1018));
    Label3.SetCaption(MidiRoutingText(1018));
    Label5.SetCaption(MidiRoutingText(1018));
    checkMidiWieRecordSpur.SetCaption(MidiRoutingText(1019));
    cmdMidiMonitor.SetCaption(MidiRoutingText(1020));
    Command3.SetCaption(MidiRoutingText(1020));
    Command1.SetCaption(MidiRoutingText(1021));
    fraMessage.SetCaption(MidiRoutingText(1022));
    fraMessageLive.SetCaption(MidiRoutingText(1022));
    fraData.SetCaption(MidiRoutingText(1023));
    fraDataLive.SetCaption(MidiRoutingText(1023));
    fraUse.SetCaption(MidiRoutingText(1024));
    fraUseLive.SetCaption(MidiRoutingText(1024));
    Label4.SetCaption(MidiRoutingText(1025));
    cmdSpeichern.SetCaption(MidiRoutingText(1026));
    cmdLaden.SetCaption(MidiRoutingText(1027));
    cmdMidiZuordnungResett.SetCaption(MidiRoutingText(1028));
    lblValue.SetCaption(MidiRoutingText(1029));
    lblValueLive.SetCaption(MidiRoutingText(1029));
    for (int i = 0; i <= 1; ++i) {
        // Texts 1030 and 1031 label all four pairs, so index 0 and index 1 read the same on both
        // pages.
        optData4Select(i).SetCaption(MidiRoutingText(1030 + i));
        optData4SelectLive(i).SetCaption(MidiRoutingText(1030 + i));
        OptData2Value(i).SetCaption(MidiRoutingText(1030 + i));
        OptData2ValueLive(i).SetCaption(MidiRoutingText(1030 + i));
    }
}
