/*
 * Wraps non-blocking IPv4 sockets, with addresses and ports in host byte order on the caller's
 * side. The opening functions return a descriptor the caller owns and ends with Close, or -1. On a
 * TCP stream, Send and Recv return 0 for "nothing possible now" and -1 for a connection that is
 * over, so a caller waits in Poll and tries again. A WakePipe's read end can be polled beside the
 * sockets to end such a wait early.
 */
#include "platform/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace plat::net {

namespace {

sockaddr_in SockAddr(Endpoint e)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(e.ip);
    a.sin_port = htons(e.port);
    return a;
}

// Reads errno, so it must directly follow the failed call. An interrupted call counts as "try
// again", not as an error.
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

int NewSocket(int type)
{
    return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

}  // namespace

std::optional<uint32_t> ParseIpv4(std::string_view text)
{
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    in_addr a{};
    if (s.empty() || ::inet_pton(AF_INET, s.c_str(), &a) != 1)
        return std::nullopt;
    return ntohl(a.s_addr);
}

std::string FormatIpv4(uint32_t ip)
{
    return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
           std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
}

std::vector<Interface> Ipv4Interfaces()
{
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test comes before the family is
        // read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        Interface entry;
        entry.ip = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        entry.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if ((i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr)
            entry.broadcast = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr);
        out.push_back(entry);
    }
    ::freeifaddrs(list);
    return out;
}

int TcpListen(uint16_t port)
{
    const int fd = NewSocket(SOCK_STREAM);
    if (fd < 0)
        return -1;
    // Lets a restarted server bind its port while old connections on it are still in TIME_WAIT.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Address 0 binds to all local interfaces.
    const sockaddr_in a = SockAddr({0, port});
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int TcpConnect(Endpoint to, uint32_t timeoutMs)
{
    const int fd = NewSocket(SOCK_STREAM);
    if (fd < 0)
        return -1;
    const sockaddr_in a = SockAddr(to);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        // A non-blocking connect normally reports EINPROGRESS and finishes later; any other error
        // is final.
        if (errno != EINPROGRESS) {
            ::close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // The socket turns writable when the attempt ends, whether it worked or not, so SO_ERROR
        // has to be read to tell the two apart. A timeout makes poll return 0 and counts as
        // failure.
        if (::poll(&p, 1, int(timeoutMs)) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
            error != 0) {
            ::close(fd);
            return -1;
        }
    }
    // Sends small writes at once instead of holding them back to be joined.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

int TcpAccept(int listener)
{
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again. With no connection waiting the result is -1 too.
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

int UdpOpen(uint16_t port)
{
    const int fd = NewSocket(SOCK_DGRAM);
    if (fd < 0)
        return -1;
    // Without this option the system refuses to send to a broadcast address.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    const sockaddr_in a = SockAddr({0, port});
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Close(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int64_t Send(int fd, std::span<const uint8_t> data)
{
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process. The count may be less than data.size(); the caller sends the rest
    // later.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n >= 0)
        return n;
    return WouldBlock() ? 0 : -1;
}

int64_t Recv(int fd, std::span<uint8_t> out)
{
    const ssize_t n = ::recv(fd, out.data(), out.size(), 0);
    if (n > 0)
        return n;
    // The peer has closed its side. This becomes -1 because 0 means "nothing yet" here; out must
    // not be empty, or a read of 0 bytes would look like a close.
    if (n == 0)
        return -1;
    return WouldBlock() ? 0 : -1;
}

bool SendTo(int fd, Endpoint to, std::span<const uint8_t> data)
{
    const sockaddr_in a = SockAddr(to);
    return ::sendto(fd, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a) ==
           ssize_t(data.size());
}

int64_t RecvFrom(int fd, std::span<uint8_t> out, Endpoint& from)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // MSG_TRUNC returns the datagram's full length even if it did not fit: 1500 bytes into a
    // 512-byte buffer yield 1500, so compare the result with out.size() before using it. Here 0 is
    // an empty datagram, and -1 covers "none waiting" as well as errors.
    const ssize_t n = ::recvfrom(fd, out.data(), out.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &length);
    if (n < 0)
        return -1;
    from = {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
    return n;
}

void Poll(std::span<PollEntry> entries, int32_t timeoutMs)
{
    std::vector<pollfd> fds(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        fds[i] = {entries[i].fd, short(POLLIN | (entries[i].wantWrite ? POLLOUT : 0)), 0};
    ::poll(fds.data(), fds.size(), timeoutMs);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Hang-ups and errors count as readable, so the caller goes on to Recv and learns of them
        // there.
        entries[i].readable = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        entries[i].writable = (fds[i].revents & POLLOUT) != 0;
    }
}

WakePipe::WakePipe()
{
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        readFd = fds[0];
        writeFd = fds[1];
    }
}

WakePipe::~WakePipe()
{
    Close(readFd);
    Close(writeFd);
}

void WakePipe::Wake()
{
    const uint8_t byte = 1;
    // The result can be ignored when the pipe is full: the unread bytes already make the read end
    // readable.
    [[maybe_unused]] const ssize_t n = ::write(writeFd, &byte, 1);
}

void WakePipe::Drain()
{
    uint8_t bytes[64];
    // Reads until the non-blocking pipe is empty, so many wakes before one drain end as a single
    // wake-up.
    while (::read(readFd, bytes, sizeof bytes) > 0) {
    }
}

uint64_t MonotonicMs()
{
    using namespace std::chrono;
    // The steady clock ignores changes to the system time; its start is arbitrary, so use
    // differences.
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::optional<uint32_t> EnvNumber(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // The whole text must be a number that fits 32 bits: "80" is taken, "80x" is refused because
    // parsing stops at the x.
    if (*end != 0 || value > 0xFFFFFFFFul)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<std::string> EnvText(const char* name)
{
    const char* text = std::getenv(name);
    // A variable set to nothing counts as not set.
    if (!text || !*text)
        return std::nullopt;
    return std::string(text);
}

std::string HostName(size_t maxBytes)
{
    char name[256] = {};
    // The last byte is held back so a name cut to fit still ends in a zero.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    std::string s(name);
    if (s.size() > maxBytes)
        s.resize(maxBytes);
    return s;
}

}  // namespace plat::net
