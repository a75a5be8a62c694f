// The web remote's request handling, as the server does it with the bytes one connection
// sent: at most kWebReceiveBytes are kept, Parse_Web_Request splits them, the request's
// command words run, and the answer is the page with its headers or nothing. Fed directly,
// without a socket or a window. Whatever the bytes: nothing is read past them (they lie at
// the end of their own allocation), an answer is empty or starts with the exact status line
// and carries the page it announces, the command words are show indices or buttons' words,
// and a longer request is handled exactly like its first kWebReceiveBytes.
#include "FuzzSupport.h"

#include "nettool/workshop/WebRemote.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace zellforn;

namespace {

struct Handled {
    std::optional<Web_Request> request;
    std::vector<int> commands;
    std::string answer;
    int page_show = 0;
};

const std::vector<std::string> kShows = {"Opening", "<b>Finale & \"Encore\"</b>", ""};

Handled Handle(std::string_view received) {
    Handled h;
    h.request = Parse_Web_Request(received);
    if (!h.request) return h;
    h.commands = Web_Request_Commands(*h.request);
    if (h.request->show && static_cast<size_t>(*h.request->show) < kShows.size()) h.page_show = *h.request->show;
    h.answer = Web_Answer(Web_Page(kShows, h.page_show, 370));
    return h;
}

bool Same(const Handled& a, const Handled& b) {
    if (a.request.has_value() != b.request.has_value()) return false;
    if (a.request && (a.request->show != b.request->show || a.request->button != b.request->button)) return false;
    return a.commands == b.commands && a.answer == b.answer && a.page_show == b.page_show;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t kept = std::min(size, kWebReceiveBytes);
    // The received bytes alone in their allocation: a read past them is an overflow.
    const std::unique_ptr<char[]> buffer(new char[kept == 0 ? 1 : kept]);
    std::copy_n(reinterpret_cast<const char*>(data), kept, buffer.get());

    Handled h;
    {
        fuzz::AllocationScope scope;
        h = Handle(std::string_view(buffer.get(), kept));
        // The request's button value, the page and its answer (the page twice).
        fuzz::RequireProportional(scope, kept, 64u << 10, 4, "the handling's memory stays proportional to the request");
    }

    static constexpr std::string_view kStatus = "HTTP/1.0 200 OK\r\n";
    if (!h.request) {
        fuzz::Require(h.answer.empty() && h.commands.empty(), "a request that gets no answer runs nothing");
    } else {
        fuzz::Require(h.answer.compare(0, kStatus.size(), kStatus) == 0, "an answer starts with the exact status line");
        const size_t body = h.answer.find("\r\n\r\n");
        fuzz::Require(body != std::string::npos, "an answer's headers end with a blank line");
        const std::string length = "Content-Length: " + std::to_string(h.answer.size() - body - 4) + "\r\n";
        fuzz::Require(h.answer.find(length) < body, "the answer's length header is its page's length");
        const std::string_view line(buffer.get(), std::min(kept, std::string_view(buffer.get(), kept).find_first_of("\r\n")));
        fuzz::Require(line.substr(0, 16) == "GET /index.html " || line.substr(0, 16) == "GET /index.html?",
                      "only a GET of /index.html is answered");
        for (const int c : h.commands) {
            const bool button = h.request->button && Web_Button_Code(*h.request->button) == c;
            const bool show = !h.request->button && h.request->show == c && c >= 0;
            fuzz::Require(button || show, "every command word is the request's show or its button's word");
        }
        fuzz::Require(h.commands.size() <= 1, "a request runs one command at most");
    }

    // A longer request: handled like its first kWebReceiveBytes, whatever follows them.
    if (size > kWebReceiveBytes)
        fuzz::Require(Same(h, Handle(std::string_view(reinterpret_cast<const char*>(data), kWebReceiveBytes))),
                      "a request over the receive size is handled like its first bytes");
    return 0;
}
