#include "tests/db/DbFixture.h"

#include "platform/core/Paths.h"
#include "tools/mkdb/MkDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    mkdb::Options options;
    options.ReadOnly = readOnly;
    mkdb::CreateDatabase(QFile::encodeName(path).toStdString(), texts, options);
    return QFileInfo(path).absoluteFilePath();
}

} // namespace veq::test
