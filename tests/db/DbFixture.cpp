/*
 * Test helpers that create real database files from SQL scripts and set up program folders that
 * use the build's deployed driver. BuildDatabase passes the scripts to mkdb::CreateDatabase, and
 * BuildDataFdb places the file at the path the data module opens. DeployInto and the program file
 * set through UseDeployedDriver decide where a TDataModuleVeq finds its driver. ConnectTo and
 * ConnectToSample return modules that are already connected, and the caller then owns them.
 */
#include "tests/db/DbFixture.h"

#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tools/mkdb/MkDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace veq::test {

QString DeployFolder() { return QStringLiteral(VEQ_BINARY_DIR "/deploy"); }

void UseDeployedDriver() { veq::SetProgramFile(DeployFolder() + QStringLiteral("/VeqViewer")); }

QString SourceText(const QString& relativePath)
{
    QFile f(QStringLiteral(VEQ_SOURCE_DIR "/") + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relativePath.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString BuildDatabase(const QString& path, const QStringList& scripts, bool readOnly)
{
    std::vector<std::string> texts;
    for (const QString& s : scripts)
        texts.push_back(s.toStdString());
    // The parent folders are created first, because CreateDatabase receives only the file path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    mkdb::Options options;
    options.ReadOnly = readOnly;
    // encodeName converts the path to the local 8-bit form the filesystem uses.
    mkdb::CreateDatabase(QFile::encodeName(path).toStdString(), texts, options);
    return QFileInfo(path).absoluteFilePath();
}

QString BuildDataFdb(const QString& folder, const QStringList& scripts)
{
    // This resets the program file to the deployment, replacing any folder a test set earlier.
    UseDeployedDriver();
    return BuildDatabase(folder + QStringLiteral("/Datos/Data.fdb"), scripts);
}

void DeployInto(const QString& folder, const QStringList& templates)
{
    QFile::link(DeployFolder() + QStringLiteral("/libDalvinex.so"), folder + QStringLiteral("/libDalvinex.so"));
    // With no templates, no Reportes folder is created.
    if (templates.isEmpty())
        return;
    QDir(folder).mkpath(QStringLiteral("Reportes"));
    for (const QString& t : templates)
        QFile::copy(DeployFolder() + QStringLiteral("/Reportes/") + t, folder + QStringLiteral("/Reportes/") + t);
}

TDataModuleVeq* ConnectTo(const QString& folder)
{
    // The unique_ptr deletes the module if the throw below is taken; release hands it to the
    // caller only once it is connected.
    auto module = std::make_unique<TDataModuleVeq>();
    if (!module->Conectar(folder + QStringLiteral("/Datos")))
        throw std::runtime_error("not connected to " + folder.toStdString() + "/Datos/Data.fdb");
    return module.release();
}

TDataModuleVeq* ConnectToSample()
{
    UseDeployedDriver();
    return ConnectTo(DeployFolder());
}

} // namespace veq::test
