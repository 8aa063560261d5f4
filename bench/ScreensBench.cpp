// The company screens' loading against their own statements. For the sample
// company with the most rows, times each screen's loading call (statements
// with totals, accounts by line, data by line with its biggest line,
// indicators group 1) and, in the same run, the statements that call ran,
// alone through the connection, reading every column of every row. Then builds
// the statements tree of a generated 1,000-row and a 10,000-row company.
// Prints "tree-scaling: S" (the time ratio of the two) and, last,
// "screens-vs-queries: R", the worst ratio of screen to statements.
#include "platform/core/Paths.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvOutlookBar.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmIndicadores.h"
#include "shell/uDataModule.h"
#include "tests/common/AnfitrionPrueba.h"
#include "tools/mkdb/MkDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRepeticiones = 9;

int Entero(const QString& sql)
{
    auto r = Conexion().Execute(sql);
    return r->Eof() ? 0 : r->Fields(0).AsInteger();
}

double Segundos(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every statement, alone, every column of every row read as text.
void Leer(const QStringList& sentencias)
{
    for (const QString& sql : sentencias) {
        auto r = Conexion().Execute(sql);
        const int n = r->FieldCount();
        for (; !r->Eof(); r->Next())
            for (int i = 0; i < n; ++i)
                r->Fields(i).AsString();
    }
}

// Screen time over statement time, both medians of runs that alternate.
double Comparar(const char* nombre, const std::function<void()>& pantalla)
{
    QStringList sentencias;
    {
        veq::SQLStatementRecorder grabadas;
        pantalla(); // also warms the caches
        sentencias = grabadas.statements;
    }
    Leer(sentencias);
    std::vector<double> p, q;
    for (int i = 0; i < kRepeticiones; ++i) {
        p.push_back(Segundos(pantalla));
        q.push_back(Segundos([&] { Leer(sentencias); }));
    }
    const double r = Mediana(p) / Mediana(q);
    std::printf("%-40s %3d statements  screen %8.2f ms  statements %8.2f ms  ratio %.2f\n", nombre,
                int(sentencias.size()), Mediana(p) * 1e3, Mediana(q) * 1e3, r);
    std::fflush(stdout);
    return r;
}

QString Generada()
{
    const QString path = QStringLiteral(VEQ_BENCH_DIR "/arbol.fdb");
    if (QFile::exists(path))
        return path;
    // company 1: 1,000 rows, company 2: 10,000; a root every 100 rows, under it
    // chains of levels 2 to 5; one totals row mark per company
    const std::string filas =
        "set term ^ ;\n"
        "execute block as declare c integer; declare n integer; declare i integer; begin\n"
        "  c = 1;\n"
        "  while (c <= 2) do begin\n"
        "    n = iif(c = 1, 1000, 10000); i = 0;\n"
        "    while (i < n) do begin\n"
        "      insert into balancesgral values (:c, iif(:i = 50, 'EDRK1', 'C' || :i), :i,\n"
        "        iif(mod(:i, 100) = 0, 1, 2 + mod(:i, 4)), 'Concepto número ' || :i, :i * 1000.5);\n"
        "      i = i + 1;\n"
        "    end\n"
        "    i = 0;\n"
        "    while (i < 11) do begin\n"
        "      insert into totales values (:c, 'T' || :i, :i, iif(:i = 0, 1, 2), 'Total ' || :i, :i * 10);\n"
        "      i = i + 1;\n"
        "    end\n"
        "    c = c + 1;\n"
        "  end\n"
        "end^\n"
        "set term ; ^\n";
    veq::mkdb::Options options;
    options.ReadOnly = true;
    veq::mkdb::CreateDatabase(path.toStdString(), {veq::mkdb::ReadScript(VEQ_SOURCE_DIR "/sample/db/schema.sql"), filas},
                              options);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    veq::TApplication app(argc, argv);
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    veq::MessageRecorder mensajes; // a refusal is counted, never waited on
    DataModuleVeq = new TDataModuleVeq;
    DataModuleVeq->Conectar(QStringLiteral(VEQ_DEPLOY_DIR "/Datos"));
    TAnfitrionPrueba anfitrion;

    const int cia = Entero(QStringLiteral(
        "select first 1 ciaid from (select ciaid from balancesgral union all select ciaid from cuentasramos"
        " union all select ciaid from ramos) group by ciaid order by count(*) desc, ciaid"));
    const int ramo = Entero(QStringLiteral("select first 1 ramoid from ramos where ciaid= ") + QString::number(cia)
                            + QStringLiteral(" group by ramoid order by count(*) desc, ramoid"));
    std::printf("company %d, biggest line %d\n", cia, ramo);

    TFrmEstadosContables estados;
    TFrmDatosRamos ramos;
    TFrmIndicadores indicadores;
    for (QWidget* w : {static_cast<QWidget*>(&estados), static_cast<QWidget*>(&ramos), static_cast<QWidget*>(&indicadores)}) {
        w->resize(1000, 900);
        w->show();
    }
    ramos.FTitulo = QStringLiteral("Datos por ramo");

    double peor = 0;
    peor = std::max(peor, Comparar("statements with totals", [&] { estados.MostrarDatos(cia, true); }));
    peor = std::max(peor, Comparar("accounts by line", [&] { estados.MostrarDatos(cia, false); }));
    peor = std::max(peor, Comparar("data by line, biggest line", [&] {
        ramos.MostrarDatos(cia);
        ramos.AjustarColumnas();
        const veq::TJvOutlookBarButtons& botones = ramos.JvOutlookBar1->Page(0)->Buttons();
        for (int i = 0; i < botones.Count(); ++i)
            if (botones[i]->Tag == ramo)
                ramos.RamoClick(botones[i]);
    }));
    peor = std::max(peor, Comparar("indicators group 1", [&] {
        indicadores.SetCiaId(cia);
        indicadores.MostrarIndicador(1);
    }));
    if (!mensajes.messages.empty())
        std::printf("messages: %s\n", qPrintable(mensajes.texts().front()));

    // the statements tree alone, 1,000 against 10,000 rows
    DataModuleVeq->SQLConnection.Close();
    DataModuleVeq->SQLConnection.SetParamValue(QStringLiteral("Database"), Generada());
    estados.MostrarDatos(1, true);
    estados.MostrarDatos(2, true);
    std::vector<double> mil, diezmil;
    for (int i = 0; i < kRepeticiones; ++i) {
        mil.push_back(Segundos([&] { estados.MostrarDatos(1, true); }));
        diezmil.push_back(Segundos([&] { estados.MostrarDatos(2, true); }));
    }
    std::printf("tree of 1,000 rows %.2f ms, of 10,000 rows %.2f ms\n", Mediana(mil) * 1e3, Mediana(diezmil) * 1e3);
    std::printf("tree-scaling: %.2f\n", Mediana(diezmil) / Mediana(mil));
    std::printf("screens-vs-queries: %.2f\n", peor);
    return 0;
}
