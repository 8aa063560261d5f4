// The main window's creation for the sample's configuration and for one whose
// menu has about 50,000 entries using the sample's icons (each page's entries
// repeated): start-up should grow with the menu, not steeply. No database: the
// configuration, pictures, icons and pages alone.
//   bench_ventana_menu [runs]   (QT_QPA_PLATFORM=offscreen for the figures)
#include "platform/core/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/JvNavigationPane.h"
#include "shell/uFrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString kDeploy = QStringLiteral(VEQ_DEPLOY_DIR);

QByteArray LeerArchivo(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        std::exit(1);
    }
    return f.readAll();
}

// The sample's document with every page's entries repeated `veces` times;
// `paginas` and `entradas` count them.
QByteArray MenuRepetido(const QByteArray& veq, int veces, int& paginas, int& entradas)
{
    const QList<QByteArray> lineas = veq.split('\n');
    QByteArray salida;
    QList<QByteArray> bloque; // the lines of a page's entries
    bool dentro = false;
    paginas = entradas = 0;
    for (const QByteArray& linea : lineas) {
        const QByteArray recortada = linea.trimmed();
        // a page's own entries sit between its SubMenu lines, ten blanks in
        if (linea.startsWith("          <SubMenu>")) {
            dentro = true;
            bloque.clear();
            salida += linea + '\n';
            continue;
        }
        if (dentro && linea.startsWith("          </SubMenu>")) {
            dentro = false;
            for (int i = 0; i < veces; ++i)
                for (const QByteArray& b : bloque) {
                    salida += b + '\n';
                    if (b.trimmed().startsWith("<Item "))
                        ++entradas;
                }
            salida += linea + '\n';
            continue;
        }
        if (dentro) {
            bloque << linea;
            continue;
        }
        if (recortada.startsWith("<Item ") && linea.startsWith("        <Item "))
            ++paginas;
        salida += linea + '\n';
    }
    salida.chop(1);
    return salida;
}

long RssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Medida {
    double ms;
    long kb;
    int paginas;
    int imagenes;
};

Medida Crear()
{
    const long antes = RssKb();
    QElapsedTimer t;
    t.start();
    auto* ventana = new TFrmMain;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const Medida m{ms, RssKb() - antes, ventana->JvNavigationPane->PageCount(), ventana->ImageList->Count()};
    delete ventana;
    return m;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median of `veces` creations on the deployment whose document is `veq`.
Medida Medir(const QByteArray& veq, int veces)
{
    QTemporaryDir dir;
    for (const char* sub : {"Imagenes", "Iconos"})
        QFile::link(kDeploy + QLatin1Char('/') + QLatin1String(sub), dir.filePath(QLatin1String(sub)));
    QFile::copy(kDeploy + QStringLiteral("/VeqViewer.ini"), dir.filePath(QStringLiteral("VeqViewer.ini")));
    QFile doc(dir.filePath(QStringLiteral("VeqViewer.Veq")));
    doc.open(QIODevice::WriteOnly);
    doc.write(veq);
    doc.close();
    veq::SetProgramFile(dir.filePath(QStringLiteral("VeqViewer")));
    // the first one's time is not counted (it loads fonts and styles), its
    // memory is: later ones reuse what it freed
    Medida medida = Crear();
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i)
        tiempos.push_back(Crear().ms);
    medida.ms = Mediana(tiempos);
    return medida;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    veq::MessageRecorder quiet; // no start-up message waits for a click
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) | 1 : 5;
    const QByteArray muestra = LeerArchivo(kDeploy + QStringLiteral("/VeqViewer.Veq"));
    int paginas = 0, entradas = 0;
    MenuRepetido(muestra, 1, paginas, entradas);
    const int entradasMuestra = paginas + entradas;
    const int veces = (50000 - paginas + entradas - 1) / entradas;
    const QByteArray grande = MenuRepetido(muestra, veces, paginas, entradas);
    const int entradasGrande = paginas + entradas;
    const Medida a = Medir(muestra, runs);
    const Medida b = Medir(grande, runs);
    if (!quiet.messages.empty()) {
        std::fprintf(stderr, "the main window said: %s\n", qPrintable(quiet.messages.front().text));
        return 1;
    }
    std::printf("sample, %d entries: %.1f ms, %d pages, %d images, %ld kB more resident\n", entradasMuestra, a.ms,
                a.paginas, a.imagenes, a.kb);
    std::printf("large menu, %d entries: %.1f ms, %d pages, %d images, %ld kB more resident\n", entradasGrande, b.ms,
                b.paginas, b.imagenes, b.kb);
    std::printf("main window, large menu over sample (median of %d): %.1f\n", runs, b.ms / a.ms);
    return 0;
}
