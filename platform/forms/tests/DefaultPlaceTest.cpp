// Where a window that gives no place of its own first appears: clear of the windows shown
// wherever there is room, else covering as little of them as it can; a window that names its
// place (design, code, a restored placement, the centring start-up positions) keeps it.
#include "TestForms.h"

#include "platform/forms/App.h"
#include "platform/forms/DefaultPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using rt::PlaceRect;

double Cover(const PlaceRect& a, const std::vector<PlaceRect>& others) {
    double sum = 0;
    for (const PlaceRect& b : others) {
        const double w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
        const double h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
        if (w > 0 && h > 0) sum += w * h;
    }
    return sum;
}

// Pixels, for readable rows (the function works in any unit).
struct Fall {
    const char* name;
    PlaceRect fenster;
    std::vector<PlaceRect> gezeigt;
    PlaceRect erwartet; // left, top (size as the window's)
    double bedeckt;     // area of the shown windows it still covers
};

TEST(ClearPlace, TakesTheNearestFreePlaceOrCoversTheLeast) {
    const PlaceRect screen{0, 0, 1600, 1200};
    const Fall faelle[] = {
        {"nothing shown: its own corner", {0, 0, 890, 710}, {}, {0, 0}, 0},
        {"its own corner is free", {700, 500, 400, 300}, {{0, 0, 600, 400}}, {700, 500}, 0},
        {"below the window it would cover, the nearer free place", {0, 0, 400, 300}, {{0, 0, 600, 400}}, {0, 400}, 0},
        {"beside it when that is nearer", {0, 0, 400, 300}, {{0, 0, 500, 900}}, {500, 0}, 0},
        {"below when the side has no room", {0, 0, 890, 710}, {{0, 0, 1000, 400}}, {0, 400}, 0},
        {"pulled back onto the screen", {1500, 1100, 400, 300}, {}, {1200, 900}, 0},
        // The timeline at the top left and the main window in the middle leave no room for
        // the simulation window: the bottom right corner covers the least, and none of the
        // timeline's top strip with its transport buttons.
        {"no room anywhere",
         {0, 0, 890, 710},
         {{0, 0, 1320, 835}, {150, 300, 1300, 700}},
         {710, 490},
         610 * 345 + 740 * 510},
        {"larger than the screen: top left", {300, 200, 1700, 1300}, {{0, 0, 200, 200}}, {0, 0}, 200 * 200},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const PlaceRect p = rt::ClearPlace(f.fenster, f.gezeigt, screen);
        EXPECT_EQ(p.left, f.erwartet.left);
        EXPECT_EQ(p.top, f.erwartet.top);
        EXPECT_EQ(p.width, f.fenster.width);
        EXPECT_EQ(p.height, f.fenster.height);
        EXPECT_DOUBLE_EQ(Cover(p, f.gezeigt), f.bedeckt);
        if (f.fenster.width <= screen.width && f.fenster.height <= screen.height) {
            EXPECT_GE(p.left, 0);
            EXPECT_GE(p.top, 0);
            EXPECT_LE(p.left + p.width, screen.width);
            EXPECT_LE(p.top + p.height, screen.height);
        }
    }
}

// Over many layouts: wherever a grid of places finds room, the search finds room too.
TEST(ClearPlace, WhereAGridOfPlacesHasRoomTheSearchFindsRoomToo) {
    const PlaceRect screen{0, 0, 1600, 1200};
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            const std::vector<PlaceRect> gezeigt{{a * 150.0, b * 100.0, 700, 500}, {900 - a * 60.0, 300 + b * 50.0, 500, 600}};
            const PlaceRect p = rt::ClearPlace({0, 0, 600, 450}, gezeigt, screen);
            double kleinste = 1e18;
            for (double l = 0; l <= 1000; l += 25)
                for (double t = 0; t <= 750; t += 25) kleinste = std::min(kleinste, Cover({l, t, 600, 450}, gezeigt));
            // When a free place exists on the grid, the search finds one too.
            if (kleinste == 0) {
                EXPECT_EQ(Cover(p, gezeigt), 0) << a << "," << b;
            }
        }
}

// ---- a window that matters more: keep clear, then the main window, then what shows --------

// Exact areas by inclusion and exclusion, independent of the cell split the function uses.
double Flaeche(const PlaceRect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

PlaceRect Schnitt(const PlaceRect& a, const PlaceRect& b) {
    const double l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    const double r = std::min(a.left + a.width, b.left + b.width), u = std::min(a.top + a.height, b.top + b.height);
    return {l, t, std::max(0.0, r - l), std::max(0.0, u - t)};
}

// The area of the union of `teile`.
double Vereinigung(const std::vector<PlaceRect>& teile) {
    double summe = 0;
    const std::size_t n = teile.size();
    for (std::size_t maske = 1; maske < (std::size_t{1} << n); ++maske) {
        PlaceRect s{-1e12, -1e12, 2e12, 2e12};
        int anzahl = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (maske & (std::size_t{1} << i)) {
                s = Schnitt(s, teile[i]);
                ++anzahl;
            }
        summe += (anzahl % 2 ? 1 : -1) * Flaeche(s);
    }
    return summe;
}

std::vector<PlaceRect> AlleIn(const PlaceRect& c, const std::vector<PlaceRect>& v) {
    std::vector<PlaceRect> out;
    for (const PlaceRect& r : v) out.push_back(Schnitt(c, r));
    return out;
}

struct Kosten {
    double frei, erstes, andere;
};

Kosten KostenVon(const rt::PlaceWish& w, const PlaceRect& c) {
    // What shows of the others: in them and outside first.
    std::vector<PlaceRect> unterErstem;
    for (const PlaceRect& o : w.others)
        for (const PlaceRect& f : w.first) unterErstem.push_back(Schnitt(Schnitt(c, o), f));
    return {Vereinigung(AlleIn(c, w.keepClear)), Vereinigung(AlleIn(c, w.first)),
            Vereinigung(AlleIn(c, w.others)) - Vereinigung(unterErstem)};
}

// a is no worse than b in the order keep clear, first, others (areas to a small tolerance).
bool NichtSchlechter(const Kosten& a, const Kosten& b) {
    const auto gleich = [](double x, double y) { return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)}); };
    if (!gleich(a.frei, b.frei)) return a.frei < b.frei;
    if (!gleich(a.erstes, b.erstes)) return a.erstes < b.erstes;
    return gleich(a.andere, b.andere) || a.andere < b.andere;
}

// Every place on a 20-unit grid for a window of that width (its shape kept).
template <class F>
void JederPlatz(const rt::PlaceWish& w, double breite, const PlaceRect& screen, F&& f) {
    const double hoehe = breite * w.window.height / w.window.width;
    for (double l = screen.left; l + breite <= screen.left + screen.width + 1e-9; l += 20)
        for (double t = screen.top; t + hoehe <= screen.top + screen.height + 1e-9; t += 20) f(PlaceRect{l, t, breite, hoehe});
}

bool PasstFrei(const rt::PlaceWish& w, double breite, const PlaceRect& screen) {
    bool frei = false;
    JederPlatz(w, breite, screen, [&](const PlaceRect& c) {
        const Kosten k = KostenVon(w, c);
        frei = frei || (k.frei == 0 && k.erstes == 0);
    });
    return frei;
}

// Over many layouts, checked against a search of every place and every width on a grid:
// no grid place at the chosen width covers less (keep clear, then first, then what shows of
// the others); the window keeps its own size where that fits clear of keepClear and first,
// else takes the largest width that does, else its smallest, never larger than its own.
TEST(LeastCoveringPlace, NoPlaceOrWidthOnAGridDoesBetter) {
    const PlaceRect screen{0, 0, 1600, 1000};
    int geschrumpft = 0, kleinste = 0, eigene = 0;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 4; ++b)
            for (int z = 0; z < 3; ++z) {
                rt::PlaceWish w;
                w.window = {0, 0, 880, z == 2 ? 660.0 : 880.0};
                w.minWidth = 640;
                // The main window, wider each column and lower each row, its right-hand frame
                // to keep clear, and two others: one under it, one at the top left.
                const PlaceRect haupt{40.0 + 40 * b, 160.0 + 40 * a, 560.0 + 200 * a, 640.0 - 40 * b};
                w.first = {haupt};
                if (z != 1) w.keepClear = {{haupt.left + haupt.width - 240, haupt.top + 20, 220, 600 - 40.0 * b}};
                w.others = {{haupt.left + 200, haupt.top + 40, 600, 500}, {0, 0, 1200 - 100.0 * a, 120 + 40.0 * b}};
                SCOPED_TRACE(::testing::Message() << a << "," << b << "," << z);

                const PlaceRect p = rt::LeastCoveringPlace(w, screen);
                EXPECT_NEAR(p.height / p.width, w.window.height / w.window.width, 1e-9) << "shape kept";
                EXPECT_GE(p.width, w.minWidth - 1e-9);
                EXPECT_LE(p.width, w.window.width);
                EXPECT_GE(p.left, screen.left);
                EXPECT_GE(p.top, screen.top);
                EXPECT_LE(p.left + p.width, screen.left + screen.width + 1e-6);
                EXPECT_LE(p.top + p.height, screen.top + screen.height + 1e-6);

                const Kosten gewaehlt = KostenVon(w, p);
                JederPlatz(w, p.width, screen, [&](const PlaceRect& c) {
                    EXPECT_TRUE(NichtSchlechter(gewaehlt, KostenVon(w, c))) << "at " << c.left << "," << c.top;
                });
                const bool frei = gewaehlt.frei == 0 && gewaehlt.erstes == 0;
                if (PasstFrei(w, w.window.width, screen)) {
                    EXPECT_EQ(p.width, w.window.width) << "its own size where that fits clear";
                    ++eigene;
                } else if (frei) {
                    for (double breite = std::ceil(p.width / 20) * 20 + 20; breite < w.window.width; breite += 20)
                        EXPECT_FALSE(PasstFrei(w, breite, screen)) << "a larger width fits clear: " << breite;
                    ++geschrumpft;
                } else {
                    EXPECT_EQ(p.width, w.minWidth) << "no width keeps clear: the smallest";
                    for (double breite = w.minWidth; breite <= w.window.width; breite += 20)
                        EXPECT_FALSE(PasstFrei(w, breite, screen)) << breite;
                    ++kleinste;
                }
            }
    // The layouts reach each of the three outcomes.
    EXPECT_GT(eigene, 0);
    EXPECT_GT(geschrumpft, 0);
    EXPECT_GT(kleinste, 0);
}

// Layouts as a user meets them, in pixels.
TEST(LeastCoveringPlace, ClearOfTheMainWindowWhereItFitsElseTheLeastOfIt) {
    const PlaceRect screen{0, 0, 1600, 1000};
    const PlaceRect haupt{150, 174, 1296, 720};
    const PlaceRect rahmen{1206, 190, 236, 680};  // its right-hand frame
    struct Fall {
        const char* name;
        rt::PlaceWish wunsch;
        PlaceRect erwartet;
    };
    const Fall faelle[] = {
        {"nothing shown: its own corner and size", {{0, 0, 892, 892}, 640, {}, {}, {}}, {0, 0, 892, 892}},
        {"room beside a small main window: its own size there",
         {{0, 0, 892, 892}, 640, {}, {{0, 0, 700, 600}}, {}},
         {700, 0, 892, 892}},
        {"a strip beside it: as wide as the strip",
         {{0, 0, 892, 892}, 640, {}, {{0, 0, 900, 800}}, {}},
         {900, 0, 700, 700}},
        // Nowhere clear: the smallest size, clear of the frame, over as little of the main
        // window as there is (the left edge: 490 of its width, the tools).
        {"the main window in the middle", {{0, 0, 892, 892}, 640, {rahmen}, {haupt}, {}}, {0, 0, 640, 640}},
        // Without the frame to keep clear, the right edge covers 6 pixels less of it.
        {"nothing to keep clear", {{0, 0, 892, 892}, 640, {}, {haupt}, {}}, {960, 0, 640, 640}},
        // Clear of the main window, beside it, as low as the screen lets it be under a window
        // at the top.
        {"others: the least of them",
         {{0, 0, 892, 892}, 640, {}, {{0, 0, 700, 1000}}, {{700, 0, 900, 500}}},
         {700, 108, 892, 892}},
        // Beside the main window the transport buttons across the top leave 800 of height.
        {"a strip cut short by what to keep clear: as large as the rest",
         {{0, 0, 892, 892}, 640, {{700, 0, 900, 200}}, {{0, 0, 700, 1000}}, {}},
         {700, 200, 800, 800}},
        // Nowhere clear: 40 columns of the main window at any height. The window at the top
        // covers the same of what shows of the others as at the bottom; the part of the top
        // one hidden under the main window does not count, so the nearer place wins.
        {"a part hidden under the main window costs nothing",
         {{0, 0, 892, 892}, 640, {}, {{0, 0, 1000, 1000}}, {{600, 0, 500, 400}, {1500, 600, 100, 400}}},
         {960, 0, 640, 640}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const PlaceRect p = rt::LeastCoveringPlace(f.wunsch, screen);
        // A width found by halving is exact to a millionth of the window's.
        EXPECT_NEAR(p.left, f.erwartet.left, 1e-3);
        EXPECT_NEAR(p.top, f.erwartet.top, 1e-3);
        EXPECT_NEAR(p.width, f.erwartet.width, 1e-3);
        EXPECT_NEAR(p.height, f.erwartet.height, 1e-3);
    }
}

class Platzierung : public rt::FormsTest {};

class OhneOrt : public rt::Form {
public:
    explicit OhneOrt(const char* name, bool mitOrt = false) : Form(name), mitOrt_(mitOrt) {}

protected:
    void Design() override {
        if (mitOrt_) {
            Move(0, 0, 6000, 4500);
        } else {
            SetWidth(6000);
            SetHeight(4500);
        }
    }

private:
    bool mitOrt_;
};

TEST_F(Platzierung, AWindowWithoutAPlaceOfItsOwnFirstAppearsClearOfTheShownOnes) {
    rt::Screen.SetSizePx(1600, 1200);
    OhneOrt erstes("frmErstes", true);
    erstes.Show();
    OhneOrt zweites("frmZweites");
    zweites.Show();
    const auto ueberdeckt = [](const rt::Form& a, const rt::Form& b) {
        return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
               b.Top() < a.Top() + a.Height();
    };
    EXPECT_FALSE(ueberdeckt(erstes, zweites));
    EXPECT_EQ(erstes.Left(), 0) << "a window that names its place keeps it";

    // Shown again after hiding: where it was, not placed anew.
    const double links = zweites.Left();
    zweites.Hide();
    zweites.Move(links + 150, 0);
    zweites.Show();
    EXPECT_EQ(zweites.Left(), links + 150);

    // Given a place before its first show (a restored placement): that place.
    OhneOrt drittes("frmDrittes");
    drittes.Load();
    drittes.Move(300, 300);
    drittes.Show();
    EXPECT_EQ(drittes.Left(), 300);
    EXPECT_EQ(drittes.Top(), 300);

    // A hidden or minimised window takes no room.
    OhneOrt viertes("frmViertes");
    erstes.SetWindowState(rt::vbMinimized);
    zweites.Hide();
    drittes.Hide();
    viertes.Show();
    EXPECT_EQ(viertes.Left(), 0);
    EXPECT_EQ(viertes.Top(), 0);
    for (rt::Form* f : {static_cast<rt::Form*>(&erstes), static_cast<rt::Form*>(&zweites), static_cast<rt::Form*>(&drittes),
                        static_cast<rt::Form*>(&viertes)})
        f->Unload();
}

// A window centred by its start-up position, laid out at the top left in its design.
class Mittig : public rt::Form {
public:
    Mittig(const char* name, int position) : Form(name), position_(position) {}

protected:
    void Design() override {
        SetStartUpPosition(position_);
        Move(0, 0, 6000, 4500);
    }

private:
    int position_;
};

TEST_F(Platzierung, ACentredWindowGivenAPlaceInItsLoadOpensThereAndOnlyTheDesignIsCentred) {
    rt::Screen.SetSizePx(1600, 1200);
    const double mitteLinks = (1600 * 15 - 6000) / 2, mitteOben = (1200 * 15 - 4500) / 2;
    struct Fall {
        const char* name;
        int position;
        std::function<void(rt::Form&)> imLaden; // what the code does between load and show
        double links, oben;
    };
    const Fall faelle[] = {
        {"the design's place is centred", rt::vbStartUpScreen, [](rt::Form&) {}, mitteLinks, mitteOben},
        {"a restored placement stays", rt::vbStartUpScreen, [](rt::Form& f) { f.Move(2250, 3000, 6000, 4500); }, 2250, 3000},
        {"also in the design's own corner", rt::vbStartUpScreen, [](rt::Form& f) { f.Move(0, 0); }, 0, 0},
        {"one edge set by code", rt::vbStartUpScreen, [](rt::Form& f) { f.SetTop(600); }, 0, 600},
        {"a size alone is centred", rt::vbStartUpScreen, [](rt::Form& f) { f.SetWidth(3000); }, (1600 * 15 - 3000) / 2, mitteOben},
        {"centred on a missing owner: the screen", rt::vbStartUpOwner, [](rt::Form&) {}, mitteLinks, mitteOben},
        {"a placement beats the owner's centre", rt::vbStartUpOwner, [](rt::Form& f) { f.Move(150, 150); }, 150, 150},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Mittig fenster("frmMittig", f.position);
        fenster.Load();
        f.imLaden(fenster);
        fenster.Show();
        EXPECT_EQ(fenster.Left(), f.links);
        EXPECT_EQ(fenster.Top(), f.oben);
        // Loaded again, the design's place is centred again.
        fenster.Unload();
        fenster.Show();
        EXPECT_EQ(fenster.Left(), mitteLinks);
        EXPECT_EQ(fenster.Top(), mitteOben);
        fenster.Unload();
    }
}

// A window that decides its own first place and size.
class EigenerOrt : public rt::Form {
public:
    EigenerOrt() : Form("frmEigenerOrt") {}
    rt::Form::Rect ort{1500, 3000, 9000, 6000};
    int gefragt = 0;

protected:
    void Design() override {
        SetWidth(6000);
        SetHeight(4500);
    }
    Rect FirstPlace() override {
        ++gefragt;
        return ort;
    }
};

// A frame with a button in it, the window at a known place.
class MitRahmen : public rt::Form {
public:
    MitRahmen() : Form("frmMitRahmen") {}
    rt::Frame fra{*this, "fra"};
    rt::CommandButton cmd{*this, "cmd"};

protected:
    void Design() override {
        Move(1500, 750, 9000, 6000);
        fra.Move(300, 450, 4500, 3000);
        cmd.SetContainer(fra);
        cmd.Move(150, 300, 1200, 375);
    }
};

} // namespace

TEST_F(Platzierung, AWindowsOwnFirstPlaceIsTakenAtItsFirstShowOnly) {
    rt::Screen.SetSizePx(1600, 1200);
    EigenerOrt f;
    f.Show();
    EXPECT_EQ(f.gefragt, 1);
    EXPECT_EQ(f.Left(), 1500);
    EXPECT_EQ(f.Top(), 3000);
    EXPECT_EQ(f.Width(), 9000) << "its size too";
    EXPECT_EQ(f.Height(), 6000);
    EXPECT_EQ(f.ScaleWidth(), f.ClientWidthPx() * 15.0) << "the client area follows";
    f.Hide();
    f.Show();
    EXPECT_EQ(f.gefragt, 1) << "shown again: where it was";
    f.Unload();

    // Given a place since its load: that place, not asked.
    f.ort = {0, 0, 3000, 3000};
    f.Load();
    f.Move(600, 600);
    f.Show();
    EXPECT_EQ(f.gefragt, 1);
    EXPECT_EQ(f.Left(), 600);
    EXPECT_EQ(f.Width(), 6000);
    f.Unload();
}

TEST_F(Platzierung, AControlsPlaceOnTheScreenCountsTheFrameTheTitleAndItsContainers) {
    rt::Screen.SetSizePx(1600, 1200);
    MitRahmen f;
    f.Show();
    const int rand = (9000 / 15 - f.ClientWidthPx()) / 2;
    const int oben = 6000 / 15 - f.ClientHeightPx() - rand;
    ASSERT_GT(rand, 0);
    ASSERT_GT(oben, rand) << "a title bar";
    const rt::Form::Rect r = rt::ScreenRectOf(f.fra);
    EXPECT_EQ(r.left, 1500 + rand * 15.0 + 300);
    EXPECT_EQ(r.top, 750 + oben * 15.0 + 450);
    EXPECT_EQ(r.width, 4500);
    EXPECT_EQ(r.height, 3000);
    int x = 0, y = 0;
    f.fra.ClientOriginPx(x, y);
    const rt::Form::Rect k = rt::ScreenRectOf(f.cmd);
    EXPECT_EQ(k.left, 1500 + (rand + x) * 15.0 + 150);
    EXPECT_EQ(k.top, 750 + (oben + y) * 15.0 + 300);
    EXPECT_EQ(k.width, 1200);
    // Maximised, the window's frame lies off the screen: the client area starts at its left edge.
    f.SetWindowState(rt::vbMaximized);
    EXPECT_EQ(rt::ScreenRectOf(f.fra).left, 300);
    EXPECT_EQ(rt::ScreenRectOf(f.fra).top, (oben - rand) * 15.0 + 450);
    f.Unload();
}
