// The web remote on the loaded window: a show index loads that show through the Sampler page's
// chooser, and each command reaches the chooser, PLAY and STOP and the player's trackbars on
// the window thread.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/app/WebRemoteWindow.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"

#include "../../workshop/tests/WebClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

class WebRemoteWindow : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        ASSERT_NO_FATAL_FAILURE(Start_Network({}));
        // Three sample shows, each with one stream named after it (its recording is missing).
        const fs::path shows = folder_.Dir() / "shows";
        fs::create_directories(shows);
        for (const char* name : {"Opening", "Middle", "Finale"})
            std::ofstream(shows / (std::string(name) + ".ini"), std::ios::binary)
                << "[Show]\r\nNumber_Of_Streams=1\r\n[Stream_01]\r\nDevice_Friendly_Name=" << name
                << "\r\nLaser_File=missing.lsd\r\n";
        ShowNames.clear(); // the program's start-up fills it once
        Load_Window(f, {"-SHOW_FOLDER", shows.string() + "/"});
        window_ = Make_Web_Remote_Window(f);
        Web_Remote_Options options;
        options.address = io::Ipv4Loopback();
        options.port = 0;
        server_ = std::make_unique<TTivraHttpThread>(*window_, options);
        ASSERT_TRUE(server_->Wait_Listening());
    }
    void TearDown() override {
        server_.reset();
        window_.reset();
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        ShowNames.clear();
        rt::FormsTest::TearDown();
    }
    // The player's handlers replaced by stand-ins that note what ran and where, over a show
    // list of our own.
    void Observe() {
        ShowNames = {"Opening", "Middle", "Finale"};
        f.ComboBox_ADC_Path.Clear();
        for (const std::string& name : ShowNames) f.ComboBox_ADC_Path.AddItem(name);
        f.ComboBox_ADC_Path.OnChange = [this] { Note("load " + std::to_string(f.ComboBox_ADC_Path.ListIndex())); };
        f.Button_Sampleplayer_Play.Click = [this] { Note("play"); };
        f.Button_Sampleplayer_Stop.Click = [this] { Note("stop"); };
        f.TrackBar_DAC_Player_Position.OnChange = [this] { Note("position " + std::to_string(f.TrackBar_DAC_Player_Position.Position())); };
        f.TrackBar_DAC_Player_Volume.OnChange = [this] { Note("volume " + std::to_string(f.TrackBar_DAC_Player_Volume.Position())); };
    }
    std::vector<std::string> Streams() {
        std::vector<std::string> out;
        for (const auto& r : f.CheckListBox_SampleStreams.Rows()) out.push_back(r.text);
        return out;
    }
    std::string Get(const std::string& query) {
        return webtest::Ask(server_->Port(), "GET /index.html" + query + " HTTP/1.1\r\nHost: phone\r\n\r\n");
    }
    void Note(std::string what) {
        EXPECT_TRUE(rt::OnWindowThread()) << what;
        log.push_back(std::move(what));
    }

    TForm1 f;
    std::vector<std::string> log;
    std::unique_ptr<Web_Remote_Window> window_;
    std::unique_ptr<TTivraHttpThread> server_;
    testing_support::CurrentFolder folder_{"zellforn-web"};
};

TEST_F(WebRemoteWindow, AShowIndexLoadsThatShowThroughTheChooserAndMarksIt) {
    ASSERT_EQ(ShowNames.size(), 3u);
    const auto index = [](const char* name) {
        return std::to_string(std::find(ShowNames.begin(), ShowNames.end(), name) - ShowNames.begin());
    };
    f.PageControl_ADC_RecPlay.SetActivePage(f.TabSheet_ADC_Player);
    rt::Dialogs::respond(rt::vbOK, "Can not open frame file");
    std::string answer = Get("?show=" + index("Finale"));
    EXPECT_EQ(Streams(), (std::vector<std::string>{"1:Finale@?"}));
    EXPECT_NE(answer.find("<option value=" + index("Finale") + " selected>Finale</option>"), std::string::npos) << answer;
    // With a button the show is only marked; the button acts (Play with an empty show: nothing).
    answer = Get("?show=" + index("Opening") + "&but=PLAY");
    EXPECT_EQ(Streams(), (std::vector<std::string>{"1:Finale@?"}));
    EXPECT_NE(answer.find("<option value=" + index("Opening") + " selected>Opening</option>"), std::string::npos) << answer;
}

TEST_F(WebRemoteWindow, CommandsWorkThePlayersControls) {
    Observe();
    f.TrackBar_DAC_Player_Position.SetPosition(500);
    f.TrackBar_DAC_Player_Volume.SetPosition(600);
    log.clear();
    struct Step {
        const char* query;
        std::vector<std::string> log;
        const char* page_has;
    };
    const Step steps[] = {
        {"?show=2", {"load 2"}, "<option value=2 selected>Finale</option>"},
        // The chooser is set again and its handler runs even when the show is already chosen.
        {"?show=2", {"load 2"}, "<option value=2 selected>Finale</option>"},
        {"?show=1&but=PLAY", {"play"}, "<option value=1 selected>Middle</option>"},
        {"?but=STOP", {"stop"}, "<option value=1 selected>Middle</option>"},
        {"?but=%2B25%25", {"position 750"}, " Volume=60<"},
        {"?but=%2B25%25", {"position 999"}, " Volume=60<"},
        {"?but=-7.5%25", {"position 924"}, " Volume=60<"},
        {"?but=+-+", {"volume 590"}, " Volume=59<"},
        {"?but=100", {"volume 1000"}, " Volume=100<"},
        {"?but=+%2B+", {}, " Volume=100<"}, // at its maximum the trackbar does not move
        {"?but=+0+", {"volume 1"}, " Volume=0<"},
        {"?show=5", {}, "<option value=1 selected>Middle</option>"},
    };
    for (const Step& s : steps) {
        log.clear();
        const std::string answer = Get(s.query);
        EXPECT_EQ(log, s.log) << s.query;
        EXPECT_NE(answer.find(s.page_has), std::string::npos) << s.query << "\n" << answer;
    }
    EXPECT_EQ(f.ComboBox_ADC_Path.ListIndex(), 2) << "show 1 was only marked, never chosen";
    EXPECT_EQ(f.TrackBar_DAC_Player_Volume.Position(), 1);
    EXPECT_EQ(f.TrackBar_DAC_Player_Position.Position(), 924);
}

TEST_F(WebRemoteWindow, TheButtonsClickActionRunsEvenWhileTheButtonIsDisabled) {
    Observe();
    f.Button_Sampleplayer_Play.SetEnabled(false);
    Get("?but=PLAY");
    EXPECT_EQ(log, (std::vector<std::string>{"play"}));
}

// Notes where and what each message box showed, and answers OK: in the program the
// front-end's provider paints the box, so the thread it is called on is the one painting.
class BoxWatcher final : public rt::MessageBoxOnlyProvider {
public:
    int MsgBox(const rt::MsgBoxRequest& request) override {
        std::lock_guard<std::mutex> lock(mutex);
        boxes.push_back({request.prompt, std::this_thread::get_id()});
        return rt::vbOK;
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> boxes;
};

// The program's own order, in a process of its own: nothing resets the runtime, the window
// loads with the web remote on, and a phone picks a show whose recording is missing before
// the window thread has asked the runtime anything. Returns 0 when the box came up once, on
// the window thread, and the phone got its page.
int Pick_A_Broken_Show_First() {
    testing_support::CurrentFolder folder("zellforn-web-first");
    const fs::path shows = folder.Dir() / "shows";
    fs::create_directories(shows);
    std::ofstream(shows / "Finale.ini", std::ios::binary)
        << "[Show]\r\nNumber_Of_Streams=1\r\n[Stream_01]\r\nDevice_Friendly_Name=Finale\r\nLaser_File=missing.lsd\r\n";
    std::ofstream(folder.Dir() / "Zellforn.ini", std::ios::binary) << "[Global]\r\nWebserver_Port=0\r\n";
    BoxWatcher watcher;
    rt::Dialogs::SetProvider(&watcher);
    Set_Web_Remote_Bind_Address(io::Ipv4Loopback());
    emu::EmulatedNetwork net({}, 0);
    if (!net.Start()) return 10;
    rt::SetCommandArgs({"-HTTPD", "-SHOW_FOLDER", shows.string() + "/"});
    net.Run([] {
        Form1.Load();
        Form1.PageControl_ADC_RecPlay.SetActivePage(Form1.TabSheet_ADC_Player);
        return 0;
    });
    TTivraHttpThread* server = Web_Remote_Server();
    if (!server || !server->Wait_Listening() || ShowNames != std::vector<std::string>{"Finale"}) return 11;

    std::string answer;
    std::atomic<bool> answered{false};
    std::thread phone([&] {
        io::TcpSocket c;
        const std::string request = "GET /index.html?show=0 HTTP/1.0\r\n\r\n";
        if (c.Connect({io::Ipv4Loopback(), server->Port()}) && c.Send(request.data(), request.size())) {
            char buf[4096];
            for (;;) {
                const io::TcpReceiveResult r = c.Receive(buf, sizeof buf, 20000);
                answer.append(buf, r.length);
                if (r.status != io::TcpReceiveStatus::Complete && r.status != io::TcpReceiveStatus::Full) break;
            }
        }
        answered = true;
    });
    // The window thread's loop, bounded in real time.
    for (int i = 0; i < 20000 && !answered; ++i) {
        rt::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!answered) {
        std::fprintf(stderr, "the phone got no answer\n");
        return 12;
    }
    phone.join();
    const bool paged = answer.find("<option value=0 selected>Finale</option>") != std::string::npos;
    std::lock_guard<std::mutex> lock(watcher.mutex);
    const bool one_box = watcher.boxes.size() == 1 && watcher.boxes[0].first.find("Can not open frame file") != std::string::npos;
    const bool on_window_thread = one_box && watcher.boxes[0].second == std::this_thread::get_id();
    std::fprintf(stderr, "page: %d, one box: %d, box on the window thread: %d\n", paged, one_box, on_window_thread);
    return paged && one_box && on_window_thread ? 0 : 1;
}

TEST(WebRemoteProgram, ABrokenShowPickedBeforeTheWindowThreadAskedShowsItsBoxOnTheWindowThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork of this one
    EXPECT_EXIT(std::_Exit(Pick_A_Broken_Show_First()), ::testing::ExitedWithCode(0), "box on the window thread: 1");
}

} // namespace
