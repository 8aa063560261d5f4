#pragma once
// The data module: the program's one database connection.
#include "platform/sql/SQLConnection.h"

#include <QString>

// Connection settings of the deployment, beside the program (see README):
//   [Conexion]
//   User_Name=sysdba
//   Password=...
inline constexpr const char* kConexionFile = "Conexion.ini";

class TDataModuleVeq {
public:
    TDataModuleVeq();

    veq::TSQLConnection SQLConnection;

    // Opens Data.fdb of the folder; errors while opening reach the caller.
    bool Conectar(const QString& folder);
    bool Conectado();
};

extern TDataModuleVeq* DataModuleVeq;
