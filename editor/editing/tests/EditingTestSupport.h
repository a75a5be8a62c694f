#pragma once
// The edit model's tests: the library fixture with the data folders set as the start-up
// sets them (the undo folder included), a small library whose figure 1 has five frames that
// carry markers, and figure 1 on the edited track.
//
// Frame f of a marked figure holds f + 1 points; point 1's X is the marker 1000 + f (so a
// frame is recognised wherever it moves), and the spare element 0 has X = -1 - f.
#include "editor/library/tests/LibraryTestSupport.h"

#include "editor/canvas/PointSelection.h"
#include "editor/editing/Undo.h"
#include "editor/options/formOptionen.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace editingtest {

class EditingTest : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        StartCoreServices();
        std::filesystem::create_directories(UndoOrdner());
        UndoStandZuruecksetzen();
        MarkiertePunkte.ReDim(0, 0);
        FrmHaupt& h = frmHaupt;
        h.MarkierungStartX = h.MarkierungStartY = h.MarkierungZielX = h.MarkierungZielY = 0;
        h.Antwortdbl = 0;
        // Our own texts, so a test sees where each comes from.
        for (int n : {802, 803, 864, 1172, 1952}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));

        Bibliothek(2);
        Figures(1) = MarkierteFigur(5);
        Figures(2) = MarkierteFigur(3, 500);
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        h.scrFrame.SetMin(0);
        h.scrFrame.SetMax(4);
        h.scrFrame.SetValue(0);
        // The standard colour table, as the start-up builds it (a resize keeps the table).
        h.Standard_QDL_Palette_erstellen();
        // Shown, so that scripted clicks and keys reach its buttons.
        h.Show();
    }
    void TearDown() override {
        UndoStandZuruecksetzen();
        LibraryTest::TearDown();
    }

    // Entries 0 … letzter listed in the figure list (figures of one empty frame).
    static void Bibliothek(int letzter) {
        Figures.ReDimPreserve(Figures.LBound(), letzter);
        EintragsArt.ReDimPreserve(EintragsArt.LBound(), letzter);
        frmHaupt.lstFiguren.Clear();
        frmHaupt.lstFiguren.AddItem("***Figur 0***");
        for (int k = 1; k <= letzter; ++k) {
            if (!Figures(k).Params.IsDimensioned()) Figures(k) = LeereFigur();
            EintragsArt(k) = 0;
            frmHaupt.lstFiguren.AddItem("Figur" + std::to_string(k) + ".qdb");
        }
    }

    // `frames` frames with markers (see above); `basis` shifts the markers of another figure.
    static Figure MarkierteFigur(int frames, int basis = 0) {
        Figure f = LeereFigur();
        f.Frames.ReDim(0, frames - 1);
        for (int fr = 0; fr < frames; ++fr) {
            auto& p = f.Frames(fr).Punkte;
            p.ReDim(0, fr + 1);
            p(0) = LaserPoint{static_cast<int16_t>(-1 - fr - basis), 0, 0, 0};
            for (int i = 1; i <= fr + 1; ++i)
                p(i) = LaserPoint{static_cast<int16_t>(i == 1 ? 1000 + fr + basis : i), static_cast<int16_t>(i), 5, 0};
        }
        return f;
    }

    // Per frame of a figure: point 1's X, or 0 for a frame without points.
    static std::vector<int> Marken(int figur) {
        std::vector<int> m;
        const auto& frames = Figures(figur).Frames;
        for (long f = 0; f <= frames.UBound(); ++f) {
            const auto& p = frames(f).Punkte;
            m.push_back(p.UBound() >= 1 ? p(1).X : 0);
        }
        return m;
    }

    // The marked entries 1 … count.
    static std::vector<int> Markiert() {
        std::vector<int> m;
        for (long k = 1; k <= MarkiertePunkte(0); ++k) m.push_back(MarkiertePunkte(k));
        EXPECT_EQ(MarkiertePunkte.UBound(), MarkiertePunkte(0)) << "the upper index is the count";
        return m;
    }
    static void Markieren(const std::vector<int16_t>& punkte) {
        MarkiertePunkte.ReDim(0, static_cast<long>(punkte.size()));
        MarkiertePunkte(0) = static_cast<int16_t>(punkte.size());
        for (std::size_t k = 0; k < punkte.size(); ++k) MarkiertePunkte(static_cast<long>(k) + 1) = punkte[k];
    }

    // The snapshot files in the undo folder, by name.
    static std::vector<std::string> Schnappschuesse() {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(UndoOrdner())) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

} // namespace editingtest
