// Show parts: the ".prt" bytes against a layout built by hand, reading every form and
// refusing damaged files, the offset rule of making, opening and taking back a show part,
// and the choice of the file when saving.
#include "ShowTestSupport.h"

#include "editor/library/frmIcons.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/FileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Little-endian bytes appended field by field, as the layout table lists them.
struct PrtBytes {
    std::string s;
    template <class T>
    PrtBytes& put(T v) {
        s.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    PrtBytes& ereignis(double start, double ende, int16_t spur, uint8_t art, int16_t taste, int16_t wert) {
        return put(start).put(ende).put(spur).put(art).put(taste).put(wert);
    }
    PrtBytes& altesEreignis(double start, double ende, uint8_t spur, uint8_t art, int16_t taste, int16_t wert) {
        return put(start).put(ende).put(spur).put(art).put(taste).put(wert);
    }
    // N, the version, then the array's description.
    PrtBytes& kopf(int32_t n, uint8_t version, int16_t dims, uint32_t anzahl, int32_t lb) {
        return put(n).put(version).put(dims).put(anzahl).put(lb);
    }
    PrtBytes& rest(const std::string& icon, double versatz) {
        s.append(8, '\0');
        put(static_cast<uint16_t>(icon.size()));
        s += icon;
        put(static_cast<uint16_t>(0));
        return put(versatz);
    }
};

SequenceEvent Ereignis(double start, double ende, int16_t spur, uint8_t art, int16_t taste, int16_t wert) {
    return SequenceEvent{start, ende, spur, art, taste, wert};
}

Showpart DreiEreignisse() {
    Showpart p;
    p.Events.ReDim(0, 3);
    p.Events(1) = Ereignis(100, 200, 1, 143, 49, 1);
    p.Events(2) = Ereignis(200, 300, 2, 175, 1, 64);
    p.Events(3) = Ereignis(300, 900, 20, 127, 49, 1);
    p.Zeitversatz = 1234.5;
    return p;
}

void ErwarteGleich(const Showpart& a, const Showpart& b) {
    ASSERT_EQ(a.Events.LBound(), b.Events.LBound());
    ASSERT_EQ(a.Events.UBound(), b.Events.UBound());
    for (long i = a.Events.LBound(); i <= a.Events.UBound(); ++i) {
        const SequenceEvent &x = a.Events(i), &y = b.Events(i);
        EXPECT_EQ(x.StartZeit, y.StartZeit) << i;
        EXPECT_EQ(x.EndZeit, y.EndZeit) << i;
        EXPECT_EQ(x.Spur, y.Spur) << i;
        EXPECT_EQ(x.Art, y.Art) << i;
        EXPECT_EQ(x.Taste, y.Taste) << i;
        EXPECT_EQ(x.Wert, y.Wert) << i;
    }
    EXPECT_EQ(a.Reserviert, b.Reserviert);
    EXPECT_EQ(a.Icon, b.Icon);
    EXPECT_EQ(a.Zusatztext, b.Zusatztext);
    EXPECT_EQ(a.Zeitversatz, b.Zeitversatz);
}

class Showparts_ : public showtest::ShowTest {
protected:
    void SetUp() override {
        showtest::ShowTest::SetUp();
        ResetShowparts();
        TrackShowparts.ReDim(-1, 47);
        EditorSpur = 0;
        // The library of the show folder is open, as in the program: its icons exist.
        frmHaupt.lstDir.SetPath(Ordner);
    }
    void TearDown() override {
        ResetShowparts();
        frmHaupt.Optimierung = false;
        showtest::ShowTest::TearDown();
    }
    std::string Datei(const std::string& name) const { return Ordner + name; }
    Showpart Gelesen(const std::string& pfad) {
        Showpart p;
        std::string grund;
        EXPECT_EQ(ShowpartAusDateiBytes(editortest::ReadFile(pfad), p, grund), ShowpartLesen::Gelesen) << grund;
        return p;
    }
};

// ---- the file ------------------------------------------------------------------------------

TEST_F(Showparts_, WritesTheLayoutTableByteForByte) {
    Showparts(0) = DreiEreignisse();
    frmSequenzer.SaveShowpart(0, Datei("Teil.prt"));
    PrtBytes b;
    b.kopf(3, 2, 1, 4, 0).ereignis(0, 0, 0, 0, 0, 0);
    b.ereignis(100, 200, 1, 143, 49, 1).ereignis(200, 300, 2, 175, 1, 64).ereignis(300, 900, 20, 127, 49, 1);
    b.rest("", 1234.5);
    const std::string datei = editortest::ReadFile(Datei("Teil.prt"));
    ASSERT_EQ(datei.size(), 127u);
    EXPECT_EQ(datei.substr(0, 15), std::string("\x03\x00\x00\x00\x02\x01\x00\x04\x00\x00\x00\x00\x00\x00\x00", 15));
    EXPECT_EQ(datei, b.s);
}

// Written and read back, field by field; an icon of 65535 bytes or more takes FF FF and a
// 32-bit count, as the reader expects.
TEST_F(Showparts_, RoundTripsEveryFieldIncludingALongIcon) {
    for (std::size_t iconLaenge : {std::size_t{0}, std::size_t{6734}, std::size_t{70000}}) {
        Showpart p = DreiEreignisse();
        p.Icon.assign(iconLaenge, '\0');
        for (std::size_t i = 0; i < iconLaenge; ++i) p.Icon[i] = static_cast<char>(i * 7);
        p.Reserviert[3] = 9;  // kept as read, whatever it holds
        Showparts(0) = p;
        frmSequenzer.SaveShowpart(0, Datei("Teil.prt"));
        const std::string bytes = editortest::ReadFile(Datei("Teil.prt"));
        EXPECT_EQ(bytes.size(), 15 + 23 * 4 + 8 + (iconLaenge >= 65535 ? 6 : 2) + iconLaenge + 2 + 8) << iconLaenge;
        frmSequenzer.LoadShowpart(2, Datei("Teil.prt"));
        ASSERT_EQ(Showparts.UBound(), 2);
        ErwarteGleich(Showparts(2), p);
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// Old forms are converted, other versions read nothing, later slots grow the table.
TEST_F(Showparts_, ReadsOldFormsAndGrowsTheTable) {
    struct Fall {
        const char* name;
        uint8_t version;
        long slot;
        bool gelesen;
    };
    const Fall faelle[] = {{"version 1", 1, 1, true}, {"version 0", 0, 1, true}, {"version 3", 3, 1, false},
                           {"slot 7", 2, 7, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetShowparts();
        Showparts.ReDimPreserve(-1, 3);
        for (long i = 1; i <= 3; ++i) Showparts(i) = DreiEreignisse();
        PrtBytes b;
        b.kopf(1, f.version, 1, 2, 0);
        if (f.version < 2)
            b.altesEreignis(0, 0, 0, 0, 0, 0).altesEreignis(500, 4000, 20, 143, 49, 1);
        else
            b.ereignis(0, 0, 0, 0, 0, 0).ereignis(500, 4000, 20, 143, 49, 1);
        b.rest("ic", 77);
        editortest::WriteFile(Datei("Alt.prt"), b.s);
        frmSequenzer.LoadShowpart(f.slot, Datei("Alt.prt"));
        if (!f.gelesen) {
            ASSERT_EQ(Showparts.UBound(), 3);
            ErwarteGleich(Showparts(f.slot), DreiEreignisse());
            continue;
        }
        ASSERT_EQ(Showparts.UBound(), std::max(3L, f.slot));
        const Showpart& p = Showparts(f.slot);
        ASSERT_EQ(p.Events.UBound(), 1);
        EXPECT_EQ(p.Events(1).Spur, 20);
        EXPECT_EQ(p.Events(1).StartZeit, 500);
        EXPECT_EQ(p.Events(1).EndZeit, 4000) << "end times as stored";
        EXPECT_EQ(p.Events(1).Taste, 49);
        EXPECT_EQ(p.Icon, "ic");
        EXPECT_EQ(p.Zeitversatz, 77);
        for (long i = 4; i < f.slot; ++i) {
            ASSERT_EQ(Showparts(i).Events.UBound(), 0) << i;
            EXPECT_EQ(Showparts(i).Events(0).StartZeit, 0) << i;
            EXPECT_TRUE(Showparts(i).Icon.empty()) << i;
        }
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A damaged file is named in a message and leaves an empty show part in its slot.
TEST_F(Showparts_, RefusesDamagedFilesNamingThem) {
    auto gut = [] {
        PrtBytes b;
        return b.kopf(1, 2, 1, 2, 0).ereignis(0, 0, 0, 0, 0, 0).ereignis(5, 6, 1, 143, 1, 1).rest("abc", 0).s;
    };
    const std::string ganz = gut();
    struct Fall {
        const char* name;
        std::string bytes;
    };
    auto geaendert = [&](std::size_t pos, std::string neu) {
        std::string s = ganz;
        s.replace(pos, neu.size(), neu);
        return s;
    };
    const Fall faelle[] = {
        {"header cut", ganz.substr(0, 4)},
        {"description cut", ganz.substr(0, 12)},
        {"two dimensions", geaendert(5, std::string("\x02\x00", 2))},
        {"lower bound 1", geaendert(11, std::string("\x01\x00\x00\x00", 4))},
        {"no elements", geaendert(7, std::string("\x00\x00\x00\x00", 4))},
        {"count beyond the file", geaendert(7, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"last event cut", ganz.substr(0, 15 + 23 + 10)},
        {"icon count past the end", geaendert(15 + 46 + 8, std::string("\xF0\xFF", 2))},
        {"offset cut", ganz.substr(0, ganz.size() - 3)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetShowparts();
        Showparts.ReDimPreserve(-1, 2);
        Showparts(2) = DreiEreignisse();
        editortest::WriteFile(Datei("Kaputt.prt"), f.bytes);
        rt::Dialogs::respond(rt::vbOK, "Kaputt.prt");
        frmSequenzer.LoadShowpart(2, Datei("Kaputt.prt"));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        ASSERT_EQ(Showparts.UBound(), 2);
        EXPECT_EQ(Showparts(2).Events.UBound(), 0);
        EXPECT_TRUE(Showparts(2).Icon.empty());
        // The file itself is left alone.
        EXPECT_EQ(editortest::ReadFile(Datei("Kaputt.prt")), f.bytes);
    }
}

// ---- the offset rule -------------------------------------------------------------------------

// The show's timeline: kept in SequenzSicherung while a part is edited, restored afterwards.
void ShowZeitleiste() {
    Sequence.ReDim(0, 1);
    Sequence(0) = SequenceEvent{};
    Sequence(1) = Ereignis(42, 43, 5, 143, 7, 1);
}

// Making a part from the timeline: Yes keeps its first positive event at 0 and remembers
// where it lay; No stores the times as they stand.
TEST_F(Showparts_, CreateFromTimelineStoresTheOffsetByTheAnswer) {
    struct Fall {
        int antwort;
        double versatz;
        std::vector<double> starts;
    };
    const Fall faelle[] = {{rt::vbYes, 5000, {-5000, 0, 2500}}, {rt::vbNo, 0, {0, 5000, 7500}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        ShowZeitleiste();
        Showparts(0) = LeererShowpart();  // as a new show part starts
        TrackShowpart neu;
        neu.Nr = 0;
        Modul_Global::ShowpartBearbeiten(neu);
        ASSERT_EQ(Sequence.UBound(), 0) << "the empty part is shown";
        Sequence.ReDim(0, 2);
        Sequence(1) = Ereignis(5000, 7500, 1, 143, 49, 1);
        Sequence(2) = Ereignis(7500, 9000, 1, 127, 49, 1);
        frmHaupt.Optimierung = true;  // no library reload
        frmSequenzer.mnuShowpartErzeugen.SetEnabled(true);
        rt::Dialogs::respond(f.antwort, Text(1096));
        editortest::SaveDialogAnswer(Datei("Neu.prt"), Text(42));
        frmSequenzer.mnuShowpartErzeugen_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_FALSE(frmSequenzer.mnuShowpartErzeugen.Enabled());
        const Showpart p = Gelesen(Datei("Neu.prt"));
        EXPECT_EQ(p.Zeitversatz, f.versatz);
        ASSERT_EQ(p.Events.UBound(), 2);
        for (long i = 0; i <= 2; ++i) EXPECT_EQ(p.Events(i).StartZeit, f.starts[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(p.Events(2).EndZeit, 9000 - f.versatz);
        // The show's timeline is back.
        ASSERT_EQ(Sequence.UBound(), 1);
        EXPECT_EQ(Sequence(1).StartZeit, 42);
        EXPECT_EQ(TrackShowparts(EditorSpur).Nr, 0);
    }
}

// A new show part: slot 0 emptied, the show's timeline kept aside, making enabled, and the new
// show it starts asks for its media but is not saved (no name is asked).
TEST_F(Showparts_, NewShowPartKeepsTheShowsTimelineAndSavesNothing) {
    ShowZeitleiste();
    Showparts(0) = DreiEreignisse();
    Showparts(0).Icon = "alt";
    frmSequenzer.mnuShowpartErzeugen.SetEnabled(false);
    rt::Dialogs::respond(rt::Answer::Cancel(), MessageTable(Sprache, 192));
    rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
    frmSequenzer.mnuNeuerShowpart_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Showparts(0).Events.UBound(), 0);
    EXPECT_TRUE(Showparts(0).Icon.empty());
    EXPECT_EQ(Showparts(0).Zeitversatz, 0);
    ASSERT_EQ(SequenzSicherung.UBound(), 1);
    EXPECT_EQ(SequenzSicherung(1).StartZeit, 42);
    EXPECT_EQ(Sequence.UBound(), 0);
    EXPECT_TRUE(frmSequenzer.mnuShowpartErzeugen.Enabled());
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u) << "the media choice only: the new show is not saved";
}

// Opened, moved by +1000 ms and taken back: the offset is measured anew; the file on disk is
// not touched. A timeline without a positive start keeps the offset and moves nothing.
TEST_F(Showparts_, OpenMoveAndTakeBackMeasuresTheOffsetAnew) {
    Showpart p;
    p.Events.ReDim(0, 2);
    p.Events(0) = Ereignis(-5000, -5000, 0, 0, 0, 0);
    p.Events(1) = Ereignis(0, 2500, 1, 143, 49, 1);
    p.Events(2) = Ereignis(2500, 4000, 1, 127, 49, 1);
    p.Zeitversatz = 5000;
    Showparts(0) = p;
    frmSequenzer.SaveShowpart(0, Datei("Teil.prt"));
    const std::string datei = editortest::ReadFile(Datei("Teil.prt"));
    frmSequenzer.LoadShowpart(1, Datei("Teil.prt"));

    ShowZeitleiste();
    TrackShowpart spur;
    spur.Nr = 1;
    Modul_Global::ShowpartBearbeiten(spur);
    ASSERT_EQ(Sequence.UBound(), 2);
    EXPECT_EQ(Sequence(1).StartZeit, 5000);
    EXPECT_EQ(Sequence(2).StartZeit, 7500);
    for (long i = 1; i <= 2; ++i) Sequence(i).StartZeit += 1000;
    BearbeiteterShowpart = 1;
    frmSequenzer.mnuShowpartUebernehmen.SetEnabled(true);
    frmSequenzer.mnuShowpartUebernehmen_Click();
    EXPECT_EQ(Showparts(1).Zeitversatz, 6000);
    EXPECT_EQ(Showparts(1).Events(0).StartZeit, -6000);
    EXPECT_EQ(Showparts(1).Events(1).StartZeit, 0);
    EXPECT_EQ(Showparts(1).Events(2).StartZeit, 2500);
    EXPECT_EQ(BearbeiteterShowpart, 0);
    EXPECT_FALSE(frmSequenzer.mnuShowpartUebernehmen.Enabled());
    EXPECT_TRUE(frmIcons.mnueditShowpart.Enabled());
    ASSERT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(Sequence(1).StartZeit, 42);
    EXPECT_EQ(editortest::ReadFile(Datei("Teil.prt")), datei);

    // Nothing starts after 0: the offset stays and nothing is subtracted.
    Modul_Global::ShowpartBearbeiten(spur);
    for (long i = 0; i <= Sequence.UBound(); ++i) Sequence(i).StartZeit = -1;
    Modul_Global::ShowpartUebernehmen(1);
    EXPECT_EQ(Showparts(1).Zeitversatz, 6000);
    EXPECT_EQ(Showparts(1).Events(2).StartZeit, -1);
}

// ---- choosing the file -----------------------------------------------------------------------

// A known-name save of a track without a show part asks through the dialog; a name with an
// umlaut is refused with 1002 and asked again.
TEST_F(Showparts_, SaveAsksForTheNameWhenNoneIsKnownAndRefusesUmlauts) {
    frmHaupt.Optimierung = true;
    for (int16_t nr : {0, -1}) {
        SCOPED_TRACE(nr);
        TrackShowparts(EditorSpur).Nr = nr;
        int16_t bekannt = -1;
        rt::Dialogs::respond(rt::Answer::Cancel(), Text(42));
        frmSequenzer.Showpart_Speichern(bekannt, "");
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_FALSE(EditierenAktiv);
    }
    TrackShowparts(EditorSpur).Nr = 0;
    Showparts(0) = DreiEreignisse();
    int16_t bekannt = 0;
    rt::Dialogs::respond(rt::Answer::File(Datei("M\xFCller.prt")), Text(42));
    rt::Dialogs::respond(rt::vbOK, Text(1002));
    rt::Dialogs::respond(rt::Answer::File(Datei("Mueller.prt")), Text(42));
    frmHaupt.Optimierung = true;
    frmSequenzer.Showpart_Speichern(bekannt, "");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(Datei("M\xC3\xBCller.prt")));
    ErwarteGleich(Gelesen(Datei("Mueller.prt")), DreiEreignisse());
}

// The known name: the library folder and the entry's text; the library is read again and
// lists the file with its show part loaded.
TEST_F(Showparts_, KnownNameSaveWritesTheEntryAndReloadsTheLibrary) {
    Showparts(0) = DreiEreignisse();
    frmSequenzer.SaveShowpart(0, Datei("Teil.prt"));
    frmHaupt.cmdReload_Click();
    ASSERT_EQ(frmHaupt.lstFiguren.List(1), "Teil.prt");
    TrackShowparts(EditorSpur).Nr = 1;
    Showparts(1).Zeitversatz = 99;
    int16_t bekannt = -1;
    frmSequenzer.Showpart_Speichern(bekannt, "");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(Gelesen(Datei("Teil.prt")).Zeitversatz, 99);
    ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 2);
    EXPECT_EQ(Showparts(1).Zeitversatz, 99) << "read again by the library";
    EXPECT_FALSE(EditierenAktiv);
}

} // namespace
