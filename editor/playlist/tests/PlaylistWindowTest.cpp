// The playlist window as a whole: captions in both languages, the option boxes and their
// settings, load with the stored placement and its minimum size, unload, the memo and
// "Disable Messages" of the selected entry, "Midi Info" and closing.
#include "PlaylistTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "platform/forms/Input.h"

#include <functional>
#include <iterator>

namespace {

using playlisttest::PlaylistTest;
namespace ini = INI_Schreiben_Lesen;

class PlaylistWindow : public PlaylistTest {
protected:
    void TearDown() override {
        frmHaupt.IniFileReset = false;
        FensterpositionAktiv = false;
        PlayListPfadPrefix.clear();
        PlaylistTest::TearDown();
    }
    // The load's lines in the debug log, without their time stamps.
    std::vector<std::string> LadeZeilen() {
        std::vector<std::string> out;
        for (const std::string& z : DebugLogLines())
            if (z.find("frmPlaylist") != std::string::npos) out.push_back(z.substr(z.find_first_not_of("0123456789")));
        return out;
    }
    // A placement as the unload would have stored it, in pixels.
    static void PlatzSpeichern(double links, double oben, double rechts, double unten) {
        const std::string n = "frmPlayList";
        ini::IniWriteSingle("Fensterposition", n + ".WPM.showCmd", 1, IniQuellDatei);
        ini::IniWriteSingle("Fensterposition", n + ".WPM.rcNormalPosition.Left", static_cast<float>(links), IniQuellDatei);
        ini::IniWriteSingle("Fensterposition", n + ".WPM.rcNormalPosition.Top", static_cast<float>(oben), IniQuellDatei);
        ini::IniWriteSingle("Fensterposition", n + ".WPM.rcNormalPosition.Right", static_cast<float>(rechts), IniQuellDatei);
        ini::IniWriteSingle("Fensterposition", n + ".WPM.rcNormalPosition.Bottom", static_cast<float>(unten), IniQuellDatei);
    }
    static std::string Gespeichert(const std::string& schluessel) {
        return ini::IniGetString("Fensterposition", "frmPlayList.WPM.rcNormalPosition." + schluessel, "-", IniQuellDatei);
    }
};

// Every caption of the table from the current language's text, the output rows with their devices,
// the prefix after "Prefix:" and two blanks; after a language change all follow.
TEST_F(PlaylistWindow, CaptionsFollowTheLanguage) {
    FrmPlayList& f = frmPlayList;
    struct Zeile {
        std::function<std::string()> caption;
        int text;
    };
    const auto von = [](const auto& c) { return std::function<std::string()>([&c] { return std::string(c.Caption()); }); };
    const std::vector<Zeile> tabelle{
        {von(f.cmdNeu), 344}, {von(f.cmdSpeichern), 345}, {von(f.cmdLaden), 346}, {von(f.cmdSchliessen), 347},
        {von(f), 909}, {von(f.cmdPlaylisteFromFolder), 910}, {von(f.frameAutoPlaylist), 911},
        {von(f.frameShowRouting), 912}, {von(f.checkPlayOhneMessages), 913}, {von(f.cmdMidiInfo), 914},
        {von(f.Label24), 916}, {von(f.Label1), 917}, {von(f.checkAutoLoop), 919}, {von(f.checkAutoNextShow), 920},
        {von(f.cmdPPSUebernehmen), 1215}, {von(f.cmdUebernehmen), 1216}, {von(f.cmdSuche), 1217},
        {von(f.checkKlickShowstart), 1218}, {von(f.checkPlayOnlySelected), 1219}, {von(f.cmdAlleShowsInPlayliste), 1220},
        {von(f.cmdAbbrechen), 1221}, {von(f.mnuPfadaendern), 1242},
        {von(f.mnuSuchenUndErsetzen), 1243}, {von(f.mnuEdit), 1244}};
    ASSERT_EQ(tabelle.size(), 24u);

    // The shipped texts: every caption has one in both languages, and the two differ somewhere.
    std::vector<std::string> deutsch;
    for (int sprache : {0, 1}) {
        Sprache = static_cast<uint8_t>(sprache);
        f.Beschrifte();
        for (const Zeile& z : tabelle) {
            EXPECT_FALSE(z.caption().empty()) << z.text << " in language " << sprache;
            if (sprache == 0) deutsch.push_back(z.caption());
        }
    }
    std::size_t gleich = 0;
    for (std::size_t i = 0; i < tabelle.size(); ++i) gleich += tabelle[i].caption() == deutsch[i];
    EXPECT_LT(gleich, tabelle.size() / 2);

    // Which text goes where.
    for (int n = 0; n < 2000; ++n)
        for (int sprache : {0, 1}) MessageTable.Set(sprache, n, (sprache == 0 ? "de" : "en") + std::to_string(n));
    PlayListPfadPrefix = "/srv/shows/";
    for (int sprache : {0, 1}) {
        Sprache = static_cast<uint8_t>(sprache);
        for (long o = 0; o <= 15; ++o) HardwareBezeichnung(o) = "Ausgang " + std::to_string(o) + (sprache ? "b" : "a");
        f.Beschrifte();
        const std::string vorsatz = sprache == 0 ? "de" : "en";
        for (const Zeile& z : tabelle) EXPECT_EQ(z.caption(), vorsatz + std::to_string(z.text));
        // Each output row names the output and the device it drives (no device: "No Device").
        for (int o = 0; o <= 15; ++o)
            EXPECT_EQ(f.lblHardware(o).Caption(), "Ausgang " + std::to_string(o) + (sprache ? "b" : "a") + " = No Device");
        EXPECT_EQ(f.txtPrefix.Text(), "Prefix:  /srv/shows/");
    }
    // Captions that stay as designed.
    EXPECT_EQ(f.cmdAlleWaehlen.Caption(), "(un) select all");
    EXPECT_EQ(f.Label2.Caption(), "Info/Memo");
    EXPECT_EQ(f.Label19(0).Caption(), "A");
    EXPECT_EQ(f.Label19(15).Caption(), "P");
}

// An output row says what it is: the output's name (or "Output n" when it has none) and the
// device it drives, also as its tool tip; showing the window again follows a changed binding.
TEST_F(PlaylistWindow, OutputRowsNameTheOutputAndItsDevice) {
    LoadShippedTexts();
    Sprache = 1;
    const long vorher = Devices.UBound();
    Devices.ReDimPreserve(Devices.LBound(), vorher + 1);
    Devices(vorher + 1).Name = "Stage left";
    struct Fall {
        int ausgang;
        std::string name;
        int16_t geraet;
        std::string zeile;
    };
    const Fall faelle[] = {
        {0, "Buehne", static_cast<int16_t>(vorher + 1), "Buehne = Stage left"},
        {1, "", 0, "Output 2 = No Device"},
        {15, "Laser 16", 1, "Laser 16 = " + Devices(1).Name},
    };
    for (const Fall& c : faelle) {
        HardwareBezeichnung(c.ausgang) = c.name;
        OutputDevice(c.ausgang) = c.geraet;
    }
    FrmPlayList& f = frmPlayList;
    f.Show();
    for (const Fall& c : faelle) {
        EXPECT_EQ(f.lblHardware(c.ausgang).Caption(), c.zeile) << c.ausgang;
        EXPECT_EQ(f.lblHardware(c.ausgang).ToolTipText(), c.zeile) << c.ausgang;
    }
    f.Hide();
    OutputDevice(1) = static_cast<int16_t>(vorher + 1);
    f.Show();
    EXPECT_EQ(f.lblHardware(1).Caption(), "Output 2 = Stage left");
    f.Unload();
}

// The three boxes write "Sonstiges" as 0 or 10000, clicked or set by code; unticking
// "Auto Next Show" disables "Auto Loop", ticking it enables it again.
TEST_F(PlaylistWindow, OptionBoxesWriteTheirSettings) {
    FrmPlayList& f = frmPlayList;
    struct Fall {
        rt::CheckBox* kasten;
        const char* schluessel;
    };
    for (const Fall& k : {Fall{&f.checkAutoLoop, "CheckAutoLoop"}, Fall{&f.checkAutoNextShow, "CheckAutoNextShow"},
                          Fall{&f.checkKlickShowstart, "checkKlickShowstart"}}) {
        SCOPED_TRACE(k.schluessel);
        // Each change clicks the box: away from its state and back.
        const int vorher = k.kasten->Value();
        for (int wert : {vorher == rt::vbChecked ? rt::vbUnchecked : rt::vbChecked, vorher}) {
            k.kasten->SetValue(wert);
            EXPECT_EQ(ini::IniGetString("Sonstiges", k.schluessel, "-"), wert == rt::vbChecked ? "10000" : "0");
        }
    }
    EXPECT_EQ(ini::IniGetString("Sonstiges", "checkPlayOnlySelected", "-"), "-");
    f.checkAutoNextShow.SetValue(rt::vbUnchecked);
    EXPECT_FALSE(f.checkAutoLoop.Enabled());
    f.checkAutoNextShow.SetValue(rt::vbChecked);
    EXPECT_TRUE(f.checkAutoLoop.Enabled());
    f.checkPlayOnlySelected.SetValue(rt::vbChecked);
    EXPECT_EQ(ini::IniGetString("Sonstiges", "checkPlayOnlySelected", "-"), "-") << "not stored";
}

// A stored placement of 1000 × 600 pixels opens at the minimum 18765 × 10080 twips; the unload
// stores the placement unless the settings are being reset; while placements are restored the
// load writes only its first log line and sets nothing.
TEST_F(PlaylistWindow, LoadPlacementMinimumAndUnload) {
    FrmPlayList& f = frmPlayList;
    const double tx = rt::Screen.TwipsPerPixelX(), ty = rt::Screen.TwipsPerPixelY();
    frmHaupt.IniFileReset = true;
    f.Unload();
    PlatzSpeichern(40, 30, 1040, 630);
    f.Load();
    EXPECT_EQ(f.Left(), 40 * tx);
    EXPECT_EQ(f.Top(), 30 * ty);
    EXPECT_EQ(f.Width(), 18765);
    EXPECT_EQ(f.Height(), 10080);
    EXPECT_EQ(f.Caption(), T(909));
    // A larger one is kept.
    f.Unload();
    PlatzSpeichern(0, 0, 1400, 800);
    f.Load();
    EXPECT_EQ(f.Width(), 1400 * tx);
    EXPECT_EQ(f.Height(), 800 * ty);
    // Unloading with the reset flag stores nothing; without it, the window's placement.
    f.Move(60 * tx, 70 * ty, 1300 * tx, 900 * ty);
    f.Unload();
    EXPECT_EQ(Gespeichert("Right"), "14000000");
    frmHaupt.IniFileReset = false;
    f.Load();
    f.Move(60 * tx, 70 * ty, 1300 * tx, 900 * ty);
    f.Unload();
    EXPECT_EQ(Gespeichert("Left"), "600000");
    EXPECT_EQ(Gespeichert("Right"), "13600000");
    EXPECT_EQ(Gespeichert("Bottom"), "9700000");
    const std::string aufgerufen = std::string(19, ' ') + "frmPlaylist " + std::string(61, '*') + "frm_Load Aufgerufen";
    const std::string ausgefuehrt = std::string(19, ' ') + "frmPlaylist  " + std::string(61, '-') + " frm_Load Ausgefuehrt";
    std::vector<std::string> vier;
    for (int i = 0; i < 4; ++i) vier.insert(vier.end(), {aufgerufen, ausgefuehrt});
    EXPECT_EQ(LadeZeilen(), vier) << "the fixture's load and the three above, each finished";

    // While placements are restored: only the first line, the design's caption and size.
    OpenDebugLog();
    FensterpositionAktiv = true;
    f.Load();
    FensterpositionAktiv = false;
    EXPECT_EQ(f.Caption(), "Playlist");
    EXPECT_NE(f.Left(), 60 * tx);
    EXPECT_EQ(LadeZeilen(), std::vector<std::string>{aufgerufen});
}

// "Disable Messages" stores 100 into the selected entry and comes back when it is selected
// again; with no line selected it and the memo write into element -1, no visible entry.
TEST_F(PlaylistWindow, DisableMessagesAndMemoWriteTheSelectedEntry) {
    FrmPlayList& f = frmPlayList;
    Liste({Eintrag("a.shw", "a.shw"), Eintrag("b.shw", "b.shw")});
    f.lstPlayList.SetListIndex(1);
    f.checkPlayOhneMessages.SetValue(rt::vbChecked);
    f.txtPlaylistInfo.SetText("Nebel an");
    EXPECT_EQ(PlaylistEntries(1).KeineMeldungen, 100);
    EXPECT_EQ(PlaylistEntries(1).Info, "Nebel an");
    EXPECT_EQ(PlaylistEntries(0).KeineMeldungen, 0);
    f.lstPlayList.SetListIndex(0);
    EXPECT_EQ(f.checkPlayOhneMessages.Value(), rt::vbUnchecked);
    EXPECT_EQ(f.txtPlaylistInfo.Text(), "");
    f.lstPlayList.SetListIndex(1);
    EXPECT_EQ(f.checkPlayOhneMessages.Value(), rt::vbChecked);
    EXPECT_EQ(f.txtPlaylistInfo.Text(), "Nebel an");
    f.checkPlayOhneMessages.SetValue(rt::vbUnchecked);
    EXPECT_EQ(PlaylistEntries(1).KeineMeldungen, 0);

    f.lstPlayList.SetListIndex(-1);
    f.txtPlaylistInfo.SetText("ohne Zeile");
    f.checkPlayOhneMessages.SetValue(rt::vbChecked);
    EXPECT_EQ(PlaylistEntries(-1).Info, "ohne Zeile");
    EXPECT_EQ(PlaylistEntries(-1).KeineMeldungen, 100);
    for (long i : {0L, 1L}) {
        EXPECT_NE(PlaylistEntries(i).Info, "ohne Zeile");
        EXPECT_EQ(PlaylistEntries(i).KeineMeldungen, 0);
    }
}

// The transport is one row a user can click: Previous, Play or Stop in one place (exactly one
// of them shows), Next; none overlaps another, each has a caption. Idle, a click on Next or
// Previous moves the current line.
TEST_F(PlaylistWindow, TransportRowWithPreviousAndNext) {
    FrmPlayList& f = frmPlayList;
    Liste({Eintrag("a.shw", "a.shw"), Eintrag("b.shw", "b.shw"), Eintrag("c.shw", "c.shw")});
    f.Show(rt::vbModeless);
    const rt::CommandButton* reihe[] = {&f.cmdPrev, &f.cmdPlay, &f.cmdNext};
    for (const rt::CommandButton* b : {&f.cmdPrev, &f.cmdPlay, &f.cmdAnhalten, &f.cmdNext}) {
        SCOPED_TRACE(b->Name());
        EXPECT_FALSE(b->Caption().empty());
        EXPECT_EQ(b->Top(), f.cmdPlay.Top());
        EXPECT_EQ(b->Height(), f.cmdPlay.Height());
    }
    for (std::size_t i = 0; i + 1 < std::size(reihe); ++i)
        EXPECT_LE(reihe[i]->Left() + reihe[i]->Width(), reihe[i + 1]->Left()) << reihe[i]->Name() << " before " << reihe[i + 1]->Name();
    EXPECT_EQ(f.cmdAnhalten.Left(), f.cmdPlay.Left());
    EXPECT_EQ(f.cmdAnhalten.Width(), f.cmdPlay.Width());
    EXPECT_TRUE(f.cmdPrev.Visible());
    EXPECT_TRUE(f.cmdNext.Visible());
    EXPECT_NE(f.cmdPlay.Visible(), f.cmdAnhalten.Visible());

    f.lstPlayList.SetListIndex(0);
    ASSERT_TRUE(rt::input::Click(f.cmdNext));
    ASSERT_TRUE(rt::input::Click(f.cmdNext));
    EXPECT_EQ(f.lstPlayList.ListIndex(), 2);
    ASSERT_TRUE(rt::input::Click(f.cmdPrev));
    EXPECT_EQ(f.lstPlayList.ListIndex(), 1);
}

// "Midi Info" shows the note table under text 568; "Fenster Schließen" hides the window and
// keeps it loaded with its playlist; both buttons are unticked afterwards.
TEST_F(PlaylistWindow, MidiInfoAndClose) {
    FrmPlayList& f = frmPlayList;
    rt::Dialogs::respond(rt::vbOK, "c1 = Stop");
    f.cmdMidiInfo.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(Boxes().size(), 1u);
    const rt::DialogRecord& box = rt::Dialogs::Shown().back();
    EXPECT_EQ(box.title, "MIDI Info");
    EXPECT_EQ(box.buttons, rt::vbOKOnly);
    EXPECT_EQ(box.text, T(568) +
                            "\r\nc1 = Stop, MidiData1 = 36\r\nd1 = Prev, MidiData1 = 38\r\ne1 = Next, MidiData1 = 40\r\n"
                            "f1 = Play, MidiData1 = 41\r\n >fis1 = Play ShowNumber, MidiData1 > 41 = Shownr (MidiData1 - 41) ");
    EXPECT_EQ(f.cmdMidiInfo.Value(), rt::vbUnchecked);

    Liste({Eintrag("a.shw", "a.shw")});
    f.Show(rt::vbModeless);
    ASSERT_TRUE(f.Visible());
    f.cmdSchliessen.SetValue(rt::vbChecked);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.cmdSchliessen.Value(), rt::vbUnchecked);
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"a.shw"});
    EXPECT_EQ(Boxes().size(), 1u) << "closing asks nothing";
}

} // namespace
