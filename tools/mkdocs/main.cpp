// Builds the sample deployment's documents: every source of sample/docs is
// turned into its .doc, .xls, .jpg, .bmp or .wmf through the document converter,
// and every document the sample database lists is written from the texts the
// database was made with, so a document says what its row says. An office
// converts on one core: the documents are shared among a few offices at once,
// each started once by a process of this program.
// Usage: mkdocs SOURCES OUT_DOCS OFFICE_FOLDER CIRCULARES.tsv [--parte K N]
#include "platform/core/Conversor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TDoc {
    QString fuente;   // under SOURCES, or a generated file
    QString destino;  // file name in OUT_DOCS
    QString formato;
    QString importar;
};

QString FechaLarga(const QString& iso)
{
    static const char* const meses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                        "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    const QStringList p = iso.split(QLatin1Char('-'));
    if (p.size() != 3)
        return QString();
    return QStringLiteral("%1 de %2 de %3").arg(p[2].toInt()).arg(QString::fromUtf8(meses[(p[1].toInt() + 11) % 12])).arg(p[0]);
}

QString Escapado(const QString& texto) { return texto.toHtmlEscaped(); }

// One line of the texts: circular (0 for none), file, date, subject, paragraphs
// split by '|'. A circular's document, or its annex, as a Word document.
QString Circular(const QStringList& campos)
{
    const int numero = campos[0].toInt();
    const bool anexo = campos[1].contains(QStringLiteral("anexo"), Qt::CaseInsensitive);
    const QString fecha = FechaLarga(campos[2]);
    QString html;
    QTextStream s(&html);
    s << "<html><head><meta charset=\"utf-8\"><title>" << Escapado(numero ? QStringLiteral("Circular %1").arg(numero) : campos[3])
      << "</title></head><body>";
    if (!fecha.isEmpty())
        s << "<p align=\"right\">Buenos Aires, " << fecha << "</p>";
    s << "<h2 align=\"center\">SUPERINTENDENCIA DE SEGUROS</h2>";
    if (numero)
        s << "<h3 align=\"center\">" << (anexo ? "ANEXO DE LA " : "") << "CIRCULAR N° " << numero << "</h3>"
          << "<p><b>Tema:</b> " << Escapado(campos[3]) << "</p>";
    else
        s << "<h3 align=\"center\">" << Escapado(campos[3].toUpper()) << "</h3>";
    for (const QString& parrafo : campos[4].split(QLatin1Char('|')))
        s << "<p>" << Escapado(parrafo) << "</p>";
    s << "</body></html>";
    return html;
}

// A circular's form, as a workbook (flat ODF, which names its sheet): the
// circular and its subject, then one row to fill in per item.
QString Planilla(const QStringList& campos)
{
    auto celda = [](const QString& texto) {
        return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
            .arg(Escapado(texto));
    };
    auto fila = [](const QString& celdas) { return QStringLiteral("<table:table-row>%1</table:table-row>").arg(celdas); };
    QString filas = fila(celda(QStringLiteral("Circular N° %1 - Planilla de datos").arg(campos[0].toInt())))
        + fila(celda(QStringLiteral("Tema: ") + campos[3])) + fila(QString())
        + fila(celda(QStringLiteral("Dato")) + celda(QStringLiteral("Valor")));
    for (const QString& dato : campos[4].split(QLatin1Char('|')))
        filas += fila(celda(dato));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.2\" "
               "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
               "<office:automatic-styles><style:style style:name=\"co\" style:family=\"table-column\">"
               "<style:table-column-properties style:column-width=\"6cm\"/></style:style></office:automatic-styles>"
               "<office:body><office:spreadsheet><table:table table:name=\"Planilla\">"
               "<table:table-column table:style-name=\"co\" table:number-columns-repeated=\"2\"/>%1</table:table>"
               "</office:spreadsheet></office:body></office:document>\n")
        .arg(filas);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool parte = argc == 8 && QByteArray(argv[5]) == "--parte";
    if (argc != 5 && !parte) {
        std::fprintf(stderr, "usage: mkdocs SOURCES OUT_DOCS OFFICE_FOLDER CIRCULARES.tsv [--parte K N]\n");
        return 2;
    }
    // this process converts the documents k, k + n, k + 2n...
    const int n = parte ? QByteArray(argv[7]).toInt() : qBound(1, QThread::idealThreadCount(), 3);
    const int k = parte ? QByteArray(argv[6]).toInt() : 0;
    if (n < 1 || k < 0 || k >= n) {
        std::fprintf(stderr, "mkdocs: no part %d of %d\n", k, n);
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

    // the documents the database lists: the circulars', their annexes and forms, and the others
    QFile textos(QString::fromLocal8Bit(argv[4]));
    if (!textos.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mkdocs: cannot read %s\n", argv[4]);
        return 1;
    }
    QTemporaryDir generados;
    while (!textos.atEnd()) {
        const QStringList campos = QString::fromUtf8(textos.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (campos.size() != 5)
            continue;
        const bool libro = QFileInfo(campos[1]).suffix().toLower() == QLatin1String("xls");
        const QString ruta = generados.filePath(QFileInfo(campos[1]).completeBaseName()
                                                + (libro ? QStringLiteral(".fods") : QStringLiteral(".html")));
        // each part writes the sources of the documents it converts only
        if (docs.size() % n == k) {
            QFile f(ruta);
            if (!f.open(QIODevice::WriteOnly) || f.write((libro ? Planilla(campos) : Circular(campos)).toUtf8()) < 0) {
                std::fprintf(stderr, "mkdocs: cannot write %s\n", qPrintable(ruta));
                return 1;
            }
        }
        docs << TDoc{ruta, campos[1], QFileInfo(campos[1]).suffix().toLower(),
                     libro ? QString() : QStringLiteral("HTML (StarWriter)")};
    }

    QElapsedTimer reloj;
    reloj.start();
    // the other parts, each by a process of its own
    std::vector<std::unique_ptr<QProcess>> partes;
    for (int otra = 1; !parte && otra < n; ++otra) {
        auto proceso = std::make_unique<QProcess>();
        proceso->setProcessChannelMode(QProcess::ForwardedChannels);
        proceso->start(QCoreApplication::applicationFilePath(),
                       {fuentes, salida, oficina, QString::fromLocal8Bit(argv[4]), QStringLiteral("--parte"),
                        QString::number(otra), QString::number(n)});
        partes.push_back(std::move(proceso));
    }
    veq::TAjustesConversor ajustes;
    ajustes.Carpeta = oficina;
    ajustes.Modulo = QStringLiteral(VEQ_OFFICE_MODULE);
    veq::Conversor().Configurar(ajustes);
    int resultado = 0;
    try {
        for (int i = k; i < docs.size(); i += n)
            veq::Conversor().ConvertirA(docs[i].fuente, salida + QLatin1Char('/') + docs[i].destino, docs[i].formato,
                                        docs[i].importar);
    } catch (const veq::Exception& e) {
        std::fprintf(stderr, "mkdocs: %s\n", qPrintable(e.Message()));
        resultado = 1;
    }
    veq::Conversor().Terminar();
    for (const auto& p : partes) {
        // a part that has ended already has nothing to wait for
        if (p->state() != QProcess::NotRunning)
            p->waitForFinished(-1);
        if (p->error() == QProcess::FailedToStart || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            resultado = 1;
    }
    if (!parte && resultado == 0)
        std::printf("mkdocs: %lld documents by %d offices in %.1f s\n", static_cast<long long>(docs.size()), n,
                    reloj.elapsed() / 1000.0);
    return resultado;
}
