#include "nettool/workshop/WebRemote.h"

#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <array>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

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

TTivraHttpThread::TTivraHttpThread(Web_Remote_Window& window, Web_Remote_Options options)
    : window_(window), options_(options), buffer_(kWebReceiveBytes), thread_([this] { Execute(); }) {}

TTivraHttpThread::~TTivraHttpThread() {
    stop_ = true;
    {
        std::lock_guard<std::mutex> lock(state_mutex_);
        if (serving_ != nullptr) serving_->Interrupt();
    }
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
    while (!stop_) {
        io::TcpSocket connection;
        if (!listener.Accept(connection, 50)) { // also how often a stop is seen
            // A failed accept (out of descriptors, say) is retried, but not in a tight loop.
            if (listener.LastError() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(state_mutex_);
            if (stop_) break;
            serving_ = &connection;
        }
        Serve(connection);
        std::lock_guard<std::mutex> lock(state_mutex_);
        serving_ = nullptr;
    }
}

void TTivraHttpThread::Serve(io::TcpSocket& connection) {
    const io::TcpReceiveResult received =
        connection.Receive(buffer_.data(), buffer_.size(), options_.receive_timeout_ms, Headers_Complete);
    // A request still unfinished at the time-out (or a broken connection) gets no answer; a
    // client that ended its side has sent all it will.
    if (received.status == io::TcpReceiveStatus::Timeout || received.status == io::TcpReceiveStatus::Error ||
        received.length == 0)
        return;
    const std::optional<Web_Request> request =
        Parse_Web_Request(std::string_view(reinterpret_cast<const char*>(buffer_.data()), received.length));
    if (!request) return;

    for (const int command : Web_Request_Commands(*request)) Run_Synchronised(command);

    std::vector<std::string> names;
    int volume = 0;
    rt::SynchronizeWithWindowThread([&] {
        names = window_.Show_Names();
        volume = window_.Volume_Position();
    });
    if (request->show && static_cast<size_t>(*request->show) < names.size()) page_show_index_ = *request->show;
    const std::string answer = Web_Answer(Web_Page(names, page_show_index_, volume));
    if (!connection.Send(answer.data(), answer.size())) return;

    // Close gracefully: what the client still sends is discarded until it closes, so that
    // closing with unread bytes does not reset the connection before the answer is read.
    // Bounded by the time-out and an amount, so a client that never closes cannot hold the
    // server.
    connection.ShutdownSend();
    win::Clock& clock = win::CurrentClock();
    const int64_t deadline = clock.NowNs() + static_cast<int64_t>(options_.receive_timeout_ms) * 1'000'000;
    for (size_t drained = 0; drained <= kDrainLimit;) {
        const int64_t left_ms = (deadline - clock.NowNs()) / 1'000'000;
        if (left_ms <= 0) break;
        const io::TcpReceiveResult rest = connection.Receive(buffer_.data(), buffer_.size(), static_cast<int>(left_ms));
        drained += rest.length;
        if (rest.status != io::TcpReceiveStatus::Complete && rest.status != io::TcpReceiveStatus::Full) break;
    }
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
