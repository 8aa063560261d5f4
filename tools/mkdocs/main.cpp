// Builds the sample deployment's documents: every source of sample/docs is
// turned into its .doc, .xls, .jpg, .bmp or .wmf by one LibreOffice, started
// once for all of them, and the circulars' documents are written from a
// template. Usage: mkdocs SOURCES OUT_DOCS OFFICE_FOLDER
#include "platform/core/Conversor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

struct TDoc {
    QString fuente;   // under SOURCES, or a generated file
    QString destino;  // file name in OUT_DOCS
    QString formato;
    QString importar;
};

QString Circular(int numero, const QString& tema, bool anexo)
{
    QString html;
    QTextStream s(&html);
    s << "<html><head><meta charset=\"utf-8\"><title>Circular " << numero << "</title></head><body>"
      << "<p align=\"right\">Buenos Aires, 2 de enero</p>"
      << "<h2 align=\"center\">SUPERINTENDENCIA DE SEGUROS</h2>"
      << "<h3 align=\"center\">" << (anexo ? "ANEXO DE LA " : "") << "CIRCULAR N° " << numero << "</h3>"
      << "<p><b>Tema:</b> " << tema << "</p>"
      << "<p>VISTO el expediente de la Superintendencia, y CONSIDERANDO: que resulta necesario precisar el "
         "alcance de las normas vigentes en materia de " << tema.toLower() << ".</p>"
      << "<p>Por ello, <b>EL SUPERINTENDENTE DE SEGUROS RESUELVE:</b></p><ol>"
      << "<li>Las entidades aseguradoras deberán ajustar sus procedimientos a lo dispuesto en la presente.</li>"
      << "<li>La presente entrará en vigencia a partir de su publicación.</li>"
      << "<li>Comuníquese, publíquese y archívese.</li></ol></body></html>";
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkdocs SOURCES OUT_DOCS OFFICE_FOLDER\n");
        return 2;
    }
    const QString fuentes = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString salida = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString oficina = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    QDir().mkpath(salida);

    QList<TDoc> docs;
    // name.ext.src lines: "source target [import filter]"
    QFile lista(fuentes + QStringLiteral("/documentos.txt"));
    if (!lista.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mkdocs: cannot read %s\n", qPrintable(lista.fileName()));
        return 1;
    }
    while (!lista.atEnd()) {
        const QString linea = QString::fromUtf8(lista.readLine()).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        const QStringList partes = linea.split(QLatin1Char('|'));
        if (partes.size() < 2)
            continue;
        const QString destino = partes[1].trimmed();
        docs << TDoc{fuentes + QLatin1Char('/') + partes[0].trimmed(), destino,
                     QFileInfo(destino).suffix().toLower(), partes.value(2).trimmed()};
    }

    // the circulars' documents, named by circular number; some circulars have none
    QTemporaryDir generados;
    const QStringList temas{QStringLiteral("Reservas técnicas"), QStringLiteral("Capitales mínimos"),
                            QStringLiteral("Estados contables trimestrales"), QStringLiteral("Reaseguro"),
                            QStringLiteral("Inversiones"), QStringLiteral("Productores asesores")};
    auto circular = [&](const QString& nombre, int numero, bool anexo) {
        const QString ruta = generados.filePath(nombre + QStringLiteral(".html"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(Circular(numero, temas[numero % temas.size()], anexo).toUtf8());
        f.close();
        docs << TDoc{ruta, nombre + QStringLiteral(".doc"), QStringLiteral("doc"), QStringLiteral("HTML (StarWriter)")};
    };
    circular(QStringLiteral("45"), 45, false);
    circular(QStringLiteral("0045-anexo"), 45, true);
    for (int n = 2401; n <= 2420; ++n) {
        if (n == 2405 || n == 2413 || n == 2419)
            continue; // "no existe"
        circular(QString::number(n), n, false);
    }
    circular(QStringLiteral("2402-anexo"), 2402, true);

    veq::TAjustesConversor ajustes;
    ajustes.Carpeta = oficina;
    veq::Conversor().Configurar(ajustes);
    QElapsedTimer reloj;
    reloj.start();
    try {
        for (const TDoc& d : docs)
            veq::Conversor().ConvertirA(d.fuente, salida + QLatin1Char('/') + d.destino, d.formato, d.importar);
    } catch (const veq::Exception& e) {
        std::fprintf(stderr, "mkdocs: %s\n", qPrintable(e.Message()));
        return 1;
    }
    veq::Conversor().Terminar();
    std::printf("mkdocs: %lld documents in %.1f s\n", static_cast<long long>(docs.size()), reloj.elapsed() / 1000.0);
    return 0;
}
