// The show-folder tools on a fixture folder: which names belong to a show, the clean-up with
// its question, the merge of two key lists, the shift of the key assignment and the show from
// an ILDA file.
#include "ShowTestSupport.h"

#include "editor/library/IldaGlobals.h"
#include "editor/library/tests/LibraryTestSupport.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FolderTools : public showtest::ShowTest {
protected:
    void SetUp() override {
        showtest::ShowTest::SetUp();
        ResetShowparts();
        TrackShowparts.ReDim(-1, 47);
        EditorSpur = 0;
        ShowOrdner = Ordner;
        ShowDateiName = "Show";
    }
    void TearDown() override {
        ResetShowparts();
        TastenZuordnungAktiv = false;
        showtest::ShowTest::TearDown();
    }
    void Qdb(const std::string& name) const {
        editortest::WriteFile(Ordner + name, librarytest::QdbDatei({15, 15, 15}, 15, librarytest::Muster(1, 2)));
    }
    // A show part pressing the given key slots on lane 1.
    void Prt(const std::string& name, std::vector<int16_t> tasten) const {
        Showpart p = LeererShowpart();
        p.Events.ReDim(0, static_cast<long>(tasten.size()));
        for (std::size_t i = 0; i < tasten.size(); ++i)
            p.Events(static_cast<long>(i) + 1) = SequenceEvent{100.0 * (i + 1), 0, 1, 143, tasten[i], 1};
        editortest::WriteFile(Ordner + name, ShowpartDateiBytes(p));
    }
    // A key list: the given slots, "####" elsewhere.
    static std::string KeyListe(const std::vector<std::pair<long, std::string>>& zeilen, long anzahl = 3251) {
        std::vector<std::string> l(static_cast<std::size_t>(anzahl), "####");
        for (const auto& [slot, text] : zeilen) l[static_cast<std::size_t>(slot)] = text;
        std::string s;
        for (const std::string& z : l) s += z + "\r\n";
        return s;
    }
    static void Druecke(std::vector<std::pair<uint8_t, int16_t>> ereignisse) {
        Sequence.ReDim(0, static_cast<long>(ereignisse.size()));
        for (std::size_t i = 0; i < ereignisse.size(); ++i)
            Sequence(static_cast<long>(i) + 1) = SequenceEvent{1000.0 * (i + 1), 0, 1, ereignisse[i].first, ereignisse[i].second, 1};
    }
    std::set<std::string> Dateien() const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(Ordner)) s.insert(e.path().filename().string());
        return s;
    }
};

TEST_F(FolderTools, NamesThatBelongToAShow) {
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"A.qdb", true},       {"D.prt", true},         {"Key.ord", true},      {"Makro.dmx", true},
        {"x.MP3", true},       {"Song.Mp3", false},     {"Clip.AVI", false},    {"Film.avi", true},
        {"[INFO].txt", true},  {"notes.txt", false},    {"Show.shw", true},     {"OldShow.seq", true},
        {"Other.shw", false},  {"Show.info", true},     {"Show.bmp", false},    {"Logo.bmp", false},
        {"Show.live", true},   {"Show.Laser_ini", true}, {"Liste.pll", true},   {"Show.bmp.wav", true},
        {"Show.bmp.live", false}, {"Show.WavData", true}, {"DMX.mapping", true}, {"show.shw", false},
    };
    for (const auto& [name, gehoert] : faelle) EXPECT_EQ(frmSequenzer.DateiGehoertZurShow(name), gehoert) << name;
}

// The example folder: the timeline presses A and B only. Yes deletes what the timeline does
// not use and every foreign file (the show's own media kept whatever its name); No deletes
// nothing; a file that cannot be deleted is skipped and named.
TEST_F(FolderTools, CleanUpAsksThenDeletesExactlyTheUnusedFiles) {
    struct Fall {
        const char* name;
        int antwort;
        bool schreibgeschuetzt;
        std::set<std::string> weg;
    };
    const std::set<std::string> fuenf = {"C.qdb", "D.prt", "notes.txt", "Show.bmp", "Other.shw"};
    const Fall faelle[] = {{"yes", rt::vbYes, false, fuenf},
                           {"no", rt::vbNo, false, {}},
                           {"read-only note", rt::vbYes, true, {"C.qdb", "D.prt", "Show.bmp", "Other.shw"}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const auto& e : fs::directory_iterator(Ordner)) fs::remove(e.path());
        for (const char* q : {"A.qdb", "B.qdb", "C.qdb"}) Qdb(q);
        Prt("D.prt", {65});
        for (const char* n : {"notes.txt", "Show.bmp", "Other.shw", "Song.Mp3", "Show.shw", "Show.seq", "Show.qdp",
                              "Show.info"})
            editortest::WriteFile(Ordner + n, "x");
        editortest::WriteFile(Ordner + "Key.ord", KeyListe({{65, "A.qdb"}, {66, "B.qdb"}, {67, "C.qdb"}, {68, "D.prt"}}));
        if (f.schreibgeschuetzt) vb::SetAttr(Ordner + "notes.txt", vb::vbReadOnly);
        ::SoundName = "Song.Mp3";
        frmHaupt.lstDir.SetPath(Ordner);
        frmHaupt.cmdReload_Click();  // the same folder again: read anew
        ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 5);
        ShowDateiName = "Show";  // a new folder's scan forgets the show's name
        // A release of C's key does not use C.
        Druecke({{143, 65}, {143, 66}, {127, 67}});
        const std::set<std::string> vorher = Dateien();

        rt::Dialogs::respond(f.antwort, "5 " + Text(1858));
        if (f.antwort == rt::vbYes) {
            rt::Dialogs::respond(rt::vbOK, std::to_string(f.weg.size()) + " " + Text(1005) + " Show");
            if (f.schreibgeschuetzt) rt::Dialogs::respond(rt::vbOK, Text(1859));
        }
        const std::size_t davor = rt::Dialogs::Shown().size();
        frmSequenzer.mnuDelUnbenutzeFiguren_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_GT(rt::Dialogs::Shown().size(), davor);
        EXPECT_EQ(rt::DefaultButton(rt::Dialogs::Shown()[davor].buttons), rt::vbNo) << "a Return deletes nothing";
        std::set<std::string> erwartet;
        std::set_difference(vorher.begin(), vorher.end(), f.weg.begin(), f.weg.end(),
                            std::inserter(erwartet, erwartet.end()));
        EXPECT_EQ(Dateien(), erwartet);
        EXPECT_TRUE(frmHaupt.Enabled()) << "the windows are usable again";
        if (f.schreibgeschuetzt) vb::SetAttr(Ordner + "notes.txt", vb::vbNormal);
    }
    // No show folder (no show open): nothing is asked, nothing deleted.
    const std::size_t gezeigt = rt::Dialogs::Shown().size();
    ShowOrdner.clear();
    frmSequenzer.mnuDelUnbenutzeFiguren_Click();
    EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt);
}

// Show parts that press each other are each scanned once and keep what they press; a key
// that holds a test picture keeps nothing extra.
TEST_F(FolderTools, ShowPartsPressingEachOtherAreFollowedOnce) {
    for (const char* q : {"A.qdb", "B.qdb"}) Qdb(q);
    Prt("D.prt", {69});
    Prt("E.prt", {68, 66});
    editortest::WriteFile(Ordner + "Key.ord",
                          KeyListe({{65, "A.qdb"}, {66, "B.qdb"}, {67, "Time"}, {68, "D.prt"}, {69, "E.prt"}}));
    frmHaupt.lstDir.SetPath(Ordner);
    ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 5);
    ShowDateiName = "Show";
    Druecke({{143, 68}, {143, 67}});
    rt::Dialogs::respond(rt::vbYes, "1 " + Text(1858));
    rt::Dialogs::respond(rt::vbOK, "1 " + Text(1005));
    frmSequenzer.mnuDelUnbenutzeFiguren_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Dateien(), (std::set<std::string>{"B.qdb", "D.prt", "E.prt", "Key.ord"}));
}

// The first list wins where both assign a key; lines a short list lacks read "####"; a
// cancelled choice writes nothing.
TEST_F(FolderTools, MergeTakesTheFirstListsAssignments) {
    editortest::WriteFile(Ordner + "eins.ord", KeyListe({{100, "A.qdb"}, {101, "####"}, {5, "X.qdb"}}));
    editortest::WriteFile(Ordner + "zwei.ord", KeyListe({{100, "B.qdb"}, {101, "B.qdb"}, {3000, "Z.qdb"}}));
    editortest::WriteFile(Ordner + "kurz.ord", KeyListe({{7, "K.qdb"}}, 50));
    struct Fall {
        std::string eins, zwei;
        std::vector<std::pair<long, std::string>> zeilen;
    };
    const Fall faelle[] = {
        {"eins.ord", "zwei.ord", {{100, "A.qdb"}, {101, "B.qdb"}, {102, "####"}, {5, "X.qdb"}, {3000, "Z.qdb"}}},
        {"kurz.ord", "zwei.ord", {{7, "K.qdb"}, {100, "B.qdb"}, {3000, "Z.qdb"}, {3250, "####"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eins);
        // The two lists are asked for under the titles of the session's language.
        ASSERT_NE(MessageTable(Sprache, 1745), MessageTable(Sprache, 1746));
        rt::Dialogs::respond(rt::Answer::File(Ordner + f.eins), MessageTable(Sprache, 1745));
        rt::Dialogs::respond(rt::Answer::File(Ordner + f.zwei), MessageTable(Sprache, 1746));
        editortest::SaveDialogAnswer(Ordner + "neu.ord", "Save merged");
        frmSequenzer.mnuMergeTwoKeyOrdFiles_Click();
        const std::string text = editortest::ReadFile(Ordner + "neu.ord");
        std::vector<std::string> zeilen;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t ende = text.find("\r\n", pos);
            ASSERT_NE(ende, std::string::npos);
            zeilen.push_back(text.substr(pos, ende - pos));
            pos = ende + 2;
        }
        ASSERT_EQ(zeilen.size(), 3251u);
        for (const auto& [slot, erwartet] : f.zeilen) EXPECT_EQ(zeilen[static_cast<std::size_t>(slot)], erwartet) << slot;
    }
    fs::remove(Ordner + "neu.ord");
    for (int abbruch = 0; abbruch < 3; ++abbruch) {
        for (int i = 0; i < 3; ++i)
            rt::Dialogs::respond(i == abbruch ? rt::Answer::Cancel() : rt::Answer::File(Ordner + (i == 2 ? "neu.ord" : "eins.ord")));
        frmSequenzer.mnuMergeTwoKeyOrdFiles_Click();
        rt::Dialogs::ResetResponder();
        EXPECT_FALSE(fs::exists(Ordner + "neu.ord")) << abbruch;
    }
}

// Shifting by whole banks moves the assignment (space kept) and every figure-lane press, in
// the timeline and in the show parts; No saves nothing.
TEST_F(FolderTools, ShiftMovesAssignmentsAndPresses) {
    struct Fall {
        const char* antwort;
        std::vector<std::pair<long, int16_t>> slots;     // KeyFigur after
        std::vector<int16_t> tasten;                     // Taste of the timeline's events 1 … 4 after
    };
    const Fall faelle[] = {
        {"1", {{49, 0}, {299, 5}, {32, 7}, {282, 0}, {3049, 0}}, {299, 282, 49, 3049}},
        {"-1", {{49, 6}, {299, 0}, {32, 7}, {2799, 8}, {3049, 0}}, {49, 32, 49, 2799}},
        {"0", {{49, 5}, {299, 6}, {32, 7}, {2799, 0}, {3049, 8}}, {49, 32, 49, 3049}},
        {"1.5", {{49, 5}, {299, 6}}, {49, 32, 49, 3049}},
        {"13", {{49, 5}, {299, 6}}, {49, 32, 49, 3049}},
        {"zwei", {{49, 5}, {299, 6}}, {49, 32, 49, 3049}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        for (long i = 0; i <= 3250; ++i) KeyFigur(i) = 0;
        KeyFigur(49) = 5;
        KeyFigur(299) = 6;
        KeyFigur(32) = 7;
        KeyFigur(3049) = 8;
        Sequence.ReDim(0, 4);
        Sequence(1) = SequenceEvent{10, 0, 1, 143, 49, 1};
        Sequence(2) = SequenceEvent{20, 0, 1, 143, 32, 1};
        Sequence(3) = SequenceEvent{30, 0, 2, 175, 49, 1};  // a value lane: not moved
        Sequence(4) = SequenceEvent{40, 0, 894, 127, 3049, 1};
        Showparts(0).Events.ReDim(0, 1);
        Showparts(0).Events(1) = SequenceEvent{5, 0, 20, 143, 49, 1};
        const std::string key = Ordner + "Key.ord";
        editortest::WriteFile(key, "unchanged");
        rt::Dialogs::respond(rt::vbOK, "How_to_merge_2_or_more_Shows.txt");
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), "How many F-Pages");
        const bool geschoben = std::string(f.antwort) == "1" || std::string(f.antwort) == "-1";
        if (geschoben) {
            rt::Dialogs::respond(rt::vbNo, Text(1284));
            rt::Dialogs::respond(rt::vbOK, Text(1285));
        }
        frmSequenzer.mnuShiftKeyAssignment_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        for (const auto& [slot, wert] : f.slots) EXPECT_EQ(KeyFigur(slot), wert) << slot;
        for (long i = 1; i <= 4; ++i) EXPECT_EQ(Sequence(i).Taste, f.tasten[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(Showparts(0).Events(1).Taste, f.tasten[0]) << "show parts move with the timeline";
        EXPECT_EQ(editortest::ReadFile(key), "unchanged");
    }
    // Cancel at the notice ends at once.
    KeyFigur(49) = 5;
    rt::Dialogs::respond(rt::vbCancel, "How_to_merge_2_or_more_Shows.txt");
    frmSequenzer.mnuShiftKeyAssignment_Click();
    EXPECT_EQ(KeyFigur(49), 5);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// ---- show from an ILDA file ----------------------------------------------------------------

// An ILDA file of `frames` frames, one point each (format 5 true colour, or format 1 with a
// colour index and so no colours of its own), and the end section.
std::string IldaDatei(int frames, int format = 5) {
    auto kopf = [](std::string& s, int format, int punkte, int nr, int gesamt) {
        s += "ILDA";
        s.append(3, '\0');
        s.push_back(static_cast<char>(format));
        s += "Frame   Test    ";
        for (int v : {punkte, nr, gesamt}) {
            s.push_back(static_cast<char>(v >> 8));
            s.push_back(static_cast<char>(v & 0xFF));
        }
        s.append(2, '\0');
    };
    std::string s;
    for (int f = 0; f < frames; ++f) {
        kopf(s, format, 1, f, frames);
        s += format == 5 ? std::string("\x01\x00\x02\x00\x80\x10\x20\x30", 8) : std::string("\x01\x00\x02\x00\x80\x05", 6);
    }
    kopf(s, format, 0, 0, 0);
    return s;
}

// 250 frames over 10 s propose 24.9 frames per second; 25 sets the frame time to 2000; the
// show gets key "1" and its press; a cancelled ILDA choice ends before anything else.
TEST_F(FolderTools, ShowFromIldaSpreadsTheAnimationOverTheSong) {
    editortest::WriteFile(Ordner + "Anim.ild", IldaDatei(250));
    frmHaupt.lstDir.SetPath(Ordner);
    // The song the show is made over: ten seconds. The timeline's hint that only WAV files get a
    // waveform was declined before.
    INI_Schreiben_Lesen::IniWriteSingle("Verstecke_mp3_Message", "NochmalAnzeigen", -1, IniDatei);
    editortest::WriteFile(Ordner + "Song.mp3", "media");
    editortest::ScriptedShowMedia().AddMedia(Ordner + "Song.mp3", {10'000'000'000, 0, 0});
    const auto song = [this] { rt::Dialogs::respond(rt::Answer::File(Ordner + "Song.mp3"), Text(192)); };
    // Without a song the run ends before the ILDA choice.
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
    rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
    DateiAuswahlOk = true;
    Modul_Global::ShowAusIldaErstellen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(DateiAuswahlOk) << "no ILDA choice";

    song();
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(196));
    Modul_Global::ShowAusIldaErstellen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(DateiAuswahlOk) << "ended at the cancelled choice";
    EXPECT_EQ(Sequence.UBound(), 0);

    // A file without colours of its own asks about the colour table; Cancel ends there.
    editortest::WriteFile(Ordner + "Index.ild", IldaDatei(3, 1));
    song();
    rt::Dialogs::respond(rt::Answer::File(Ordner + "Index.ild"), Text(196));
    rt::Dialogs::respond(rt::vbCancel, Text(403));
    Modul_Global::ShowAusIldaErstellen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(rt::Dialogs::Shown().back().text, Text(403)) << "no rate asked";
    EXPECT_EQ(Sequence.UBound(), 0);

    ShowOrdner = Ordner;
    const bool loesen = TasteLoesenIgnorieren;
    // The cancelled run left the file in the working figure, which the new show replaces:
    // asked first, Don't save goes on.
    rt::Dialogs::respond(rt::vbNo, Text(1360));
    song();
    rt::Dialogs::respond(rt::Answer::File(Ordner + "Anim.ild"), Text(196));
    rt::Dialogs::respond(rt::Answer::Text("25"), Text(406));
    rt::Dialogs::respond(rt::Answer::Text("Ilda"), Text(258));
    rt::Dialogs::respond(rt::vbOK, Text(405));
    Modul_Global::ShowAusIldaErstellen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    const auto& shown = rt::Dialogs::Shown();
    auto rate = std::find_if(shown.begin(), shown.end(), [&](const rt::DialogRecord& d) { return d.text == Text(406); });
    ASSERT_NE(rate, shown.end());
    EXPECT_EQ(rate->defaultText, vb::CStr(24.9));
    // The figure was saved as the show's figure file and read back as library entry 1.
    ASSERT_EQ(frmHaupt.lstFiguren.List(1), "Ilda.qdb");
    EXPECT_EQ(Figures(1).Frames.UBound(), 249);
    EXPECT_EQ(Figures(1).Params(400), 2000);
    EXPECT_EQ(Figures(1).Params(396), 0);
    EXPECT_EQ(Figures(1).Params(395), 1);
    EXPECT_EQ(TasteLoesenIgnorieren, loesen);
    ASSERT_GE(Sequence.UBound(), 1);
    const SequenceEvent& e = Sequence(Sequence.UBound());
    EXPECT_EQ(e.StartZeit, 1.0);
    EXPECT_EQ(e.Spur, 1);
    EXPECT_EQ(e.Art, 143);
    EXPECT_EQ(e.Taste, 49);
    EXPECT_EQ(e.Wert, 49);
    EXPECT_TRUE(fs::exists(Ordner + "Ilda.qdb"));
    EXPECT_TRUE(fs::exists(Ordner + "Ilda.shw"));
    EXPECT_EQ(KeyFigur(49), 1) << "key 1 plays the new figure";
}

} // namespace
