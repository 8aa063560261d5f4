// Document opening through the warm converter against LibreOffice run once by
// itself on the same file: a timed program. Prints the warm-up time and the
// office's resident memory, then the ratios, `doc-cached-vs-first` last.
#include "platform/core/Conversor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

// Milliseconds elapsed on t, as a fraction.
double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// soffice --headless --convert-to, the whole process, as a user would run it.
double SofficeUnaVez(const QString& perfil, const QString& archivo, const QString& formato, const QString& salida)
{
    // The timer starts before the process does, so the office's own start-up and shutdown are
    // counted.
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/bin/soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + perfil, QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), formato, QStringLiteral("--outdir"), salida, archivo});
    // The wait gives up after 120 s, and the time elapsed is returned either way.
    p.waitForFinished(120000);
    return Ms(t);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString docs = QStringLiteral(VEQ_DEPLOY_DIR "/Docs/");
    const QString carpeta = QStringLiteral(VEQ_BENCH_DIR "/docs-conversor");
    // Removing the converter's document folder makes the first conversion below a true first one,
    // not one served from an earlier run.
    QDir(carpeta + QStringLiteral("/documentos")).removeRecursively();
    // Holds the copied samples and soffice's output, and is removed when main returns.
    QTemporaryDir tmp;

    veq::TAjustesConversor ajustes;
    ajustes.Carpeta = carpeta;
    ajustes.Modulo = QStringLiteral(VEQ_DEPLOY_DIR "/libVeqOffice.so");
    veq::Conversor().Configurar(ajustes);
    QElapsedTimer t;
    t.start();
    // Calentar only starts the warm-up; the loop pumps events in slices of up to 20 ms until
    // Caliente reports ready or 120 s pass.
    veq::Conversor().Calentar();
    while (!veq::Conversor().Caliente() && t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const double calentar = Ms(t);
    std::printf("warm-up: %.0f ms (office resident memory %lld KiB)\n", calentar,
                static_cast<long long>(veq::Conversor().MemoriaOficina()));

    // Each case pairs a sample with the converter's format and the format name soffice takes on
    // its command line.
    struct Caso {
        const char* muestra;
        veq::TFormatoDoc formato;
        const char* soffice;
    } casos[] = {{"Ley_de_Seguros.doc", veq::TFormatoDoc::Html, "html"},
                 {"Estadisticas_Mercado.xls", veq::TFormatoDoc::Pdf, "pdf"}};
    double docPrimero = 0, docCache = 0, docSoffice = 0;
    const QString perfil = carpeta + QStringLiteral("/perfil-unico");
    for (const Caso& c : casos) {
        // Both converters read the same copy, and soffice writes its output beside it in tmp.
        const QString archivo = tmp.filePath(QString::fromLatin1(c.muestra));
        QFile::copy(docs + QString::fromLatin1(c.muestra), archivo);
        t.restart();
        veq::Conversor().Convertir(archivo, c.formato);
        const double primero = Ms(t);
        t.restart();
        // The second conversion of the same file, timed as the cached one.
        veq::Conversor().Convertir(archivo, c.formato);
        const double cache = Ms(t);
        // the one-shot's profile exists before it is timed, as on a user's machine
        if (!QDir(perfil).exists())
            SofficeUnaVez(perfil, archivo, QString::fromLatin1(c.soffice), tmp.path());
        const double unaVez = SofficeUnaVez(perfil, archivo, QString::fromLatin1(c.soffice), tmp.path());
        std::printf("%s: first %.1f ms, cached %.3f ms, soffice --convert-to %.0f ms\n", c.muestra, primero, cache, unaVez);
        // Only the .doc case feeds the ratios; the .xls times are just printed.
        if (c.formato == veq::TFormatoDoc::Html) {
            docPrimero = primero;
            docCache = cache;
            docSoffice = unaVez;
        }
    }
    // The converter is shut down before the ratios are printed, so the office is not left running.
    veq::Conversor().Terminar();
    std::printf("doc-first-vs-soffice: %.3f\n", docPrimero / docSoffice);
    // For example, cached 0.4 ms over first 80 ms prints 0.0050.
    std::printf("doc-cached-vs-first: %.4f\n", docCache / docPrimero);
    return 0;
}
