#pragma once

#include <QBuffer>

// A device that accepts `limit` bytes and then fails every write, as a full disk does: the writer
// under test sees a short write with "No space left on device" as the error text. What was accepted
// stays readable through buffer().
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (size() + len > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, len);
    }

private:
    qint64 m_limit;
};
