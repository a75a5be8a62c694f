// The window as users see it, page by page: each page shown in the Qt front-end, every shown
// control of it on screen inside the window, and a screenshot of each page for a look.
#include "nettool/app/Form1.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/io/UdpSocket.h"

#include "frontend/qt/tests/FrontEndTest.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Drives the real form through the Qt fixture. What the tests change here is namespace-level state
// that outlives a test, such as the receiver's endpoint and the open device count, so SetUp and
// TearDown have to mirror each other.
class PageTour : public qtfetest::FrontEndTest {
protected:
    // The receiver takes a free port, not the one of a tool a person may be running here.
    void SetUp() override { zellforn::Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0); }
    // Runs even after a failed ASSERT has left the test body early, so it can't rely on the form
    // having been unloaded. The receiver and the emulated network stop before the state they use
    // is reset, and the base class cleans up last.
    void TearDown() override {
        zellforn::Stop_Sample_Receiver();
        zellforn::Reset_Sample_Receiver_Endpoint();
        if (net_) net_->Stop();
        zellforn::OpenDeviceCount = 0;
        zellforn::Reset_Show_Player_Objects();
        qtfetest::FrontEndTest::TearDown();
    }
    // Null until a test creates it, hence the check in TearDown.
    std::unique_ptr<emu::EmulatedNetwork> net_;
};

// Pixels of `r` in `shot` that differ from the window's ground.
int Drawn(const QImage& shot, const QRect& r) {
    // The ground is sampled two pixels in from the bottom right corner, so that spot must stay
    // bare on every page. The mask drops alpha and leaves only the colour to compare.
    const QRgb ground = shot.pixel(shot.width() - 2, shot.height() - 2) & 0xFFFFFF;
    int n = 0;
    // QRect's bottom() and right() are inclusive, hence <=: a rectangle at (10, 20) sized 30 by 5
    // covers x 10 to 39 and y 20 to 24. Pixels outside the shot are skipped, not counted.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.rect().contains(x, y) && (shot.pixel(x, y) & 0xFFFFFF) != ground) ++n;
    return n;
}

TEST_F(PageTour, EveryPageShowsItsControlsInsideTheWindow) {
    // No interface answers: the start-up runs on this (the window's) thread, as in the program.
    net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{}, 0);
    ASSERT_TRUE(net_->Start());
    auto& f = Make<TForm1>();
    rt::SetCommandArgs({});
    f.Load();
    qtfe::FormWindow& w = ShowForm(f);
    const QSize client = w.size();
    EXPECT_GE(client.width(), 698);
    EXPECT_GE(client.height(), 513);
    const char* dir = std::getenv("SUITE_BINARY_DIR");
    const fs::path out = fs::path(dir ? dir : ".") / "screenshots";

    // The sheets are references into the form, so the table can't outlive it. A null inner means
    // the page has no nested tab to choose.
    struct Page {
        rt::TabSheet& sheet;
        rt::TabSheet* inner;
        const char* file;
    };
    const Page pages[] = {{f.TabSheet_ManualControl, nullptr, "manual-control"},
                          {f.TabSheet_Player, nullptr, "player"},
                          {f.TabSheet_Debug, nullptr, "debug"},
                          {f.TabSheet_ILDA, nullptr, "ilda"},
                          {f.TabSheet_Sampler, &f.TabSheet_ADC_Player, "sampler-player"},
                          {f.TabSheet_Sampler, &f.TabSheet_ADC_Recorder, "sampler-recorder"},
                          {f.TabSheet_Geometry, nullptr, "geometry"},
                          {f.TabSheet_ColorMapping, &f.TabSheet_StandardMapping, "color-mapping"},
                          {f.TabSheet_ColorMapping, &f.TabSheet_HsvTransform, "color-mapping-hsv"},
                          {f.TabSheet_ColorMapping, &f.TabSheet_ColorCurve, "color-mapping-curve"},
                          {f.TabSheet_ColorCorrection, nullptr, "color-correction"},
                          {f.TabSheet_Safety, nullptr, "safety"},
                          {f.TabSheet_ArtNet, nullptr, "artnet"},
                          {f.TabSheet_SetupMode, &f.TabSheet_ManualDmx, "setup-manual-dmx"},
                          {f.TabSheet_SetupMode, &f.TabSheet_SetupValues, "setup-values"},
                          {f.TabSheet_About, nullptr, "about"}};
    for (const Page& p : pages) {
        // A tab can start hidden, as the Player's does, so it is made visible before it is
        // activated.
        p.sheet.SetTabVisible(true);
        f.PageControl.SetActivePage(p.sheet);
        if (p.inner) {
            p.inner->SetTabVisible(true);
            p.inner->Pages().SetActivePage(*p.inner);
        }
        // Comes before the shot and the widget checks, since both look at the Qt side and not at
        // the form's own state.
        binder().Flush();
        const std::string path = (out / (std::string("zellforn-") + p.file + ".png")).string();
        ASSERT_TRUE(qtfe::SaveScreenshot(&w, path)) << path;
        // Reads the saved file back, so the pixel checks run on the same picture a person will
        // open.
        QImage shot(QString::fromStdString(path));
        ASSERT_FALSE(shot.isNull()) << path;
        const QRect window(QPoint(0, 0), shot.size());
        rt::Control* page = p.inner ? static_cast<rt::Control*>(p.inner) : &p.sheet;
        int shown = 0;
        for (rt::Component* c : f.Components()) {
            auto* control = dynamic_cast<rt::Control*>(c);
            // Only controls placed directly on the page count. With an inner sheet that is the
            // inner one, so the outer sheet's own controls are not checked.
            if (!control || control->Container() != page || !control->Visible()) continue;
            if (dynamic_cast<rt::Panel*>(control)) continue; // the covering panels stay hidden here
            QWidget* widget = WidgetOf(*control);
            ASSERT_TRUE(widget != nullptr) << control->Name();
            EXPECT_TRUE(widget->isVisible()) << control->Name() << " on " << p.file;
            // Position in window coordinates, used below as pixels of the shot, so both need the
            // same scale.
            const QRect r(widget->mapTo(&w, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(window.contains(r)) << control->Name() << " on " << p.file;
            // Labels are exempt, since one with an empty caption may rightly draw nothing.
            if (!dynamic_cast<rt::Label*>(control)) {
                EXPECT_GT(Drawn(shot, r), 0) << control->Name() << " looks blank on " << p.file;
            }
            ++shown;
        }
        // Without this, a page whose controls were all filtered out would pass unchecked.
        EXPECT_GT(shown, 0) << p.file;
    }
    f.Unload();
}

} // namespace
