/*
 * Lets a test inspect the HTTP requests a client really sent. accept() hooks up new connections,
 * the readyRead handler gathers bytes until the request head is complete, record() parses the head
 * into a Hit, and then the status line goes out and the connection closes. A hit is therefore in
 * hits() before its answer leaves, so its sender may still be busy when a test first sees it.
 */
#pragma once

#include <memory>

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A collection service on 127.0.0.1 for the analytics tests: records each request it is sent
// (request line, headers in order, query pairs as they arrived) and answers with a fixed status,
// or never answers when the status is 0. Runs on the test's thread, so the test must spin its event loop (QTRY_*) while
// hits arrive.
class HitServer
{
public:
    using Pair = QPair<QByteArray, QByteArray>;

    struct Hit
    {
        QByteArray method;
        QByteArray path;
        QByteArray rawQuery;
        QList<Pair> headers; // names in lower case, in the order received
        QList<Pair> params;  // still percent-encoded, in the order received

        QStringList names() const
        {
            QStringList out;
            for (const Pair& p : params)
                out << QString::fromLatin1(p.first);
            return out;
        }
        bool has(const char* name) const { return raw(name) != nullptr; }
        // Gives the first match, or null when the name is absent; a name sent with an empty value
        // gives a pointer to an empty array. The pointer is into params, so the Hit must outlive
        // it.
        const QByteArray* raw(const char* name) const
        {
            for (const Pair& p : params)
                if (p.first == name)
                    return &p.second;
            return nullptr;
        }
        // An absent name and an empty value both come back empty; has() tells them apart. A "+"
        // stays a "+".
        QString value(const char* name) const
        {
            const QByteArray* r = raw(name);
            return r ? QUrl::fromPercentEncoding(*r) : QString();
        }
        // Names are stored in lower case and compared exactly, so ask for "accept", not "Accept".
        QByteArray header(const char* name) const
        {
            for (const Pair& h : headers)
                if (h.first == name)
                    return h.second;
            return {};
        }
    };

    explicit HitServer(int status = 204) : m_status(status)
    {
        // Port 0 lets the system pick a free port; baseAddress() reads back the one chosen.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString baseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<Hit>& hits() const { return m_hits; }
    void setStatus(int status) { m_status = status; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // A head can arrive in several pieces, so the bytes are kept per connection until the
            // blank line shows up.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                record(buffer->left(end));
                buffer->clear();
                if (m_status == 0)
                    return;
                socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                              " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                // Pending bytes are still written before the socket closes, so the answer is not
                // cut off.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void record(const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        Hit hit;
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        hit.method = request.value(0);
        const QByteArray target = request.value(1);
        // For "/g/collect?v=2&en=" the path is "/g/collect" and the pairs are v with "2" and en
        // with an empty value.
        const qsizetype q = target.indexOf('?');
        hit.path = q < 0 ? target : target.left(q);
        hit.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
        if (!hit.rawQuery.isEmpty()) {
            for (const QByteArray& part : hit.rawQuery.split('&')) {
                const qsizetype eq = part.indexOf('=');
                hit.params.append({part.left(eq), eq < 0 ? QByteArray() : part.mid(eq + 1)});
            }
        }
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                hit.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
        }
        m_hits.append(hit);
    }

    QTcpServer m_server;
    QList<Hit> m_hits;
    int m_status;
};
