#pragma once
// The device I/O thread: it alone uses a device's socket, paces its sending with the 1 ms
// tick (one datagram per tick at most), ties replies to what it sent, repeats requests
// whose reply does not come in time and keeps the statistics. Other threads hand it one
// request at a time through Exchange_Request.
#include "platform/io/UdpSocket.h"

#include <cstdint>
#include <functional>

namespace zellforn {

// Hands `request` (`length` bytes, command kind `kind`) to the slot's I/O thread and waits
// for the reply; returns the reply's length (0: none came). The caller holds the device's
// command_mutex. The reply is in the record's reply_buffer; its header fields are taken
// into the record. Returns 0 at once for a slot without a running I/O thread, a kind
// outside the table or a length outside 20 to max_packet_size.
uint16_t Exchange_Request(int32_t slot, uint8_t* request, uint16_t length, uint8_t kind);

// The thread body (started by Start_Device_Io).
void Device_Io_Thread(int32_t slot);

// The device socket: a port of its own on any local address (on loopback alone for a device
// on this machine), connected to the device, so only the device's datagrams arrive.
bool Open_Udp_Socket(io::UdpSocket& socket, const io::Ipv4Endpoint& device);

// Opens the slot's socket to `device` and starts its I/O thread, which is attached to the
// tick source when this returns. 0, or 1 when the socket cannot be opened or a thread runs.
int Start_Device_Io(int32_t slot, const io::Ipv4Endpoint& device);
// Asks the I/O thread to end, waits for it and closes the socket. 0, or 1 for a bad slot.
// Starting and stopping one slot's thread may come from several threads at once (the
// watchdog, the window, the driver's end): they take turns.
int Stop_Device_Io(int32_t slot);
// While set, Start_Device_Io starts nothing and returns 1: the driver's end sets it before it
// stops the threads, so no thread starts behind it.
void Refuse_Device_Io(bool refuse);

// For tests that account for every datagram per socket: called by Start_Device_Io with the
// slot and the local port of its new socket, before that socket has sent anything. A port
// can come back after its socket closed, so what an emulator counted for it before belongs
// to earlier sockets. Empty: none.
void Set_Device_Io_Start_Hook(std::function<void(int32_t slot, uint16_t local_port)> hook);

} // namespace zellforn
