// The program's home page on loopback, over plain HTTP, for a test that runs the real
// program while it downloads. It publishes a version newer than the program's, and a
// KORVA.zip that never ends: the reply promises 1 GiB and sends what the program reads,
// until the download is announced and 16 MiB more, then waits. It prints its port once it
// listens, and "downloading" once the program has certainly read part of the package. It
// ends when the program goes away.
// Usage: loopback_home_page
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::int64_t kPromised = std::int64_t{1} << 30;
constexpr std::int64_t kSentAfterAnnouncing = std::int64_t{16} << 20;

[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

// The largest buffer the kernel gives a TCP socket of its own accord (net.ipv4.tcp_rmem or
// tcp_wmem, their third field).
std::int64_t largestBuffer(const char* setting) {
    std::ifstream file(std::string("/proc/sys/net/ipv4/") + setting);
    std::int64_t least = 0, usual = 0, largest = 0;
    if (!(file >> least >> usual >> largest)) fail(setting);
    return largest;
}

bool sendAll(int connection, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The request's path, read up to the end of its head; empty when there is none.
std::string requestedPath(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return "";
        head.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return "";
    return head.substr(start + 1, end - start - 1);
}

void reply(int connection, const std::string& status, const std::string& body) {
    const std::string text = "HTTP/1.1 " + status +
                             "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
    sendAll(connection, text.data(), text.size());
}

// Sends the package as fast as the program reads it. Past what the kernel's buffers on both
// sides can hold, twice over, the program has read part of it: that is announced.
[[noreturn]] void sendPackage(int connection) {
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
        std::to_string(kPromised) + "\r\n\r\n";
    if (!sendAll(connection, head.data(), head.size())) std::exit(0);
    const std::int64_t announceAfter = 2 * (largestBuffer("tcp_rmem") + largestBuffer("tcp_wmem"));
    static const char chunk[65536] = {};
    for (std::int64_t sent = 0; sent < announceAfter + kSentAfterAnnouncing;) {
        if (!sendAll(connection, chunk, sizeof chunk)) std::exit(0);  // the program went away
        const bool announce = sent <= announceAfter;
        sent += static_cast<std::int64_t>(sizeof chunk);
        if (announce && sent > announceAfter) {
            std::printf("downloading\n");
            std::fflush(stdout);
        }
    }
    // The rest never comes; the program closing the connection ends the wait.
    char ignored[4096];
    while (recv(connection, ignored, sizeof ignored, 0) > 0) {
    }
    std::exit(0);
}

}  // namespace

int main() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
    if (listen(listener, 8) != 0) fail("listen");
    if (getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        fail("getsockname");
    }
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) fail("accept");
        const std::string path = requestedPath(connection);
        if (path.ends_with("/KORVA.zip")) sendPackage(connection);
        if (path.ends_with("/KORVA_version.txt")) {
            reply(connection, "200 OK", "9.0");  // newer than any version the program has had
        } else {
            reply(connection, "404 Not Found", "");
        }
        close(connection);
    }
}
