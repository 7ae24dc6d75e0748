#pragma once

#include <memory>

class FbDatabase;
class FbTransactionPrivate;

struct FbTransactionOptions
{
    enum Isolation { ReadCommitted, Snapshot };
    Isolation isolation = ReadCommitted;
    bool wait = true;
    bool readOnly = false;
};

// A transaction on one attachment. start() opens it; commit() and rollback() end it;
// commitRetaining() keeps it open. The destructor rolls back a transaction still open.
class FbTransaction
{
public:
    explicit FbTransaction(FbDatabase& db, const FbTransactionOptions& options = {});
    ~FbTransaction();
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    bool isActive() const;
    FbDatabase& database() const;
    const FbTransactionOptions& options() const;

    FbTransactionPrivate* d() const { return m_d.get(); }

private:
    std::unique_ptr<FbTransactionPrivate> m_d;
};
