#pragma once
// The program's database connection and its forward-only result sets.
// The connection loads the driver library by file name at its first Open and
// takes the driver from the library's exported entry (GetDriverFunc).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veq {

class TSQLResultSet;

// One column of the current row.
class TField {
public:
    virtual ~TField() = default;
    virtual QString FieldName() const = 0;
    virtual bool IsNull() const = 0;
    // NULL reads as empty text or 0.
    virtual QString AsString() const = 0;
    virtual int32_t AsInteger() const = 0;
    virtual double AsFloat() const = 0;
};

// Forward-only rows of one SELECT, open and on its first row when handed out.
// Owned by the caller; destroying it closes the cursor.
class TSQLResultSet {
public:
    virtual ~TSQLResultSet() = default;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    // Matched without regard to case; a missing name raises EDatabaseError.
    virtual TField& FieldByName(const QString& name) = 0;
    virtual int FieldCount() const = 0;
    virtual TField& Fields(int index) = 0;
    // Number of rows the statement yields.
    virtual int RecordCount() = 0;
};

class TSQLDriver; // the driver library's object, owned by the connection
struct TConnectParams;

// Platform file names of the configured libraries: "Dalvinex.dll" is
// libDalvinex.so; "fbclient.dll" is libfbclient.so.2.
QString DriverLibraryFile(const QString& libraryName);
QString VendorLibraryFile(const QString& vendorLib);

class TSQLConnection {
public:
    TSQLConnection();
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    QString ConnectionName;
    QString DriverName;
    QString LibraryName;   // file name of the driver library, beside the program
    QString GetDriverFunc; // exported entry of the driver library
    QString VendorLib;     // client library the driver loads
    bool LoginPrompt = false;
    QStringList Params;    // name=value lines

    // Value of a Params entry ("" when absent); setting adds or replaces it.
    QString ParamValue(const QString& name) const;
    void SetParamValue(const QString& name, const QString& value);

    // Loads the driver at the first call, then attaches "Database" (User_Name,
    // Password, RoleName, SQLDialect); nothing when already open.
    // Raises EDatabaseError naming the library or file; never shows the password.
    void Open();
    // Begins Open's driver load and attach on a worker thread; the next Open
    // with the same settings takes its outcome (the connection, or the error
    // it raises there). Start-up builds its window meanwhile. May be called
    // before the application object exists.
    void StartOpen();
    // Result sets still held stay readable until they are freed.
    void Close();
    // False too once the engine or the database was shut down under it.
    bool Connected() const;

    // Runs one complete SELECT; reopens a closed connection with the same settings.
    std::unique_ptr<TSQLResultSet> Execute(const QString& sql);

private:
    struct TDriverFiles {
        QString Path;        // driver library
        QString Entry;       // its exported entry
        std::string Vendor;  // client library, as the driver is given it
    };
    TDriverFiles driverFiles() const;
    static TSQLDriver* loadDriverLibrary(const TDriverFiles& files);
    void loadDriver();
    void joinStarted();
    TConnectParams connectParams() const;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// For tests: while one is alive, every statement text a connection is asked to
// run is appended to the newest recorder, before it goes to the server.
class SQLStatementRecorder {
public:
    SQLStatementRecorder();
    ~SQLStatementRecorder();
    SQLStatementRecorder(const SQLStatementRecorder&) = delete;
    SQLStatementRecorder& operator=(const SQLStatementRecorder&) = delete;

    QStringList statements;

private:
    SQLStatementRecorder* FPrevious;
};

} // namespace veq
