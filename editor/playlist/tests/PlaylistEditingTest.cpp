// Building and changing the playlist: adding under the path prefix, deleting marked lines,
// moving, marking, searching, the path repairs, "Neu" and the folder scan.
#include "PlaylistTestSupport.h"

#include "platform/diag/Pending.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <functional>

namespace {

using playlisttest::PlaylistTest;

// Adds nothing to PlaylistTest. It gives these tests their own suite name and is the base
// PlaylistFolderScan builds on.
class PlaylistEditing : public PlaylistTest {
protected:
};

// Each row sets a prefix, picks a file in the add dialog and compares what is stored. The prefix
// counts only at the front of the path and without regard to case: "d:\shows\Set1\Laser.shw" under
// "D:\Shows\" is stored as "Set1\Laser.shw", while a path holding the prefix further back is
// refused. With no prefix the path is stored as picked.
TEST_F(PlaylistEditing, AddingCutsThePrefixOnlyFromTheStartOfThePath) {
    struct Case {
        const char* prefix;
        const char* pfad;
        const char* gespeichert;  // nullptr: refused with the message
        const char* zeile;
    };
    const Case cases[] = {
        {"D:\\Shows\\", "D:\\Shows\\Set1\\Laser.shw", "Set1\\Laser.shw", "Laser.shw"},
        {"D:\\Shows\\", "d:\\shows\\Set1\\Laser.shw", "Set1\\Laser.shw", "Laser.shw"},
        {"D:\\Shows\\", "D:\\Shows\\Laser.shw", "Laser.shw", "Laser.shw"},
        {"D:\\Shows\\", "E:\\Andere\\Laser.shw", nullptr, nullptr},
        {"D:\\Shows\\", "E:\\Kopie\\D:\\Shows\\Laser.shw", nullptr, nullptr},
        {"", "E:\\Andere\\Laser.shw", "E:\\Andere\\Laser.shw", "Laser.shw"},
        {"/srv/shows/", "/srv/shows/abend/Laser.shw", "abend/Laser.shw", "Laser.shw"},
        {"", "Laser.shw", "Laser.shw", "Laser.shw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " + " + c.pfad);
        rt::Dialogs::ResetResponder();
        Liste({Eintrag("x\\Erste.shw", "Erste.shw")});
        PlayListPfadPrefix = c.prefix;
        // The answers are queued before the click because ticking cmdAdd runs the whole command,
        // dialogs included, before SetValue returns. They are listed in the order the dialogs
        // appear.
        rt::Dialogs::respond(rt::Answer::File(c.pfad), T(193));
        if (!c.gespeichert) rt::Dialogs::respond(rt::vbOK, "A playList prefix ist defined in options");
        frmPlayList.cmdAdd.SetValue(rt::vbChecked);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(rt::Dialogs::Shown().front().text, T(193));
        if (!c.gespeichert) {
            EXPECT_EQ(Pfade(), std::vector<std::string>{"x\\Erste.shw"});
            EXPECT_EQ(Zeilen(), std::vector<std::string>{"Erste.shw"});
            // A refused add leaves the list as Liste built it, with no current line.
            EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), -1);
            continue;
        }
        EXPECT_EQ(Pfade(), (std::vector<std::string>{"x\\Erste.shw", c.gespeichert}));
        EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Erste.shw", c.zeile}));
        EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), 1);
        EXPECT_EQ(frmPlayList.txtPfad.Text(), std::string("Path: ") + c.gespeichert) << "the new line is shown";
    }
    // The prefix is a global that outlives this test, so it is emptied again for whatever runs
    // next.
    PlayListPfadPrefix.clear();
}

TEST_F(PlaylistEditing, ANewEntryCopiesTheOptionsRoutingAndPointRates) {
    // Gives every output its own rate, from 3000 for output 0 to 4500 for output 15, and ticks the
    // boxes whose output and side add up to a multiple of 5.
    for (int o = 0; o <= 15; ++o) {
        PPS(o) = 3000 + 100 * o;
        for (int s = 0; s <= 15; ++s) formOptionen.SpurZuordnung(s)(o).SetValue((o + s) % 5 == 0 ? rt::vbChecked : rt::vbUnchecked);
    }
    // A named string is needed here, as AddShow2Playlist takes its argument by reference and cuts
    // the prefix from it in place.
    std::string pfad = "/srv/Neu.shw";
    ASSERT_TRUE(frmPlayList.AddShow2Playlist(pfad));
    const PlaylistEntry& e = PlaylistEntries(0);
    for (int o = 0; o <= 15; ++o) {
        EXPECT_EQ(e.PPS[static_cast<std::size_t>(o)], 3000 + 100 * o);
        // Boxes lie output by output, sixteen sides each, and a ticked one is stored as -1. Output
        // 1 with side 4 is element 1 * 16 + 4 = 20, and since 1 + 4 is divisible by 5 it must be
        // -1.
        for (int s = 0; s <= 15; ++s)
            EXPECT_EQ(e.Zuordnung[static_cast<std::size_t>(o * 16 + s)], (o + s) % 5 == 0 ? -1 : 0) << o << "," << s;
    }
    EXPECT_EQ(e.Info, "");
    EXPECT_EQ(e.KeineMeldungen, 0);
}

TEST_F(PlaylistEditing, AddsBeyondTheListsLimitAreRefused) {
    // Only the array is stretched to its last permitted index; the list box stays empty. The
    // refusal therefore has to come from the upper bound of PlaylistEntries and not from the
    // number of lines.
    PlaylistEntries.ReDim(-1, kPlaylistLetzterIndex);
    rt::Dialogs::respond(rt::vbOK, T(1891));
    std::string pfad = "/srv/Zuviel.shw";
    EXPECT_FALSE(frmPlayList.AddShow2Playlist(pfad));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(PlaylistEntries.UBound(), kPlaylistLetzterIndex);
    EXPECT_EQ(frmPlayList.lstPlayList.ListCount(), 0);
}

TEST_F(PlaylistEditing, DeletingRemovesEveryMarkedLineAndItsEntry) {
    Liste({Eintrag("a", "0"), Eintrag("b", "1"), Eintrag("c", "2"), Eintrag("d", "3"), Eintrag("e", "4")});
    Markieren({1, 3});
    frmPlayList.lstPlayList.SetListIndex(1);
    frmPlayList.cmdLoeschen.SetValue(rt::vbChecked);
    EXPECT_EQ(Pfade(), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{"0", "2", "4"}));
    EXPECT_FALSE(frmPlayList.cmdLoeschen.Checked());

    // Without a current line nothing is deleted.
    Liste({Eintrag("a", "0"), Eintrag("b", "1")});
    Markieren({0});
    frmPlayList.lstPlayList.SetListIndex(-1);
    frmPlayList.cmdLoeschen_Click();
    EXPECT_EQ(Pfade(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PlaylistEditing, MovesSwapWithTheNeighbourAndDropTheMarks) {
    struct Case {
        int aktuell, richtung;
        std::vector<std::string> danach;
        int neueZeile;
    };
    // The first two rows move the middle entry up (0) and down (1). The others have no neighbour
    // to swap with, or no current line, and must leave order and current line as they were.
    const Case cases[] = {
        {1, 0, {"b", "a", "c"}, 0},
        {1, 1, {"a", "c", "b"}, 2},
        {0, 0, {"a", "b", "c"}, 0},
        {2, 1, {"a", "b", "c"}, 2},
        {-1, 1, {"a", "b", "c"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aktuell) + (c.richtung ? " down" : " up"));
        Liste({Eintrag("a", "a"), Eintrag("b", "b"), Eintrag("c", "c")});
        PlaylistEntries(1).Info = "mit b";
        Markieren({0, 2});
        // For -1 nothing is selected, which relies on Liste leaving the list without a current
        // line.
        if (c.aktuell >= 0) frmPlayList.lstPlayList.SetListIndex(c.aktuell);
        frmPlayList.cmdUpdDown(c.richtung).SetValue(rt::vbChecked);
        EXPECT_EQ(Pfade(), c.danach);
        EXPECT_EQ(Zeilen(), c.danach);
        EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), c.neueZeile);
        // Finds where "b" is expected after the move, for instance 0 when it went up and 2 when it
        // went down, so that its memo can be looked up there.
        const long b = std::find(c.danach.begin(), c.danach.end(), "b") - c.danach.begin();
        EXPECT_EQ(PlaylistEntries(b).Info, "mit b") << "every field moves with its entry";
        const bool bewegt = c.danach != std::vector<std::string>{"a", "b", "c"};
        EXPECT_EQ(Markiert(), bewegt ? std::vector<int>() : (std::vector<int>{0, 2}));
        EXPECT_FALSE(frmPlayList.cmdUpdDown(c.richtung).Checked());
    }
}

TEST_F(PlaylistEditing, SearchMarksMatchesIgnoringCaseAndKeepsTheCurrentLine) {
    Liste({Eintrag("Shows\\Intro.shw", "Intro.shw"), Eintrag("Shows\\Finale.shw", "Finale.shw"),
           Eintrag("Set\\LASER.shw", "LASER.shw")});
    PlaylistEntries(1).Info = "Mit LASERSHOW am Ende";
    frmPlayList.lstPlayList.SetListIndex(0);
    Markieren({0});
    struct Case {
        const char* text;
        std::vector<int> markiert;
    };
    const Case cases[] = {{"laser", {1, 2}}, {"finale", {1}}, {"SHOWS\\", {0, 1}}, {"nirgends", {}}, {"", {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmPlayList.txtSuche.SetText(c.text);
        frmPlayList.cmdSuche.SetValue(rt::vbChecked);
        EXPECT_EQ(Markiert(), c.markiert);
        EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), 0);
    }
}

TEST_F(PlaylistEditing, SelectAllTogglesOnLineZeroAndDoesNothingOnAnEmptyList) {
    frmPlayList.cmdAlleWaehlen.SetValue(rt::vbChecked);
    EXPECT_EQ(frmPlayList.lstPlayList.ListCount(), 0);
    EXPECT_FALSE(frmPlayList.cmdAlleWaehlen.Checked());

    Liste({Eintrag("a", "a"), Eintrag("b", "b"), Eintrag("c", "c")});
    Markieren({1});
    frmPlayList.cmdAlleWaehlen.SetValue(rt::vbChecked);
    EXPECT_EQ(Markiert(), (std::vector<int>{0, 1, 2}));
    frmPlayList.cmdAlleWaehlen.SetValue(rt::vbChecked);
    EXPECT_EQ(Markiert(), std::vector<int>{});
    EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), -1) << "marking makes no line current";
}

TEST_F(PlaylistEditing, ReplaceChangesTheFirstOccurrenceInEveryPathElementMinusOneToo) {
    // The first path holds the search text twice, the first time with a capital C. Only that first
    // one is replaced, so the match ignores case and the second "c:\Shows" stays.
    Liste({Eintrag("C:\\Shows\\c:\\Shows\\A.shw", "A.shw"), Eintrag("D:\\Andere\\B.shw", "B.shw")});
    PlaylistEntries(-1).ShowPfad = "c:\\shows\\Vorlage.shw";
    rt::Dialogs::respond(rt::Answer::Text("c:\\shows"), "What text should be replaced? (example: c:\\)  ");
    rt::Dialogs::respond(rt::Answer::Text("/srv/laser"), "What Text should be inserted?");
    frmPlayList.mnuSuchenUndErsetzen_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Pfade(), (std::vector<std::string>{"/srv/laser\\c:\\Shows\\A.shw", "D:\\Andere\\B.shw"}));
    EXPECT_EQ(PlaylistEntries(-1).ShowPfad, "/srv/laser\\Vorlage.shw");
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{"A.shw", "B.shw"}));
}

TEST_F(PlaylistEditing, ChangingThePathKeepsTheLineAndAsksFirst) {
    Liste({Eintrag("alt\\A.shw", "A.shw")});
    frmPlayList.lstPlayList.SetListIndex(0);
    struct Case {
        int antwort;
        const char* danach;
    };
    // Cancel comes first because it must leave the path alone: the OK round then still sees
    // "alt\A.shw" as the old path, and both rounds get the same question.
    for (const Case& c : {Case{rt::vbCancel, "alt\\A.shw"}, Case{rt::vbOK, "/neu/B.shw"}}) {
        rt::Dialogs::respond(rt::Answer::File("/neu/B.shw"), T(193));
        rt::Dialogs::respond(c.antwort, "Old path:alt\\A.shw    New path: /neu/B.shw");
        frmPlayList.mnuPfadaendern_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Pfade(), std::vector<std::string>{c.danach});
        // The line keeps its text "A.shw" even after the path was changed to B.shw.
        EXPECT_EQ(Zeilen(), std::vector<std::string>{"A.shw"});
    }
}

TEST_F(PlaylistEditing, NewDuringPlaybackEmptiesTheListUnticksTheMenuAndStopsTheShow) {
    Liste({Eintrag("a", "a"), Eintrag("b", "b")});
    // Sets up by hand the state of a running playlist: the menu item ticked, Play hidden and Stop
    // shown. No title has to be started for that.
    frmSequenzer.mnuPlayListAbspielen.SetChecked(true);
    frmPlayList.cmdPlay.SetVisible(false);
    frmPlayList.cmdAnhalten.SetVisible(true);
    bool angehalten = false;
    // The stand-in refers to this test's frame: the timeline's own handler comes back after.
    struct Zurueck {
        // Copies the handler when the object is created, before the test's own is set. As the
        // object is declared after angehalten it is destroyed first, so the handler that refers to
        // that variable is gone before the variable is.
        std::function<void()> vorher = frmSequenzer.Anhalten_.Click;
        ~Zurueck() { frmSequenzer.Anhalten_.Click = vorher; }
    } zurueck;
    frmSequenzer.Anhalten_.Click = [&] { angehalten = true; };
    frmPlayList.cmdNeu.SetValue(rt::vbChecked);
    // An emptied playlist still holds element -1, hence both bounds are -1.
    EXPECT_EQ(PlaylistEntries.UBound(), -1);
    EXPECT_EQ(PlaylistEntries.LBound(), -1);
    EXPECT_EQ(frmPlayList.lstPlayList.ListCount(), 0);
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_TRUE(frmPlayList.cmdPlay.Visible());
    EXPECT_FALSE(frmPlayList.cmdAnhalten.Visible());
    EXPECT_FALSE(frmPlayList.cmdNeu.Checked());
    EXPECT_TRUE(angehalten);
}

// ---- the folder scan ---------------------------------------------------------------------------

class PlaylistFolderScan : public PlaylistEditing {
protected:
    // The folder the scan starts from, with a closing slash so that relative names can simply be
    // appended.
    std::string Basis;
    // Every file gets the same content, so a file such as "notiz.txt" can be told from a show by
    // its name alone.
    void Show(const std::string& relativ) { editortest::WriteFile(Basis + relativ, "Show\r\n"); }
    void SetUp() override {
        PlaylistEditing::SetUp();
        Basis = Root() + "/scan/";
        std::filesystem::create_directories(Basis);
        // Brings up the folder frame in place of the routing frame, the state in which a scan is
        // started.
        frmPlayList.cmdPlaylisteFromFolder.SetValue(rt::vbChecked);
    }
    void Scannen() {
        // The list of folders gets the path without its closing slash. The scan runs inside the
        // SetValue that follows, so its answers must be queued before this helper is called.
        frmPlayList.lstDir.SetPath(Basis.substr(0, Basis.size() - 1));
        frmPlayList.cmdAlleShowsInPlayliste.SetValue(rt::vbChecked);
    }
    // The order in which a folder lists its contents is not fixed, so results and expectations are
    // compared as sorted copies.
    static std::vector<std::string> Sortiert(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(PlaylistFolderScan, TakesShowsOfEverySubfolderButNotTheChosenFolderNorZipTrees) {
    EXPECT_TRUE(frmPlayList.frameAutoPlaylist.Visible());
    EXPECT_FALSE(frmPlayList.frameShowRouting.Visible());
    Show("Eigene.shw");
    Show("A/Eins.shw");
    Show("A/notiz.txt");
    Show("A/tief/Zwei.shw");
    Show("x.zip/Drei.shw");
    Show("x.zip/unter/Vier.shw");
    // The ending is compared with regard to case: "x.zip" is passed over with everything below it,
    // while "B.ZIP" is scanned like any other folder.
    Show("B.ZIP/Fuenf.shw");
    rt::Dialogs::respond(rt::vbOK, T(613));
    Scannen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Sortiert(Pfade()), Sortiert({Basis + "A/Eins.shw", Basis + "A/tief/Zwei.shw", Basis + "B.ZIP/Fuenf.shw"}));
    EXPECT_EQ(Sortiert(Zeilen()), Sortiert({"Eins.shw", "Zwei.shw", "Fuenf.shw"}));
    // Three shows were added, and the last of them is the current line.
    EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), 2);
    EXPECT_FALSE(frmPlayList.frameAutoPlaylist.Visible());
    EXPECT_TRUE(frmPlayList.frameShowRouting.Visible());
    EXPECT_FALSE(frmPlayList.cmdAlleShowsInPlayliste.Checked());
}

TEST_F(PlaylistFolderScan, AFolderWithoutSubfoldersAddsNothingAndStillSaysSo) {
    Show("Eigene.shw");
    rt::Dialogs::respond(rt::vbOK, T(613));
    // The only show lies directly in the chosen folder, which is not searched itself. The closing
    // message comes all the same.
    Scannen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(PlaylistEntries.UBound(), -1);
}

TEST_F(PlaylistFolderScan, CancelDuringTheScanStopsIt) {
    for (int i = 0; i < 6; ++i) Show("S" + std::to_string(i) + "/Show.shw");
    // "Abbrechen" is clicked while the scan lets window events run after its first show.
    rt::PostToWindowThread([] { frmPlayList.cmdAbbrechen.SetValue(rt::vbChecked); });
    rt::Dialogs::respond(rt::vbOK, T(613));
    Scannen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // Fixes only that some of the six shows are missing, not after how many the scan stops. The
    // closing message and the change back to the routing frame also follow a cancelled scan.
    EXPECT_LT(PlaylistEntries.UBound() + 1, 6);
    EXPECT_FALSE(frmPlayList.frameAutoPlaylist.Visible());
    EXPECT_TRUE(frmPlayList.frameShowRouting.Visible());
}

} // namespace
