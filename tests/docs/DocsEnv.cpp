/*
 * Provides the paths and helpers the document tests share. It also registers a global gtest
 * environment that clears cached results, configures the process-wide `Conversor()` with the
 * binary's folder and office module, and starts it warming before the first test.
 */
#include "tests/docs/DocsEnv.h"

#include "platform/core/Conversor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace veq::test {

// The paths are fixed at compile time from `VEQ_BINARY_DIR`, so they point into the build tree.
QString CarpetaConversor() { return QStringLiteral(VEQ_BINARY_DIR "/tests/docs/conversor"); }
QString DocsMuestra() { return QStringLiteral(VEQ_BINARY_DIR "/deploy/Docs"); }
QString ModuloOficina() { return QStringLiteral(VEQ_BINARY_DIR "/deploy/libVeqOffice.so"); }

QString CopiarMuestra(const QString& muestra, const QString& carpeta, const QString& nombre)
{
    const QString destino = carpeta + QLatin1Char('/') + nombre;
    // Any earlier copy is removed first, because `QFile::copy` does not overwrite an existing
    // file.
    QFile::remove(destino);
    EXPECT_TRUE(QFile::copy(DocsMuestra() + QLatin1Char('/') + muestra, destino)) << muestra.toStdString();
    return destino;
}

Huella HuellaDe(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return {f.readAll(), QFileInfo(ruta).lastModified()};
}

namespace {
class TConversorCompartido : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Only `documentos` is emptied; the profiles stay so that later runs can reuse them.
        QDir(CarpetaConversor() + QStringLiteral("/documentos")).removeRecursively();
        TAjustesConversor ajustes;
        ajustes.Carpeta = CarpetaConversor();
        ajustes.Modulo = ModuloOficina();
        Conversor().Configurar(ajustes);
        // Tests that need a warm office wait for it through `Calentado` or by polling `Caliente`.
        Conversor().Calentar();
    }
};
// Registered during static initialisation, so gtest calls `SetUp` once before the first test and
// owns the environment object.
const auto* kEntorno = ::testing::AddGlobalTestEnvironment(new TConversorCompartido);
} // namespace

::testing::AssertionResult Calentado(TConversor& conversor)
{
    conversor.Calentar();
    QElapsedTimer reloj;
    reloj.start();
    // Polls every 50 ms for up to 120 s, handling Qt events while it waits.
    while (!conversor.Caliente() && reloj.elapsed() < 120000)
        QTest::qWait(50);
    if (conversor.Caliente())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << conversor.ErrorOficina().toStdString();
}

} // namespace veq::test
