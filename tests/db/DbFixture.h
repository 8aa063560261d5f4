#pragma once
// Real database files for tests, built from SQL with the mkdb library code.
#include <QString>
#include <QStringList>

namespace veq::test {

// The build's deployment folder, which holds the driver library.
QString DeployFolder();
// Points the program folder at the deployment, so connections find the driver.
void UseDeployedDriver();
// Text of a file of the source tree (e.g. "sample/db/schema.sql").
QString SourceText(const QString& relativePath);
// Creates the database file from the scripts (UTF-8 SQL); returns its path.
QString BuildDatabase(const QString& path, const QStringList& scripts, bool readOnly = false);

} // namespace veq::test
