#pragma once
// The effects window with two figures: figure 1 on the edited track 5 and figure 2 on track 0,
// the window loaded and shown, its sliders given their channels' ranges as the start-up does.
#include "editor/playback/tests/PlaybackTestSupport.h"

#include "editor/effects/frmEffekts.h"
#include "platform/forms/Input.h"

namespace effectstest {

class EffectsWindowTest : public playbacktest::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        Figur(1, 3);
        Figur(2, 3);
        EditorSpur = kSpur;
        Tracks(kSpur).Figur = 1;
        Tracks(0).Figur = 2;
        frmEffekts.Show();
        ReglerBereiche();
    }

    static constexpr uint8_t kSpur = 5;
    static double& P(int16_t figur, int i) { return Figures(figur).Params(i); }

    // The ranges of both sliders of each channel (127 → 0 for size, squeeze and intensity;
    // 0 … 127 for the frame timing; -180 … 180 for the others), set without events reaching
    // the figures.
    static void ReglerBereiche() {
        frmHaupt.Besetzt = true;
        for (auto* regler : {&frmEffekts.scrEffektWert, &frmEffekts.scrStartEffektWert})
            for (int k = 0; k <= 16; ++k) {
                rt::HScrollBar& s = (*regler)(k);
                int links = -180, rechts = 180;
                if (k == 0 || (k >= 2 && k <= 6)) links = 127, rechts = 0;
                if (k == 13) links = 0, rechts = 127;
                s.SetMin(links);
                s.SetMax(rechts);
                s.SetValue(k == 0 ? 127 : 0);
            }
        frmHaupt.Besetzt = false;
    }

    // Types into a box as the user does over a selected text: the first key replaces it.
    static void Tippen(rt::TextBox& feld, const std::string& text) {
        ASSERT_TRUE(rt::input::Focus(feld));
        feld.SetSelStart(0);
        feld.SetSelLength(static_cast<long>(feld.Text().size()));
        ASSERT_TRUE(rt::input::TypeText(feld, text));
    }
};

} // namespace effectstest
