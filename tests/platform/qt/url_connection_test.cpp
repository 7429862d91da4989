/*
 * Tests URLConnection against a local HTTPS test server whose certificate the fixture makes
 * trusted for each test and untrusted again afterwards. Each test sets the ReceivingProgressed,
 * FileReceived and Error callbacks, calls Send, then uses waitFor until a callback has recorded an
 * outcome. Progress callbacks pass the running byte count to server.received, so a reply served in
 * pieces sends its next piece only after the one before was reported. Folders from the
 * failing-disk support show that a save that fails keeps the old file and leaves nothing beside
 * it, and that short or interrupted writes still give the whole body.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/qt/folder_item.h"
#include "platform/qt/url_connection.h"
#include "tests/support/files.h"
#include "tests/support/test_server.h"
#include "tests/support/waiting.h"

namespace {

using korva::test::DiskFault;
using korva::test::Reply;
using korva::test::TestServer;
using korva::test::waitFor;
using platform::FolderItem;
using platform::URLConnection;

// A local HTTPS server whose certificate the process trusts, and a scratch folder.
class Connection : public testing::Test {
  protected:
    // The saved default plus the server's certificate becomes the process-wide default, so every
    // connection made in the test trusts the server; TearDown restores the saved one so later
    // tests do not inherit that trust.
    void SetUp() override {
        ASSERT_TRUE(desktop.isValid());
        QSslConfiguration trusting = untrusting_;
        trusting.addCaCertificate(TestServer::trustedCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(untrusting_); }

    QStringList desktopFiles() const { return korva::test::filesIn(desktop.path()); }

    TestServer server;
    QTemporaryDir desktop;

  private:
    // Initialised when the fixture is constructed, before SetUp changes the default, so it holds
    // the configuration without the server's certificate.
    const QSslConfiguration untrusting_ = QSslConfiguration::defaultConfiguration();
};

TEST_F(Connection, ReportsEachPieceAsItArrivesThenTheWholeFile) {
    QByteArray body;
    // Numbers 0 to 19,999, each followed by a space: 20 + 270 + 3,600 + 45,000 + 60,000 = 108,890
    // bytes.
    for (int i = 0; i < 20'000; ++i) body += QByteArray::number(i) + ' ';
    // Each piece goes out once the one before has been reported.
    server.serve("piece.bin", {200, body, Reply::Ending::Whole, 5});
    URLConnection connection;
    std::string pieces;
    std::int64_t lastReceived = 0;
    std::string receivedUrl;
    std::int64_t receivedStatus = 0;
    QString receivedFile;
    // `received` must equal the total length of all pieces so far, so it is a running total, not
    // the size of the latest piece.
    connection.ReceivingProgressed = [&](URLConnection& c, std::int64_t received,
                                         std::int64_t total, const std::string& data) {
        EXPECT_EQ(&c, &connection);
        EXPECT_EQ(total, body.size());
        pieces += data;
        EXPECT_EQ(received, static_cast<std::int64_t>(pieces.size()));
        lastReceived = received;
        // Without this the server holds back the next piece and the wait times out.
        server.received(received);
    };
    connection.FileReceived = [&](URLConnection&, const std::string& url, std::int64_t status,
                                  const FolderItem& file) {
        receivedUrl = url;
        receivedStatus = status;
        receivedFile = file.NativePath();
    };
    connection.Error = [](URLConnection&, const platform::PlatformError& e) {
        ADD_FAILURE() << e.what();
    };
    const std::string url = server.folder() + "piece.bin";
    const FolderItem destination = FolderItem(desktop.path()).Child("piece.bin");
    connection.Send("GET", url, destination, 60);
    // Busy is true once Send returns and false by the time FileReceived has run.
    EXPECT_TRUE(connection.Busy());
    ASSERT_TRUE(waitFor([&] { return !receivedFile.isEmpty(); }));
    EXPECT_FALSE(connection.Busy());
    EXPECT_EQ(pieces, body.toStdString());
    EXPECT_EQ(lastReceived, body.size());
    EXPECT_EQ(receivedUrl, url);
    EXPECT_EQ(receivedStatus, 200);
    EXPECT_EQ(receivedFile, destination.NativePath());
    QFile file(receivedFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
}

// A check that keeps the body it is shown and refuses it.
class Refusing : public platform::BodyCheck {
  public:
    // Holds a reference, so `seen` must outlive the check; in the test it lives until the wait has
    // finished.
    explicit Refusing(std::string& seen) : seen_(seen) {}
    void Add(std::string_view piece) override { seen_ += piece; }
    // Always gives a reason, so every body is refused once it has been added in full.
    std::optional<std::string> Refusal() const override { return "it is not what was asked"; }

  private:
    std::string& seen_;
};

// A transfer that fails after it has begun writing reports why, keeps the file it was to
// replace and leaves nothing beside it.
TEST_F(Connection, AFailedTransferKeepsTheOldFileAndLeavesNothingBeside) {
    // Both disk-fault cases expect this text, since the failing disk fails sync and close with
    // EIO.
    const std::string saveFailed =
        std::string("The download could not be saved: ") + std::strerror(EIO);
    const std::string url = server.folder() + "KORVA.zip";
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<DiskFault> fault;
        std::string error;
        bool refused = false;  // by its check, which sees the whole body first
    };
    const Case cases[] = {
        {"sync fails", QByteArray(50'000, 'p'), DiskFault::SyncFails, saveFailed},
        {"close fails", QByteArray(50'000, 'p'), DiskFault::CloseFails, saveFailed},
        {"no bytes", "", std::nullopt, "The reply to " + url + " is empty."},
        {"refused", QByteArray(50'000, 'p'), std::nullopt,
         "The reply to " + url + " is refused: it is not what was asked.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder =
            c.fault ? korva::test::failingFolder(desktop.path(), *c.fault) : desktop.path();
        const QString old = folder + "/KORVA.zip";
        korva::test::writeFile(old, "an older package");
        // Each case serves KORVA.zip again with its own body.
        server.serve("KORVA.zip", {200, c.body, Reply::Ending::Whole, 3});
        URLConnection connection;
        connection.ReceivingProgressed = [this](URLConnection&, std::int64_t received, std::int64_t,
                                                const std::string&) { server.received(received); };
        std::optional<std::string> error;
        connection.Error = [&](URLConnection&, const platform::PlatformError& e) {
            error = e.what();
        };
        // A transfer that succeeds when it should fail still ends the wait, and then fails the
        // message check instead of hanging.
        connection.FileReceived = [&](URLConnection&, const std::string&, std::int64_t,
                                      const FolderItem&) { error = "received"; };
        std::string seen;
        connection.Send("GET", url, FolderItem(old), 60,
                        c.refused ? std::make_unique<Refusing>(seen) : nullptr);
        ASSERT_TRUE(waitFor([&] { return error.has_value(); }));
        EXPECT_EQ(*error, c.error);
        if (c.refused) {
            EXPECT_EQ(seen, c.body.toStdString());
        }
        EXPECT_FALSE(connection.Busy());
        // The old contents survive and the folder holds only KORVA.zip, so no partly written file
        // remains.
        EXPECT_EQ(korva::test::contentsOf(old), "an older package");
        EXPECT_EQ(korva::test::filesIn(folder), QStringList{"KORVA.zip"});
    }
}

// A disk that takes a few bytes at a time, or a write interrupted by a signal before it
// takes anything, still gets the whole download, byte for byte.
TEST_F(Connection, ShortAndInterruptedWritesStillGiveTheWholeFile) {
    QByteArray body;
    // The loop stops once the body reaches at least 100,003 bytes; it is not cut to that length.
    for (int i = 0; body.size() < 100'003; ++i) body += QByteArray::number(i * 7919) + ',';
    // Served once; each fault's run makes its own request for it.
    server.serve("KORVA.zip", {200, body});
    for (const DiskFault fault : {DiskFault::WritesComeShort, DiskFault::WritesAreInterrupted}) {
        SCOPED_TRACE(korva::test::marker(fault));
        const QString folder = korva::test::failingFolder(desktop.path(), fault);
        const QString path = folder + "/KORVA.zip";
        korva::test::writeFile(path, "an older package");
        URLConnection connection;
        std::optional<std::string> outcome;
        connection.Error = [&](URLConnection&, const platform::PlatformError& e) {
            outcome = e.what();
        };
        connection.FileReceived = [&](URLConnection&, const std::string&, std::int64_t,
                                      const FolderItem&) { outcome = "received"; };
        connection.Send("GET", server.folder() + "KORVA.zip", FolderItem(path), 60);
        ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, "received");
        const QByteArray saved = korva::test::contentsOf(path);
        EXPECT_TRUE(saved == body) << "saved " << saved.size() << " of " << body.size() << " bytes";
        EXPECT_EQ(korva::test::filesIn(folder), QStringList{"KORVA.zip"});
    }
}

// Each address lacks a web scheme or a host: empty, no scheme, file, ftp, and https with an empty
// host.
TEST_F(Connection, RequestsOnlyWebAddresses) {
    for (const char* address :
         {"", "korva.example/classes/programs/KORVA.zip", "file:///etc/hostname",
          "ftp://127.0.0.1/KORVA.zip", "https:///KORVA.zip"}) {
        SCOPED_TRACE(address);
        URLConnection connection;
        EXPECT_THROW(connection.SendSync("GET", address, 30), platform::NetworkException);
        EXPECT_THROW(connection.Send("GET", address, FolderItem(desktop.filePath("x.zip")), 60),
                     platform::NetworkException);
        // Both calls throw before a transfer starts, so the connection stays idle and no file is
        // made on the desktop.
        EXPECT_FALSE(connection.Busy());
    }
    EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(Connection, RunsOneTransferAtATimeAndStopsItSilently) {
    // The reply stops partway, so the transfer stays in progress until it is stopped.
    server.serve("slow.bin", {200, QByteArray(10'000, 'x'), Reply::Ending::StallHalfway});
    URLConnection connection;
    int events = 0;
    connection.ReceivingProgressed = [&](URLConnection&, std::int64_t, std::int64_t,
                                         const std::string&) { ++events; };
    connection.FileReceived = [&](URLConnection&, const std::string&, std::int64_t,
                                  const FolderItem&) { ++events; };
    connection.Error = [&](URLConnection&, const platform::PlatformError&) { ++events; };
    const std::string url = server.folder() + "slow.bin";
    connection.Send("GET", url, FolderItem(desktop.filePath("slow.bin")), 60);
    // Waiting for the first event makes sure the transfer has begun before the second calls.
    ASSERT_TRUE(waitFor([&] { return events > 0; }));

    // While a transfer runs, a second Send or a SendSync throws.
    EXPECT_THROW(connection.Send("GET", url, FolderItem(desktop.filePath("other.bin")), 60),
                 platform::PlatformError);
    EXPECT_THROW(connection.SendSync("GET", url, 30), platform::PlatformError);
    const int before = events;
    // Disconnect reports nothing: no callback runs afterwards, the connection is idle, the server
    // sees its connection closed and no file is saved.
    connection.Disconnect();
    EXPECT_FALSE(connection.Busy());
    ASSERT_TRUE(waitFor([this] { return server.closedConnections() == 1; }));
    EXPECT_EQ(events, before);
    EXPECT_TRUE(desktopFiles().isEmpty());
    // Only the first Send reached the server; the refused calls sent nothing.
    EXPECT_EQ(server.requests("slow.bin"), 1);
}

}  // namespace
