#pragma once
// The line-stretch tool's tests: fresh show data, the shipped texts, a library of the working
// figure and figure 1 (listed, with icons: a run ends by selecting the working figure), and
// three colours of the cube in Farbtabelle.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Input.h"

#include <string>
#include <vector>

namespace generatorstest {

// The line-stretch tool: figure 1 on the edited track (2), frame 0; colour numbers kA, kB, kC
// are pure red, green and blue, whose numbers the appender gives back unchanged.
class LineStretchTest : public editortest::EditorTest {
public:
    static constexpr int32_t kA = 3840, kB = 240, kC = 15;

protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetShowData();
        LoadShippedTexts();
        Sprache = 0;
        // A library of the working figure and figure 1, listed and with their icons: the run
        // ends by selecting the working figure.
        Figures.ReDimPreserve(Figures.LBound(), 1);
        Figures(1) = LeereFigur();
        EintragsArt.ReDimPreserve(EintragsArt.LBound(), 1);
        EintragsArt(1) = 0;
        frmHaupt.lstFiguren.Clear();
        frmHaupt.lstFiguren.AddItem("***Figur 0***");
        frmHaupt.lstFiguren.AddItem("Figur1.qdb");
        frmIcons.PicIcons_Unload();
        frmIcons.picIcon_Erstellen(0);
        frmIcons.picIcon_Erstellen(1);
        Farbtabelle(kA, 0) = 255;
        Farbtabelle(kB, 1) = 255;
        Farbtabelle(kC, 2) = 255;
        EditorSpur = 2;
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        // A run's undo snapshot needs the start-up's temporary folder, which these tests do
        // not set up.
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        frmLineStrech.Show();
    }
    void TearDown() override {
        ResetShowData();
        EditorTest::TearDown();
    }

public:
    // Frame `frame` of figure 1 holds exactly these points (element 0 first).
    static void Quelle(long frame, const std::vector<LaserPoint>& punkte) {
        vb::VBArray<FigureFrame>& frames = Figures(1).Frames;
        if (frame > frames.UBound()) frames.ReDimPreserve(frame);
        for (long f = 0; f <= frame; ++f)
            if (!frames(f).Punkte.IsDimensioned()) frames(f).Punkte.ReDim(0, 0);
        vb::VBArray<LaserPoint>& p = frames(frame).Punkte;
        p.ReDim(0, static_cast<long>(punkte.size()) - 1);
        long i = 0;
        for (const LaserPoint& q : punkte) p(i++) = q;
    }
protected:
    // The boxes of the two passes and the backward copy, then a click on a run button.
    void Laufen(int Index, std::string teilung, bool in0, bool in1, bool out0, bool out1, bool zurueck = false) {
        FrmLineStrech& w = frmLineStrech;
        // A run puts the working figure on the edited track: the source goes back first.
        Tracks(EditorSpur).Figur = QuellFigur;
        Tracks(EditorSpur).Frame = 0;
        w.txtTeilung(Index).SetText(std::move(teilung));
        w.CheckLineIn(0).SetValue(in0 ? rt::vbChecked : rt::vbUnchecked);
        w.CheckLineIn(1).SetValue(in1 ? rt::vbChecked : rt::vbUnchecked);
        w.checkLineOut(0).SetValue(out0 ? rt::vbChecked : rt::vbUnchecked);
        w.checkLineOut(1).SetValue(out1 ? rt::vbChecked : rt::vbUnchecked);
        w.checkZurueck.SetValue(zurueck ? rt::vbChecked : rt::vbUnchecked);
        ASSERT_TRUE(rt::input::Click(w.cmdAusfuehren(Index)));
    }
    // The points of a frame of the working figure after its placeholder.
    static std::vector<LaserPoint> Punkte(long frame) {
        const vb::VBArray<LaserPoint>& p = Figures(0).Frames(frame).Punkte;
        return std::vector<LaserPoint>(p.begin() + 1, p.end());
    }
    static long Frames() { return Figures(0).Frames.UBound() + 1; }
    static std::string T(int n) { return MessageTable(Sprache, n); }

    int16_t QuellFigur = 1;  // the figure Laufen puts on the edited track
};

} // namespace generatorstest
