/*
 * Wires the playlist window's controls to their handlers, lays them out and keeps the list of
 * shows in step with the playlist entries. The constructor only assigns handlers; FensterAnordnen
 * then adds the elements of the control arrays and places everything, and Design sets the starting
 * states on top of that. Code that indexes the routing boxes, rate fields or row labels therefore
 * needs Design to have run. The list helpers at the end meet the constructor's wiring in
 * MarkenOhneAuswahl_, which keeps a change of marks from loading an entry.
 */
#include "editor/playlist/frmPlayList.h"

#include "editor/options/SideRoutingBoxes.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Cp1252Literal.h"

#include <string>

// Constructed during static initialisation, with no fixed order against the globals of other
// files, so the constructor must not read them.
FrmPlayList frmPlayList;

// The handlers capture this, so the window has to stay at its address for as long as its controls
// can raise events.
FrmPlayList::FrmPlayList() : Form("frmPlayList") {
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
    cmdPlay.Click = [this] { cmdPlay_Click(); };
    cmdAnhalten.Click = [this] { cmdAnhalten_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdPrev.Click = [this] { cmdPrev_Click(); };
    // MarkeSetzen raises the flag while it changes marks, and clicks the list reports in that time
    // are dropped. Otherwise each mark set by code would reload the window and the output rates.
    lstPlayList.Click = [this] {
        if (!MarkenOhneAuswahl_) lstPlayList_Click();
    };
    lstPlayList.DblClick = [this] { lstPlayList_DblClick(); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    cmdPPSUebernehmen.Click = [this] { cmdPPSUebernehmen_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdAlleShowsInPlayliste.Click = [this] { cmdAlleShowsInPlayliste_Click(); };
    cmdAbbrechen.Click = [this] { cmdAbbrechen_Click(); };
    cmdPlaylisteFromFolder.Click = [this] { cmdPlaylisteFromFolder_Click(); };
    lstDrive.Change = [this] { lstDrive_Change(); };
    cmdLoeschen.Click = [this] { cmdLoeschen_Click(); };
    cmdNeu.Click = [this] { cmdNeu_Click(); };
    cmdAlleWaehlen.Click = [this] { cmdAlleWaehlen_Click(); };
    // Both buttons share one handler and are told apart by index: 0 carries "^" and 1 carries "v",
    // as added in FensterAnordnen.
    cmdUpdDown.Click = [this](int Index) { cmdUpdDown_Click(Index); };
    cmdSuche.Click = [this] { cmdSuche_Click(); };
    mnuPfadaendern.Click = [this] { mnuPfadaendern_Click(); };
    mnuSuchenUndErsetzen.Click = [this] { mnuSuchenUndErsetzen_Click(); };
    checkAutoLoop.Click = [this] { checkAutoLoop_Click(); };
    checkAutoNextShow.Click = [this] { checkAutoNextShow_Click(); };
    checkKlickShowstart.Click = [this] { checkKlickShowstart_Click(); };
    checkPlayOhneMessages.Click = [this] { checkPlayOhneMessages_Click(); };
    txtPlaylistInfo.Change = [this] { txtPlaylistInfo_Change(); };
    cmdMidiInfo.Click = [this] { cmdMidiInfo_Click(); };
    cmdSchliessen.Click = [this] { cmdSchliessen_Click(); };
    // A mouse button on the list does nothing of its own; the click and double click act.
    lstPlayList.MouseDown = [](int, int, float, float) {};
}

// Gives one side's column of boxes, which is then indexed by output: SpurZuordnung(3)(2) is side 3
// on output 2.
rt::ControlArray<rt::CheckBox>& FrmPlayList::SpurZuordnung(int Seite) { return SeitenSpalte(*this, Seite); }

namespace {

// Twips. The list and its commands on the left; the routing frame and the folder frame share
// one place on the right.
constexpr double kListeLinks = 120, kListeOben = 420, kListeBreite = 4800, kListeHoehe = 6600;
// The columns fit together by 120 twips: the list ends at 120 + 4800 = 4920, the buttons run from
// 5040 to 7320 and the frames start at 7440. The 435 step leaves 60 between buttons 375 high.
constexpr double kKnopfLinks = 5040, kKnopfBreite = 2280, kKnopfHoehe = 375, kKnopfAbstand = 435;
constexpr double kRahmenLinks = 7440, kRahmenOben = 120, kRahmenBreite = 11040, kRahmenHoehe = 8100;
// Inside the routing frame: output names, 16 columns of boxes, point-rate fields.
constexpr double kNameLinks = 120, kNameBreite = 2040, kErsteSpalte = 2280, kSpalte = 420, kBox = 255;
// The rate fields start at 2280 + 16 * 420 + 120 = 9120 and, at 1200 wide, end at 10320, inside
// the frame's 11040. A wider column moves them right by 16 times the change.
constexpr double kKopf = 300, kErsteZeile = 600, kZeile = 405, kPpsLinks = kErsteSpalte + 16 * kSpalte + 120;

// The button is a check box drawn as one, so it stays pressed after a click until its value is set
// back, as cmdSchliessen_Click does. The row number gives the height: row 4 lies at 420 + 4 * 435
// = 2160.
void PlKnopf(rt::CheckBox& k, const char* text, int zeile) {
    k.SetStyle(rt::vbButtonGraphical);
    k.SetCaption(text);
    rt::PlaceControl(k, nullptr, kKnopfLinks, kListeOben + zeile * kKnopfAbstand, kKnopfBreite, kKnopfHoehe);
}

} // namespace

// Gives the window its size, fixed captions and control positions, all in twips. Positions inside
// a frame count from that frame, and a null container places the control on the window itself.
// Many of the captions are replaced with message-table texts by Beschrifte.
void FrmPlayList::FensterAnordnen() {
    using namespace vb::literals;
    SetCaption("Playlist");
    // The same size as the minimum that Form_Load enforces; change the two together.
    Move(Left(), Top(), 18765, 10080);
    // The list, the search and the memo.
    rt::PlaceControl(lstPlayList, nullptr, kListeLinks, kListeOben, kListeBreite, kListeHoehe);
    // The field ends at 3600 and the button starts at 3720, its right edge flush with the list at
    // 4920. The button sits 30 higher because it is 60 taller, which lines up their centres.
    rt::PlaceControl(txtSuche, nullptr, kListeLinks, kListeOben + kListeHoehe + 120, kListeBreite - 1320, 315);
    cmdSuche.SetStyle(rt::vbButtonGraphical);
    cmdSuche.SetCaption("Suchen");
    rt::PlaceControl(cmdSuche, nullptr, kListeLinks + kListeBreite - 1200, kListeOben + kListeHoehe + 90, 1200, kKnopfHoehe);
    Label2.SetCaption("Info/Memo");
    rt::PlaceControl(Label2, nullptr, kListeLinks, kListeOben + kListeHoehe + 600, 2000, 255);
    txtPlaylistInfo.SetMultiLine(true);
    txtPlaylistInfo.SetText("Infobox");
    rt::PlaceControl(txtPlaylistInfo, nullptr, kListeLinks, kListeOben + kListeHoehe + 870, kListeBreite, 1320);

    // Commands beside the list.
    PlKnopf(cmdNeu, "Neu", 0);
    PlKnopf(cmdLaden, "Laden", 1);
    PlKnopf(cmdSpeichern, "Speichern", 2);
    // Row 3 stays empty and sets the commands that work on list lines apart from those for the
    // whole playlist.
    PlKnopf(cmdAdd, "+", 4);
    PlKnopf(cmdLoeschen, "-", 5);
    PlKnopf(cmdUpdDown.Add(0), "^", 6);
    PlKnopf(cmdUpdDown.Add(1), "v", 7);
    PlKnopf(cmdAlleWaehlen, "(un) select all", 8);
    PlKnopf(cmdMidiInfo, "Midi Info", 9);
    PlKnopf(cmdPlaylisteFromFolder, "Playliste aus Ordner erstellen", 10);
    // Placed a second time at double height for its long caption. It now covers rows 10 and 11 and
    // ends at 5520, which is why the switches below start from row 12.
    cmdPlaylisteFromFolder.Move(kKnopfLinks, kListeOben + 10 * kKnopfAbstand, kKnopfBreite, 2 * kKnopfHoehe);
    const double schalter = kListeOben + 12 * kKnopfAbstand + 120;
    checkPlayOhneMessages.SetCaption("Disable Messages");
    rt::PlaceControl(checkPlayOhneMessages, nullptr, kKnopfLinks, schalter, kKnopfBreite, 300);
    rt::PlaceControl(cmdPlay, nullptr, kKnopfLinks, schalter + 420, 1020, kKnopfHoehe);
    cmdPlay.SetCaption(">");
    rt::PlaceControl(cmdAnhalten, nullptr, kKnopfLinks + 1140, schalter + 420, 1020, kKnopfHoehe);
    cmdAnhalten.SetCaption("[]");
    // These two get no position and stay hidden, but their Click handlers remain assigned.
    for (rt::CommandButton* b : {&cmdPrev, &cmdNext}) b->SetVisible(false);
    checkAutoNextShow.SetCaption("Auto Next Show");
    rt::PlaceControl(checkAutoNextShow, nullptr, kKnopfLinks, schalter + 900, kKnopfBreite, 300);
    checkAutoLoop.SetCaption("Auto Loop");
    rt::PlaceControl(checkAutoLoop, nullptr, kKnopfLinks, schalter + 1230, kKnopfBreite, 300);
    rt::PlaceControl(checkKlickShowstart, nullptr, kKnopfLinks, schalter + 1560, kKnopfBreite, 300);
    checkPlayOnlySelected.SetCaption("Play only Selected");
    rt::PlaceControl(checkPlayOnlySelected, nullptr, kKnopfLinks, schalter + 1890, kKnopfBreite, 300);
    cmdSchliessen.SetStyle(rt::vbButtonGraphical);
    // Captions with letters outside ASCII carry the _cp suffix; the plain literals here are pure
    // ASCII.
    cmdSchliessen.SetCaption("Fenster Schließen"_cp);
    rt::PlaceControl(cmdSchliessen, nullptr, kKnopfLinks, schalter + 2280, kKnopfBreite, kKnopfHoehe);

    // The routing frame.
    frameShowRouting.SetCaption("Show Routing");
    rt::PlaceControl(frameShowRouting, nullptr, kRahmenLinks, kRahmenOben, kRahmenBreite, kRahmenHoehe);
    rt::PlaceControl(Label24, &frameShowRouting, kNameLinks, kKopf, kNameBreite, 255);
    Label1.SetCaption("PPS");
    rt::PlaceControl(Label1, &frameShowRouting, kPpsLinks, kKopf, 1200, 255);
    // Heads the side columns with the letters A to P, s = 15 giving P.
    for (int s = 0; s <= 15; ++s) {
        rt::Label& kopf = Label19.Add(s);
        kopf.SetCaption(std::string(1, static_cast<char>('A' + s)));
        rt::PlaceControl(kopf, &frameShowRouting, kErsteSpalte + s * kSpalte + 30, kKopf, kSpalte - 60, 255);
    }
    for (int o = 0; o <= 15; ++o) {
        const double y = kErsteZeile + o * kZeile;
        rt::Label& name = lblHardware.Add(o);
        // A placeholder until AusgabeZeileBeschriften puts in the output's name and device.
        name.SetCaption(std::string(1, static_cast<char>('A' + o)) + " =");
        rt::PlaceControl(name, &frameShowRouting, kNameLinks, y + 45, kNameBreite, 255);
        for (int s = 0; s <= 15; ++s)
            rt::PlaceControl(SpurZuordnung(s).Add(o), &frameShowRouting, kErsteSpalte + s * kSpalte, y + 45, kBox, kBox);
        rt::TextBox& pps = txtPPS.Add(o);
        rt::PlaceControl(pps, &frameShowRouting, kPpsLinks, y, 1200, 330);
        // The row's line runs under its name and boxes, between this row and the next.
        rt::LineControl& zeile = Line1.Add(o);
        zeile.SetContainer(frameShowRouting);
        zeile.SetX1(kNameLinks);
        // The line stops at 8880, short of the rate fields at 9120. Its height of y + 352 clears
        // the field, which ends at y + 330, and stays above the next row at y + 405.
        zeile.SetX2(kErsteSpalte + 16 * kSpalte - 120);
        zeile.SetY1(y + 352);
        zeile.SetY2(y + 352);
    }
    // The column separators, midway between two columns of boxes.
    for (int s = 0; s <= 15; ++s) {
        rt::LineControl& spalte = Line2.Add(s);
        spalte.SetContainer(frameShowRouting);
        // Boxes are 255 wide in a 420 step, which leaves a gap of 165, and 83 is half of it. For s
        // = 0 the gap runs from 2535 to 2700 and the line stands at 2617. The last line closes the
        // matrix on the right.
        spalte.SetX1(kErsteSpalte + (s + 1) * kSpalte - 83);
        spalte.SetX2(kErsteSpalte + (s + 1) * kSpalte - 83);
        spalte.SetY1(kErsteZeile);
        spalte.SetY2(kErsteZeile + 16 * kZeile);
    }
    // Comes to 7200. The second button, 480 lower and 375 high, ends at 8055, just inside the
    // frame height of 8100, so taller rows need a taller frame.
    const double knoepfe = kErsteZeile + 16 * kZeile + 120;
    cmdUebernehmen.SetStyle(rt::vbButtonGraphical);
    cmdUebernehmen.SetCaption("Aply Routing to selected Shows");
    rt::PlaceControl(cmdUebernehmen, &frameShowRouting, kErsteSpalte, knoepfe, 16 * kSpalte - 120, kKnopfHoehe);
    cmdPPSUebernehmen.SetStyle(rt::vbButtonGraphical);
    cmdPPSUebernehmen.SetCaption("Aply PPS  to selected Shows");
    // Starting 1560 left of the rate fields with a width of 2760, the button ends flush with their
    // right edge at 10320.
    rt::PlaceControl(cmdPPSUebernehmen, &frameShowRouting, kPpsLinks - 1560, knoepfe + 480, 2760, kKnopfHoehe);

    // The folder frame, in the same place, hidden until a playlist is made from a folder.
    frameAutoPlaylist.SetCaption("Ordner wählen"_cp);
    rt::PlaceControl(frameAutoPlaylist, nullptr, kRahmenLinks, kRahmenOben, kRahmenBreite, kRahmenHoehe);
    frameAutoPlaylist.SetVisible(false);
    rt::PlaceControl(lstDrive, &frameAutoPlaylist, 240, 360, 5400, 315);
    rt::PlaceControl(lstDir, &frameAutoPlaylist, 240, 780, 5400, 6600);
    cmdAlleShowsInPlayliste.SetStyle(rt::vbButtonGraphical);
    cmdAlleShowsInPlayliste.SetCaption("Alle Shows im Ordner und Unterordnern in Playliste laden");
    rt::PlaceControl(cmdAlleShowsInPlayliste, &frameAutoPlaylist, 5880, 780, 3600, 2 * kKnopfHoehe);
    cmdAbbrechen.SetStyle(rt::vbButtonGraphical);
    cmdAbbrechen.SetCaption("Abbrechen");
    rt::PlaceControl(cmdAbbrechen, &frameAutoPlaylist, 5880, 1680, 3600, kKnopfHoehe);

    // Prefix and path of the selected entry under the frames.
    txtPrefix.SetLocked(true);
    rt::PlaceControl(txtPrefix, nullptr, kRahmenLinks, kRahmenOben + kRahmenHoehe + 120, kRahmenBreite, 315);
    txtPfad.SetLocked(true);
    // Filled by lstPlayList_Click with the current entry's path and locked against typing; the
    // path is changed through the Edit menu instead.
    rt::PlaceControl(txtPfad, nullptr, kRahmenLinks, kRahmenOben + kRahmenHoehe + 480, kRahmenBreite, 315);

    // The Edit menu.
    mnuEdit.SetCaption("Edit");
    mnuPfadaendern.SetParentMenu(mnuEdit);
    mnuPfadaendern.SetCaption("Change path to selected show");
    mnuSuchenUndErsetzen.SetParentMenu(mnuEdit);
    mnuSuchenUndErsetzen.SetCaption("Search and replace path text to shows");
}

// The layout has to come first, because the settings after it build on placed controls and
// overwrite some of its texts.
void FrmPlayList::Design() {
    FensterAnordnen();
    Label24.SetCaption("Ausgabepfad Routing");
    // Titles carry selection marks of their own ("Play only Selected"), apart from the current one.
    lstPlayList.SetMultiSelect(1);
    // Both chaining switches ticked and enabled; Stop hidden until a playlist plays.
    checkAutoNextShow.SetValue(rt::vbChecked);
    // Agrees with checkAutoNextShow_Click, which enables the loop box only while the next-show box
    // is ticked.
    checkAutoLoop.SetValue(rt::vbChecked);
    checkKlickShowstart.SetCaption("Wait before start next show");
    cmdAnhalten.SetVisible(false);
}

// Line i must stand for PlaylistEntries(i), since the click, routing and rate handlers use the
// line number as the entry index. Element -1, used when no line is current, gets no line, and an
// upper bound of -1 leaves the list empty.
void FrmPlayList::ListeNeuAufbauen() {
    lstPlayList.Clear();
    for (long i = 0; i <= PlaylistEntries.UBound(); ++i) lstPlayList.AddItem(PlaylistEntries(i).ShowDatei);
}

// Makes line i current and loads its entry even if it already was current. A new index loads
// through the list's Click handler; for an unchanged one the handler is called directly.
void FrmPlayList::ZeileAuswaehlen(int i) {
    if (lstPlayList.ListIndex() == i)
        lstPlayList_Click();
    else
        lstPlayList.SetListIndex(i);
}

void FrmPlayList::MarkeSetzen(int i, bool an) {
    const int aktuell = lstPlayList.ListIndex();
    MarkenOhneAuswahl_ = true;
    rt::ResumeNext([&] {
        lstPlayList.SetSelected(i, an);
        lstPlayList.SetListIndex(aktuell);
    });
    // Has to be reached even when marking fails, hence the ResumeNext around the two calls. If the
    // flag stayed set, later clicks on the list would load nothing.
    MarkenOhneAuswahl_ = false;
}
