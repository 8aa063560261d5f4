/*
 * Connects through a driver library loaded at run time. The name=value lines of Params become the
 * attach parameters, the driver is loaded once per connection object, and Open attaches and turns
 * driver errors into messages for the user. StartOpen can load and attach on a worker thread ahead
 * of time. Open waits for that worker and keeps its connection only when the parameters still
 * match; otherwise it attaches again. Execute opens on demand, lists each statement for a live
 * SQLStatementRecorder, and wraps the driver's cursor in a result set.
 */
#include "platform/sql/SQLConnection.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/core/QuitSignals.h"
#include "platform/sql/SQLDriver.h"
#include "platform/sql/SQLResultSet.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <thread>

namespace veq {

namespace {

QString withoutDll(const QString& name)
{
    // Case-insensitive: "foo.DLL" gives "foo".
    return name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

std::string local8(const QString& text) { return QFile::encodeName(text).toStdString(); }

// Compares the five fields connectParams fills, so Open can tell whether the attach StartOpen
// began still fits.
bool operator==(const TConnectParams& a, const TConnectParams& b)
{
    return a.Database == b.Database && a.User == b.User && a.Password == b.Password && a.Role == b.Role &&
           a.Dialect == b.Dialect;
}

// Attaches; the engine loads at the first attach and takes the program's
// signals, which are given back to the program here. A signal that came
// meanwhile stopped the engine instead of reaching the program: it is passed on.
std::shared_ptr<TSQLDriverConnection> Attach(TSQLDriver& driver, const TConnectParams& p, TDriverError& error)
{
    auto conn = driver.Connect(p, error);
    ReclaimQuitSignals();
    // A process-wide flag, so the signal is passed on at most once however many attaches report
    // the engine stopped.
    static std::atomic<bool> passedOn{false};
    if (driver.StoppedBySignal() && !passedOn.exchange(true))
        raise(SIGTERM);
    return conn;
}

} // namespace

QString DriverLibraryFile(const QString& libraryName)
{
    const QString name = FileNamePart(libraryName);
    // A name already holding ".so" is used as is; otherwise "foo.dll" becomes "libfoo.so".
    if (name.contains(QLatin1String(".so")))
        return name;
    return QStringLiteral("lib") + withoutDll(name) + QStringLiteral(".so");
}

QString VendorLibraryFile(const QString& vendorLib)
{
    const QString base = withoutDll(FileNamePart(vendorLib));
    // The fbclient name, with or without ".dll", maps to the versioned file name.
    if (base.compare(QLatin1String("fbclient"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("libfbclient.so.2");
    if (base.contains(QLatin1String(".so")))
        return base;
    return QStringLiteral("lib") + base + QStringLiteral(".so");
}

struct TSQLConnection::Impl {
    std::unique_ptr<TSQLDriver> Driver;
    std::shared_ptr<TSQLDriverConnection> Conn;
    // The attach StartOpen began, and its outcome once joined.
    std::thread Worker;
    // True from StartOpen until Open or Close takes or drops its outcome.
    bool Started = false;
    TConnectParams StartedParams;
    std::shared_ptr<TSQLDriverConnection> StartedConn;
    TDriverError StartedError;
};

TSQLConnection::TSQLConnection() : d(std::make_unique<Impl>()) {}

TSQLConnection::~TSQLConnection()
{
    // The worker writes into Impl through a raw pointer, so it is joined before anything in Impl
    // is released.
    joinStarted();
    d->StartedConn.reset();
    d->Conn.reset();
}

void TSQLConnection::joinStarted()
{
    if (d->Worker.joinable())
        d->Worker.join();
}

QString TSQLConnection::ParamValue(const QString& name) const
{
    for (const QString& line : Params) {
        const int eq = line.indexOf('=');
        // The key is matched ignoring case; lines without '=' are skipped; the first match wins,
        // and a missing key gives an empty string.
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void TSQLConnection::SetParamValue(const QString& name, const QString& value)
{
    for (QString& line : Params) {
        const int eq = line.indexOf('=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            // Keeps the key as already written and replaces only the value.
            line = line.left(eq + 1) + value;
            return;
        }
    }
    // A key not present yet is added as a new line.
    Params.append(name + '=' + value);
}

// A connection whose Alive reports false counts as closed, so Execute and Open attach again.
bool TSQLConnection::Connected() const { return d->Conn && d->Conn->Alive(); }

void TSQLConnection::Close()
{
    // A started attach that Open never took is dropped with the connection.
    joinStarted();
    d->Started = false;
    d->StartedConn.reset();
    d->Conn.reset();
}

TSQLConnection::TDriverFiles TSQLConnection::driverFiles() const
{
    // The driver library is looked for in the program folder; the vendor library name is passed as
    // local 8-bit text.
    return {ProgramFolder() + DriverLibraryFile(LibraryName), GetDriverFunc, local8(VendorLibraryFile(VendorLib))};
}

// Safe on any thread: it reads only what it is given.
TSQLDriver* TSQLConnection::loadDriverLibrary(const TDriverFiles& files)
{
    // Loaded once and kept for the process: cursors may outlive a Close.
    void* handle = dlopen(QFile::encodeName(files.Path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw EDatabaseError(QStringLiteral("No se puede cargar la biblioteca del controlador de la base de datos "
                                            "\"%1\": %2")
                                 .arg(files.Path, QString::fromLocal8Bit(dlerror())));
    // The entry point is looked up by its name in Latin-1.
    auto entry = reinterpret_cast<TGetSQLDriverFunc>(dlsym(handle, files.Entry.toLatin1().constData()));
    if (!entry)
        throw EDatabaseError(QStringLiteral("La biblioteca del controlador de la base de datos \"%1\" no tiene la "
                                            "entrada %2")
                                 .arg(files.Path, files.Entry));
    TDriverError error;
    // The entry receives the vendor library's file name and reports failure through error.
    TSQLDriver* driver = entry(files.Vendor.c_str(), &error);
    if (!driver)
        throw EDatabaseError(QStringLiteral("No se puede poner en marcha el motor de la base de datos: %1")
                                 .arg(QString::fromLocal8Bit(error.Message.c_str())));
    ReclaimQuitSignals(); // the client library may install handlers as it loads
    return driver;
}

void TSQLConnection::loadDriver()
{
    // Loads only when this connection has no driver yet.
    if (!d->Driver)
        d->Driver.reset(loadDriverLibrary(driverFiles()));
}

TConnectParams TSQLConnection::connectParams() const
{
    TConnectParams p;
    p.Database = local8(ParamValue(QStringLiteral("Database")));
    p.User = EncodeCp1252(ParamValue(QStringLiteral("User_Name"))).toStdString();
    p.Password = EncodeCp1252(ParamValue(QStringLiteral("Password"))).toStdString();
    p.Role = EncodeCp1252(ParamValue(QStringLiteral("RoleName"))).toStdString();
    bool ok = false;
    const int dialect = ParamValue(QStringLiteral("SQLDialect")).toInt(&ok);
    // A missing or non-numeric SQLDialect gives dialect 1.
    p.Dialect = ok ? dialect : 1;
    return p;
}

void TSQLConnection::StartOpen()
{
    // Once started, further calls do nothing until Open or Close, so only one worker exists at a
    // time.
    if (Connected() || d->Started)
        return;
    d->Started = true;
    d->StartedParams = connectParams();
    TDriverFiles files;
    // The file names are worked out on this thread, and only when a load is needed; the worker
    // reads its own copy.
    if (!d->Driver)
        files = driverFiles();
    // The worker writes Driver, StartedConn and StartedError; Open, Close and the destructor join
    // it before reading them.
    d->Worker = std::thread([impl = d.get(), files] {
        if (!impl->Driver) {
            try {
                impl->Driver.reset(loadDriverLibrary(files));
            } catch (const EDatabaseError&) {
                // The driver stays unloaded, so Open's loadDriver tries again and raises the error
                // itself.
                return; // Open raises it in its place
            }
        }
        impl->StartedConn = Attach(*impl->Driver, impl->StartedParams, impl->StartedError);
    });
}

void TSQLConnection::Open()
{
    if (Connected())
        return;
    // Drops a connection that is no longer alive before anything else.
    d->Conn.reset(); // one whose engine or database went away
    // Joined before loadDriver, so the two never load the driver at once.
    joinStarted(); // it may be loading the driver; its outcome is taken below
    loadDriver();
    const QString database = ParamValue(QStringLiteral("Database"));
    // The file checks come before attaching, so a missing or unreadable file gets its own message.
    if (database.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No se indicó el archivo de la base de datos"));
    const QFileInfo file(database);
    if (!file.exists())
        throw EDatabaseError(QStringLiteral("El archivo de la base de datos \"%1\" no existe").arg(database));
    if (!file.isFile() || !file.isReadable())
        throw EDatabaseError(QStringLiteral("El archivo de la base de datos \"%1\" no se puede leer").arg(database));

    const TConnectParams p = connectParams();
    TDriverError error;
    // The started attach is used only when its parameters equal the current ones; its error is
    // taken too, so a failure there is reported like a local one.
    if (d->Started && d->StartedParams == p) {
        d->Conn = std::move(d->StartedConn);
        error = d->StartedError;
    } else {
        d->StartedConn.reset(); // settings changed since it started
        d->Conn = Attach(*d->Driver, p, error);
    }
    // Cleared whether or not the attach succeeded, so a later StartOpen can start again.
    d->Started = false;
    if (d->Conn)
        return;
    // The server's text never holds the password; the parameters are not quoted.
    const QString why = DecodeCp1252(error.Message.data(), int(error.Message.size()));
    switch (error.Kind) {
    case TDriverErrorKind::Credentials:
        throw EDatabaseError(
            QStringLiteral("La base de datos \"%1\" no aceptó el nombre de usuario o la contraseña del usuario %2: %3")
                .arg(database, ParamValue(QStringLiteral("User_Name")), why));
    case TDriverErrorKind::DatabaseFile:
        throw EDatabaseError(
            QStringLiteral("No se puede abrir el archivo de la base de datos \"%1\": %2").arg(database, why));
    case TDriverErrorKind::NotReadOnly:
        throw EDatabaseError(
            QStringLiteral("No se abre la base de datos \"%1\": el archivo no está marcado como de solo lectura, y el "
                           "motor escribe en él con solo abrirlo. Márquelo como de solo lectura con esta orden y "
                           "vuelva a iniciar el programa:\n\ngfix -user SYSDBA -mode read_only \"%1\"")
                .arg(database));
    default:
        throw EDatabaseError(QStringLiteral("No se puede conectar con la base de datos \"%1\": %2").arg(database, why));
    }
}

namespace {
SQLStatementRecorder* StatementRecorder = nullptr;
}

SQLStatementRecorder::SQLStatementRecorder() : FPrevious(StatementRecorder) { StatementRecorder = this; }

SQLStatementRecorder::~SQLStatementRecorder() { StatementRecorder = FPrevious; }

std::unique_ptr<TSQLResultSet> TSQLConnection::Execute(const QString& sql)
{
    // Recorded before connecting, so statements that fail are listed too.
    if (StatementRecorder)
        StatementRecorder->statements << sql;
    if (!Connected())
        Open();
    TDriverError error;
    // The statement is sent in CP1252, the same encoding as the user, password and role.
    auto cursor = d->Conn->Query(EncodeCp1252(sql).toStdString(), error);
    if (!cursor)
        throw EDatabaseError(StatementErrorText(error.Message, sql));
    return MakeResultSet(std::move(cursor), sql);
}

} // namespace veq
