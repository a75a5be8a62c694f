// The loop length: least common multiple over the primes up to 997, the elements divided in place.
#include "editor/core/EditorTestSupport.h"
#include "editor/generators/KleisterGemeinsamerVielfacher.h"
#include "platform/forms/EventLoop.h"

#include <vector>

namespace {

using LoopLength = editortest::EditorTest;

vb::VBArray<double> Feld(const std::vector<double>& werte, long lb = 0) {
    vb::VBArray<double> a;
    a.ReDim(lb, lb + static_cast<long>(werte.size()) - 1);
    for (std::size_t i = 0; i < werte.size(); ++i) a(lb + static_cast<long>(i)) = werte[i];
    return a;
}

std::vector<double> Inhalt(const vb::VBArray<double>& a) {
    std::vector<double> v;
    for (long i = a.LBound(); i <= a.UBound(); ++i) v.push_back(a(i));
    return v;
}

TEST_F(LoopLength, ResultsAndWhatIsLeftOfTheElements) {
    struct Fall {
        std::vector<double> werte;
        double kgv;
        std::vector<double> danach;
    };
    const Fall faelle[] = {
        {{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 1000, {1, 1, 1, 1, 1, 1, 1, 1}},
        {{1000, 1500}, 3000, {1, 1}},
        {{12, 18}, 36, {1, 1}},
        {{7, 1}, 7, {1, 1}},
        {{1}, 1, {1}},
        {{997, 991}, 988027, {1, 1}},
        // Prime factors above 997 drop out and stay in the element.
        {{1009}, 1, {1009}},
        {{2018, 1000}, 1000, {1009, 1}},
        {{-6, 4}, 12, {-1, 1}},
        // A zero element would be divided for ever: it contributes nothing and stays 0.
        {{0, 12}, 12, {0, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.werte));
        vb::VBArray<double> a = Feld(f.werte, 3);  // any lower bound
        EXPECT_EQ(KleisterGemeinsamerVielfacher::KGVBerechnen(a), f.kgv);
        EXPECT_EQ(Inhalt(a), f.danach);
    }
}

TEST_F(LoopLength, EventsRunOncePerCandidateAndOncePerDivision) {
    vb::VBArray<double> a = Feld({12});  // 2 · 2 · 3: three divisions
    const auto vorher = rt::DoEventsCount();
    KleisterGemeinsamerVielfacher::KGVBerechnen(a);
    // Candidates 3 … 1000.
    EXPECT_EQ(rt::DoEventsCount() - vorher, 998u + 3u);
}

} // namespace
