#pragma once
// The web remote: a small HTTP/1.0 server through which a phone on the local network picks a
// sample show, starts and stops it, jumps in it and sets the volume. It answers only a GET of
// "/index.html" (query parameters "show" and "but"), always with the same page; every action
// runs on the window thread through the runtime's synchronised call while the server waits.
// The open connections are watched together, each against its own time-out, so an idle or
// slow client never holds up another's request; the actions still run one at a time.
//
// Requests are read up to the end of their headers, at most kWebReceiveBytes, within a
// time-out; a longer request is cut there and served, an unfinished one is closed unanswered,
// a body is never used. Query values are compared as the browser sent them (form-encoded);
// a "show" value that is no index of the show list does nothing.
#include "platform/io/TcpSocket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zellforn {

inline constexpr size_t kWebReceiveBytes = 32868;
inline constexpr int kWebBacklog = 10;
// Connections open at once; further clients wait in the backlog until one ends.
inline constexpr size_t kWebMaxConnections = 64;

// Command words besides a show index (0 or above).
enum Web_Command : int {
    Web_Play = -1,
    Web_Stop = -2,
    Web_Volume_Down = -3,   // volume - 10
    Web_Volume_Up = -4,     // volume + 10
    Web_Back_Small = -5,    // position - 75
    Web_Back_Large = -6,    // position - 250
    Web_Forward_Small = -7, // position + 75
    Web_Forward_Large = -8, // position + 250
    Web_Volume_Zero = -10,  // -10 .. -20: volume (-code - 10) * 100
    Web_Volume_100 = -20,
};

// The command of a "but" value as received; nullopt for a value no button sends.
std::optional<int> Web_Button_Code(std::string_view value);

// What a request asks for. `show`: the last "show" value that is a decimal number.
struct Web_Request {
    std::optional<int> show;
    std::optional<std::string> button; // the last "but" value, raw
};
// Splits a request's text; nullopt when it gets no answer (not a GET of "/index.html" with a
// method, target and version on its first line).
std::optional<Web_Request> Parse_Web_Request(std::string_view text);
// The command words a request runs, in order: the show pick (only without a button), then
// the button's.
std::vector<int> Web_Request_Commands(const Web_Request& request);

// The page with the show list (names HTML-escaped), `selected` marked, and the volume
// trackbar's position / 10; and the whole answer with its headers.
std::string Web_Page(const std::vector<std::string>& show_names, int selected, int volume_position);
std::string Web_Answer(const std::string& page);

// The window controls the remote drives; called on the window thread only.
class Web_Remote_Window {
public:
    virtual ~Web_Remote_Window() = default;
    virtual std::vector<std::string> Show_Names() = 0;
    // Picks show `index` in the show chooser and runs the chooser's change handler.
    virtual void Select_Show(int index) = 0;
    virtual void Click_Play() = 0;
    virtual void Click_Stop() = 0;
    virtual int Volume_Position() = 0;
    virtual void Set_Volume_Position(int position) = 0;
    virtual int Show_Position() = 0;
    virtual void Set_Show_Position(int position) = 0;
};

struct Web_Remote_Options {
    uint32_t address = 0; // network order; 0: every local address
    uint16_t port = 80;
    // Each connection's time to send its request, and again to take its answer and close.
    int receive_timeout_ms = 2000;
    std::ostream* error_output = nullptr; // nullptr: the standard error output
};

class TTivraHttpThread {
public:
    // Starts the server thread at once.
    TTivraHttpThread(Web_Remote_Window& window, Web_Remote_Options options);
    // Stops the thread and waits for it, closing the open connections; the window thread must
    // not be needed by a request in progress then (tests end their requests first).
    ~TTivraHttpThread();
    TTivraHttpThread(const TTivraHttpThread&) = delete;
    TTivraHttpThread& operator=(const TTivraHttpThread&) = delete;

    // Waits until the server listens (true, with its port) or has given up (false).
    bool Wait_Listening();
    uint16_t Port() const { return port_.load(); }
    // The show index the page marks (the server thread's; read it between requests).
    int Page_Show_Index() const { return page_show_index_.load(); }

    // The synchronised action: runs the command word on the window thread.
    void Web_Command_Sync();

private:
    struct Connection;
    void Execute();
    // One step of a connection whose socket is ready (or whose time may be up); false when
    // it is done and is to be closed.
    bool Step(Connection& c, int64_t now);
    bool Receive_Request(Connection& c, int64_t now);
    // Runs the request's commands and sends what the socket takes of the answer; false when
    // the request gets none.
    bool Answer_Request(Connection& c);
    bool Send_Answer(Connection& c, int64_t now);
    bool Drain(Connection& c);
    void Run_Synchronised(int command_word);

    Web_Remote_Window& window_;
    Web_Remote_Options options_;
    int command_word_ = 0;
    std::atomic<int> page_show_index_{0};
    std::vector<uint8_t> scratch_; // what is drained after an answer
    std::atomic<bool> stop_{false};
    std::atomic<uint16_t> port_{0};
    std::mutex state_mutex_; // the listening state below
    std::condition_variable state_changed_;
    enum class State { Starting, Listening, Failed } state_ = State::Starting;
    std::thread thread_;
};

// The start-up's server on the window (Start_Web_Remote in WorkerThreads.h starts it, on every
// local address unless a test chose another address first).
void Set_Web_Remote_Bind_Address(uint32_t address);
// Stops the server the start-up began (tests; the program never stops it).
void Stop_Web_Remote();
// The server the start-up began; nullptr when none.
TTivraHttpThread* Web_Remote_Server();

} // namespace zellforn
