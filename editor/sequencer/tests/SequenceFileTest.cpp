// The event list: the .seq file against bytes built from its layout (version 5 and the four
// older forms), damaged files, the end-time rule and the sort.
#include "TimelineTestSupport.h"

#include "editor/sequencer/TimelineData.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using timelinetest::Bytes;

struct Ev {
    double start, end;
    int16_t spur;
    uint8_t art;
    int16_t taste, wert;
};

// A version 5 file: N, the byte 5, then 23-byte records.
std::string Version5(const std::vector<Ev>& evs) {
    Bytes f;
    f.I32(static_cast<int32_t>(evs.size()) - 1).U8(5);
    for (const Ev& e : evs) f.F64(e.start).F64(e.end).I16(e.spur).U8(e.art).I16(e.taste).I16(e.wert);
    return f.b;
}

void SetSequence(const std::vector<Ev>& evs) {
    Sequence.ReDim(0, static_cast<long>(evs.size()) - 1);
    for (size_t i = 0; i < evs.size(); ++i) {
        SequenceEvent& s = Sequence(static_cast<long>(i));
        s.StartZeit = evs[i].start;
        s.EndZeit = evs[i].end;
        s.Spur = evs[i].spur;
        s.Art = evs[i].art;
        s.Taste = evs[i].taste;
        s.Wert = evs[i].wert;
    }
}

std::vector<Ev> GetSequence() {
    std::vector<Ev> out;
    for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i) {
        const SequenceEvent& s = Sequence(i);
        out.push_back({s.StartZeit, s.EndZeit, s.Spur, s.Art, s.Taste, s.Wert});
    }
    return out;
}

bool operator==(const Ev& a, const Ev& b) {
    return a.start == b.start && a.end == b.end && a.spur == b.spur && a.art == b.art && a.taste == b.taste && a.wert == b.wert;
}
void PrintTo(const Ev& e, std::ostream* os) {
    *os << "{" << e.start << ", " << e.end << ", lane " << e.spur << ", " << int(e.art) << ", " << e.taste << ", " << e.wert << "}";
}

class SequenceFile : public timelinetest::TimelineTest {
protected:
    std::string Path(const std::string& name) const { return Root() + "/" + name; }
};

// The writer's bytes are the layout's; the reader takes the layout's bytes back, keeps the
// records' order, derives end times, raises early starts and captions the window.
TEST_F(SequenceFile, Version5AgainstTheLayout) {
    const std::string leer = Path("empty.seq");
    frmSequenzer.SaveSequenz(leer);
    EXPECT_EQ(editortest::ReadFile(leer), Version5({{0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(editortest::ReadFile(leer).size(), 28u);

    const std::vector<Ev> drei = {{0, 0, 0, 0, 0, 0}, {0, 7, 20, 143, 2 * 250 + 65, 127}, {10, 0, 21, 175, 1, 64},
                                  {10.5, 900, 20, 127, 0, 1}};
    SetSequence(drei);
    const std::string file = Path("three.seq");
    frmSequenzer.SaveSequenz(file);
    const std::string bytes = editortest::ReadFile(file);
    EXPECT_EQ(bytes.size(), 97u);
    EXPECT_EQ(bytes, Version5(drei));

    ShowLaenge = 60000;
    ResetSequence();
    frmSequenzer.LoadSequenz(file);
    EXPECT_EQ(SequenzDateiByte, 5);
    // End times from the old starts (lane 20 and the track's lane 21 end at the next lane-20
    // event), then 0 and 10 ms raised to exactly 10.0, 10.5 kept.
    EXPECT_EQ(GetSequence(), (std::vector<Ev>{{10, 0, 0, 0, 0, 0},
                                              {10, 10.5, 20, 143, 565, 127},
                                              {10, 10.5, 21, 175, 1, 64},
                                              {10.5, 60000, 20, 127, 0, 1}}));
    EXPECT_EQ(frmSequenzer.Caption(), Text(306) + Text(903) + " = 3");

    // The round trip writes what was read.
    const std::string again = Path("again.seq");
    frmSequenzer.SaveSequenz(again);
    ResetSequence();
    const auto before = (frmSequenzer.LoadSequenz(again), GetSequence());
    EXPECT_EQ(before[3], (Ev{10.5, 60000, 20, 127, 0, 1}));

    // The empty list loads as one element at 10 ms ending at the show length.
    frmSequenzer.LoadSequenz(leer);
    EXPECT_EQ(GetSequence(), (std::vector<Ev>{{10, 60000, 0, 0, 0, 0}}));
    EXPECT_EQ(frmSequenzer.Caption(), Text(306) + Text(903) + " = 0");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A save replaces the file: a shorter list leaves no records of the longer one behind.
TEST_F(SequenceFile, SavingAShorterListLeavesNoStaleRecords) {
    const std::string file = Path("show.seq");
    SetSequence({{0, 0, 0, 0, 0, 0}, {100, 0, 1, 143, 1, 1}, {200, 0, 1, 127, 1, 1}});
    frmSequenzer.SaveSequenz(file);
    ResetSequence();
    frmSequenzer.SaveSequenz(file);
    EXPECT_EQ(editortest::ReadFile(file), Version5({{0, 0, 0, 0, 0, 0}}));
}

// The older forms, told apart by the byte at offset 4. Lanes of forms 0 and 1 are renumbered
// from 16 to 19 lanes a track (in 16 bits: old lane 217 is 256), version 2 keeps them, the end
// times of versions 3 and 4 are replaced, and version 7 leaves the list alone.
TEST_F(SequenceFile, OlderFormsConvert) {
    ShowLaenge = 50000;
    const std::vector<uint8_t> lanes = {0, 16, 17, 32, 217, 255};
    struct Case {
        uint8_t form;
        std::vector<int16_t> expected;  // lanes after reading; empty: list unchanged
    };
    const std::vector<int16_t> renumbered = {19, 19, 20, 38, 256, 300};
    const std::vector<int16_t> kept = {0, 16, 17, 32, 217, 255};
    for (const Case& c : {Case{0, renumbered}, Case{1, renumbered}, Case{2, kept}, Case{3, kept}, Case{4, kept}, Case{7, {}}}) {
        SCOPED_TRACE("form " + std::to_string(c.form));
        Bytes f;
        f.I32(static_cast<int32_t>(lanes.size()) - 1);
        if (c.form != 0) f.U8(c.form);
        for (size_t i = 0; i < lanes.size(); ++i) {
            // Starts grow from 0 (the oldest form's first byte at offset 4 is then 0); each
            // lane occurs once, so every end time but a stored one is the show length.
            const double start = 100.0 * static_cast<double>(i);
            if (c.form == 0) {
                f.F64(start).U8(lanes[i]).U8(143).U8(static_cast<uint8_t>(200 + i)).U8(static_cast<uint8_t>(i));
            } else if (c.form <= 2 || c.form == 7) {
                f.F64(start).U8(lanes[i]).U8(143).I16(static_cast<int16_t>(3000 + i)).I16(static_cast<int16_t>(i));
            } else {
                f.F64(start).F64(start + 40000).U8(lanes[i]).U8(143).I16(static_cast<int16_t>(3000 + i)).I16(static_cast<int16_t>(i));
            }
        }
        const std::string file = Path("old" + std::to_string(c.form) + ".seq");
        editortest::WriteFile(file, f.b);
        SetSequence({{0, 0, 0, 0, 0, 0}, {123, 456, 5, 175, 1, 9}});
        frmSequenzer.LoadSequenz(file);
        EXPECT_EQ(SequenzDateiByte, c.form);
        const auto got = GetSequence();
        if (c.expected.empty()) {
            // Nothing read; the end-time rule and the raise still run.
            EXPECT_EQ(got, (std::vector<Ev>{{10, 0, 0, 0, 0, 0}, {123, 50000, 5, 175, 1, 9}}));
            continue;
        }
        ASSERT_EQ(got.size(), lanes.size());
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_EQ(got[i].spur, c.expected[i]) << "record " << i;
            EXPECT_EQ(got[i].art, 143);
            EXPECT_EQ(got[i].taste, c.form == 0 ? 200 + static_cast<int>(i) : 3000 + static_cast<int>(i));
            EXPECT_EQ(got[i].wert, static_cast<int16_t>(i));
        }
        // Forms 0 and 1 put old lane 0 and old lane 16 both on lane 19: the placeholder ends
        // where that record starts (else it has no partner and keeps 0). Every other record
        // ends at the show length: stored end times (start + 40000) are not taken over.
        const bool zusammen = c.form <= 1;
        EXPECT_EQ(got[0].end, zusammen ? 100 : 0);
        for (size_t i = 1; i < lanes.size(); ++i) EXPECT_EQ(got[i].end, 50000) << "record " << i;
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// Damaged files are reported with their name; the list stays as it was.
TEST_F(SequenceFile, DamagedFilesLeaveTheList) {
    ShowLaenge = 1000;
    const std::string full = Version5({{0, 0, 0, 0, 0, 0}, {100, 0, 1, 143, 1, 1}, {200, 0, 2, 175, 1, 64}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut record", full.substr(0, full.size() - 1)},
        {"count past the end", Bytes().I32(3).U8(5).b + full.substr(5)},
        {"negative count", Bytes().I32(-1).U8(5).b + full.substr(5)},
        {"huge count", Bytes().I32(std::numeric_limits<int32_t>::max()).U8(5).b + full.substr(5)},
        {"old form cut", Bytes().I32(2).U8(1).F64(0).U8(1).U8(143).I16(1).I16(1).b},
        {"header only", Bytes().I32(0).b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(std::string(c.name) + ".seq");
        editortest::WriteFile(file, c.bytes);
        SetSequence({{0, 0, 0, 0, 0, 0}, {50, 0, 7, 175, 1, 3}});
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::vbOK, file);
        frmSequenzer.LoadSequenz(file);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
        EXPECT_NE(rt::Dialogs::Shown()[0].text.find("LoadSequenz"), std::string::npos);
        // The list kept, then end times, the raise and the caption as for an unread file.
        EXPECT_EQ(GetSequence(), (std::vector<Ev>{{10, 0, 0, 0, 0, 0}, {50, 1000, 7, 175, 1, 3}}));
        EXPECT_EQ(frmSequenzer.Caption(), Text(306) + Text(903) + " = 1");
    }
    // Cancel ends the load there: no end times, no caption.
    const std::string file = Path("cut.seq");
    editortest::WriteFile(file, full.substr(0, 20));
    SetSequence({{0, 0, 0, 0, 0, 0}, {50, 0, 7, 175, 1, 3}});
    frmSequenzer.SetCaption("before");
    rt::Dialogs::respond(rt::vbCancel, file);
    frmSequenzer.LoadSequenz(file);
    EXPECT_EQ(GetSequence(), (std::vector<Ev>{{0, 0, 0, 0, 0, 0}, {50, 0, 7, 175, 1, 3}}));
    EXPECT_EQ(frmSequenzer.Caption(), "before");
}

// An empty path does nothing; a missing file keeps the list and runs the steps after reading.
TEST_F(SequenceFile, EmptyPathAndMissingFile) {
    ShowLaenge = 800;
    SetSequence({{0, 0, 0, 0, 0, 0}, {5, 0, 3, 175, 1, 3}});
    frmSequenzer.LoadSequenz("");
    EXPECT_EQ(GetSequence()[1], (Ev{5, 0, 3, 175, 1, 3}));
    frmSequenzer.LoadSequenz(Path("missing.seq"));
    EXPECT_EQ(GetSequence(), (std::vector<Ev>{{10, 0, 0, 0, 0, 0}, {10, 800, 3, 175, 1, 3}}));
    frmSequenzer.SaveSequenz("");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// The end-time rule: the next event on the lane or on the track's figure key lane (the DMX
// lane only its own), equal starts give zero length, the last ends at ShowLaenge, an end
// before the start becomes ShowLaenge and a later end without partner stays.
TEST_F(SequenceFile, EndTimeRuleTable) {
    struct Case {
        const char* name;
        std::vector<Ev> in;
        std::vector<double> ends;  // of elements 1 …
    };
    const Case cases[] = {
        {"lane 20, 21, 20", {{0, 0, 0, 0, 0, 0}, {100, 0, 20, 143, 1, 1}, {200, 0, 21, 175, 1, 5}, {300, 0, 20, 127, 1, 1}},
         {300, 300, 9000}},
        {"lane 19, 1, 19", {{0, 0, 0, 0, 0, 0}, {100, 0, 19, 143, 1, 1}, {200, 0, 1, 143, 2, 1}, {300, 0, 19, 143, 3, 1}},
         {300, 9000, 9000}},
        {"equal starts", {{0, 0, 0, 0, 0, 0}, {100, 0, 5, 175, 1, 1}, {100, 0, 5, 175, 1, 2}}, {100, 9000}},
        {"kept end, end before start", {{0, 0, 0, 0, 0, 0}, {100, 5000, 7, 175, 1, 1}, {200, 150, 8, 175, 1, 1}, {300, 0, 9, 175, 1, 1}},
         {5000, 9000, 9000}},
        {"other track's key lane", {{0, 0, 0, 0, 0, 0}, {100, 0, 22, 175, 1, 1}, {200, 0, 1, 143, 1, 1}, {300, 0, 20, 143, 1, 1}},
         {300, 9000, 9000}},
    };
    ShowLaenge = 9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSequence(c.in);
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
        for (size_t i = 0; i < c.ends.size(); ++i) EXPECT_EQ(Sequence(static_cast<long>(i + 1)).EndZeit, c.ends[i]) << "element " << i + 1;
    }
    ShowLaenge = 0;
    ResetSequence();
}

// The sort's steps fix the order of equal starts (the Wert tags name the elements); sorted
// lists stay as they are.
TEST_F(SequenceFile, SortTable) {
    struct Case {
        std::vector<double> starts;
        std::vector<int16_t> order;  // the tags in the result
    };
    const Case cases[] = {
        {{0, 100, 50, 100, 100, 100, 20}, {0, 506, 502, 505, 504, 501, 503}},
        {{0, 10, 20, 30}, {0, 501, 502, 503}},
        {{0, 30, 20, 10}, {0, 503, 502, 501}},
        {{0, 5, 5}, {0, 502, 501}},
    };
    for (const Case& c : cases) {
        std::vector<Ev> in;
        for (size_t i = 0; i < c.starts.size(); ++i) in.push_back({c.starts[i], 0, 1, 175, 0, static_cast<int16_t>(i == 0 ? 0 : 500 + i)});
        SetSequence(in);
        Modul_Global::EventsSortieren(Sequence.LBound(), static_cast<int32_t>(Sequence.UBound()));
        std::vector<int16_t> got;
        for (const Ev& e : GetSequence()) got.push_back(e.wert);
        EXPECT_EQ(got, c.order);
    }
    ResetSequence();
}

} // namespace
