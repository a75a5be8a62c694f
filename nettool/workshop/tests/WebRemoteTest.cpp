// The web remote over loopback TCP: exact answer bytes, the command table, requests that get
// no answer, cut and unfinished requests, and what reaches the window (on the window thread).
#include "nettool/workshop/WebRemote.h"

#include "WebClient.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/TestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace zellforn;

namespace {

// The page the remote must send, piece by piece.
const std::string kHead =
    "<html><head><title>Tivra Web Control</title></head><body bgcolor='#000000' text='#ffffff'>"
    "<script language='JavaScript'>document.body.style.zoom=4;</script>"
    "<form action='index.html'><select name='show' size='1' onchange='this.form.submit()'>";
// The blanks inside ' 0 ', ' - ' and ' + ' are part of the button values. A browser's form
// encoding sends a blank as + and a plus sign as %2B, so ' + ' arrives as +%2B+, while '10'
// arrives unchanged. Dropping a blank here would change what the button sends.
const std::string kMiddle =
    "</select><br><br><input type='submit' name='but' value=' 0 '><input type='submit' name='but' value='10'>"
    "<input type='submit' name='but' value='20'><input type='submit' name='but' value='30'><input type='submit' "
    "name='but' value='40'><input type='submit' name='but' value='50'> <br><input type='submit' name='but' "
    "value='60'><input type='submit' name='but' value='70'><input type='submit' name='but' value='80'><input "
    "type='submit' name='but' value='90'><input type='submit' name='but' value='100'> <br><input type='submit' "
    "name='but' value=' - '> <input type='submit' name='but' value=' + '> Volume=";
// The percent and plus signs are encoded in the query too: '+7.5%' is sent as %2B7.5%25 and '-25%'
// as -25%25. The command cases below use these spellings.
const std::string kTail =
    "<br><br><input type='submit' name='but' value='-25%'><input type='submit' name='but' value='-7.5%'><input "
    "type='submit' name='but' value='PLAY'><input type='submit' name='but' value='STOP'><input type='submit' "
    "name='but' value='+7.5%'><input type='submit' name='but' value='+25%'><br><br><input type='button' "
    "value='Exit' onClick='window.opener=top;window.self.close();'></form></body></html>";

// `options`: the option elements exactly as they must appear.
std::string Answer(const std::string& options, int volume_shown) {
    // The volume goes in as the percentage the page shows, not as the trackbar position: position
    // 990 is passed here as 99.
    const std::string page = kHead + options + kMiddle + std::to_string(volume_shown) + kTail;
    // The length counts the body's bytes only, from the first byte after the blank line, so a page
    // that differs in size shows up in the header as well as in the body.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
           "\r\nConnection: close\r\n\r\n" + page;
}

// Names are inserted as they are, so a test whose names need HTML escaping has to write out its
// option elements by hand. An index outside the list marks no option as selected.
std::string Options(const std::vector<std::string>& names, int selected) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += "<option value=" + std::to_string(i) + (int(i) == selected ? " selected" : "") + ">" + names[i] + "</option>";
    return out;
}

// The player's controls as the remote sees them: trackbars clamp like the window's.
class FakeWindow final : public Web_Remote_Window {
public:
    // Three names make 0 to 2 the valid show indexes, which is why show=3 is the first one past
    // the end in the command cases.
    std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
    // The starting values are chosen for the steps: from position 100, +25% reaches 350 and -7.5%
    // reaches 25, while -25% would reach -150 and meets the lower bound. Volume starts at its top,
    // so a step up stays at 1000.
    int volume = 1000, position = 100;
    std::vector<std::string> log;
    std::vector<std::string> Show_Names() override {
        // The test thread changes and reads these members without a lock. That works because the
        // server's calls arrive on the window thread, which is the test thread inside DoEvents; a
        // call made directly from a server thread fails here.
        EXPECT_TRUE(rt::OnWindowThread());
        return names;
    }
    void Select_Show(int index) override { Note("select " + std::to_string(index)); }
    void Click_Play() override { Note("play"); }
    void Click_Stop() override { Note("stop"); }
    int Volume_Position() override {
        EXPECT_TRUE(rt::OnWindowThread());
        return volume;
    }
    void Set_Volume_Position(int v) override {
        // The lowest position is 1, so the ' 0 ' button logs "volume 1" although the page then
        // shows 0. The clamped value is logged, not the requested one.
        volume = std::clamp(v, 1, 1000);
        Note("volume " + std::to_string(volume));
    }
    int Show_Position() override { return position; }
    void Set_Show_Position(int p) override {
        // The range ends at 999, and the log holds the position after clamping: a request for -150
        // is noted as "position 0".
        position = std::clamp(p, 0, 999);
        Note("position " + std::to_string(position));
    }

private:
    void Note(std::string what) {
        // The text of the command is added to the failure, so a call from the wrong thread can be
        // told from the others.
        EXPECT_TRUE(rt::OnWindowThread()) << what;
        log.push_back(std::move(what));
    }
};

class WebRemote : public rt::FormsTest {
protected:
    void Start(int timeout_ms = 2000) {
        Web_Remote_Options options;
        options.address = io::Ipv4Loopback();
        // Port 0 lets the system pick a free port, so runs do not collide; the tests connect to
        // the number that Port() reports once the server is listening.
        options.port = 0;
        options.receive_timeout_ms = timeout_ms;
        options.error_output = &errors;
        server = std::make_unique<TTivraHttpThread>(window, options);
        // Listening has to be confirmed before Port() is read and before a client connects, as the
        // port is not known until the bind has happened.
        ASSERT_TRUE(server->Wait_Listening());
        ASSERT_NE(server->Port(), 0);
    }
    void TearDown() override {
        // The server goes first, while the window and the fixture's event loop and clock that it
        // relies on still exist.
        server.reset();
        rt::FormsTest::TearDown();
    }
    io::TcpSocket Connect() { return webtest::Connect(server->Port()); }
    std::string Read(io::TcpSocket& c, double advance_ms = 0) { return webtest::Read(c, advance_ms); }
    std::string Ask(const std::string& request) { return webtest::Ask(server->Port(), request); }

    FakeWindow window;
    std::ostringstream errors;
    // Declared after the window and the error stream it uses, so it is also destroyed before them.
    std::unique_ptr<TTivraHttpThread> server;
};

TEST_F(WebRemote, PlainRequestGetsTheExactPageWithTheFirstShowSelected) {
    Start();
    const std::string answer = Ask("GET /index.html HTTP/1.0\r\n\r\n");
    EXPECT_EQ(answer, Answer(Options(window.names, 0), 100));
    // Answer computes the length from the same strings as the page, so the written-out number pins
    // the page's size independently. A deliberate change to the page or to the three names has to
    // update it.
    EXPECT_NE(answer.find("\r\nContent-Length: 1333\r\n"), std::string::npos);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(WebRemote, QueryParametersRunTheirCommandsOnTheWindowThread) {
    struct Case {
        const char* target;
        std::vector<std::string> log;
        int selected;
        int volume_shown;
    };
    // The log lists what reached the window, and `selected` is the option marked in the answer.
    // They can differ: with show=2 and but=PLAY the page marks show 2 but only "play" runs. The
    // last usable show wins, so show=1&show=2 logs a single "select 2".
    const Case cases[] = {
        {"/index.html?show=2", {"select 2"}, 2, 100},
        {"/index.html?show=2&but=PLAY", {"play"}, 2, 100}, // marked, not loaded
        {"/index.html?but=STOP", {"stop"}, 0, 100},
        {"/index.html?but=%2B25%25", {"position 350"}, 0, 100},
        {"/index.html?but=%2B7.5%25", {"position 175"}, 0, 100},
        {"/index.html?but=-7.5%25", {"position 25"}, 0, 100},
        {"/index.html?but=-25%25", {"position 0"}, 0, 100},
        {"/index.html?but=+0+", {"volume 1"}, 0, 0},
        {"/index.html?but=+-+", {"volume 990"}, 0, 99},
        {"/index.html?but=+%2B+", {"volume 1000"}, 0, 100},
        {"/index.html?but=70", {"volume 700"}, 0, 70},
        {"/index.html?but=10", {"volume 100"}, 0, 10},
        {"/index.html?show=1&show=2", {"select 2"}, 2, 100},
        {"/index.html?x=1&show=1&y", {"select 1"}, 1, 100},
        // Values are compared as sent: other spellings and broken escapes match no button.
        {"/index.html?but=%2b25%25", {}, 0, 100},
        {"/index.html?but=%2B25%", {}, 0, 100},
        {"/index.html?but=%ZZ", {}, 0, 100},
        {"/index.html?but=play", {}, 0, 100},
        {"/index.html?but=0", {}, 0, 100},
        // A show that is no index of the list does nothing.
        {"/index.html?show=999", {}, 0, 100},
        {"/index.html?show=3", {}, 0, 100},
        {"/index.html?show=-1", {}, 0, 100},
        {"/index.html?show=1x", {}, 0, 100},
        {"/index.html?show=", {}, 0, 100},
        {"/index.html?show=99999999999999", {}, 0, 100},
    };
    for (const Case& c : cases) {
        // A new window and a new server for each case: the server remembers the page's show, and
        // volume, position and log would otherwise carry over, so that a second +25% would start
        // from 350.
        window = FakeWindow();
        Start();
        const std::string answer = Ask(std::string("GET ") + c.target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(answer, Answer(Options(window.names, c.selected), c.volume_shown)) << c.target;
        EXPECT_EQ(window.log, c.log) << c.target;
        server.reset();
    }
}

TEST_F(WebRemote, ThePageKeepsTheLastShowAndShowsNamesEscaped) {
    // The names cover the five characters that are escaped: <, &, ', " and >.
    window.names = {"a<b&c", "it's \"x\">"};
    Start();
    Ask("GET /index.html?show=1 HTTP/1.0\r\n\r\n");
    // This request has no show parameter, so the selected option can only come from what the
    // server kept from the request before.
    EXPECT_EQ(Ask("GET /index.html?but=STOP HTTP/1.0\r\n\r\n"),
              Answer("<option value=0>a&lt;b&amp;c</option><option value=1 selected>it&#39;s &quot;x&quot;&gt;</option>", 100));
    EXPECT_EQ(window.log, (std::vector<std::string>{"select 1", "stop"}));
    EXPECT_EQ(server->Page_Show_Index(), 1);
}

TEST_F(WebRemote, RequestsOtherThanAGetOfTheIndexGetNoBytes) {
    Start();
    for (const char* request : {
             "POST /index.html HTTP/1.0\r\n\r\n",
             "GET /other.html HTTP/1.0\r\n\r\n",
             "GET /index.html\r\n\r\n",                         // no version
             "GET /index.html?show=1\r\nHost: a b\r\n\r\n",     // no version: header text is not taken for one
             "GET /index.html \r\n\r\n",                        // empty version
             "GET  /index.html HTTP/1.0\r\n\r\n",               // empty target
             "get /index.html HTTP/1.0\r\n\r\n",
             "GET /index.htmlx?show=1 HTTP/1.0\r\n\r\n",
             "GET /INDEX.HTML HTTP/1.0\r\n\r\n",
             "\r\n\r\n",
         }) {
        // An empty string means the server closed the connection without sending anything, not
        // even an error status line.
        EXPECT_EQ(Ask(request), "") << request;
    }
    EXPECT_TRUE(window.log.empty());
    // The server goes on serving.
    EXPECT_EQ(Ask("GET /index.html HTTP/1.0\n\n"), Answer(Options(window.names, 0), 100));
}

TEST_F(WebRemote, AnOverlongRequestIsServedFromItsFirstBytes) {
    Start();
    std::string request = "GET /index.html?show=1 HTTP/1.0\r\nX-Padding: ";
    // The filler leaves room for the four bytes of the closing blank line, so the whole request
    // comes to exactly 40000 bytes.
    request += std::string(40000 - request.size() - 4, 'p');
    request += "\r\n\r\n";
    ASSERT_EQ(request.size(), 40000u);
    EXPECT_EQ(Ask(request), Answer(Options(window.names, 1), 100));
    // A query cut by the limit ends where the bytes end.
    std::string cut = "GET /index.html?but=PLAY&show=";
    // The 2 becomes the last byte within kWebReceiveBytes, and the 9 and the version are the first
    // bytes past it. What the server keeps is therefore a request line without a version.
    cut += std::string(kWebReceiveBytes - cut.size() - 1, '1') + "2";
    cut += "9 HTTP/1.0\r\n\r\n";
    EXPECT_EQ(Ask(cut), "") << "the version lies past the limit";
    // The "play" of the cut request is absent: a request that gets no answer runs none of its
    // commands either.
    EXPECT_EQ(window.log, (std::vector<std::string>{"select 1"}));
}

TEST_F(WebRemote, ABodyIsNeverWaitedFor) {
    Start();
    // The announced body never comes; the answer does not wait for it (the clock stands still).
    EXPECT_EQ(Ask("GET /index.html?but=STOP HTTP/1.0\r\nContent-Length: 500\r\n\r\nabc"), Answer(Options(window.names, 0), 100));
    EXPECT_EQ(window.log, (std::vector<std::string>{"stop"}));
}

// Clients that hold a connection open hold up no other: a request that comes after twenty of
// them is answered while the clock stands still, long before their time-outs of 2 s. Those
// that never finished their request are then closed at their time-out without an answer.
TEST_F(WebRemote, ClientsThatHoldTheirConnectionHoldUpNoOtherAndAreClosedAtTheirTimeOut) {
    // The blank line that ends the headers is left out, so the server keeps waiting for more. Had
    // it acted on the request line already, "select 2" would appear in the log.
    const std::string part = "GET /index.html?show=2 HTTP/1.0\r\nHost: x\r\n";
    const std::string whole = "GET /index.html?but=STOP HTTP/1.0\r\n\r\n";
    // An answer far larger than the socket buffers, for a client that never reads it.
    std::vector<std::string> many(20000, std::string(40, 'n'));
    struct Case {
        const char* what;
        std::function<void(io::TcpSocket&)> hold;
        bool long_page;
        std::vector<std::string> log; // what the holders ran
        bool closed_unanswered;       // the holder sees the end without a byte
    };
    const Case cases[] = {
        {"idle", [](io::TcpSocket&) {}, false, {}, true},
        {"unfinished", [&](io::TcpSocket& c) { ASSERT_TRUE(c.Send(part.data(), part.size())); }, false, {}, true},
        {"answered, never closes",
         [&](io::TcpSocket& c) {
             ASSERT_TRUE(c.Send(whole.data(), whole.size()));
             EXPECT_FALSE(webtest::Read(c).empty());
         },
         false, std::vector<std::string>(20, "stop"), false},
        {"never reads its answer", [&](io::TcpSocket& c) { ASSERT_TRUE(c.Send(whole.data(), whole.size())); }, true,
         std::vector<std::string>(20, "stop"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        window = FakeWindow();
        if (k.long_page) window.names = many;
        Start();
        const int64_t before = harness.Clock().Peek();
        std::vector<io::TcpSocket> holders;
        for (size_t i = 0; i < 20; ++i) {
            holders.push_back(Connect());
            // The holder acts on the test thread, so a step that needs a command to run must serve
            // the event loop itself, as the one calling Read does; the others leave that to the
            // wait below.
            k.hold(holders.back());
            // A holder's request has run before the next one comes.
            ASSERT_TRUE(webtest::Serve_Until([&] { return window.log.size() == (k.log.empty() ? 0 : i + 1); }));
        }
        io::TcpSocket next = Connect();
        const std::string play = "GET /index.html?but=PLAY HTTP/1.0\r\n\r\n";
        ASSERT_TRUE(next.Send(play.data(), play.size()));
        EXPECT_EQ(Read(next), Answer(Options(window.names, 0), 100)) << "answered without waiting for the holders";
        // The clock counts nanoseconds, so less than one second of virtual time has passed, half
        // of the holders' time-out.
        EXPECT_LT(harness.Clock().Peek() - before, 1'000'000'000);
        std::vector<std::string> log = k.log;
        log.push_back("play");
        EXPECT_EQ(window.log, log);
        if (k.closed_unanswered) {
            // Each round without data advances the clock by 100 ms, so the first holder needs
            // about 20 rounds to reach its 2 s; that time counts for the other holders as well.
            for (io::TcpSocket& h : holders) EXPECT_EQ(Read(h, 100), "");
            EXPECT_GE(harness.Clock().Peek() - before, 2'000'000'000) << "let go only at their time-out";
        }
        // The holders are still open at this point, so the server has to end without waiting for
        // its clients to close.
        server.reset();
    }
}

TEST_F(WebRemote, AClientThatKeepsTheConnectionOpenIsLetGoAfterTheTimeOut) {
    Start();
    io::TcpSocket lingering = Connect();
    const std::string request = "GET /index.html?but=STOP HTTP/1.1\r\n\r\n";
    ASSERT_TRUE(lingering.Send(request.data(), request.size()));
    // Read returns when the server ends its side; the client's socket is not closed, which is the
    // state the next request has to cope with.
    EXPECT_EQ(Read(lingering), Answer(Options(window.names, 0), 100)); // and it stays open
    io::TcpSocket next = Connect();
    const std::string play = "GET /index.html?but=PLAY HTTP/1.1\r\n\r\n";
    ASSERT_TRUE(next.Send(play.data(), play.size()));
    // Advancing the clock lets the time-out expire if the answer should depend on it; with a clock
    // standing still such a wait would not end.
    EXPECT_EQ(Read(next, 100), Answer(Options(window.names, 0), 100));
    EXPECT_EQ(window.log, (std::vector<std::string>{"stop", "play"}));
}

TEST_F(WebRemote, AClientThatEndsItsSideStillGetsItsAnswer) {
    Start();
    io::TcpSocket c = Connect();
    // Only the request line is sent, without the blank line. The end of the client's side takes
    // its place as the sign that nothing more will come.
    const std::string request = "GET /index.html?but=50 HTTP/1.0\r\n";
    ASSERT_TRUE(c.Send(request.data(), request.size()));
    c.ShutdownSend();
    EXPECT_EQ(Read(c), Answer(Options(window.names, 0), 50));
}

TEST_F(WebRemote, AFailedBindEndsTheServerAndNamesThePort) {
    io::TcpSocket taken;
    // A socket that is already listening keeps the port occupied for the whole test, so the
    // server's own bind to the same address and port must fail.
    ASSERT_TRUE(taken.Listen(io::Ipv4Loopback(), 0, 1));
    const uint16_t port = taken.LocalEndpoint().port;
    Web_Remote_Options options;
    options.address = io::Ipv4Loopback();
    options.port = port;
    options.error_output = &errors;
    TTivraHttpThread failed(window, options);
    EXPECT_FALSE(failed.Wait_Listening());
    // The text is read as soon as Wait_Listening has returned false, so the server must have
    // written its message before it reports the failure.
    EXPECT_NE(errors.str().find("TCP port " + std::to_string(port)), std::string::npos) << errors.str();
}

TEST(WebRemoteRequest, SplitsTheRequestLineAndTheQuery) {
    // One query holds several odd forms: an unknown name with a second equals sign, an empty
    // parameter between two ampersands, and a show value that is not a number. None of them stops
    // the parameters after it from being read.
    const auto r = Parse_Web_Request("GET /index.html?a=b=c&show=7&&but=+%2B+&show=x HTTP/1.1\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->show, 7) << "a show value that is no number leaves the last one";
    EXPECT_EQ(r->button, "+%2B+");
    EXPECT_EQ(Web_Button_Code("+%2B+"), Web_Volume_Up);
    EXPECT_EQ(Web_Button_Code("100"), -20);
    // The button's visible value is not recognised; the table is keyed by the encoded form, which
    // is why the parser leaves the button text undecoded.
    EXPECT_EQ(Web_Button_Code(" + "), std::nullopt);
    EXPECT_FALSE(Parse_Web_Request(""));
    EXPECT_FALSE(Parse_Web_Request("GET"));
}

} // namespace
