#include "shell/uDataModule.h"

#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"

TDataModuleVeq* DataModuleVeq = nullptr;

namespace {

// The password is a deployment setting; its default is the one the database was
// delivered with. Neither is ever written anywhere by the program.
void ReadCredentials(QString& user, QString& password)
{
    user = QStringLiteral("sysdba");
    password = QStringLiteral("pinecrest");
    // Same reader as the help texts: a missing file or key keeps the default.
    const veq::TMemIniFile settings(veq::ProgramFolder() + QLatin1String(kConexionFile));
    user = settings.ReadString(QStringLiteral("Conexion"), QStringLiteral("User_Name"), user);
    password = settings.ReadString(QStringLiteral("Conexion"), QStringLiteral("Password"), password);
}

} // namespace

TDataModuleVeq::TDataModuleVeq()
{
    SQLConnection.ConnectionName = QStringLiteral("IBConnection");
    SQLConnection.DriverName = QStringLiteral("Interbase");
    SQLConnection.LibraryName = QStringLiteral("Dalvinex.dll");
    SQLConnection.GetDriverFunc = QStringLiteral("getSQLDriverINTERBASE");
    SQLConnection.VendorLib = QStringLiteral("fbclient.dll");
    SQLConnection.LoginPrompt = false;
    QString user, password;
    ReadCredentials(user, password);
    // Until Conectar runs, the deployment's own database.
    SQLConnection.Params = QStringList{
        QStringLiteral("DriverName=Interbase"),
        QStringLiteral("Database=") + veq::ProgramFolder() + QStringLiteral("Datos/Data.fdb"),
        QStringLiteral("RoleName=RoleName"),
        QStringLiteral("User_Name=") + user,
        QStringLiteral("Password=") + password,
        QStringLiteral("SQLDialect=1"),
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("CommitRetain=False"),
        QStringLiteral("WaitOnLocks=True"),
        QStringLiteral("Interbase TransIsolation=ReadCommited"),
        QStringLiteral("Trim Char=False"),
    };
}

bool TDataModuleVeq::Conectar(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith('/'))
        path += '/';
    SQLConnection.SetParamValue(QStringLiteral("Database"), path + QStringLiteral("Data.fdb"));
    SQLConnection.Open();
    return Conectado();
}

bool TDataModuleVeq::Conectado() { return SQLConnection.Connected(); }
