#pragma once
// Shared pieces of the figure-library tests: the fixture, and an encoder of figure files of
// every version written independently of the program's writer (byte by byte), so the tests
// can build old and damaged files.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/library/tests/LibraryScanReset.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/vb/Records.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace librarytest {

class LibraryTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        ResetLibraryState();
        ShowFolder = Root() + "/show";
        std::filesystem::create_directories(ShowFolder);
    }
    void TearDown() override {
        ResetLibraryState();
        frmHaupt.u = 0;
        editortest::EditorTest::TearDown();
    }
    // Show data and what the icon and test-picture windows read or record.
    static void ResetLibraryState() {
        ResetLibraryScanInputs();
        DmxEingabeGeraet = 0;
        AusgabeStartZeit = 0;
        TimelineZeichnet = false;
        IconMenueAktiv = false;
        SchriftartIndex = 0;
        frmZeichensatz.TextAuftraege.clear();
        frmHaupt.PicFigur_Sperren = false;
        // The windows' own variables outlive their loads, as in one run of the program.
        frmTestbild.PopupNummer = frmTestbild.AltePopupNummer = 0;
        frmTestbild.DragIndex = frmTestbild.altDragIndex = 0;
        frmTestbild.DragX = frmTestbild.DragY = 0;
        frmIcons.IconClick = false;
        frmIcons.IconFrameNumm = 0;
        frmIcons.frmIcons_Besetzt = false;
        frmIcons.DragX = frmIcons.DragY = 0;
    }
    std::string Path(const std::string& name) const { return ShowFolder + "/" + name; }

    std::string ShowFolder;
};

// A figure as the tests describe it: frames of points, and the parameters that are not 0.
struct TestFigur {
    std::vector<std::vector<LaserPoint>> frames;
    std::map<int, double> params;
};

inline void Put16(std::string& s, int16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
inline void PutU16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
inline void Put32(std::string& s, int32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
inline void PutU32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
inline void PutF64(std::string& s, double v) { s.append(reinterpret_cast<const char*>(&v), 8); }
inline void PutHeader(std::string& s, uint32_t count) {
    PutU16(s, 1);
    PutU32(s, count);
    Put32(s, 0);
}

// A figure file: `leading` bytes, then the count list and the record in the layout of
// `layout` (1 … 15).
inline std::string QdbDatei(const std::vector<uint8_t>& leading, int layout, const TestFigur& f) {
    std::string s(leading.begin(), leading.end());
    Put32(s, static_cast<int32_t>(f.frames.size()) - 1);
    for (const auto& frame : f.frames) Put32(s, static_cast<int32_t>(frame.size()) - 1);
    PutHeader(s, static_cast<uint32_t>(f.frames.size()));
    for (const auto& frame : f.frames) {
        PutHeader(s, static_cast<uint32_t>(frame.size()));
        for (const LaserPoint& p : frame) {
            Put16(s, p.X);
            Put16(s, p.Y);
            if (layout <= 2) {
                s.push_back(static_cast<char>(p.Farbe));
            } else {
                Put32(s, p.Farbe);
                if (layout >= 4) s.push_back(static_cast<char>(p.Status));
            }
        }
    }
    PutHeader(s, 401);
    for (int i = 0; i <= 400; ++i) {
        auto it = f.params.find(i);
        const double v = it == f.params.end() ? 0.0 : it->second;
        if (layout <= 2) Put16(s, static_cast<int16_t>(v));
        else if (layout <= 5) Put32(s, static_cast<int32_t>(v));
        else PutF64(s, v);
    }
    return s;
}

// The usual leading bytes of a version.
inline std::vector<uint8_t> Leading(int version) {
    if (version <= 12) return {static_cast<uint8_t>(version)};
    if (version == 13) return {13, 13};
    return {static_cast<uint8_t>(version), 0, static_cast<uint8_t>(version)};
}

// frames × points with distinct, recognisable values.
inline TestFigur Muster(int frames, int points) {
    TestFigur f;
    for (int fr = 0; fr < frames; ++fr) {
        std::vector<LaserPoint> pts;
        for (int i = 0; i < points; ++i)
            pts.push_back(LaserPoint{static_cast<int16_t>(fr * 100 + i), static_cast<int16_t>(-fr * 7 - i),
                                     fr * 10 + i + 1, static_cast<uint8_t>((i % 4) + 1)});
        f.frames.push_back(pts);
    }
    return f;
}

// A figure in memory of the given shape (parameters all 0).
inline Figure FigurAus(const TestFigur& t) {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, static_cast<long>(t.frames.size()) - 1);
    for (std::size_t fr = 0; fr < t.frames.size(); ++fr) {
        auto& pts = f.Frames(static_cast<long>(fr)).Punkte;
        pts.ReDim(0, static_cast<long>(t.frames[fr].size()) - 1);
        for (std::size_t i = 0; i < t.frames[fr].size(); ++i) pts(static_cast<long>(i)) = t.frames[fr][i];
    }
    for (const auto& [i, v] : t.params) f.Params(i) = v;
    return f;
}

// The record bytes of a figure (to compare figures as a whole).
inline std::string Bytes(const Figure& f) { return vb::ToBytes(f); }

} // namespace librarytest
