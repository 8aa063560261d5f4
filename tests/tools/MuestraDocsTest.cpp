// The sample's documents, read back through the converter, give the figures of
// the sample's database and name their workbooks' sheets.
#include "platform/core/Conversor.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"
#include "tests/report/PdfText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

using namespace veq;

namespace {

// Checks the sample's office documents against the sample database. Each document is converted to
// HTML or PDF through the converter and read back. A suite-wide setup opens one database
// connection and configures the converter once, before any test converts anything. Hojas splits a
// workbook's HTML into sheets at their h1 headings, and rows into cells that keep both their shown
// text and their numeric sdval value. The tests then compare counts and sums from SQL with the
// text or values of the documents. Figures in millions are rounded to two decimals on both sides
// before they are compared.
QString Docs() { return test::DeployFolder() + QStringLiteral("/Docs/"); }

// A cell of a workbook's HTML: its text and, for a number, its value as the
// office writes it whatever the locale.
struct Celda {
    // Cell text with tags removed, &nbsp; turned into spaces and whitespace collapsed.
    QString Texto;
    // Empty when the cell has no sdval attribute, which is how a cell that holds text rather than
    // a number is told apart.
    QString Valor;
};
// Nombre is empty for a workbook of one sheet. Filas keeps rows in document order, including empty
// rows that have no td cells.
struct Hoja {
    QString Nombre;
    std::vector<std::vector<Celda>> Filas;
};

// Only tags and &nbsp; are handled; other entities stay as written. For example,
// "<b>1&nbsp;234</b>\n x" becomes "1 234 x".
QString Limpio(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return html.simplified();
}

class MuestraDocs : public ::testing::Test {
protected:
    // Runs once for all tests of the suite. The connection and the converter's settings are shared
    // by every test, and TearDownTestSuite ends the converter before it deletes the connection.
    static void SetUpTestSuite()
    {
        module = test::ConnectToSample();
        TAjustesConversor ajustes;
        ajustes.Carpeta = QStringLiteral(VEQ_BINARY_DIR "/tests/tools/conversor");
        ajustes.Modulo = test::DeployFolder() + QStringLiteral("/libVeqOffice.so");
        Conversor().Configurar(ajustes);
    }
    static void TearDownTestSuite()
    {
        Conversor().Terminar();
        delete module;
    }
    // Reads the first field of the result as a double, so a count of 12 later prints through
    // QString::number as "12", matching an sdval of "12".
    static double Numero(const QString& sql) { return module->SQLConnection.Execute(sql)->Fields(0).AsFloat(); }

    // The document in another format, through the converter.
    static QByteArray Convertido(const QString& nombre, const QString& formato)
    {
        // The temporary folder and the converted file are removed when this function returns,
        // after readAll has taken the bytes. A failed open is only an EXPECT, so the caller gets
        // empty bytes and fails later at its own checks.
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("doc.") + formato);
        Conversor().ConvertirA(Docs() + nombre, destino, formato);
        QFile f(destino);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        return f.readAll();
    }
    static QString Html(const QString& nombre) { return QString::fromUtf8(Convertido(nombre, QStringLiteral("html"))); }
    static std::vector<Hoja> Hojas(const QString& nombre)
    {
        const QString html = Html(nombre);
        std::vector<Hoja> hojas;
        // The patterns are static, so they are compiled once. Capture 1 of this one is the sheet
        // name in the em inside each h1.
        static const QRegularExpression titulo(QStringLiteral("<h1>[^<]*<em>([^<]*)</em></h1>"));
        static const QRegularExpression fila(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression celda(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression valor(QStringLiteral("sdval=\"([^\"]*)\""));
        const QList<QRegularExpressionMatch> titulos = [&] {
            QList<QRegularExpressionMatch> t;
            for (auto it = titulo.globalMatch(html); it.hasNext();)
                t << it.next();
            return t;
        }();
        // a workbook of one sheet has no heading
        const int n = titulos.isEmpty() ? 1 : int(titulos.size());
        for (int i = 0; i < n; ++i) {
            Hoja hoja{titulos.isEmpty() ? QString() : titulos[i].captured(1), {}};
            // A sheet's body runs from the end of its heading to the start of the next heading, or
            // to the end of the HTML. With headings spanning 100–130 and 500–530 in 900
            // characters, sheet 0 is [130,500) and sheet 1 is [530,900).
            const qsizetype inicio = titulos.isEmpty() ? 0 : titulos[i].capturedEnd();
            const qsizetype fin = i + 1 < titulos.size() ? titulos[i + 1].capturedStart() : html.size();
            const QString cuerpo = html.mid(inicio, fin - inicio);
            for (auto f = fila.globalMatch(cuerpo); f.hasNext();) {
                std::vector<Celda> celdas;
                const QString tr = f.next().captured(1);
                for (auto c = celda.globalMatch(tr); c.hasNext();) {
                    const QRegularExpressionMatch m = c.next();
                    // the office writes the value with the decimal separator of its locale
                    celdas.push_back({Limpio(m.captured(2)), valor.match(m.captured(1)).captured(1).replace(QLatin1Char(','), QLatin1Char('.'))});
                }
                hoja.Filas.push_back(celdas);
            }
            hojas.push_back(hoja);
        }
        return hojas;
    }
    // The names of a workbook's sheets as its printed pages head them.
    static QStringList NombresImpresos(const QString& nombre)
    {
        QStringList nombres;
        for (const QString& pagina : PdfPages(Convertido(nombre, QStringLiteral("pdf")))) {
            // The first non-blank line of each printed page is taken as its sheet's name. Repeats
            // are dropped and first-seen order is kept, so a sheet printed over several pages
            // counts once.
            const QString cabecera = pagina.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
            if (!nombres.contains(cabecera))
                nombres << cabecera;
        }
        return nombres;
    }
    // The row whose first cell is `etiqueta`, or none.
    static const std::vector<Celda>* Fila(const Hoja& hoja, const QString& etiqueta)
    {
        for (const auto& f : hoja.Filas)
            if (!f.empty() && f[0].Texto == etiqueta)
                return &f;
        // The failure is not fatal, so callers must check for nullptr themselves, as they do with
        // ASSERT_TRUE.
        ADD_FAILURE() << hoja.Nombre.toStdString() << ": no row " << etiqueta.toStdString();
        return nullptr;
    }
    // Declared inline so it needs no definition outside the class. It is set in SetUpTestSuite and
    // used by the static helpers.
    static inline TDataModuleVeq* module = nullptr;
};

// Turns pesos into millions with two decimals. For 12345678: /1e4 gives 1234.5678, round gives
// 1235, /100 gives 12.35, written as "12.35".
QString Millones(double pesos) { return QString::number(std::round(pesos / 1e4) / 100, 'f', 2); }

const char kPrimas[] = "select sum(valor) from ramos where nivel = 2 and concepto = 'Primas emitidas'";
// The tests negate this sum, or take its absolute value, before comparing it with the documents'
// positive figures.
const char kSiniestros[] = "select sum(valor) from ramos where nivel = 2 and concepto = 'Siniestros pagados'";

TEST_F(MuestraDocs, TheAnnualReportGivesTheDatabasesCompaniesAndFigures)
{
    const QString texto = Limpio(Html(QStringLiteral("Memoria_Anual.doc")));
    // Counts entities whose ciaid lies in an inclusive range; both ends are put into the SQL text
    // as given.
    auto cuantas = [](const char* desde, const char* hasta) {
        return QString::number(Numero(QStringLiteral("select count(*) from entidadmemorias where ciaid between %1 and %2")
                                          .arg(desde, hasta)));
    };
    const QString entidades = QStringLiteral("%1 entidades: %2 aseguradoras, %3 reaseguradoras y %4 aseguradoras de "
                                             "riesgos del trabajo")
                                  .arg(Numero("select count(*) from entidadmemorias"))
                                  .arg(cuantas("1", "499"), cuantas("500", "699"), cuantas("700", "899"));
    EXPECT_TRUE(texto.contains(entidades)) << entidades.toStdString() << "\n in: " << texto.toStdString();
    // the report writes its figures in the regulator's own notation
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    for (const char* sql : {kPrimas, kSiniestros}) {
        // Rounded to millions, then written with the Argentine locale, so 1234567890 gives
        // 1234.57, shown as "1.234,57".
        const QString cifra = ar.toString(std::fabs(std::round(Numero(sql) / 1e4) / 100), 'f', 2);
        EXPECT_TRUE(texto.contains(cifra)) << cifra.toStdString();
    }
}

TEST_F(MuestraDocs, TheMarketStatisticsAddUpToTheDatabase)
{
    const std::vector<Hoja> hojas = Hojas(QStringLiteral("Estadisticas_Mercado.xls"));
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[0].Nombre, "Entidades");
    EXPECT_EQ(hojas[1].Nombre, "Ramos");
    const struct {
        const char* tipo;
        const char* rango;
    } tipos[] = {{"Aseguradoras", "ciaid < 500"}, {"Reaseguradoras", "ciaid between 500 and 699"}, {"ART", "ciaid >= 700"}};
    for (const auto& t : tipos) {
        const auto* fila = Fila(hojas[0], t.tipo);
        // The row must hold the label, the number of entities and the premiums, in that order.
        ASSERT_TRUE(fila && fila->size() == 3) << t.tipo;
        EXPECT_EQ((*fila)[1].Valor,
                  QString::number(Numero(QStringLiteral("select count(*) from entidadmemorias where ") + t.rango)))
            << t.tipo;
        EXPECT_EQ((*fila)[2].Valor, Millones(Numero(QString::fromUtf8(kPrimas) + " and " + t.rango))) << t.tipo;
    }
    const auto* total = Fila(hojas[1], QStringLiteral("Total"));
    ASSERT_TRUE(total && total->size() == 3);
    // the lines' sum, as the sheet's formula gives it, within a cent per line
    EXPECT_NEAR((*total)[1].Valor.toDouble(), Numero(kPrimas) / 1e6, 0.05);
    EXPECT_NEAR((*total)[2].Valor.toDouble(), -Numero(kSiniestros) / 1e6, 0.05);
    const auto* automotores = Fila(hojas[1], QStringLiteral("Automotores"));
    ASSERT_TRUE(automotores && automotores->size() == 3);
    EXPECT_EQ((*automotores)[1].Valor, Millones(Numero(QString::fromUtf8(kPrimas) + " and ramoid = 3")));
}

TEST_F(MuestraDocs, TheLawsTableCountsTheCompaniesWritingEachLine)
{
    const std::vector<Hoja> hojas = Hojas(QStringLiteral("Ley_de_Seguros_Cuadro.xls"));
    ASSERT_EQ(hojas.size(), 1u);
    int filas = 0;
    for (const auto& fila : hojas[0].Filas) {
        // Only rows of three cells whose third cell is a number are data rows; headings and text
        // rows are skipped.
        if (fila.size() != 3 || fila[2].Valor.isEmpty())
            continue;
        ++filas;
        // The cell's label goes straight into the SQL. A company counts once for a line when its
        // values for that line add up to something other than zero.
        const QString escritas = QString::number(Numero(
            "select count(*) from (select r.ciaid from ramos r join framos f on f.ramo = r.ramoid where f.nombre = '"
            + fila[0].Texto + "' group by r.ciaid having sum(r.valor) <> 0)"));
        EXPECT_EQ(fila[2].Valor, escritas) << fila[0].Texto.toStdString();
    }
    EXPECT_EQ(filas, 5);
}

TEST_F(MuestraDocs, TheRegulationsPointsAreTextAndEveryWorkbookNamesItsSheets)
{
    const std::vector<Hoja> tabla = Hojas(QStringLiteral("reglamento_general_Tabla.XLS"));
    ASSERT_EQ(tabla.size(), 1u);
    for (const char* punto : {"1.2", "4.1", "4.2"}) {
        const auto* fila = Fila(tabla[0], punto);
        ASSERT_TRUE(fila) << punto;
        // A point written as a number would carry an sdval, so an empty Valor shows that the cell
        // holds text.
        EXPECT_TRUE((*fila)[0].Valor.isEmpty()) << punto << " is the number " << (*fila)[0].Valor.toStdString();
    }
    // the regulation itself states every point its table names
    const QString reglamento = Limpio(Html(QStringLiteral("Reglamento_General.doc")));
    for (const char* punto : {"1.2.", "4.1.", "4.2."})
        EXPECT_TRUE(reglamento.contains(punto)) << punto;

    // Sheets named for what they hold, the office's "Sheet1" nowhere.
    const QStringList planillas = QDir(Docs()).entryList({"*_planilla.xls"}, QDir::Files);
    ASSERT_GT(planillas.size(), 10);
    const struct {
        QString libro;
        QStringList hojas;
    } libros[] = {
        {"Estadisticas_Mercado.xls", {"Entidades", "Ramos"}},
        {"Ley_de_Seguros_Cuadro.xls", {"Capitales mínimos"}},
        {"reglamento_general_Tabla.XLS", {"Plazos"}},
        {"Primas_por_Provincia.xls", {"Primas por provincia"}},
        {planillas.first(), {"Planilla"}},
    };
    for (const auto& l : libros)
        EXPECT_EQ(NombresImpresos(l.libro), l.hojas) << l.libro.toStdString();
}

} // namespace
