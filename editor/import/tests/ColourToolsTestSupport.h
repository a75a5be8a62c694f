#pragma once
// The colour tools' tests: the edit-model fixture (a library whose figure 1 is on the edited
// track, the main window shown) with the standard colour table and the shipped texts, and
// small builders of figures by their points.
#include "editor/editing/tests/EditingTestSupport.h"

#include "editor/core/ShowData.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colourtest {

// Standard colour numbers (256·r + 16·g + b in steps of 17).
inline constexpr int32_t kRot = 3840, kGruen = 240, kBlau = 15, kWeiss = 4095, kGelb = 4080;
// A colour number above 0 whose table entry is black: blanked for the colour chase.
inline constexpr int32_t kSchwarzeNummer = 77;

class ColourToolsTest : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        LoadShippedTexts();
        // The standard table of the colour cube; one number's entry made black.
        for (long n = 0; n <= 4095; ++n) {
            Farbtabelle(n, 0) = 17.0 * (n >> 8);
            Farbtabelle(n, 1) = 17.0 * ((n >> 4) & 15);
            Farbtabelle(n, 2) = 17.0 * (n & 15);
        }
        for (int c = 0; c <= 2; ++c) Farbtabelle(kSchwarzeNummer, c) = 0;
    }

    // A figure of the given frames (401 parameters of 0).
    static Figure FigurAus(const std::vector<std::vector<LaserPoint>>& frames) {
        Figure f = LeereFigur();
        f.Frames.ReDim(0, static_cast<long>(frames.size()) - 1);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            auto& p = f.Frames(static_cast<long>(k)).Punkte;
            p.ReDim(0, static_cast<long>(frames[k].size()) - 1);
            for (std::size_t i = 0; i < frames[k].size(); ++i) p(static_cast<long>(i)) = frames[k][i];
        }
        return f;
    }
    static std::vector<LaserPoint> Punkte(const Figure& f, long frame) {
        const auto& p = f.Frames(frame).Punkte;
        return {p.begin(), p.end()};
    }
    static std::vector<int32_t> Farben(const Figure& f, long frame) {
        std::vector<int32_t> c;
        for (const LaserPoint& p : f.Frames(frame).Punkte) c.push_back(p.Farbe);
        return c;
    }
    static bool Gleich(const Figure& a, const Figure& b) {
        if (a.Frames.UBound() != b.Frames.UBound()) return false;
        for (long f = 0; f <= a.Frames.UBound(); ++f)
            if (Punkte(a, f) != Punkte(b, f)) return false;
        return true;
    }
    // Expects the next box to show text n of the table.
    static void Erwarte(int n, int antwort = rt::vbOK) { rt::Dialogs::respond(antwort, MessageTable(Sprache, n)); }
};

} // namespace colourtest
