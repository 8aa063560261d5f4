#pragma once
// What passes between the connection and the driver library it loads.
// The library exports, with C linkage, an entry of type TGetSQLDriverFunc that
// receives the client library's file name. Both sides come from one build, so
// C++ objects cross; exceptions do not: failures come back as TDriverError.
// Column values arrive as the server's raw row buffer; the connection makes text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veq {

enum class TDriverErrorKind {
    None,
    ClientLibrary, // the client library cannot be loaded or is not a Firebird client
    DatabaseFile,  // the file is missing, unreadable or not a database
    Credentials,   // user name or password refused
    Statement,     // prepare, execute or fetch failed
    NotReadOnly,   // the file is not flagged read-only: attaching it would write it
    Other,
};

struct TDriverError {
    TDriverErrorKind Kind = TDriverErrorKind::None;
    std::string Message; // the server's or the system's text
};

enum class TColumnType : uint8_t {
    Char,      // fixed length, blank padded
    VarChar,   // 2-byte length, then the bytes
    Int16,
    Int32,
    Int64,     // the three integer types carry Scale
    Float,
    Double,
    Timestamp, // ISC_DATE then ISC_TIME; dialect 1 DATE arrives as this
    Date,
    Time,
    Blob,      // ISC_QUAD id; read with TSQLCursor::ReadBlob
    Boolean,
    Other,
};

struct TColumnInfo {
    std::string Name;  // the server's name for the column (alias)
    TColumnType Type = TColumnType::Other;
    int Scale = 0;     // power of ten of the integer types, <= 0
    int SubType = 0;   // of blobs: 1 text
    unsigned Length = 0;
    unsigned Offset = 0;
    unsigned NullOffset = 0; // int16 in the row, -1 for NULL
};

// One open SELECT inside its own read-only transaction; destroying it ends both.
class TSQLCursor {
public:
    virtual ~TSQLCursor() = default;
    virtual const std::vector<TColumnInfo>& Columns() const = 0;
    virtual unsigned RowSize() const = 0;
    // Moves to the next row; false past the last one, or on failure with error set.
    virtual bool Fetch(TDriverError& error) = 0;
    // Buffer of the row last fetched (RowSize bytes, laid out as Columns say).
    virtual const unsigned char* Row() const = 0;
    // Whole content of a blob column of a row buffer of this cursor.
    virtual bool ReadBlob(const unsigned char* row, int column, std::string& out, TDriverError& error) = 0;
};

struct TConnectParams {
    std::string Database; // plain path: attached embedded
    std::string User;
    std::string Password;
    std::string Role;     // empty: none
    int Dialect = 1;
};

class TSQLDriverConnection {
public:
    virtual ~TSQLDriverConnection() = default;
    // Prepares and opens a SELECT; null on failure with error set.
    virtual std::unique_ptr<TSQLCursor> Query(const std::string& sql, TDriverError& error) = 0;
    // False once the engine or the database was shut down under it, or its link broke.
    virtual bool Alive() const = 0;
};

class TSQLDriver {
public:
    virtual ~TSQLDriver() = default;
    // Null on failure with error set. Cursors keep their attachment alive.
    virtual std::shared_ptr<TSQLDriverConnection> Connect(const TConnectParams& params, TDriverError& error) = 0;
    // Whether the engine shut itself down on a signal that it took for itself.
    virtual bool StoppedBySignal() const = 0;
};

} // namespace veq

// The exported entry: a new driver (owned by the caller), or null with error set.
extern "C" {
typedef veq::TSQLDriver* (*TGetSQLDriverFunc)(const char* vendorLib, veq::TDriverError* error);
}
