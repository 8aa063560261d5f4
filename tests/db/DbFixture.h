#pragma once
// Real database files for tests, built from SQL with the mkdb library code,
// and program folders of a test's own around them.
#include <QString>
#include <QStringList>

class TDataModuleVeq;

namespace veq::test {

// The build's deployment folder, which holds the driver library.
QString DeployFolder();
// Points the program folder at the deployment, so connections find the driver.
void UseDeployedDriver();
// Text of a file of the source tree (e.g. "sample/db/schema.sql").
QString SourceText(const QString& relativePath);
// Creates the database file from the scripts (UTF-8 SQL); returns its path.
// Flagged read-only unless asked: the program opens no other file.
QString BuildDatabase(const QString& path, const QStringList& scripts, bool readOnly = true);

// "Datos/Data.fdb" of the folder, built from the scripts as above, with the
// deployed driver in use; returns its path.
QString BuildDataFdb(const QString& folder, const QStringList& scripts);
// Makes the folder a program folder: the deployed driver beside the program
// and the deployment's report templates of those names in "Reportes".
void DeployInto(const QString& folder, const QStringList& templates = {});
// A new data module connected to "Datos/Data.fdb" of the folder; the caller owns it.
TDataModuleVeq* ConnectTo(const QString& folder);
// The same, to the deployment's own sample database, through its driver.
TDataModuleVeq* ConnectToSample();

} // namespace veq::test
