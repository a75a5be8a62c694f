// The playlist file: the bytes a save writes, the current form read back byte for byte, the
// older forms converted, damaged files refused with the playlist kept, and the recent files.
#include "PlaylistTestSupport.h"

#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Paths.h"

#include <cstdint>
#include <functional>

namespace {

using playlisttest::PlaylistTest;

// Little-endian bytes built by hand from the layout tables.
struct Bytes {
    // The bytes so far. The methods append to it and return the object, so a whole file can be
    // written as one chain that ends in .b.
    std::string b;
    // Appends the characters alone, with no length in front, as the version head needs it.
    Bytes& Text(const std::string& s) {
        b += s;
        return *this;
    }
    // Low byte first; negative values come out in two's complement, so -1, a ticked box, becomes
    // FF FF.
    Bytes& I16(int v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    // Four bytes, lowest first: 40000 becomes 40 9C 00 00, and -1 becomes four times FF.
    Bytes& I32(int64_t v) {
        for (int k = 0; k < 4; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
        return *this;
    }
    // A text as the records hold it: a 16-bit length, then the characters. "A.shw" takes 7 bytes
    // and an empty text takes two zero bytes.
    Bytes& Str(const std::string& s) { return I16(static_cast<int>(s.size())).Text(s); }
    Bytes& Zero(std::size_t n) {
        b.append(n, '\0');
        return *this;
    }
};

class PlaylistFile : public PlaylistTest {
protected:
    // Puts a file into the test's playlist folder and returns its full path, ready for Laden.
    std::string Schreiben(const std::string& name, const std::string& bytes) {
        editortest::WriteFile(Ordner + name, bytes);
        return Ordner + name;
    }
    // Loads the file the way the recent-files menu and the start-up do (no open dialog).
    static void Laden(const std::string& pfad) {
        // While this name is set, cmdLaden_Click takes it instead of asking. It is cleared
        // afterwards, since otherwise a later cmdLaden_Click in the same test would not open the
        // dialog.
        frmSequenzer.Dateiname_oeffnen = pfad;
        frmPlayList.cmdLaden_Click();
        frmSequenzer.Dateiname_oeffnen.clear();
    }
    // Copies the ten recent names, so that a list taken before a load can be compared with the one
    // after it.
    static std::vector<std::string> Recent() {
        std::vector<std::string> out;
        for (long i = 0; i <= 9; ++i) out.push_back(ZuletztGeoeffneteDateien(i));
        return out;
    }
};

TEST_F(PlaylistFile, AnEmptyPlaylistSavesItsHeadAndOneZeroRecord) {
    const std::string ziel = Ordner + "leer.pll";
    rt::Dialogs::respond(rt::Answer::File(ziel), T(922));
    frmPlayList.cmdSpeichern_Click();
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    // The count is the upper index, -1 for an empty list, and element -1 is written even then. Its
    // 598 bytes are three empty texts (6), 256 boxes of 2 bytes (512), 16 rates of 4 bytes (64)
    // and four more 32-bit values (16). With the 14 bytes of head and count that makes 612.
    const std::string soll = Bytes().Text("Version 04").I32(-1).Zero(598).b;
    EXPECT_EQ(soll.size(), 612u);
    EXPECT_EQ(editortest::ReadFile(ziel), soll);
    // Saving, too, enters the file at the top of the recent files and makes its folder the start
    // folder.
    EXPECT_EQ(Recent()[0], ziel);
    EXPECT_EQ(StartPfad(2), Ordner);
    EXPECT_FALSE(frmPlayList.cmdSpeichern.Checked());
}

TEST_F(PlaylistFile, TheLayoutFixtureLoadsAndSavesByteForByte) {
    // Element -1 carries an info text typed while no line was current; two entries follow.
    const auto satz = [](Bytes& b, const std::string& pfad, const std::string& datei, const std::string& info,
                         int routed, int32_t pps, int32_t meldungen, int32_t r) {
        b.Str(pfad).Str(datei).Str(info);
        // At most one box is ticked, the one at index routed; -1 matches none.
        for (int k = 0; k < 256; ++k) b.I16(k == routed ? -1 : 0);
        for (int o = 0; o < 16; ++o) b.I32(pps + o);
        b.I32(meldungen).I32(r).I32(r + 1).I32(r + 2);
    };
    Bytes b;
    // Upper index 1 means three records, for the elements -1, 0 and 1.
    b.Text("Version 04").I32(1);
    satz(b, "", "", "Notiz ohne Zeile", -1, 0, 0, 0);
    // Box 1 * 16 + 0 = 16 is output 1 fed by side 0. The next record uses 15 * 16 + 15 = 255, the
    // last box there is, so both an early box and the end of the table are covered.
    satz(b, "Set1\\Laser.shw", "Laser.shw", "", 1 * 16 + 0, 12000, 100, 1);
    satz(b, "C:\\Shows\\Finale.shw", "Finale.shw", "Zugabe", 15 * 16 + 15, 30000, 0, 7);
    const std::string datei = Schreiben("fixture.pll", b.b);

    Laden(datei);
    // A file in the current form loads without any message; only the older forms announce a
    // conversion.
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    ASSERT_EQ(PlaylistEntries.UBound(), 1);
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Laser.shw", "Finale.shw"}));
    EXPECT_EQ(PlaylistEntries(-1).Info, "Notiz ohne Zeile");
    EXPECT_EQ(PlaylistEntries(0).Zuordnung[16], -1);
    EXPECT_EQ(PlaylistEntries(0).KeineMeldungen, 100);
    EXPECT_EQ((std::vector<int32_t>{PlaylistEntries(0).Reserve1, PlaylistEntries(0).Reserve2, PlaylistEntries(0).Reserve3}),
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(PlaylistEntries(1).PPS[15], 30015);

    // The saved copy must equal the bytes built above, so the memo of element -1 and the three
    // reserve values have to survive loading even though no line shows them.
    const std::string kopie = Ordner + "kopie.pll";
    rt::Dialogs::respond(rt::Answer::File(kopie), T(922));
    frmPlayList.cmdSpeichern_Click();
    EXPECT_EQ(editortest::ReadFile(kopie), b.b);
}

// Older records of one entry: side A routed to output B (and C in the third form), point
// rates 1000 + output, "Disable Messages" and the reserves.
std::string AlteDatei(int version) {
    Bytes b;
    b.Text("Version 0" + std::to_string(version)).I32(0);
    // Upper index 0 gives two records: the first is element -1, blank but for its reserves, and
    // the second is the entry under test.
    for (int r = 0; r < 2; ++r) {
        const bool eintrag = r == 1;
        b.Str(eintrag ? "alt\\A.shw" : "").Str(eintrag ? "A.shw" : "");
        // The first form has no memo, which is why the test expects an empty Info there.
        if (version >= 2) b.Str(eintrag ? "memo" : "");
        if (version == 3) {
            // Sixteen outputs with four sides each, so a box lies at output * 4 + side: 4 is
            // output 1 and 8 is output 2, both fed by side 0.
            for (int k = 0; k < 64; ++k) b.I16(eintrag && (k == 1 * 4 + 0 || k == 2 * 4 + 0) ? -1 : 0);
            for (int o = 0; o < 16; ++o) b.I32(eintrag ? 1000 + o : 0);
            b.I32(eintrag ? 100 : 0).I32(1).I32(2).I32(3);
        } else {
            for (int k = 0; k < 16; ++k) b.I16(eintrag && k == 1 * 4 + 0 ? -1 : 0);
            // Sixteen boxes take 32 bytes and these 96 fill up to 128, the size of the third
            // form's box table. The 48 bytes after the four rates likewise fill up to 64. The
            // second form has neither gap.
            if (version == 1) b.Zero(96);
            for (int o = 0; o < 4; ++o) b.I32(eintrag ? 1000 + o : 0);
            if (version == 1) b.Zero(48);
            b.I32(eintrag ? 100 : 0).I32(1).I32(2).I32(3);
        }
    }
    return b.b;
}

TEST_F(PlaylistFile, OlderFormsAreConvertedThenTheSaveDialogOpens) {
    // The options at the moment of loading: side A and side D feed output F, side E feeds G;
    // every output runs 7000 points per second.
    SideRouting.Clear();
    // The first index is the output, the second the side. The values differ from those in the
    // records, so a result shows whether it came from the file or from the options.
    SideRouting(5, 0) = true;
    SideRouting(5, 3) = true;
    // Side E lies outside the four sides the older forms know. This box is set in the options and
    // must still not turn up in a converted entry.
    SideRouting(6, 4) = true;
    for (long o = 0; o <= 15; ++o) PPS(o) = 7000;
    struct Case {
        int version;
        std::string info;
        std::function<bool(int o, int s)> routed;
        std::function<int32_t(int o)> pps;
    };
    const Case cases[] = {
        // Sides A–D: outputs A–D from the record, E–P from the options; rates E–P from the options.
        {1, "", [](int o, int s) { return (o == 1 && s == 0) || (o == 5 && (s == 0 || s == 3)); },
         [](int o) { return o < 4 ? 1000 + o : 7000; }},
        {2, "memo", [](int o, int s) { return (o == 1 && s == 0) || (o == 5 && (s == 0 || s == 3)); },
         [](int o) { return o < 4 ? 1000 + o : 7000; }},
        // The third form keeps sides A–D of all outputs and its sixteen rates.
        {3, "memo", [](int o, int s) { return (o == 1 || o == 2) && s == 0; }, [](int o) { return 1000 + o; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        rt::Dialogs::ResetResponder();
        ResetPlaylistData();
        // The conversion is announced first, then the save dialog opens. Cancelling it leaves the
        // converted playlist loaded, which the checks below read.
        rt::Dialogs::respond(rt::vbOK, T(1036));
        rt::Dialogs::respond(rt::Answer::Cancel(), T(922));
        Laden(Schreiben("alt.pll", AlteDatei(c.version)));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(FileDialogs(), std::vector<std::string>{T(922)});
        ASSERT_EQ(PlaylistEntries.UBound(), 0);
        const PlaylistEntry& e = PlaylistEntries(0);
        EXPECT_EQ(Zeilen(), std::vector<std::string>{"A.shw"});
        EXPECT_EQ(e.ShowPfad, "alt\\A.shw");
        EXPECT_EQ(e.Info, c.info);
        for (int o = 0; o <= 15; ++o) {
            EXPECT_EQ(e.PPS[static_cast<std::size_t>(o)], c.pps(o)) << "output " << o;
            // The older boxes are spread to the current layout of sixteen sides per output: old
            // box 1 * 4 + 0 = 4 becomes element 1 * 16 + 0 = 16. From side 4 on everything is
            // expected to be off.
            for (int s = 0; s <= 15; ++s)
                EXPECT_EQ(e.Zuordnung[static_cast<std::size_t>(o * 16 + s)], s < 4 && c.routed(o, s) ? -1 : 0)
                    << "output " << o << " side " << s;
        }
        EXPECT_EQ((std::vector<int32_t>{e.KeineMeldungen, e.Reserve1, e.Reserve2, e.Reserve3}),
                  (std::vector<int32_t>{100, 1, 2, 3}));
    }
}

TEST_F(PlaylistFile, DamagedAndForeignFilesKeepThePlaylist) {
    // A valid empty playlist of 612 bytes, from which the shortened files are cut.
    const std::string gut = Bytes().Text("Version 04").I32(-1).Zero(598).b;
    struct Case {
        const char* name;
        std::string bytes;
        bool meldung612;
    };
    // Each row breaks one rule. Twelve bytes leave half of the count. A count of 30000 would need
    // 30002 records where one is present. For 40000 all 40002 records are there, so only the index
    // limit can refuse it. A text length of 5000 meets just 596 remaining bytes.
    const Case cases[] = {
        {"another version is passed over silently", Bytes().Text("Version 07").I32(-1).Zero(598).b, false},
        {"no version head", Bytes().Text("Playlist04").I32(-1).Zero(598).b, true},
        {"shorter than its head", "Vers", true},
        {"cut inside the last record", gut.substr(0, gut.size() - 1), true},
        {"cut inside the count", gut.substr(0, 12), true},
        {"a count the file cannot hold", Bytes().Text("Version 04").I32(30000).Zero(598).b, true},
        {"a count beyond the list's index", Bytes().Text("Version 04").I32(40000).b + std::string(40002u * 598u, '\0'), true},
        {"a count below -1", Bytes().Text("Version 04").I32(-2).Zero(598).b, true},
        {"a text longer than the file", Bytes().Text("Version 04").I32(-1).I16(5000).Zero(596).b, true},
        {"an old form cut short", AlteDatei(2).substr(0, AlteDatei(2).size() - 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Dialogs::ResetResponder();
        // The list is built anew for each file, so that every row proves for itself that a refused
        // load changes nothing.
        Liste({Eintrag("keep\\Eins.shw", "Eins.shw"), Eintrag("keep\\Zwei.shw", "Zwei.shw")});
        PlaylistEntries(-1).Info = "bleibt";
        if (c.meldung612) rt::Dialogs::respond(rt::vbOK, T(612));
        Laden(Schreiben("kaputt.pll", c.bytes));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Boxes(), c.meldung612 ? std::vector<std::string>{T(612)} : std::vector<std::string>{});
        EXPECT_EQ(Pfade(), (std::vector<std::string>{"keep\\Eins.shw", "keep\\Zwei.shw"}));
        EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Eins.shw", "Zwei.shw"}));
        // Element -1 has to survive as well. In the shortened old form the first record is still
        // complete, so a loader that stored records while reading would already have overwritten
        // it.
        EXPECT_EQ(PlaylistEntries(-1).Info, "bleibt");
    }
}

TEST_F(PlaylistFile, RecentFilesAndTheStartFolderFollowEveryLoad) {
    // Fills all ten places, so that a new name has to push one out.
    for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = "/r/" + std::to_string(i) + ".pll";
    const std::string leer = Schreiben("leer.pll", Bytes().Text("Version 04").I32(-1).Zero(598).b);

    // A name already in the list keeps its place.
    ZuletztGeoeffneteDateien(4) = leer;
    // Taken after the name was put in place 4. Loading that file must not move it to the top.
    std::vector<std::string> vorher = Recent();
    Laden(leer);
    EXPECT_EQ(Recent(), vorher);

    // A missing file still enters the list and moves the start folder, then says so.
    const std::string fehlt = Root() + "/elsewhere/weg.pll";
    rt::Dialogs::respond(rt::vbOK, T(936) + fehlt + T(1035));
    Liste({Eintrag("x\\Eins.shw", "Eins.shw")});
    Laden(fehlt);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    std::vector<std::string> soll{fehlt};
    // The missing file comes first, followed by the former places 0 to 8; "/r/9.pll" falls off the
    // end.
    soll.insert(soll.end(), vorher.begin(), vorher.begin() + 9);
    EXPECT_EQ(Recent(), soll) << "a new name enters at the top; entry 9 drops out";
    EXPECT_EQ(StartPfad(2), Root() + "/elsewhere/");
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"Eins.shw"});
    // The new name is in the settings file as soon as the load command returns, even though the
    // load itself failed.
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("LastFiles", "LastFile(0)", "", IniDatei), fehlt);

    // The open dialog opens in the playlist folder; cancelling it ends the command.
    StartPfad(2) = Ordner;
    rt::Dialogs::respond(rt::Answer::Cancel(), T(921));
    frmPlayList.cmdLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().back().text, T(921));
    // The dialogs name the playlist files, in the session's language.
    for (const auto& [sprache, filter] : {std::pair{0, "Playliste (*.pll)|*.pll"}, std::pair{1, "Playlist (*.pll)|*.pll"}}) {
        Sprache = sprache;
        rt::Dialogs::respond(rt::Answer::Cancel(), T(921));
        frmPlayList.cmdLaden_Click();
        EXPECT_EQ(frmPlayList.dlgDatei.Filter(), filter);
        rt::Dialogs::respond(rt::Answer::Cancel(), T(922));
        frmPlayList.cmdSpeichern_Click();
        EXPECT_EQ(frmPlayList.dlgDatei.Filter(), filter);
    }
}

TEST_F(PlaylistFile, ANameWithAnUmlautIsRefusedAndTheDialogOpensAgain) {
    using namespace vb::literals;
    Liste({Eintrag("x\\Eins.shw", "Eins.shw")});
    // The suffix turns the literal into code page 1252, the form the dialogs deliver, so the
    // umlaut is a single byte. File system calls need NativePath to find such a name.
    const std::string schlecht = Ordner + "Übung.pll"_cp;
    const std::string gut = Ordner + "Uebung.pll";
    rt::Dialogs::respond(rt::Answer::File(schlecht), T(922));
    rt::Dialogs::respond(rt::vbOK, T(813));
    rt::Dialogs::respond(rt::Answer::File(gut), T(922));
    frmPlayList.cmdSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(vb::NativePath(schlecht)));
    // The first 14 bytes are the head and the count; the count is 0 for one entry, as it holds the
    // upper index.
    EXPECT_EQ(editortest::ReadFile(gut).substr(0, 14), Bytes().Text("Version 04").I32(0).b);
    // Shown()[2] is the reopened dialog, after the first dialog (0) and the refusal message (1).
    EXPECT_EQ(rt::Dialogs::Shown()[2].defaultText, schlecht) << "the dialog keeps the chosen name";

    // Cancel in the reopened dialog ends the save: nothing is written.
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::File(schlecht), T(922));
    rt::Dialogs::respond(rt::vbOK, T(813));
    rt::Dialogs::respond(rt::Answer::Cancel(), T(922));
    frmPlayList.cmdSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(vb::NativePath(schlecht)));
}

TEST_F(PlaylistFile, APlaylistNamedOnTheCommandLineLoadsAndDoesNotPlay) {
    Bytes b;
    // Upper index 0 again means two records: 598 zero bytes for element -1, then the entry itself,
    // whose boxes, rates and last four values follow in the next lines.
    b.Text("Version 04").I32(0).Zero(598).Str("Set\\Abend.shw").Str("Abend.shw").Str("");
    b.Zero(512);
    for (int o = 0; o < 16; ++o) b.I32(10000);
    b.Zero(16);
    const std::string datei = Schreiben("Abend.pll", b.b);
    frmHaupt.StartDatei = datei;
    // Calls the timer's handler directly, so the test need not wait for the timer to run out.
    frmHaupt.tmrStartDatei_Timer();
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"Abend.shw"});
    EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());
    // Neither a started title nor a note naming cmdPlay_Click may be left behind: the file is only
    // loaded. The start name is empty afterwards.
    for (const std::string& p : diag::PendingNoted()) EXPECT_EQ(p.find("cmdPlay_Click"), std::string::npos) << p;
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_EQ(frmHaupt.StartDatei, "");
}

} // namespace
