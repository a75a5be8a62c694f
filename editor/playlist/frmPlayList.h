#pragma once
// The playlist window: the list of shows, each with its own routing and point rates, its file,
// its editing commands and the folder scan.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

class FrmPlayList : public rt::Form {
public:
    FrmPlayList();

    // ---- the list and the selected entry -------------------------------------------------
    // One line per entry, line i = PlaylistEntries element i; several lines can be marked.
    rt::ListBox lstPlayList{*this, "lstPlayList"};
    // Memo of the selected entry, and its label.
    rt::TextBox txtPlaylistInfo{*this, "txtPlaylistInfo"};
    rt::Label Label2{*this, "Label2"};
    // "Prefix: " and the path prefix; "Path: " and the selected entry's show path.
    rt::TextBox txtPrefix{*this, "txtPrefix"};
    rt::TextBox txtPfad{*this, "txtPfad"};
    // "Disable Messages": a show loaded from the list shows no information window.
    rt::CheckBox checkPlayOhneMessages{*this, "checkPlayOhneMessages"};

    // ---- routing and point rates of the selected entry (frame "Show Routing") -------------
    rt::Frame frameShowRouting{*this, "frameShowRouting"};
    // Box (side X, index o) ticked: track side X feeds output o. G and J keep their names.
    rt::ControlArray<rt::CheckBox> SpurAZuordnung{*this, "SpurAZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurBZuordnung{*this, "SpurBZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurCZuordnung{*this, "SpurCZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurDZuordnung{*this, "SpurDZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurEZuordnung{*this, "SpurEZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurFZuordnung{*this, "SpurFZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurgZuordnung{*this, "SpurgZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurHZuordnung{*this, "SpurHZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurIZuordnung{*this, "SpurIZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurjZuordnung{*this, "SpurjZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurKZuordnung{*this, "SpurKZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurLZuordnung{*this, "SpurLZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurMZuordnung{*this, "SpurMZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurNZuordnung{*this, "SpurNZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurOZuordnung{*this, "SpurOZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurPZuordnung{*this, "SpurPZuordnung"};
    // The column of track side 0 … 15 (error 9 outside).
    rt::ControlArray<rt::CheckBox>& SpurZuordnung(int Seite);
    // Per output A to P: the name of the device it is bound to.
    rt::ControlArray<rt::Label> lblHardware{*this, "lblHardware"};
    // Points per second of output 0 … 15, under the heading Label1.
    rt::ControlArray<rt::TextBox> txtPPS{*this, "txtPPS"};
    rt::Label Label1{*this, "Label1"};
    // The letters "A" to "P" above the columns.
    rt::ControlArray<rt::Label> Label19{*this, "Label19"};
    // The heading over the output routing.
    rt::Label Label24{*this, "Label24"};
    rt::CheckBox cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CheckBox cmdPPSUebernehmen{*this, "cmdPPSUebernehmen"};

    // ---- folder frame (shares its place with the routing frame) ----------------------------
    rt::Frame frameAutoPlaylist{*this, "frameAutoPlaylist"};
    rt::DriveListBox lstDrive{*this, "lstDrive"};
    rt::DirListBox lstDir{*this, "lstDir"};
    rt::CheckBox cmdAlleShowsInPlayliste{*this, "cmdAlleShowsInPlayliste"};
    rt::CheckBox cmdAbbrechen{*this, "cmdAbbrechen"};

    // ---- commands --------------------------------------------------------------------------
    rt::CheckBox cmdNeu{*this, "cmdNeu"};
    rt::CheckBox cmdLaden{*this, "cmdLaden"};
    rt::CheckBox cmdSpeichern{*this, "cmdSpeichern"};
    rt::CheckBox cmdAdd{*this, "cmdAdd"};
    rt::CheckBox cmdLoeschen{*this, "cmdLoeschen"};
    // 0 moves the current entry up, 1 down.
    rt::ControlArray<rt::CheckBox> cmdUpdDown{*this, "cmdUpdDown"};
    rt::CheckBox cmdAlleWaehlen{*this, "cmdAlleWaehlen"};
    rt::TextBox txtSuche{*this, "txtSuche"};
    rt::CheckBox cmdSuche{*this, "cmdSuche"};
    rt::CheckBox cmdPlaylisteFromFolder{*this, "cmdPlaylisteFromFolder"};
    rt::Menu mnuEdit{*this, "mnuEdit"};
    rt::Menu mnuPfadaendern{*this, "mnuPfadaendern"};
    rt::Menu mnuSuchenUndErsetzen{*this, "mnuSuchenUndErsetzen"};
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};

    // ---- playback (picture buttons) and its switches ---------------------------------------
    // Playing: Stop (cmdAnhalten) shows instead of Play.
    rt::CommandButton cmdPlay{*this, "cmdPlay"};
    rt::CommandButton cmdAnhalten{*this, "cmdAnhalten"};
    // The previous and next title (the MIDI program channel clicks them too); hidden until
    // playback from the list steps through titles.
    rt::CommandButton cmdPrev{*this, "cmdPrev"};
    rt::CommandButton cmdNext{*this, "cmdNext"};
    rt::CheckBox checkAutoNextShow{*this, "checkAutoNextShow"};
    rt::CheckBox checkAutoLoop{*this, "checkAutoLoop"};
    rt::CheckBox checkPlayOnlySelected{*this, "checkPlayOnlySelected"};
    // "Wait before start next show": the chaining waits for a click before the next show.
    rt::CheckBox checkKlickShowstart{*this, "checkKlickShowstart"};

    // ---- the window as a whole ---------------------------------------------------------------
    // "Midi Info": the notes the MIDI control understands; "Fenster Schließen" hides the window.
    rt::CheckBox cmdMidiInfo{*this, "cmdMidiInfo"};
    rt::CheckBox cmdSchliessen{*this, "cmdSchlie\xDF" "en"};
    // Under each output row of the routing matrix a line in the row's colour (Line1), and the
    // column separators of the matrix (Line2), 0 … 15 each.
    rt::ControlArray<rt::LineControl> Line1{*this, "Line1"};
    rt::ControlArray<rt::LineControl> Line2{*this, "Line2"};

    // Captions of the window: the message texts of the current language, the output names and
    // the path prefix.
    void Beschrifte();
    // The name of output row `Ausgang` (0 … 15): the output's name and the device it drives,
    // "Output 1 = Stage left"; the whole text is the row's tool tip too, for a name the label cuts.
    void AusgabeZeileBeschriften(int Ausgang);
    // The skin on the window's controls; the output rows alternate between the window text
    // colour and its contrast colour.
    void SkinnAktualisieren();
    // The option boxes write their settings ("Sonstiges", 0 or 10000); "Disable Messages" and
    // the memo write into the selected entry (element -1 with no line selected).
    void checkAutoLoop_Click();
    void checkAutoNextShow_Click();
    void checkKlickShowstart_Click();
    void checkPlayOhneMessages_Click();
    void txtPlaylistInfo_Change();
    void cmdMidiInfo_Click();
    void cmdSchliessen_Click();

    // ---- the file ----------------------------------------------------------------------------
    // Loads a playlist (the file frmSequenzer.Dateiname_oeffnen names while set, else one
    // chosen in the open dialog) and rebuilds the list.
    void cmdLaden_Click();
    // Asks for a name and writes the playlist in the current form.
    void cmdSpeichern_Click();

    // ---- selection, routing and point rates --------------------------------------------------
    // Shows the selected entry and makes its routing and point rates the output's.
    void lstPlayList_Click();
    // A double click plays the entry; one that comes while lstPlayList_Click fills the
    // controls waits for it (DoppelklickWartet).
    void lstPlayList_DblClick();
    // The window's routing boxes into every marked entry (1185 when none is marked).
    void Mappingaendern();
    // The point-rate fields into every marked entry and the output, output by output.
    void txtPPS_Aendern();
    void cmdPPSUebernehmen_Click();
    // True while lstPlayList_Click fills the controls.
    bool lstPlaylistUpdate = false;
    bool DoppelklickWartet = false;

    // ---- editing ---------------------------------------------------------------------------
    // Appends one show; cuts the prefix from the caller's path. False when refused.
    bool AddShow2Playlist(std::string& Pfad);
    // Marks list line Index (the current line stays).
    void SuchergebnisMarkieren(int16_t Index);
    void cmdAdd_Click();
    void cmdAlleShowsInPlayliste_Click();
    void cmdAbbrechen_Click();
    void cmdPlaylisteFromFolder_Click();
    void lstDrive_Change();
    void cmdLoeschen_Click();
    void cmdNeu_Click();
    void cmdAlleWaehlen_Click();
    void cmdUpdDown_Click(int Index);
    void cmdSuche_Click();
    void cmdUebernehmen_Click();
    void mnuPfadaendern_Click();
    void mnuSuchenUndErsetzen_Click();

    // ---- playback ----------------------------------------------------------------------------
    // Starts the playlist at the selected line (with "Play only Selected" the first marked line
    // from there).
    void cmdPlay_Click();
    // Stops the playlist and the running show; the three chaining boxes are enabled again.
    void cmdAnhalten_Click();
    // Select the next / previous line; while the playlist plays, that title is played.
    void cmdNext_Click();
    void cmdPrev_Click();
    // Stops the running show, loads title TitelNummer (the prefix in front of its folder) and
    // starts it from its beginning.
    void Titel_Abspielen(int16_t TitelNummer);
    // The titles Titel_Abspielen was asked to play, oldest first (what ran, for the tests and
    // the diagnosis of a chaining).
    std::vector<int16_t> GestarteteTitel;

    // Rebuilds the list from PlaylistEntries (lines 0 … n, no marks, no current line).
    void ListeNeuAufbauen();

protected:
    void Design() override;
    void Form_Load() override;
    // The output rows follow the device bindings, which may have changed while it was hidden.
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    // Makes line i current; when it is current already, runs the click handling itself.
    void ZeileAuswaehlen(int i);
    // Sets one line's mark without making it the current line or running the click handling.
    void MarkeSetzen(int i, bool an);
    void FensterAnordnen();
    // Stop, Play, Next, Previous, move up, Delete and Add: disabled while a title starts.
    void TitelKnoepfeFreigeben(bool an);
    // Play shown, Stop hidden, the playing mark unticked.
    void PlaylistLeerlauf();
    // The folder a title's stored folder loads from with the prefix; PrefixFrage: the stored
    // folder names a drive or the root while a prefix is set (ask whether to cut the prefix;
    // until then it loads as stored).
    static std::string TitelOrdner(const std::string& Gespeichert, const std::string& Prefix, bool& PrefixFrage);

    // Busy flags of the buttons (the click that unticking raises is swallowed).
    bool cmdLadenBesetzt_ = false, cmdSpeichernBesetzt_ = false, cmdPPSUebernehmenBesetzt_ = false;
    bool cmdAddBesetzt_ = false, cmdAlleShowsBesetzt_ = false, cmdAbbrechenBesetzt_ = false;
    bool cmdFromFolderBesetzt_ = false, cmdLoeschenBesetzt_ = false, cmdNeuBesetzt_ = false;
    bool cmdAlleWaehlenBesetzt_ = false, cmdSucheBesetzt_ = false, cmdUebernehmenBesetzt_ = false;
    bool cmdUpdDownBesetzt_ = false;
    bool cmdPlayBesetzt_ = false, cmdAnhaltenBesetzt_ = false, cmdNextBesetzt_ = false, cmdPrevBesetzt_ = false;
    bool cmdMidiInfoBesetzt_ = false, cmdSchliessenBesetzt_ = false;
    // Set by "Abbrechen"; the folder scan stops at its next test.
    bool ScanAbbrechen_ = false;
    // Set while a move up or down is carried out.
    bool Verschieben_ = false;
    // Set while marks are set from code: the list's click does not reach lstPlayList_Click.
    bool MarkenOhneAuswahl_ = false;
};

extern FrmPlayList frmPlayList;

// How a title's stored show path becomes the folder and name that are loaded.
namespace playlistpfad {
struct ShowOrt {
    std::string Ordner;  // up to and including the last separator; "" for a bare name
    std::string Name;    // without the extension
};
// Splits at the last "\" or "/"; a path without either is a show in the prefix folder.
ShowOrt Zerlegen(const std::string& pfad);
// A folder with a drive letter (or from the root) while a prefix is set: ask before loading.
bool BrauchtPrefixFrage(const std::string& ordner, const std::string& prefix);
// prefix & folder, its first doubled separator reduced to one.
std::string MitPrefix(const std::string& prefix, const std::string& ordner);
// Cuts the prefix from the front of every entry's path that lies below it (as PrefixLaenge
// tells), element -1 too; how many paths held it.
int PrefixEntfernen(const std::string& prefix);
// The path prefix as a folder: with its closing separator (the one it writes already; "\"
// after a bare drive), so that a prefix typed without one cuts and joins whole folders.
std::string Prefix(const std::string& prefix);
// How many leading characters of `pfad` the prefix (a folder, as Prefix gives it) covers:
// compared without regard to case, "\" and "/" alike, as typed or with its drive letter
// mapped through the drive table; npos when the path does not lie below it.
std::size_t PrefixLaenge(const std::string& pfad, const std::string& prefix);
} // namespace playlistpfad
