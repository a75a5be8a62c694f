#include "VbTestSupport.h"

#include "platform/vb/VBArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using vbtest::ErrorOf;

TEST(VBArray, BoundsAndAccessFollowTheDeclaredRange) {
    const struct { long lb, ub; std::size_t count; } cases[] = {
        {0, 10, 11}, {1, 1, 1}, {-5, 5, 11}, {-10, -3, 8}, {3, 2, 0} /* empty */, {0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lb) + " To " + std::to_string(c.ub));
        vb::VBArray<int> a(c.lb, c.ub);
        EXPECT_TRUE(a.IsDimensioned());
        EXPECT_EQ(a.Count(), c.count);
        EXPECT_EQ(vb::LBound(a), c.lb);
        EXPECT_EQ(vb::UBound(a), c.ub);
        if (c.count) {
            a(c.lb) = 1;
            a[c.ub] = 2;
            EXPECT_EQ(a[c.lb] + a(c.ub), c.count == 1 ? 4 : 3);
        }
        EXPECT_EQ(ErrorOf([&] { a(c.lb - 1); }), 9);
        EXPECT_EQ(ErrorOf([&] { a[c.ub + 1]; }), 9);
    }
}

TEST(VBArray, UndimensionedAndErasedArraysRaiseError9) {
    vb::VBArray<double> a;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(a.IsDimensioned());
        EXPECT_EQ(a.Count(), 0u);
        EXPECT_EQ(ErrorOf([&] { vb::UBound(a); }), 9);
        EXPECT_EQ(ErrorOf([&] { vb::LBound(a); }), 9);
        EXPECT_EQ(ErrorOf([&] { a(0); }), 9);
        EXPECT_EQ(a.begin(), a.end());
        a.ReDim(3);
        EXPECT_EQ(vb::UBound(a), 3);
        vb::Erase(a);
    }
    EXPECT_EQ(ErrorOf([&] { a.ReDim(5, 3); }), 9);  // ub below lb - 1
    EXPECT_EQ(ErrorOf([&] { a.ReDim(0, 5000000000L); }), 6);  // beyond the Long range
}

TEST(VBArray, ReDimClearsAndReDimPreserveKeepsElementsAtTheirIndex) {
    vb::VBArray<std::string> a(1, 4);
    for (long i = 1; i <= 4; ++i) a(i) = "v" + std::to_string(i);

    a.ReDimPreserve(6);  // grow: lower bound stays 1, new elements empty
    ASSERT_EQ(a.LBound(), 1);
    EXPECT_EQ(a(4), "v4");
    EXPECT_EQ(a(6), "");

    a.ReDimPreserve(3, 8);  // new lower bound: elements 3 and 4 survive at their index
    EXPECT_EQ(a(3), "v3");
    EXPECT_EQ(a(4), "v4");
    EXPECT_EQ(a(5), "");
    EXPECT_EQ(ErrorOf([&] { a(2); }), 9);

    a.ReDimPreserve(3, 3);  // shrink
    EXPECT_EQ(a.Count(), 1u);
    EXPECT_EQ(a(3), "v3");

    a.ReDim(3, 5);  // without Preserve everything is reset
    EXPECT_EQ(a(3), "");

    vb::VBArray<int> fresh;
    fresh.ReDimPreserve(2);  // on an undimensioned array: like ReDim with lower bound 0
    EXPECT_EQ(fresh.LBound(), 0);
    EXPECT_EQ(fresh.Count(), 3u);
}

// A list grown one element at a time (the point appender's frames) keeps spare room: few
// moves of its block, every kept element in place, every new one at its default, also where
// the room held a value before a shrink.
TEST(VBArray, GrowingOneAtATimeMovesTheBlockRarelyAndKeepsValues) {
    vb::VBArray<int> a(1, 0);
    std::set<const int*> bloecke;
    for (long i = 1; i <= 5000; ++i) {
        a.ReDimPreserve(i);
        ASSERT_EQ(a(i), 0);
        a(i) = static_cast<int>(i);
        bloecke.insert(a.data());
    }
    EXPECT_LT(bloecke.size(), 40u);
    for (long i = 1; i <= 5000; ++i) ASSERT_EQ(a(i), i);
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.Count(), 5000u);

    a.ReDimPreserve(1, 10);  // shrink, then grow back over elements that held values
    a.ReDimPreserve(20);
    EXPECT_EQ(a(10), 10);
    EXPECT_EQ(a(11), 0);
    EXPECT_EQ(a(20), 0);

    vb::VBArray<std::string> s(0, 0);
    for (long i = 1; i <= 50; ++i) {
        s.ReDimPreserve(i);
        s(i) = std::to_string(i);
    }
    s.ReDimPreserve(0, 2);
    s.ReDimPreserve(0, 60);
    EXPECT_EQ(s(2), "2");
    EXPECT_EQ(s(3), "");
    vb::VBArray<std::string> kopie = s;  // a copy holds exactly its elements and grows on its own
    kopie.ReDimPreserve(61);
    kopie(61) = "x";
    EXPECT_EQ(s.UBound(), 60);
    EXPECT_EQ(kopie(2), "2");
}

TEST(VBArray, BooleanElementsAreReferencesAndCopiesAreDeep) {
    vb::VBArray<bool> flags(-1, 2);
    bool& f = flags(-1);
    f = true;
    vb::VBArray<bool> copy = flags;
    flags(-1) = false;
    EXPECT_TRUE(copy(-1));
    EXPECT_EQ(copy.LBound(), -1);

    vb::VBArray<int> numbers(1, 5);
    std::iota(numbers.begin(), numbers.end(), 1);
    EXPECT_EQ(std::accumulate(numbers.begin(), numbers.end(), 0), 15);
    EXPECT_EQ(numbers(5), 5);
}

// Element types of the raw blocks: one whose default is zero bytes (calloc), one whose
// default is not.
struct NullPunkt {
    int16_t x = 0;
    int32_t farbe = 0;
    uint8_t status = 0;
    bool operator==(const NullPunkt&) const = default;
};
struct EinsPunkt {
    int16_t x = 1;
    int32_t farbe = -1;
    bool operator==(const EinsPunkt&) const = default;
};
static_assert(vb::ZeroBytesAreDefault<NullPunkt>());
static_assert(!vb::ZeroBytesAreDefault<EinsPunkt>());
static_assert(vb::ZeroBytesAreDefault<double>() && vb::ZeroBytesAreDefault<bool>());

} // namespace
template <>
inline constexpr bool vb::kZeroBytesAreDefault<NullPunkt> = vb::ZeroBytesAreDefault<NullPunkt>();
namespace {

TEST(VBArray, RawElementsStartAtTheirDefaultAfterEveryKindOfAllocation) {
    // Memory that held other values first, so a block handed out again is not zero by luck.
    for (int round = 0; round < 3; ++round) {
        vb::VBArray<NullPunkt> n(0, 5000);
        vb::VBArray<EinsPunkt> e(-3, 5000);
        vb::VBArray2<double> d(2, 700);
        for (auto& p : n) EXPECT_EQ(p, NullPunkt{});
        for (auto& p : e) EXPECT_EQ(p, EinsPunkt{});
        for (double v : d) EXPECT_EQ(v, 0.0);
        for (auto& p : n) p = {7, 7, 7};
        for (auto& p : e) p = {7, 7};
        std::fill(d.begin(), d.end(), 7.0);
        n.ReDimPreserve(0, 6000);
        e.ReDimPreserve(-3, 6000);
        EXPECT_EQ(n(5000), (NullPunkt{7, 7, 7}));
        EXPECT_EQ(n(5001), NullPunkt{});
        EXPECT_EQ(e(5001), EinsPunkt{});
        const vb::VBArray<EinsPunkt> kopie = e;
        EXPECT_TRUE(std::equal(kopie.begin(), kopie.end(), e.begin(), e.end()));
    }
}

// A ReDim to as many elements as the array holds (a reset, or the same count under other
// bounds) gives every element its default under the new bounds, whatever the elements held,
// and keeps the block; any other count takes a new one.
TEST(VBArray, ReDimToTheSameCountClearsEveryElementUnderTheNewBounds) {
    vb::VBArray<NullPunkt> n(0, 99);
    vb::VBArray<EinsPunkt> e(0, 99);
    vb::VBArray<std::string> s(0, 99);
    vb::VBArray2<double> d(0, 9, 0, 9);
    for (int round = 0; round < 2; ++round) {
        for (auto& p : n) p = {7, 7, 7};
        for (auto& p : e) p = {7, 7};
        for (auto& t : s) t = "a text longer than the short-string room";
        std::fill(d.begin(), d.end(), 7.0);
        const void* blocks[] = {n.data(), e.data(), s.data(), d.data()};
        n.ReDim(-50, 49);
        e.ReDim(1, 100);
        s.ReDim(-99, 0);
        d.ReDim(-1, 3, 10, 29);
        EXPECT_EQ(n.LBound(), -50);
        EXPECT_EQ(e.UBound(), 100);
        EXPECT_EQ(s.LBound(), -99);
        EXPECT_EQ(d.LBound(1), -1);
        EXPECT_EQ(d.UBound(2), 29);
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](const NullPunkt& p) { return p == NullPunkt{}; }));
        EXPECT_TRUE(std::all_of(e.begin(), e.end(), [](const EinsPunkt& p) { return p == EinsPunkt{}; }));
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](const std::string& t) { return t.empty(); }));
        EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](double v) { return v == 0.0; }));
        EXPECT_EQ(blocks[0], n.data());
        EXPECT_EQ(blocks[1], e.data());
        EXPECT_EQ(blocks[2], s.data());
        EXPECT_EQ(blocks[3], d.data());
    }
    n.ReDim(0, 100);
    EXPECT_EQ(n.Count(), 101u);
    EXPECT_EQ(n(100), NullPunkt{});
}

// ReDimWritten / ReDimPreserveWritten against ReDim / ReDim Preserve followed by the same
// writes: every bound change, start and count of written elements ends in the same array.
TEST(VBArray, WrittenReDimEndsAsReDimFollowedByTheWrites) {
    const struct { bool preserve; long lb, ub, from, wrote; } cases[] = {
        {false, 0, 9, 0, 10}, {false, 0, 9, 0, 4}, {false, 0, 9, 3, 2}, {false, 0, 9, 10, 0}, {false, 2, 1, 2, 0},
        {true, 0, 9, 1, 9},   {true, 0, 9, 1, 3},  {true, 0, 9, 6, 4},  {true, -2, 3, 0, 2},  {true, 4, 12, 4, 1},
        {true, 0, 2, 0, 3},   {true, 0, 5, 6, 0},  {true, 8, 20, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.preserve ? "Preserve " : "") << c.lb << " To " << c.ub << " from "
                                          << c.from << " writing " << c.wrote);
        auto start = [] {
            vb::VBArray<EinsPunkt> a(0, 5);  // holds 0 … 5 at 100 … 105
            for (long i = 0; i <= 5; ++i) a(i) = {static_cast<int16_t>(100 + i), 0};
            return a;
        };
        auto schreiben = [&](EinsPunkt* at) {
            for (long k = 0; k < c.wrote; ++k) at[k] = {static_cast<int16_t>(200 + k), static_cast<int32_t>(k)};
            return static_cast<std::size_t>(c.wrote);
        };
        vb::VBArray<EinsPunkt> erwartet = start(), ist = start();
        if (c.preserve) erwartet.ReDimPreserve(c.lb, c.ub);
        else erwartet.ReDim(c.lb, c.ub);
        if (erwartet.Count()) schreiben(erwartet.data() + (c.from - c.lb));
        if (c.preserve) ist.ReDimPreserveWritten(c.lb, c.ub, c.from, schreiben);
        else ist.ReDimWritten(c.lb, c.ub, c.from, schreiben);
        ASSERT_EQ(ist.LBound(), erwartet.LBound());
        ASSERT_EQ(ist.Count(), erwartet.Count());
        for (long i = ist.LBound(); i <= ist.UBound(); ++i) EXPECT_EQ(ist(i), erwartet(i)) << "element " << i;
    }

    // A failing writer leaves the array as it was; a start outside the bounds is error 9.
    vb::VBArray<NullPunkt> a(0, 2);
    a(2) = {5, 5, 5};
    EXPECT_THROW(a.ReDimPreserveWritten(0, 100, 1, [](NullPunkt*) -> std::size_t { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(a.UBound(), 2);
    EXPECT_EQ(a(2), (NullPunkt{5, 5, 5}));
    EXPECT_EQ(ErrorOf([&] { a.ReDimWritten(0, 3, 5, [](NullPunkt*) { return std::size_t{0}; }); }), 9);
    EXPECT_EQ(a.UBound(), 2);
}

// Two records alike but for where a one-element array keeps its element: in the array
// object (Vorort) or in a block of its own (Block). Their default is not zero bytes, so an
// element left unset shows.
template <int Form>
struct Satz {
    int16_t x = 1;
    int32_t farbe = -1;
    uint8_t status = 3;
    bool operator==(const Satz&) const = default;
};
using VorortSatz = Satz<0>;
using BlockSatz = Satz<1>;

} // namespace
template <>
inline constexpr bool vb::kOneElementInPlace<VorortSatz> = true;
namespace {

// A record holding such an array, as a frame holds its points.
struct Halter {
    vb::VBArray<VorortSatz> punkte;
};

template <class A>
bool ElementImObjekt(const A& a) {
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* o = reinterpret_cast<const unsigned char*>(&a);
    return p >= o && p < o + sizeof(A);
}

// Whatever sequence of ReDim, ReDim Preserve (written or not), copies, moves, swaps and
// Erase an array goes through, an array that keeps one element in place ends every step
// exactly as one that keeps it in a block; and every one-element array keeps it in place.
TEST(VBArray, OneElementKeptInPlaceBehavesAsABlockOfOne) {
    vb::VBArray<VorortSatz> vor[2];
    vb::VBArray<BlockSatz> blk[2];
    auto vergleichen = [&](int k) {
        const auto& v = vor[k];
        const auto& b = blk[k];
        ASSERT_EQ(v.IsDimensioned(), b.IsDimensioned());
        ASSERT_EQ(v.Count(), b.Count());
        if (!b.IsDimensioned()) {
            EXPECT_EQ(ErrorOf([&] { v.UBound(); }), 9);
            return;
        }
        ASSERT_EQ(v.LBound(), b.LBound());
        ASSERT_EQ(v.UBound(), b.UBound());
        for (long i = b.LBound(); i <= b.UBound(); ++i) {
            EXPECT_EQ(v(i).x, b(i).x);
            EXPECT_EQ(v(i).farbe, b(i).farbe);
            EXPECT_EQ(v(i).status, b(i).status);
        }
        EXPECT_EQ(ErrorOf([&] { v(v.UBound() + 1); }), 9);
        EXPECT_EQ(ErrorOf([&] { v(v.LBound() - 1); }), 9);
        if (v.Count() == 1) {
            EXPECT_TRUE(ElementImObjekt(v));
        } else if (v.Count() > 1) {
            EXPECT_FALSE(ElementImObjekt(v));
        }
    };
    auto beide = [&](auto&& f) {
        f(vor);
        f(blk);
    };
    std::minstd_rand zufall(82);
    auto zahl = [&](long von, long bis) { return von + static_cast<long>(zufall() % static_cast<unsigned>(bis - von + 1)); };
    int16_t wert = 0;
    for (int schritt = 0; schritt < 4000; ++schritt) {
        const int k = static_cast<int>(zahl(0, 1));
        // Bounds near each other, so one element (and zero) comes often.
        const long lb = zahl(-2, 2);
        const long ub = lb - 1 + (zahl(0, 2) == 0 ? zahl(0, 6) : zahl(0, 1));
        const long art = zahl(0, 10);
        SCOPED_TRACE(::testing::Message() << "step " << schritt << " kind " << art << " " << lb << " To " << ub);
        ++wert;
        // Writes `n` whole records from `at` on, numbered from wert.
        auto schreiber = [&](long n) {
            return [n, w = wert](auto* at) {
                for (long j = 0; j < n; ++j) {
                    at[j].x = static_cast<int16_t>(w + j);
                    at[j].farbe = -2;
                    at[j].status = 0;
                }
                return static_cast<std::size_t>(n);
            };
        };
        switch (art) {
        case 0: beide([&](auto* a) { a[k].ReDim(lb, ub); }); break;
        case 1:
        case 2: beide([&](auto* a) { a[k].ReDimPreserve(lb, ub); }); break;
        case 3: {
            const long from = zahl(lb, ub + 1);
            const long n = zahl(0, ub + 1 - from);
            beide([&](auto* a) { a[k].ReDimPreserveWritten(lb, ub, from, schreiber(n)); });
            break;
        }
        case 4: {
            const long from = zahl(lb, ub + 1);
            const long n = zahl(0, ub + 1 - from);
            beide([&](auto* a) { a[k].ReDimWritten(lb, ub, from, schreiber(n)); });
            break;
        }
        case 5: beide([&](auto* a) { a[k] = a[1 - k]; }); break;
        case 6: beide([&](auto* a) { a[k] = std::move(a[1 - k]); }); break;
        case 7: beide([&](auto* a) { a[0].Swap(a[1]); }); break;
        case 8: beide([&](auto* a) { vb::Erase(a[k]); }); break;
        case 9: beide([&](auto* a) { a[k].Clear(); }); break;
        default:
            // A whole record written where the array hands it out, every byte of it (its
            // padding too), as a reader filling records does.
            beide([&](auto* a) {
                using Element = std::remove_reference_t<decltype(a[k](0))>;
                const Element e{wert, wert, 9};
                if (a[k].Count() > 0) std::memcpy(static_cast<void*>(&a[k](a[k].UBound())), &e, sizeof e);
            });
            break;
        }
        vergleichen(0);
        vergleichen(1);
        if (::testing::Test::HasFailure()) break;
    }

    // A copy of one element in place is its own: writing one leaves the other.
    vb::VBArray<VorortSatz> a(3, 3);
    a(3).x = 7;
    vb::VBArray<VorortSatz> kopie(a);
    kopie(3).x = 8;
    EXPECT_EQ(a(3).x, 7);
    EXPECT_EQ(kopie.LBound(), 3);
    // Moved from: not dimensioned, as a block of one leaves it.
    vb::VBArray<VorortSatz> ziel(std::move(kopie));
    EXPECT_EQ(ziel(3).x, 8);
    EXPECT_FALSE(kopie.IsDimensioned());
}

// Records holding one-element arrays survive their own array's growth, shrinking and
// copies: each moved record takes its element along.
TEST(VBArray, RecordsWithOneElementInPlaceKeepItThroughTheirArraysChanges) {
    vb::VBArray<Halter> frames(0, 0);
    frames(0).punkte.ReDim(0, 0);
    for (long groesse : {3L, 40L, 1000L, 17L, 0L, 65L}) {
        const long alt = frames.UBound();
        frames.ReDimPreserve(0, groesse);
        for (long i = alt + 1; i <= groesse; ++i) {
            frames(i).punkte.ReDim(0, 0);
            frames(i).punkte(0).x = static_cast<int16_t>(i);
        }
        for (long i = 0; i <= groesse; ++i) {
            ASSERT_EQ(frames(i).punkte.Count(), 1u) << i;
            EXPECT_EQ(frames(i).punkte(0).x, i == 0 ? 1 : i) << i;
            EXPECT_TRUE(ElementImObjekt(frames(i).punkte));
        }
        const vb::VBArray<Halter> kopie = frames;
        frames(groesse).punkte(0).x = -5;
        EXPECT_EQ(kopie(groesse).punkte(0).x, groesse == 0 ? 1 : groesse);
        frames(groesse).punkte(0).x = static_cast<int16_t>(groesse == 0 ? 1 : groesse);
    }
    // One grows into a block, keeping its element 0.
    frames(2).punkte(0).farbe = 44;
    frames(2).punkte.ReDimPreserve(0, 5);
    EXPECT_FALSE(ElementImObjekt(frames(2).punkte));
    EXPECT_EQ(frames(2).punkte(0).farbe, 44);
    EXPECT_EQ(frames(2).punkte(5), VorortSatz{});
    frames(2).punkte.ReDimPreserve(0, 0);
    EXPECT_TRUE(ElementImObjekt(frames(2).punkte));
    EXPECT_EQ(frames(2).punkte(0).farbe, 44);
}

TEST(VBArray2, ElementsLieColumnMajorWithBoundsPerDimension) {
    vb::VBArray2<int> a(-1, 1, 2, 3);  // (-1 To 1, 2 To 3)
    EXPECT_EQ(vb::LBound(a, 1), -1);
    EXPECT_EQ(vb::UBound(a, 1), 1);
    EXPECT_EQ(vb::LBound(a, 2), 2);
    EXPECT_EQ(vb::UBound(a, 2), 3);
    EXPECT_EQ(a.Count(), 6u);
    int k = 0;
    for (long j = 2; j <= 3; ++j)
        for (long i = -1; i <= 1; ++i) a(i, j) = k++;
    // The first index varies fastest in memory.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(a.data()[n], n);

    EXPECT_EQ(ErrorOf([&] { a(2, 2); }), 9);
    EXPECT_EQ(ErrorOf([&] { a(0, 4); }), 9);
    EXPECT_EQ(ErrorOf([&] { vb::UBound(a, 3); }), 9);
    vb::VBArray2<int> none;
    EXPECT_EQ(ErrorOf([&] { vb::UBound(none, 1); }), 9);
}

TEST(VBArray2, ReDimPreserveMayOnlyChangeTheLastUpperBound) {
    vb::VBArray2<int> a(0, 1, 0, 1);
    a(1, 0) = 10;
    a(0, 1) = 20;
    a.ReDimPreserve(0, 1, 0, 3);
    EXPECT_EQ(a(1, 0), 10);
    EXPECT_EQ(a(0, 1), 20);
    EXPECT_EQ(a(1, 3), 0);
    a.ReDimPreserve(1, 0);  // shrink the last dimension
    EXPECT_EQ(a(1, 0), 10);
    EXPECT_EQ(ErrorOf([&] { a(0, 1); }), 9);

    EXPECT_EQ(ErrorOf([&] { a.ReDimPreserve(0, 2, 0, 3); }), 9);  // first dimension
    EXPECT_EQ(ErrorOf([&] { a.ReDimPreserve(0, 1, 1, 3); }), 9);  // last lower bound
    EXPECT_EQ(a(1, 0), 10);  // a refused ReDim leaves the array alone
}

TEST(VBFixedArray, IsAlwaysDimensionedAndChecksItsBounds) {
    vb::VBFixedArray<int16_t, -2, 2> a;
    EXPECT_EQ(vb::LBound(a), -2);
    EXPECT_EQ(vb::UBound(a), 2);
    a(-2) = 7;
    a.Clear();
    EXPECT_EQ(a(-2), 0);
    EXPECT_EQ(ErrorOf([&] { a(3); }), 9);
}

} // namespace
