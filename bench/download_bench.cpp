// The package download as the update window runs it, from a server on loopback in a child
// process: the peak resident memory over the idle program's, and the throughput.
// Usage: korva_download_bench [MiB, 400 unless given] [desktop folder, the temporary one]
// Exits with 1 when the download fails or the peak grows more than 16 MB (of 10^6 bytes) over
// the idle one.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "platform/qt/folder_item.h"
#include "platform/qt/network.h"
#include "tests/support/zip_writer.h"
#include "update/window_download.h"

namespace {

constexpr double kGoalMB = 16;
// Each entry's stored size; main divides the saved file's size by the same 1 << 20, so a 400 MiB
// run yields 400 entries of 1048576 bytes plus their headers and the end record.
constexpr std::size_t kEntrySize = 1 << 20;

// A package of `mebibytes` stored entries of 1 MiB each, as the server sends it.
struct Package {
    // One block is filled and shared by every entry, and its single CRC serves them all, so the
    // server holds one MiB of data however many are asked.
    explicit Package(int mebibytes) : block(kEntrySize, '\0') {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 7 + i / 251);
        korva::test::ZipWriter zip;
        const std::uint32_t crc = korva::test::crc32(block);
        for (int i = 0; i < mebibytes; ++i) {
            headers.push_back(zip.entry("KORVA/part" + std::to_string(i) + ".bin",
                                        static_cast<std::uint32_t>(kEntrySize), crc));
            // size counts exactly the bytes serve sends after the response head (each header plus
            // the block, then the end record), because main compares the saved file against a
            // fresh Package's size.
            size += headers.back().size() + block.size();
        }
        end = zip.end();
        size += end.size();
    }
    std::string block;
    std::vector<std::string> headers;
    std::string end;
    std::uint64_t size = 0;
};

bool sendAll(int socket, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take fewer bytes than asked, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error instead of SIGPIPE, and 0 counts as failure so the loop cannot spin.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Answers one request after the other until it is killed: the version file, and the package,
// which goes out as fast as the client takes it in.
[[noreturn]] void serve(int listening, const Package& package) {
    for (;;) {
        const int socket = ::accept(listening, nullptr, nullptr);
        if (socket < 0) continue;
        std::string request;
        char buffer[4096];
        // Reads up to the blank line ending the headers; a peer that closes first is still
        // answered from the partial request.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Any request naming KORVA.zip gets the package and every other one the version text, so
        // both the version query and the download go through this one loop.
        const bool wantsPackage = request.find("KORVA.zip") != std::string::npos;
        const std::string body = wantsPackage ? "" : "1.7 January 1, 2023";
        const std::uint64_t length = wantsPackage ? package.size : body.size();
        bool ok = sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) +
                                      "\r\nConnection: close\r\n\r\n" + body);
        // A failed send skips the remaining entries and the end record; the socket is closed
        // either way and the next connection awaited.
        for (std::size_t i = 0; wantsPackage && ok && i < package.headers.size(); ++i) {
            ok = sendAll(socket, package.headers[i]) && sendAll(socket, package.block);
        }
        if (wantsPackage && ok) sendAll(socket, package.end);
        ::close(socket);
    }
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
double statusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kB = 0;
    // On the matching name the number after it is read; otherwise the rest of that line is
    // skipped, and a field never found gives 0.
    while (status >> name) {
        if (name == field + ":") {
            status >> kB;
            break;
        }
        status.ignore(4096, '\n');
    }
    // The kB are 1024 bytes, turned into MB of 10^6: 500000 kB gives 512 MB.
    return kB * 1024 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which the check below rejects with exit 2, apart
    // from the failure code 1.
    const int mebibytes = argc > 1 ? std::atoi(argv[1]) : 400;
    if (mebibytes <= 0) {
        std::fprintf(stderr, "usage: %s [MiB] [desktop folder]\n", argv[0]);
        return 2;
    }

    // The server's process is forked before Qt starts any thread; its memory is its own.
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname writes back
    // into address for websource.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t addressLength = sizeof address;
    if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr*>(&address), addressLength) ||
        ::listen(listening, 4) ||
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &addressLength)) {
        std::perror("server");
        return 2;
    }
    const pid_t server = ::fork();
    // The child never returns from serve and builds its own Package, so the package data stays out
    // of the parent's measured memory.
    if (server == 0) serve(listening, Package(mebibytes));
    ::close(listening);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir desktop(argc > 2 ? QDir(argv[2]).filePath("korva-download-XXXXXX")
                                   : QDir::tempPath() + "/korva-download-XXXXXX");
    Module1::startValues();
    Module1::version = "1.61 December 31, 2021";
    Module1::websource =
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/classes/programs/";
    // The network always counts as present, and the desktop is the temporary folder, so the
    // package lands at desktop/KORVA.zip.
    platform::Network::Query().Replace([] { return true; });
    platform::SpecialFolder::DesktopLocator().Replace(
        [&desktop] { return platform::FolderItem(desktop.path()); });

    QEventLoop loop;
    QElapsedTimer clock;
    qint64 elapsedNs = 0;
    std::string failure;
    // The download's end shows as the finished file being opened: the opener records the time and
    // ends the loop instead of opening anything.
    platform::FolderItem::Opener().Replace([&](const platform::FolderItem&) {
        elapsedNs = clock.nsecsElapsed();
        loop.quit();
        return true;
    });

    auto& window = WindowDownload();
    // The window's own error handler is kept and called after the message is recorded, so the
    // window behaves as usual and the loop also ends on failure.
    auto report = window.FileDownloader().Error;
    window.FileDownloader().Error = [&](platform::URLConnection& c,
                                        const platform::PlatformError& e) {
        failure = e.what();
        report(c, e);
        loop.quit();
    };
    // Pending events run first so the idle high-water mark already includes the window's setup.
    QCoreApplication::processEvents();
    const double idleMB = statusMB("VmHWM");
    clock.start();
    window.PushButton2().Press();
    loop.exec();
    // VmHWM is the peak since start, so its difference from the idle figure is the growth the
    // download caused; VmRSS is what stays held after.
    const double peakMB = statusMB("VmHWM");
    const double heldMB = statusMB("VmRSS");

    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    const QFileInfo file(desktop.filePath("KORVA.zip"));
    // A missing or short file fails too, as its size then differs from the package's.
    if (!failure.empty() || static_cast<std::uint64_t>(file.size()) != Package(mebibytes).size) {
        std::fprintf(stderr, "the download failed: %s\n", failure.c_str());
        return 1;
    }
    // The time runs from the press to the opener's call: 400 MiB in 2 s reports 200 MiB/s.
    const double seconds = static_cast<double>(elapsedNs) / 1e9;
    const double mib = static_cast<double>(file.size()) / (1 << 20);
    std::printf(
        "download of %d MiB: %.2f s, %.0f MiB/s; peak memory %.1f MB, %.1f MB over the idle "
        "program's %.1f MB (goal: %.0f MB); %.1f MB held after\n",
        mebibytes, seconds, mib / seconds, peakMB, peakMB - idleMB, idleMB, kGoalMB, heldMB);
    // Only memory growth decides the exit code; throughput is reported but has no goal.
    if (peakMB - idleMB > kGoalMB) {
        std::printf("the memory goal is missed\n");
        return 1;
    }
    return 0;
}
