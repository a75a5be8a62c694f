// Selecting an entry shows its routing and point rates and makes them the output's; the
// window's boxes and fields applied to the marked entries.
#include "PlaylistTestSupport.h"

#include <set>

namespace {

using playlisttest::PlaylistTest;

// Drives the real playlist window against a three-entry list and checks the window, the options
// matrix, the live routing and rates, and the stored entries against one another. Setting the list
// index runs the selection, which copies an entry's values outwards; the apply actions go the
// other way, from the boxes and fields into the marked entries. Selected and marked are separate
// states here, so a test selects first, then marks, then edits the fields. Expected dialogs have
// to be answered in advance, because they open inside the call that triggers them.
class PlaylistSelection : public PlaylistTest {
protected:
    // Side A to outputs A and B; output 5 at 0 points per second.
    void SetUp() override {
        PlaylistTest::SetUp();
        PlaylistEntry a = Eintrag("Set1\\Laser.shw", "Laser.shw");
        // The flat index is output * 16 + side, with -1 for routed and 0 for not. Side 0 therefore
        // reaches outputs 0 and 1 through elements 0 and 16, not 0 and 1.
        a.Zuordnung[0 * 16 + 0] = -1;
        a.Zuordnung[1 * 16 + 0] = -1;
        // Too low a rate: selecting this entry raises it to 200 and reports the output number.
        a.PPS[5] = 0;
        a.Info = "Vorsicht Nebel";
        a.KeineMeldungen = 100;
        PlaylistEntry b = Eintrag("Zugabe.shw", "Zugabe.shw", 15000);
        b.Zuordnung[15 * 16 + 15] = -1;
        Liste({a, b, Eintrag("c", "c", 12000)});
        // An existing folder: the options pages the point-rate apply visits show its drive.
        PlayListPfadPrefix = Ordner;
        // Selection has to replace the routing, not add to it: if this pair survived, the exact
        // set comparisons would fail.
        SideRouting(7, 7) = true;  // before: something else routed
    }
    void TearDown() override {
        PlayListPfadPrefix.clear();
        PlaylistTest::TearDown();
    }
    // Takes the accessor for one side's column, whose elements are indexed by output. The pairs
    // are (output, side), the same order as in Routing(), so the sets compare directly.
    static std::set<std::pair<int, int>> Getickt(rt::ControlArray<rt::CheckBox>& (*spalte)(int)) {
        std::set<std::pair<int, int>> out;
        for (int o = 0; o <= 15; ++o)
            for (int s = 0; s <= 15; ++s)
                if (spalte(s)(o).Value() == rt::vbChecked) out.insert({o, s});
        return out;
    }
    static rt::ControlArray<rt::CheckBox>& Playlist(int s) { return frmPlayList.SpurZuordnung(s); }
    static rt::ControlArray<rt::CheckBox>& Optionen(int s) { return formOptionen.SpurZuordnung(s); }
    static std::set<std::pair<int, int>> Routing() {
        std::set<std::pair<int, int>> out;
        for (int o = 0; o <= 15; ++o)
            for (int s = 0; s <= 15; ++s)
                if (SideRouting(o, s)) out.insert({o, s});
        return out;
    }
};

TEST_F(PlaylistSelection, SelectingShowsTheEntryAndMakesItTheOutputs) {
    rt::Dialogs::respond(rt::vbOK, T(611) + "5");
    frmPlayList.lstPlayList.SetListIndex(0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Boxes(), std::vector<std::string>{T(611) + "5"});
    const std::set<std::pair<int, int>> soll{{0, 0}, {1, 0}};
    EXPECT_EQ(Getickt(&Playlist), soll);
    EXPECT_EQ(Getickt(&Optionen), soll);
    EXPECT_EQ(Routing(), soll);
    EXPECT_EQ(frmPlayList.txtPPS(5).Text(), "200");
    EXPECT_EQ(PPS(5), 200);
    // The raised rate is written back to the entry too, not just to the field and the output.
    EXPECT_EQ(PlaylistEntries(0).PPS[5], 200);
    EXPECT_EQ(frmPlayList.txtPPS(4).Text(), "10000");
    EXPECT_EQ(PPS(4), 10000);
    EXPECT_EQ(frmPlayList.frameShowRouting.Caption(), "Laser.shw Routing");
    EXPECT_EQ(frmPlayList.txtPrefix.Text(), "Prefix: " + Ordner);
    EXPECT_EQ(frmPlayList.txtPfad.Text(), "Path: Set1\\Laser.shw");
    EXPECT_EQ(frmPlayList.txtPlaylistInfo.Text(), "Vorsicht Nebel");
    EXPECT_TRUE(frmPlayList.checkPlayOhneMessages.Checked());
    EXPECT_FALSE(frmHaupt.Init);
    EXPECT_FALSE(frmPlayList.lstPlaylistUpdate);

    // A path without a separator leaves the caption; the next entry's values replace the first's.
    frmPlayList.lstPlayList.SetListIndex(1);
    EXPECT_EQ(frmPlayList.frameShowRouting.Caption(), "Laser.shw Routing");
    EXPECT_EQ(Routing(), (std::set<std::pair<int, int>>{{15, 15}}));
    EXPECT_EQ(PPS(5), 15000);
    EXPECT_FALSE(frmPlayList.checkPlayOhneMessages.Checked());
    // Boxes() still holds the message from the first selection, so a count of 1 means the second
    // one added none.
    EXPECT_EQ(Boxes().size(), 1u) << "the raised rate was kept in the entry";
}

TEST_F(PlaylistSelection, ApplyingTheRoutingReachesOnlyMarkedEntries) {
    frmPlayList.lstPlayList.SetListIndex(1);
    // No mark: message, nothing changed.
    const auto vorher = PlaylistEntries(2).Zuordnung;
    // Column C is side 2, so this box stands for element 4 * 16 + 2 = 66.
    frmPlayList.SpurCZuordnung(4).SetValue(rt::vbChecked);
    rt::Dialogs::respond(rt::vbOK, T(1185));
    frmPlayList.cmdUebernehmen.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(PlaylistEntries(2).Zuordnung, vorher);
    EXPECT_FALSE(frmPlayList.cmdUebernehmen.Checked());

    // Lines 1 and 2 marked: both get exactly the boxes shown, line 0 keeps its own.
    Markieren({1, 2});
    frmPlayList.SpurCZuordnung(4).SetValue(rt::vbChecked);
    frmPlayList.cmdUebernehmen.SetValue(rt::vbChecked);
    for (long j : {1L, 2L})
        for (int k = 0; k < 256; ++k)
            EXPECT_EQ(PlaylistEntries(j).Zuordnung[static_cast<std::size_t>(k)], k == 4 * 16 + 2 || k == 15 * 16 + 15 ? -1 : 0)
                << j << " " << k;
    EXPECT_EQ(PlaylistEntries(0).Zuordnung[0], -1);
    EXPECT_EQ(Routing(), (std::set<std::pair<int, int>>{{4, 2}, {15, 15}})) << "the selected entry is shown and routed again";
}

TEST_F(PlaylistSelection, ApplyingPointRatesStopsAtTheFirstFieldOutOfRange) {
    frmPlayList.lstPlayList.SetListIndex(1);
    Markieren({0, 2});
    for (int i = 0; i <= 15; ++i) frmPlayList.txtPPS(i).SetText(std::to_string(20000 + i));
    // Fields are taken in ascending order, so 150 ends the run at output 2 after 0 and 1 were
    // stored; it does so without a message.
    frmPlayList.txtPPS(2).SetText("150");
    frmPlayList.cmdPPSUebernehmen.SetValue(rt::vbChecked);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    for (long j : {0L, 2L}) {
        EXPECT_EQ(PlaylistEntries(j).PPS[0], 20000);
        EXPECT_EQ(PlaylistEntries(j).PPS[1], 20001);
        EXPECT_NE(PlaylistEntries(j).PPS[2], 150);
    }
    EXPECT_EQ(PlaylistEntries(1).PPS[0], 15000) << "an unmarked entry keeps its rates";
    // The output's live rate follows the field although the selected entry is not marked. Output 2
    // keeps the 15000 that the selection gave it.
    EXPECT_EQ(PPS(1), 20001);
    EXPECT_EQ(PPS(2), 15000);
    EXPECT_FALSE(frmPlayList.cmdPPSUebernehmen.Checked());

    // A field that is no whole number reports it and stops there too.
    frmPlayList.txtPPS(2).SetText("3000");
    // Output 2 is now valid, so the run gets one field further than before and fails on the
    // conversion of this one.
    frmPlayList.txtPPS(3).SetText("12a");
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::vbOK, "Fehler # ");
    frmPlayList.txtPPS_Aendern();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(PlaylistEntries(0).PPS[2], 3000);
    EXPECT_EQ(PlaylistEntries(0).PPS[3], 10000) << "untouched from the bad field on";
}

TEST_F(PlaylistSelection, WithoutMarksEveryOutputIsVisitedAndNothingChanges) {
    frmPlayList.lstPlayList.SetListIndex(1);
    std::set<int> besucht;
    auto alt = formOptionen.ComboDeviceNr.Click;
    // Stands in for the chooser's handler to record each visit. Chooser numbers stay below 10, so
    // index * 10 + c is unique: output 15 in chooser 2 gives 152.
    formOptionen.ComboDeviceNr.Click = [&](int c) {
        if (c <= 2) besucht.insert(formOptionen.ComboDeviceNr(c).ListIndex() * 10 + c);
    };
    // A rate within range in all sixteen fields, as a rejected one would end the walk early.
    for (int i = 0; i <= 15; ++i) frmPlayList.txtPPS(i).SetText("9000");
    const auto vorher = PlaylistEntries(0).PPS;
    frmPlayList.txtPPS_Aendern();
    // Must be put back before the test ends: the form outlives it, and the lambda refers to the
    // local set.
    formOptionen.ComboDeviceNr.Click = alt;
    EXPECT_EQ(besucht.size(), 48u) << "outputs 0 to 15 in each of the three choosers";
    EXPECT_EQ(PlaylistEntries(0).PPS, vorher);
    EXPECT_EQ(PPS(3), 15000);
}

TEST_F(PlaylistSelection, AHighRateWarnsUntilTheAnswerIsNo) {
    frmPlayList.lstPlayList.SetListIndex(1);
    Markieren({1});
    // The 1 in the second field is out of range and stops the run after output 0, so a pass can
    // raise one warning at most.
    for (int i = 0; i <= 15; ++i) frmPlayList.txtPPS(i).SetText(i == 0 ? "30000" : "1");
    struct Case {
        int antwort;  // 0: no warning expected
        const char* gespeichert;
    };
    // The order counts, since the passes share the ini file. Yes stores nothing, so the second
    // pass warns again; No stores -10000, which keeps the third pass quiet.
    const Case cases[] = {{rt::vbYes, "<fehlt>"}, {rt::vbNo, "-10000"}, {0, "-10000"}};
    for (const Case& c : cases) {
        // Also empties the record of shown boxes, which makes the count below apply to this pass
        // alone.
        rt::Dialogs::ResetResponder();
        if (c.antwort) rt::Dialogs::respond(c.antwort, T(792));
        frmPlayList.txtPPS_Aendern();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Boxes().size(), c.antwort ? 1u : 0u);
        // The answer decides only about later warnings; the high rate is stored either way.
        EXPECT_EQ(PlaylistEntries(1).PPS[0], 30000);
        // Drops cached values so that the following read sees what the file holds; the default
        // "<fehlt>" then shows that the key is absent.
        win::ClearProfileCache();
        EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("PPS_Warnung", "DAC_Angezeigt", "<fehlt>", IniDatei), c.gespeichert);
    }
}

} // namespace
