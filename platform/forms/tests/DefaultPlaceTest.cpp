// Where a window that gives no place of its own first appears: clear of the windows shown
// wherever there is room, else covering as little of them as it can; a window that names its
// place (design, code, a restored placement, the centring start-up positions) keeps it.
#include "TestForms.h"

#include "platform/forms/App.h"
#include "platform/forms/DefaultPlace.h"

#include <gtest/gtest.h>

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

} // namespace
