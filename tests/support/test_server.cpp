/*
 * Serves files over HTTPS on a free loopback port inside the test process. Each connection buffers
 * bytes until its request head ends. The request is then counted by file and method, onRequest
 * runs, and answer sends the Reply registered by serve, or a 404. A body in pieces goes out one
 * piece at a time: answer sends the first and keeps the rest in paced_, and received lets each
 * further piece, or the closing reset, out only once the client has taken everything sent so far.
 * Each answer that is not silent replaces paced_, so only the latest body is paced.
 */
#include "tests/support/test_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <algorithm>
#include <memory>

namespace korva::test {
namespace {

// Removed from the front of a requested path, so requests and replies are keyed by bare file name;
// any other path keeps its whole text as key.
const QString kFolder = "/classes/programs/";

// A file that cannot be read fails the test but still yields empty bytes, so the certificate or
// key made from it is null rather than the test stopping here.
QByteArray testFile(const QString& name) {
    QFile file(QStringLiteral(KORVA_TEST_CERTIFICATES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << name.toStdString();
    return file.readAll();
}

}  // namespace

QSslCertificate TestServer::trustedCertificate() {
    return QSslCertificate(testFile("trusted.crt"), QSsl::Pem);
}

TestServer::TestServer(Certificate certificate) {
    const QString name = certificate == Certificate::Trusted ? "trusted" : "untrusted";
    QSslConfiguration tls;
    tls.setLocalCertificate(QSslCertificate(testFile(name + ".crt"), QSsl::Pem));
    tls.setPrivateKey(QSslKey(testFile(name + ".key"), QSsl::Rsa, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(tls);

    QObject::connect(&server_, &QSslServer::pendingConnectionAvailable, &server_, [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
                // Taken before the new bytes are appended: once one head has been answered, later
                // bytes on that connection return early, so each connection yields at most one
                // request.
                const bool headComplete = received->contains("\r\n\r\n");
                received->append(socket->readAll());
                if (headComplete || !received->contains("\r\n\r\n")) return;
                // "GET /classes/programs/KORVA.zip HTTP/1.1" gives method GET and file KORVA.zip;
                // value() yields empty bytes for a part that is missing.
                const QList<QByteArray> requestLine =
                    received->left(received->indexOf("\r\n")).split(' ');
                methods_ << QString::fromLatin1(requestLine.value(0));
                QString file = QString::fromLatin1(requestLine.value(1));
                if (file.startsWith(kFolder)) file.remove(0, kFolder.size());
                ++requests_[file];
                if (onRequest) onRequest(file);
                answer(socket, file);
            });
            QObject::connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
                ++closed_;
                socket->deleteLater();
            });
        }
    });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0)) << server_.errorString().toStdString();
}

std::string TestServer::folder() const {
    return "https://127.0.0.1:" + std::to_string(server_.serverPort()) + kFolder.toStdString();
}

void TestServer::serve(const QString& file, Reply reply) { replies_[file] = std::move(reply); }

void TestServer::answer(QSslSocket* socket, const QString& file) {
    const Reply reply = replies_.value(file, Reply{404, "Not found"});
    // A silent reply writes nothing and leaves paced_ as it was.
    if (reply.ending == Reply::Ending::Silent) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                      (reply.status == 200 ? " OK" : " Failed") + "\r\n";
    const Reply::Ending ending = reply.ending;
    if (ending != Reply::Ending::NoLength && ending != Reply::Ending::CutHalfway &&
        ending != Reply::Ending::ResetHalfway) {
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const bool halfway =
        ending == Reply::Ending::DropHalfway || ending == Reply::Ending::StallHalfway ||
        ending == Reply::Ending::CutHalfway || ending == Reply::Ending::ResetHalfway;
    // Halfway endings send half the body, rounded down: a 7-byte body sends 3.
    const QByteArray body = halfway ? reply.body.left(reply.body.size() / 2) : reply.body;
    const bool reset = ending == Reply::Ending::ResetHalfway;
    const bool close = ending != Reply::Ending::StallHalfway && !reset;
    const qsizetype pieces = std::max(1, reply.pieces);
    QList<QByteArray> parts;  // none empty, so that each brings a report
    // Cuts fall at size*i/pieces: 10 bytes in 4 pieces cut at 0, 2, 5, 7 and 10, giving parts of
    // 2, 3, 2 and 3 bytes; ranges left empty when pieces outnumber bytes are dropped.
    for (qsizetype i = 0; i < pieces; ++i) {
        const qsizetype from = body.size() * i / pieces, to = body.size() * (i + 1) / pieces;
        if (to > from) parts << body.mid(from, to - from);
    }
    if (parts.isEmpty()) parts << QByteArray();
    // sent starts at the first part's size: the client must report at least that many body bytes
    // before the next part goes out.
    paced_ = {socket, parts.mid(1), parts.first().size(), close, reset};
    send(*socket, parts.first(), close && parts.size() == 1);
}

void TestServer::received(std::int64_t bytes) {
    // A deleted socket turns the QPointer null; a report below the total sent so far releases
    // nothing.
    if (!paced_.socket || bytes < paced_.sent) return;
    if (paced_.pieces.isEmpty()) {
        if (!paced_.reset) return;
        // Cleared first, so a later report cannot abort the connection again.
        paced_.reset = false;
        // Closed with a zero linger time, the connection ends with a reset, not a close.
        const linger abortive{1, 0};
        ::setsockopt(static_cast<int>(paced_.socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                     &abortive, sizeof abortive);
        paced_.socket->abort();
        return;
    }
    const QByteArray piece = paced_.pieces.takeFirst();
    paced_.sent += piece.size();
    send(*paced_.socket, piece, paced_.close && paced_.pieces.isEmpty());
}

void TestServer::send(QSslSocket& socket, const QByteArray& piece, bool closeAfter) {
    socket.write(piece);
    // disconnectFromHost lets the written data go out before closing, unlike the abort in
    // received.
    if (closeAfter) socket.disconnectFromHost();
}

}  // namespace korva::test
