// The driver library: Firebird's object API behind the connection's driver interface.
#include "driver/FbClient.h"
#include "driver/FbHeader.h"
#include "driver/FbStatus.h"
#include "platform/sql/SQLDriver.h"

#include <firebird/Interface.h>

#include <atomic>
#include <csignal>
#include <cstring>

using namespace Firebird;

namespace veq {
namespace {

// Set once the engine of this process has been shut down (by fb_shutdown,
// whoever called it): no attachment of it is usable from then on.
std::atomic<bool> engineDown{false};
// The engine took a signal for itself: its handler runs during its first
// attach, before the program's are back in place.
std::atomic<bool> downBySignal{false};

// Registered with the client library through fb_shutdown_callback. Setting engineDown makes every
// Attachment::Alive return false at once, with no call into the engine. It returns 0 in every
// case.
int onEngineShutdown(int reason, int, void*)
{
    engineDown = true;
    // Only for a signal does downBySignal get set, which Driver::StoppedBySignal then reports.
    if (reason == fb_shutrsn_signal) {
        downBySignal = true;
        raise(SIGTERM); // reaches the program when its handler is back already
    }
    return 0;
}

// Errors after which the attachment is gone: the engine or the database was
// shut down, or the link to it broke.
bool ConnectionLost(const IStatus* st)
{
    // One match of any of these codes is enough; the whole error vector is searched for each code.
    for (long code : {isc_att_shutdown, isc_shutdown, isc_network_error, isc_net_read_err, isc_net_write_err})
        if (fb::HasError(st, code))
            return true;
    return false;
}

// Releases a Firebird interface pointer unless it was handed on.
template <class T>
struct FbRef {
    T* p = nullptr;
    FbRef() = default;
    explicit FbRef(T* q) : p(q) {}
    FbRef(const FbRef&) = delete;
    FbRef& operator=(const FbRef&) = delete;
    ~FbRef() { if (p) p->release(); }
    T* operator->() const { return p; }
    // Hands the pointer on and leaves p null, so the destructor releases nothing.
    T* take() { T* q = p; p = nullptr; return q; }
};

TColumnType columnType(unsigned sqlType)
{
    // The low bit of a Firebird SQL type only marks a column that may be null, so it is masked
    // off. For example, a nullable INTEGER comes as SQL_LONG + 1 and still maps to Int32.
    switch (sqlType & ~1u) {
    case SQL_TEXT: return TColumnType::Char;
    case SQL_VARYING: return TColumnType::VarChar;
    case SQL_SHORT: return TColumnType::Int16;
    case SQL_LONG: return TColumnType::Int32;
    case SQL_INT64: return TColumnType::Int64;
    case SQL_FLOAT: return TColumnType::Float;
    case SQL_DOUBLE: case SQL_D_FLOAT: return TColumnType::Double;
    case SQL_TIMESTAMP: return TColumnType::Timestamp;
    case SQL_TYPE_DATE: return TColumnType::Date;
    case SQL_TYPE_TIME: return TColumnType::Time;
    case SQL_BLOB: return TColumnType::Blob;
    case SQL_BOOLEAN: return TColumnType::Boolean;
    default: return TColumnType::Other;
    }
}

class Attachment;

// Holds one query's transaction, statement, metadata and result set. Open must succeed before
// Fetch or ReadBlob, and each Fetch overwrites FRow in place. Columns' Offset and NullOffset index
// into that buffer.
class Cursor final : public TSQLCursor {
public:
    Cursor(std::shared_ptr<Attachment> owner, IMaster* master) : FOwner(std::move(owner)), FMaster(master) {}
    ~Cursor() override;

    bool Open(IAttachment* att, const std::string& sql, int dialect, TDriverError& error);
    const std::vector<TColumnInfo>& Columns() const override { return FColumns; }
    unsigned RowSize() const override { return unsigned(FRow.size()); }
    const unsigned char* Row() const override { return FRow.data(); }
    bool Fetch(TDriverError& error) override;
    bool ReadBlob(const unsigned char* row, int column, std::string& out, TDriverError& error) override;

private:
    bool fail(fb::Status* st, TDriverError& error);
    // Clears FSt before each sequence of calls, so an error left by an earlier call is not read as
    // a new one.
    fb::Status* status() { FSt.init(); return &FSt; }

    std::shared_ptr<Attachment> FOwner; // keeps the attachment until the cursor ends
    IMaster* FMaster;
    IAttachment* FAtt = nullptr;
    ITransaction* FTra = nullptr;
    IStatement* FStmt = nullptr;
    IResultSet* FRs = nullptr;
    IMessageMetadata* FMeta = nullptr;
    std::vector<TColumnInfo> FColumns;
    std::vector<unsigned char> FRow;
    bool FDone = false;
    // Built from FMaster, so it must stay declared after FMaster, because members are initialised
    // in declaration order.
    fb::Status FSt{FMaster}; // reused: one per cursor, not per row
};

// Owns the IAttachment. Every Cursor holds a shared_ptr to it, so the detach in the destructor
// comes only after the last cursor has committed its transaction.
class Attachment final : public TSQLDriverConnection, public std::enable_shared_from_this<Attachment> {
public:
    Attachment(IMaster* master, IAttachment* att, int dialect) : FMaster(master), FAtt(att), FDialect(dialect) {}
    // False once any cursor has seen a connection-lost error, or the engine of the process has
    // shut down.
    bool Alive() const override { return !FLost && !engineDown; }
    void MarkLost() { FLost = true; }
    ~Attachment() override
    {
        fb::Status st(FMaster);
        // A successful detach ends the interface; only when it fails is the pointer released by
        // hand. The same pattern is used for close, free and commit below.
        FAtt->detach(&st);
        if (st.failed())
            FAtt->release();
    }
    std::unique_ptr<TSQLCursor> Query(const std::string& sql, TDriverError& error) override
    {
        // shared_from_this requires that this object be owned by a shared_ptr, which Connect
        // ensures with make_shared.
        auto cursor = std::make_unique<Cursor>(shared_from_this(), FMaster);
        if (!cursor->Open(FAtt, sql, FDialect, error))
            return nullptr;
        return cursor;
    }

private:
    IMaster* FMaster;
    IAttachment* FAtt;
    int FDialect;
    std::atomic<bool> FLost{false};
};

// Always returns false, so callers can write return fail(...). When the error means the link is
// gone, the owning attachment is marked lost for later Alive checks.
bool Cursor::fail(fb::Status* st, TDriverError& error)
{
    error.Kind = TDriverErrorKind::Statement;
    error.Message = fb::StatusText(FMaster, st);
    if (ConnectionLost(st))
        FOwner->MarkLost();
    return false;
}

// The order is required: prepare needs the transaction, the row buffer needs the metadata, and
// openCursor needs both. On failure, whatever was already acquired stays in the members and is
// freed by the destructor.
bool Cursor::Open(IAttachment* att, const std::string& sql, int dialect, TDriverError& error)
{
    FAtt = att;
    fb::Status* st = status();
    // The program only reads: read only, read committed, record version, wait.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    FTra = att->startTransaction(st, sizeof tpb, tpb);
    if (st->failed())
        return fail(st, error);
    FStmt = att->prepare(st, FTra, unsigned(sql.size()), sql.data(), unsigned(dialect),
                         IStatement::PREPARE_PREFETCH_METADATA);
    if (st->failed())
        return fail(st, error);
    FMeta = FStmt->getOutputMetadata(st);
    if (st->failed())
        return fail(st, error);
    // The metadata calls share st but are not checked one by one. An error in the loop surfaces at
    // the check after the buffer is sized.
    const unsigned n = FMeta->getCount(st);
    FColumns.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        TColumnInfo& c = FColumns[i];
        c.Name = FMeta->getAlias(st, i);
        c.Type = columnType(FMeta->getType(st, i));
        c.Scale = FMeta->getScale(st, i);
        c.SubType = FMeta->getSubType(st, i);
        c.Length = FMeta->getLength(st, i);
        c.Offset = FMeta->getOffset(st, i);
        c.NullOffset = FMeta->getNullOffset(st, i);
    }
    // One buffer for the whole output message. Each fetch writes every column into it at the
    // offset recorded above.
    FRow.assign(FMeta->getMessageLength(st), 0);
    if (st->failed())
        return fail(st, error);
    // Passing FMeta as the output format keeps the fetched layout identical to FColumns' offsets.
    FRs = FStmt->openCursor(st, FTra, nullptr, nullptr, FMeta, 0);
    if (st->failed())
        return fail(st, error);
    return true;
}

bool Cursor::Fetch(TDriverError& error)
{
    // After the end of the rows or an error, later calls return false without touching the result
    // set again.
    if (FDone)
        return false;
    fb::Status* st = status();
    const int r = FRs->fetchNext(st, FRow.data());
    if (st->failed()) {
        FDone = true;
        return fail(st, error);
    }
    // Any result other than RESULT_OK, such as RESULT_NO_DATA at the end, ends the cursor without
    // an error.
    if (r != IStatus::RESULT_OK) {
        FDone = true;
        return false;
    }
    return true;
}

// The column's bytes in the row hold the blob id, and the blob is read in the cursor's
// transaction. Reading goes in 32 KiB pieces until getSegment returns neither OK nor SEGMENT,
// where SEGMENT means the segment continues in the next call. On error, out keeps what was read so
// far.
bool Cursor::ReadBlob(const unsigned char* row, int column, std::string& out, TDriverError& error)
{
    out.clear();
    const TColumnInfo& c = FColumns.at(size_t(column));
    ISC_QUAD id;
    std::memcpy(&id, row + c.Offset, sizeof id);
    fb::Status* st = status();
    IBlob* blob = FAtt->openBlob(st, FTra, &id, 0, nullptr);
    if (st->failed())
        return fail(st, error);
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(st, sizeof buf, buf, &got);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
            out.append(buf, got);
        else
            break;
    }
    // The loop stops both at the end of the blob and on an error; only the status tells them
    // apart.
    const bool bad = st->failed();
    if (bad) {
        blob->release();
        return fail(st, error);
    }
    blob->close(st);
    if (st->failed())
        blob->release();
    return true;
}

// Frees the result set, then the metadata, then the statement, then commits the read-only
// transaction. The init between steps keeps one failure from being read as the next one's. FOwner
// is destroyed after this body, so the detach comes last.
Cursor::~Cursor()
{
    fb::Status* st = status();
    if (FRs) {
        FRs->close(st);
        if (st->failed())
            FRs->release();
        st->init();
    }
    if (FMeta)
        FMeta->release();
    if (FStmt) {
        FStmt->free(st);
        if (st->failed())
            FStmt->release();
        st->init();
    }
    if (FTra) {
        FTra->commit(st);
        if (st->failed())
            FTra->release();
    }
}

class Driver final : public TSQLDriver {
public:
    explicit Driver(IMaster* master) : FMaster(master) {}

    bool StoppedBySignal() const override { return downBySignal; }

    // Only a file flagged read-write is refused here. Unknown goes on to the attach, where the
    // engine's error is classified below.
    std::shared_ptr<TSQLDriverConnection> Connect(const TConnectParams& p, TDriverError& error) override
    {
        // Attaching a file not flagged read-only writes its header page, and
        // every transaction its inventory, whoever attaches: it is not opened.
        if (fb::FlaggedAccessMode(p.Database) == fb::TAccessMode::ReadWrite) {
            error.Kind = TDriverErrorKind::NotReadOnly;
            return nullptr;
        }
        fb::Status status(FMaster);
        // Database triggers are skipped where the engine allows it (SYSDBA and
        // the database's owner); on a read-only file they cannot write anyway.
        IAttachment* att = attach(p, true, &status);
        // Skipping triggers needs privileges; without them, the attach is retried once with
        // triggers enabled.
        if (status.failed() && fb::HasError(&status, isc_adm_task_denied)) {
            status.init();
            att = attach(p, false, &status);
        }
        if (status.failed()) {
            fb::Status* st = &status;
            // Each kind is chosen by the first group with a matching code. For example, a wrong
            // password falls under Credentials, and an unreadable file under DatabaseFile.
            if (fb::HasError(st, isc_login) || fb::HasError(st, isc_psw_attach) || fb::HasError(st, isc_no_priv))
                error.Kind = TDriverErrorKind::Credentials;
            else if (fb::HasError(st, isc_io_error) || fb::HasError(st, isc_bad_db_format) || fb::HasError(st, isc_io_open_err))
                error.Kind = TDriverErrorKind::DatabaseFile;
            else
                error.Kind = TDriverErrorKind::Other;
            error.Message = fb::StatusText(FMaster, st);
            return nullptr;
        }
        return std::make_shared<Attachment>(FMaster, att, p.Dialect);
    }

private:
    // Errors from the builder calls accumulate in st, and attachDatabase runs only if none
    // occurred. The buffer and the provider are freed on every path, and the result is null on
    // failure.
    IAttachment* attach(const TConnectParams& p, bool withoutTriggers, fb::Status* st)
    {
        IXpbBuilder* dpb = FMaster->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(st, isc_dpb_user_name, p.User.c_str());
        dpb->insertString(st, isc_dpb_password, p.Password.c_str());
        if (!p.Role.empty())
            dpb->insertString(st, isc_dpb_sql_role_name, p.Role.c_str());
        dpb->insertInt(st, isc_dpb_sql_dialect, p.Dialect);
        // With character set NONE, text reaches the program as stored, without conversion.
        dpb->insertString(st, isc_dpb_lc_ctype, "NONE");
        // Sweeping old record versions would write pages of a read-write file.
        dpb->insertInt(st, isc_dpb_no_garbage_collect, 1);
        if (withoutTriggers)
            dpb->insertInt(st, isc_dpb_no_db_triggers, 1);
        IProvider* prov = FMaster->getDispatcher();
        IAttachment* att = nullptr;
        if (!st->failed())
            att = prov->attachDatabase(st, p.Database.c_str(), dpb->getBufferLength(st), dpb->getBuffer(st));
        dpb->dispose();
        prov->release();
        return att;
    }

    IMaster* FMaster;
};

} // namespace
} // namespace veq

extern "C" __attribute__((visibility("default"))) veq::TSQLDriver* getSQLDriverINTERBASE(const char* vendorLib,
                                                                                           veq::TDriverError* error)
{
    std::string why;
    Firebird::IMaster* master = veq::fb::LoadClient(vendorLib ? vendorLib : "", why);
    if (!master) {
        if (error) {
            error->Kind = veq::TDriverErrorKind::ClientLibrary;
            error->Message = why;
        }
        return nullptr;
    }
    // Told when the engine shuts down, so that connections know they are gone.
    using ShutdownCallbackFunc = ISC_STATUS (*)(ISC_STATUS*, int (*)(int, int, void*), int, void*);
    // The static makes registration happen once per process, on the first call that loads a
    // client. Later calls, even with another library, do not register again. If registration
    // fails, the only effect is that engineDown is never set.
    static const bool registered = [&] {
        auto reg = reinterpret_cast<ShutdownCallbackFunc>(veq::fb::ClientSymbol(vendorLib ? vendorLib : "", "fb_shutdown_callback"));
        ISC_STATUS_ARRAY status = {};
        return reg && reg(status, veq::onEngineShutdown, fb_shut_preproviders, nullptr) == 0;
    }();
    (void)registered;
    // The caller owns the returned driver.
    return new veq::Driver(master);
}
