#include "nettool/workshop/WebRemote.h"

#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/socket.h>

namespace zellforn {

namespace {

struct Button_Row {
    std::string_view value;
    int code;
};

// The values as the page's buttons send them, form-encoded.
constexpr std::array<Button_Row, 19> kButtons = {{
    {"PLAY", Web_Play},
    {"STOP", Web_Stop},
    {"+-+", Web_Volume_Down},
    {"+%2B+", Web_Volume_Up},
    {"-7.5%25", Web_Back_Small},
    {"-25%25", Web_Back_Large},
    {"%2B7.5%25", Web_Forward_Small},
    {"%2B25%25", Web_Forward_Large},
    {"+0+", Web_Volume_Zero},
    {"10", -11},
    {"20", -12},
    {"30", -13},
    {"40", -14},
    {"50", -15},
    {"60", -16},
    {"70", -17},
    {"80", -18},
    {"90", -19},
    {"100", Web_Volume_100},
}};

// A show index: decimal digits only, small enough for an int.
std::optional<int> Decimal(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void Append_Escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
}

// The end of a request's headers has come (a bare LF line ending is accepted too).
bool Headers_Complete(const uint8_t* data, size_t length) {
    const std::string_view text(reinterpret_cast<const char*>(data), length);
    return text.find("\r\n\r\n") != std::string_view::npos || text.find("\n\n") != std::string_view::npos;
}

// How much a client may still send after its answer before the connection is closed anyway.
constexpr size_t kDrainLimit = 1 << 20;

} // namespace

std::optional<int> Web_Button_Code(std::string_view value) {
    for (const Button_Row& row : kButtons)
        if (row.value == value) return row.code;
    return std::nullopt;
}

std::optional<Web_Request> Parse_Web_Request(std::string_view text) {
    // The request line alone: its parts never run into the header lines.
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    const size_t blank1 = line.find(' ');
    if (blank1 == std::string_view::npos) return std::nullopt;
    const size_t blank2 = line.find(' ', blank1 + 1);
    if (blank2 == std::string_view::npos) return std::nullopt;
    const std::string_view method = line.substr(0, blank1);
    const std::string_view target = line.substr(blank1 + 1, blank2 - blank1 - 1);
    const std::string_view version = line.substr(blank2 + 1);
    if (method.empty() || target.empty() || version.empty()) return std::nullopt;
    const size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    if (method != "GET" || path != "/index.html") return std::nullopt;

    Web_Request request;
    std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        const std::string_view name = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        if (name == "show") {
            if (const std::optional<int> index = Decimal(value)) request.show = index;
        } else if (name == "but") {
            request.button = std::string(value);
        }
    }
    return request;
}

std::vector<int> Web_Request_Commands(const Web_Request& request) {
    std::vector<int> commands;
    if (request.show && !request.button) commands.push_back(*request.show);
    if (request.button)
        for (const Button_Row& row : kButtons)
            if (row.value == *request.button) commands.push_back(row.code);
    return commands;
}

std::string Web_Page(const std::vector<std::string>& show_names, int selected, int volume_position) {
    std::string page;
    page.reserve(2048 + show_names.size() * 64);
    page += "<html><head><title>Tivra Web Control</title></head><body bgcolor='#000000' text='#ffffff'>"
            "<script language='JavaScript'>document.body.style.zoom=4;</script>";
    page += "<form action='index.html'><select name='show' size='1' onchange='this.form.submit()'>";
    for (size_t i = 0; i < show_names.size(); ++i) {
        page += "<option value=";
        page += std::to_string(i);
        if (static_cast<int>(i) == selected) page += " selected";
        page += '>';
        Append_Escaped(page, show_names[i]);
        page += "</option>";
    }
    page += "</select><br><br><input type='submit' name='but' value=' 0 '><input type='submit' name='but' value='10'>"
            "<input type='submit' name='but' value='20'><input type='submit' name='but' value='30'>"
            "<input type='submit' name='but' value='40'><input type='submit' name='but' value='50'>";
    page += " <br><input type='submit' name='but' value='60'><input type='submit' name='but' value='70'>"
            "<input type='submit' name='but' value='80'><input type='submit' name='but' value='90'>"
            "<input type='submit' name='but' value='100'>";
    page += " <br><input type='submit' name='but' value=' - '> <input type='submit' name='but' value=' + '>";
    page += " Volume=";
    page += std::to_string(volume_position / 10);
    page += "<br><br><input type='submit' name='but' value='-25%'><input type='submit' name='but' value='-7.5%'>"
            "<input type='submit' name='but' value='PLAY'>";
    page += "<input type='submit' name='but' value='STOP'><input type='submit' name='but' value='+7.5%'>"
            "<input type='submit' name='but' value='+25%'>";
    page += "<br><br><input type='button' value='Exit' onClick='window.opener=top;window.self.close();'>";
    page += "</form></body></html>";
    return page;
}

std::string Web_Answer(const std::string& page) {
    std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: ";
    answer += std::to_string(page.size());
    answer += "\r\nConnection: close\r\n\r\n";
    answer += page;
    return answer;
}

// One client's connection: its request as far as it came, then its answer, then what it
// still sends until it closes. Each phase has its own deadline on the current clock.
struct TTivraHttpThread::Connection {
    enum class Phase { Receiving, Sending, Draining };
    io::TcpSocket socket;
    Phase phase = Phase::Receiving;
    int64_t deadline = 0;
    std::vector<uint8_t> request; // kWebReceiveBytes; filled up to `received`
    size_t received = 0;
    std::string answer;
    size_t sent = 0;
    size_t drained = 0;
};

TTivraHttpThread::TTivraHttpThread(Web_Remote_Window& window, Web_Remote_Options options)
    : window_(window), options_(options), scratch_(kWebReceiveBytes), thread_([this] { Execute(); }) {}

TTivraHttpThread::~TTivraHttpThread() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool TTivraHttpThread::Wait_Listening() {
    std::unique_lock<std::mutex> lock(state_mutex_);
    state_changed_.wait(lock, [this] { return state_ != State::Starting; });
    return state_ == State::Listening;
}

void TTivraHttpThread::Execute() {
    io::TcpSocket listener;
    if (!listener.Listen(options_.address, options_.port, kWebBacklog)) {
        // Port 80 needs privileges: say which port failed, the window works on without us.
        std::ostream& err = options_.error_output ? *options_.error_output : std::cerr;
        err << "Zellforn: the web remote cannot listen on TCP port " << options_.port << ": "
            << std::strerror(listener.LastError()) << std::endl;
        std::lock_guard<std::mutex> lock(state_mutex_);
        state_ = State::Failed;
        state_changed_.notify_all();
        return;
    }
    port_ = listener.LocalEndpoint().port;
    {
        std::lock_guard<std::mutex> lock(state_mutex_);
        state_ = State::Listening;
        state_changed_.notify_all();
    }
    win::Clock& clock = win::CurrentClock();
    const int64_t timeout_ns = static_cast<int64_t>(options_.receive_timeout_ms) * 1'000'000;
    std::vector<std::unique_ptr<Connection>> open;
    std::vector<pollfd> fds;
    while (!stop_) {
        // The listener (while there is room) and every open connection, watched together.
        fds.clear();
        const bool room = open.size() < kWebMaxConnections;
        if (room) fds.push_back(pollfd{listener.Handle(), POLLIN, 0});
        for (const auto& c : open)
            fds.push_back(pollfd{c->socket.Handle(), static_cast<short>(c->phase == Connection::Phase::Sending ? POLLOUT : POLLIN), 0});
        // Deadlines run on the current clock (virtual in tests): with connections open it is
        // looked at every few real milliseconds; an idle server looks for a stop as often.
        int wait_ms = open.empty() ? 50 : 5;
        if (!open.empty()) {
            int64_t first = open.front()->deadline;
            for (const auto& c : open) first = std::min(first, c->deadline);
            const int64_t left_ms = (first - clock.NowNs() + 999'999) / 1'000'000;
            wait_ms = static_cast<int>(std::clamp<int64_t>(left_ms, 0, wait_ms));
        }
        if (::poll(fds.data(), fds.size(), wait_ms) < 0 && errno != EINTR) {
            // Out of resources, say: try again, but not in a tight loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        size_t at = 0;
        if (room) {
            if (fds[at++].revents != 0) {
                // Every client that waits, as far as there is room.
                while (open.size() < kWebMaxConnections) {
                    auto c = std::make_unique<Connection>();
                    if (!listener.Accept(c->socket, 0)) {
                        // A failed accept is retried, but not in a tight loop.
                        if (listener.LastError() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        break;
                    }
                    c->deadline = clock.NowNs() + timeout_ns;
                    c->request.resize(kWebReceiveBytes);
                    open.push_back(std::move(c));
                }
            }
        }
        // Connections accepted just now have no entry yet; they are looked at on the next turn.
        const size_t watched = fds.size() - at;
        size_t kept = 0;
        for (size_t i = 0; i < open.size(); ++i) {
            const bool ready = i < watched && fds[at + i].revents != 0;
            const int64_t now = clock.NowNs();
            bool keep = true;
            if (ready || now >= open[i]->deadline) keep = Step(*open[i], now);
            if (keep) open[kept++] = std::move(open[i]);
        }
        open.resize(kept);
    }
}

bool TTivraHttpThread::Step(Connection& c, int64_t now) {
    switch (c.phase) {
    case Connection::Phase::Receiving: return Receive_Request(c, now);
    case Connection::Phase::Sending: return Send_Answer(c, now);
    case Connection::Phase::Draining: return Drain(c) && now < c.deadline;
    }
    return false;
}

bool TTivraHttpThread::Receive_Request(Connection& c, int64_t now) {
    // Takes what has arrived, without waiting; the end of the headers is looked for over the
    // whole request so far.
    uint8_t* const base = c.request.data();
    const size_t before = c.received;
    const io::TcpReceiveResult got = c.socket.Receive(base + before, c.request.size() - before, 0,
                                                      [&](const uint8_t*, size_t length) {
                                                          return Headers_Complete(base, before + length);
                                                      });
    c.received += got.length;
    switch (got.status) {
    case io::TcpReceiveStatus::Complete:
    case io::TcpReceiveStatus::Full: return Answer_Request(c);
    // A client that ended its side has sent all it will.
    case io::TcpReceiveStatus::Closed: return c.received > 0 && Answer_Request(c);
    case io::TcpReceiveStatus::Error: return false;
    // Nothing more just now: a request still unfinished at its time-out gets no answer.
    case io::TcpReceiveStatus::Timeout: return now < c.deadline;
    }
    return false;
}

bool TTivraHttpThread::Answer_Request(Connection& c) {
    const std::optional<Web_Request> request =
        Parse_Web_Request(std::string_view(reinterpret_cast<const char*>(c.request.data()), c.received));
    if (!request) return false;
    std::vector<uint8_t>().swap(c.request); // not needed any more

    for (const int command : Web_Request_Commands(*request)) Run_Synchronised(command);

    std::vector<std::string> names;
    int volume = 0;
    rt::SynchronizeWithWindowThread([&] {
        names = window_.Show_Names();
        volume = window_.Volume_Position();
    });
    if (request->show && static_cast<size_t>(*request->show) < names.size()) page_show_index_ = *request->show;
    c.answer = Web_Answer(Web_Page(names, page_show_index_, volume));
    c.phase = Connection::Phase::Sending;
    // The actions may have waited for the window (a message box): the answer has its own time.
    const int64_t now = win::CurrentClock().NowNs();
    c.deadline = now + static_cast<int64_t>(options_.receive_timeout_ms) * 1'000'000;
    return Send_Answer(c, now);
}

bool TTivraHttpThread::Send_Answer(Connection& c, int64_t now) {
    // What the socket takes without waiting; the rest when it is writable again.
    while (c.sent < c.answer.size()) {
        const ssize_t n = ::send(c.socket.Handle(), c.answer.data() + c.sent, c.answer.size() - c.sent,
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return now < c.deadline;
        return false;
    }
    // Close gracefully: what the client still sends is discarded until it closes, so that
    // closing with unread bytes does not reset the connection before the answer is read.
    // Bounded by the time-out and an amount, so a client that never closes is let go.
    c.socket.ShutdownSend();
    c.answer.clear();
    c.phase = Connection::Phase::Draining;
    c.deadline = now + static_cast<int64_t>(options_.receive_timeout_ms) * 1'000'000;
    return Drain(c);
}

bool TTivraHttpThread::Drain(Connection& c) {
    const io::TcpReceiveResult rest = c.socket.Receive(scratch_.data(), scratch_.size(), 0);
    c.drained += rest.length;
    if (c.drained > kDrainLimit) return false;
    return rest.status == io::TcpReceiveStatus::Timeout || rest.status == io::TcpReceiveStatus::Complete ||
           rest.status == io::TcpReceiveStatus::Full;
}

void TTivraHttpThread::Run_Synchronised(int command_word) {
    command_word_ = command_word;
    rt::SynchronizeWithWindowThread([this] { Web_Command_Sync(); });
}

void TTivraHttpThread::Web_Command_Sync() {
    const int code = command_word_;
    if (code >= 0) {
        if (static_cast<size_t>(code) < window_.Show_Names().size()) window_.Select_Show(code);
        return;
    }
    switch (code) {
    case Web_Play: window_.Click_Play(); return;
    case Web_Stop: window_.Click_Stop(); return;
    case Web_Volume_Down: window_.Set_Volume_Position(window_.Volume_Position() - 10); return;
    case Web_Volume_Up: window_.Set_Volume_Position(window_.Volume_Position() + 10); return;
    case Web_Back_Small: window_.Set_Show_Position(window_.Show_Position() - 75); return;
    case Web_Back_Large: window_.Set_Show_Position(window_.Show_Position() - 250); return;
    case Web_Forward_Small: window_.Set_Show_Position(window_.Show_Position() + 75); return;
    case Web_Forward_Large: window_.Set_Show_Position(window_.Show_Position() + 250); return;
    default:
        if (code <= Web_Volume_Zero && code >= Web_Volume_100) window_.Set_Volume_Position((-code - 10) * 100);
    }
}

} // namespace zellforn
