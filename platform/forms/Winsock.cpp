/*
 * Receives UDP datagrams on a bound port and passes each one to a handler from inside the event
 * loop. The protocol starts as TCP, so SetProtocol has to choose UDP before Bind, which opens the
 * socket and registers the object as an event source. Poll then copies a datagram into current_
 * and its sender into from_, and fires DataArrival while GetData, RemoteHostIP and RemotePort read
 * those fields. Close ends the registration together with the socket; the destructor, the form's
 * unload and Reset go through it.
 */
#include "platform/forms/Winsock.h"

#include "platform/vb/VbError.h"

#include <cerrno>

namespace rt {

namespace {
// The length field of UDP has 16 bits, so a datagram fits whole and is not cut short.
constexpr std::size_t kLargestDatagram = 65536;
// Datagrams delivered per Poll: the rest wait for the next pass, so timers and input go on.
constexpr int kPerPass = 16;

// The cases need no break because Raise leaves by an exception; if it returned, control would run
// into the next case.
[[noreturn]] void BindFailed(int error) {
    switch (error) {
    case EADDRINUSE: vb::Raise(sckAddressInUse, "Winsock", "Address in use");
    case EADDRNOTAVAIL: vb::Raise(sckAddressNotAvailable, "Winsock", "Address not available from the local machine");
    case EACCES: vb::Raise(sckPermissionDenied, "Winsock", "Permission denied");
    default: vb::Raise(sckInvalidOp, "Winsock", "The socket could not be bound");
    }
}
} // namespace

Winsock::Winsock(Form& owner, std::string name) : Component(owner, std::move(name)) {}
Winsock::Winsock(const ElementKey& key) : Component(key) {}
Winsock::~Winsock() { Close(); }

int Winsock::LocalPort() const {
    Touch();
    return localPort_;
}

void Winsock::SetLocalPort(int port) {
    Touch();
    if (port < 0 || port > 65535) vb::Raise(vb::ErrInvalidPropertyValue);
    if (socket_.IsOpen()) vb::Raise(sckInvalidOp, "Winsock", "Invalid operation at current state");
    localPort_ = port;
}

int Winsock::Protocol() const {
    Touch();
    return protocol_;
}

void Winsock::SetProtocol(int protocol) {
    Touch();
    if (protocol != sckTCPProtocol && protocol != sckUDPProtocol) vb::Raise(vb::ErrInvalidPropertyValue);
    if (socket_.IsOpen()) vb::Raise(sckInvalidOp, "Winsock", "Invalid operation at current state");
    protocol_ = protocol;
}

int Winsock::State() const {
    Touch();
    return socket_.IsOpen() ? sckOpen : sckClosed;
}

void Winsock::Bind(int localPort, const std::string& localIP) {
    Touch();
    if (socket_.IsOpen() || protocol_ != sckUDPProtocol)
        vb::Raise(sckInvalidOp, "Winsock", "Invalid operation at current state");
    // A negative port, such as the default -1, keeps the one already set. Any other goes through
    // SetLocalPort's range check, so the cast to uint16_t below loses nothing.
    if (localPort >= 0) SetLocalPort(localPort);
    uint32_t address = io::Ipv4Any();
    if (!localIP.empty() && !io::ParseIpv4(localIP, address))
        vb::Raise(sckAddressNotAvailable, "Winsock", "Address not available from the local machine");
    if (!socket_.Open(address, static_cast<uint16_t>(localPort_))) BindFailed(socket_.LastError());
    // Port 0 lets the system pick a free port, which is read back here. It stays in localPort_
    // after Close, so a later Bind without a port asks for the same one.
    if (localPort_ == 0) localPort_ = socket_.LocalEndpoint().port;
    if (buffer_.size() < kLargestDatagram) buffer_.resize(kLargestDatagram);
    // Registered afresh at every bind: a runtime reset forgets its sources.
    AddEventSource(*this);
}

void Winsock::Close() {
    if (socket_.IsOpen()) RemoveEventSource(*this);
    socket_.Close();
}

void Winsock::GetData(std::vector<std::uint8_t>& data) const {
    Touch();
    data = current_;
}

std::string Winsock::RemoteHostIP() const {
    Touch();
    return from_.address == 0 ? std::string() : io::FormatIpv4(from_.address);
}

int Winsock::RemotePort() const {
    Touch();
    return from_.port;
}

bool Winsock::Poll() {
    bool delivered = false;
    // The socket is tested again on each round because a handler may have called Close.
    for (int n = 0; n < kPerPass && socket_.IsOpen(); ++n) {
        const io::ReceiveResult r = socket_.Receive(buffer_.data(), buffer_.size(), 0);
        if (r.status != io::ReceiveStatus::Datagram) break;
        delivered = true;
        // A nested delivery inside the handler replaces the datagram; the outer one's bytes
        // come back when it returns, so its GetData after a DoEvents still reads its own.
        std::vector<std::uint8_t> outer = std::move(current_);
        const io::Ipv4Endpoint outerFrom = from_;
        current_.assign(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(r.length));
        from_ = r.from;
        // A destructor puts the outer datagram back even when the handler leaves by an exception.
        struct Restore {
            Winsock& w;
            std::vector<std::uint8_t>& bytes;
            io::Ipv4Endpoint from;
            ~Restore() {
                w.current_ = std::move(bytes);
                w.from_ = from;
            }
        } restore{*this, outer, outerFrom};
        Fire(DataArrival, static_cast<std::int32_t>(current_.size()));
    }
    return delivered;
}

bool Winsock::Descriptors(std::vector<int>& fds) const {
    if (socket_.IsOpen()) fds.push_back(socket_.Handle());
    return true;
}

void Winsock::Reset() {
    Component::Reset();
    Close();
    localPort_ = 0;
    protocol_ = sckTCPProtocol;
    current_.clear();
    from_ = {};
}

// Only the settings are copied; the socket is not, so an open source does not make the copy open.
void Winsock::CopyFrom(const Component& lowest) {
    Component::CopyFrom(lowest);
    const auto& from = static_cast<const Winsock&>(lowest);
    localPort_ = from.localPort_;
    protocol_ = from.protocol_;
}

void Winsock::OnFormUnloading() { Close(); }

} // namespace rt
