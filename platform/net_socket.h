// Sockets for the network transport: thin non-blocking wrappers over the
// operating system's IPv4 TCP and UDP sockets, a wake-up pipe and the list of
// the machine's interfaces. Addresses and ports are in host byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::net {

struct Endpoint {
    uint32_t ip = 0;  // 127.0.0.1 is 0x7F000001
    uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
};

inline constexpr uint32_t kLoopback = 0x7F000001;

// "a.b.c.d" in dotted text; nothing when the text is no such address.
std::optional<uint32_t> ParseIpv4(std::string_view text);
std::string FormatIpv4(uint32_t ip);

struct Interface {
    uint32_t ip = 0;
    uint32_t broadcast = 0;  // 0 when the interface has none
    bool loopback = false;
};
// The machine's IPv4 interfaces that are up, in the system's order.
std::vector<Interface> Ipv4Interfaces();

// Every socket is non-blocking and closed on exec; -1 on failure.
int TcpListen(uint16_t port);
// Connects within timeoutMs (real time); -1 on failure.
int TcpConnect(Endpoint to, uint32_t timeoutMs);
int TcpAccept(int listener);
// A UDP socket bound to the port (0: any), broadcasts allowed.
int UdpOpen(uint16_t port);
void Close(int fd);

// Bytes moved; 0 when the socket would block; -1 when the peer closed or the
// link failed.
int64_t Send(int fd, std::span<const uint8_t> data);
int64_t Recv(int fd, std::span<uint8_t> out);
bool SendTo(int fd, Endpoint to, std::span<const uint8_t> data);
// One datagram; its size, or -1 when none waits.
int64_t RecvFrom(int fd, std::span<uint8_t> out, Endpoint& from);

struct PollEntry {
    int fd = -1;
    bool wantWrite = false;
    bool readable = false;  // out: data, a connection or a hang-up waits
    bool writable = false;  // out
};
// Waits up to timeoutMs (real time) for any entry to become ready.
void Poll(std::span<PollEntry> entries, int32_t timeoutMs);

// A pipe whose read end wakes a Poll when a byte is written to it.
struct WakePipe {
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;
    void Wake();
    void Drain();
    int readFd = -1;
    int writeFd = -1;
};

// Real time in milliseconds (monotonic), for the transport's timers.
uint64_t MonotonicMs();
void SleepMs(uint32_t ms);

// A number from the environment (tests choose ports and addresses this way).
std::optional<uint32_t> EnvNumber(const char* name);
std::optional<std::string> EnvText(const char* name);

// The machine's host name, at most `maxBytes` bytes; "" when unknown.
std::string HostName(size_t maxBytes);

}  // namespace plat::net
