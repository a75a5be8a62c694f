// The effect animation runs 48 times a pass inside the play loop: a pass must not allocate,
// also when the effects window shows changing values.
#include "PlaybackTestSupport.h"

#include "platform/testing/CountAllocations.h"

using testing_support::allocations;

namespace {

using playbacktest::PlaybackTest;

class AnimationAllocation : public PlaybackTest {};

TEST_F(AnimationAllocation, FortyEightTracksAPassAllocateNothing) {
    // Every family moving on every track: rotations and intensities at speed and bouncing,
    // the others gliding, so track 0's value boxes change every pass.
    for (long t = 0; t <= 47; ++t) {
        for (int k = 0; k <= 16; ++k) {
            EffektFlags(t, k) = k % 2;
            EffektStartWerte(t, k) = 40 + k;
            EffektFaktoren(t, k) = 0.01;
            EffektFlipFlop(t, k) = k % 3 == 0 ? 1 : 0;
        }
    }
    DurchlaufDauer = 20;
    frmHaupt.VerzerrungsDelta_T = 1;
    // The first pass loads the effects window (its controls are made once).
    for (int16_t t = 0; t <= 47; ++t) frmHaupt.VerzerrungsValuesBerechnen(t);
    const std::string vorher = frmEffekts.txtValue(1).Text();

    const long start = allocations.load();
    for (int pass = 0; pass < 50; ++pass)
        for (int16_t t = 0; t <= 47; ++t) frmHaupt.VerzerrungsValuesBerechnen(t);
    const long gezaehlt = allocations.load() - start;

    EXPECT_EQ(gezaehlt, 0);
    EXPECT_NE(frmEffekts.txtValue(1).Text(), vorher);  // the display did change
}

} // namespace
