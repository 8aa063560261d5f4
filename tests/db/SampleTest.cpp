// The sample deployment's database holds what its README promises the screens.
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

using namespace veq;

namespace {

// Fixture that shares one database connection among the tests of a suite, SampleFiguresTest
// included since it derives from it. Each suite opens the connection once in SetUpTestSuite and
// deletes it in TearDownTestSuite, so a test must neither delete nor replace module.
class SampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module = test::ConnectToSample();
    }
    static void TearDownTestSuite() { delete module; }
    // Runs an aggregate query and returns its first column as an integer. Callers pass statements
    // that yield a single value, such as count, min or max.
    static int Number(const QString& sql) { return module->SQLConnection.Execute(sql)->Fields(0).AsInteger(); }
    // A static inline member, so one pointer serves every test of every fixture derived from this
    // one.
    static inline TDataModuleVeq* module = nullptr;
};

TEST_F(SampleTest, CountsTheScreensRelyOn)
{
    // Each case passes when min <= n <= max. Where min and max are both 0, the query counts rows
    // that must not exist.
    struct Case {
        const char* what;
        const char* sql;
        int min, max;
    } cases[] = {
        {"insurers", "select count(*) from entidadmemorias where ciaid between 1 and 499", 80, 499},
        {"reinsurers", "select count(*) from entidadmemorias where ciaid between 500 and 699", 20, 200},
        {"work-risk insurers", "select count(*) from entidadmemorias where ciaid between 700 and 899", 15, 200},
        {"no other ids", "select count(*) from entidadmemorias where ciaid < 1 or ciaid > 899", 0, 0},
        {"with representative", "select count(*) from entidadmemorias where nombrerepresentante is not null", 20, 100},
        {"without, joined", "select count(*) from entidadmemorias e inner join factividades on factividades.actividad = e.ACTIVIDAD "
                            "inner join ftipojuridico on ftipojuridico.tipojuridico = e.TIPOJURID where nombrerepresentante is null", 80, 200},
        {"fewest balance rows", "select min(n) from (select count(*) as n from balancesgral group by ciaid)", 150, 1000},
        {"deepest level", "select max(nivel) from balancesgral", 4, 9},
        {"EDRK1 rows", "select count(*) from balancesgral where trim(nuevacta) = 'EDRK1'", 100, 1000},
        {"totals never EDRK1", "select count(*) from totales where trim(cuenta) = 'EDRK1'", 0, 0},
        {"lines", "select count(*) from framos", 10, 30},
        {"zero-total lines", "select count(*) from (select ciaid, ramoid from ramos group by ciaid, ramoid having sum(valor) = 0)", 5, 10000},
        {"indicator groups", "select count(*) from DATOSINDICADORES", 5, 5},
        {"smallest group", "select min(n) from (select count(*) as n from findicadores group by indicadorID)", 4, 12},
        {"largest group", "select max(n) from (select count(*) as n from findicadores group by indicadorID)", 4, 12},
        {"circulars", "select count(*) from circulares", 200, 1000},
        {"dated 1995-2026", "select count(*) from circulares where (fechacircular < '1995-01-01' or fechacircular > '2026-12-31 23:59:59') "
                            "and fechacircular <> '1899-12-30'", 0, 0},
        {"resolution 0", "select count(*) from circulares where trim(resolucion) = '0'", 10, 100},
        {"dated 1899-12-30", "select count(*) from circulares where fechacircular = '1899-12-30'", 1, 10},
        {"documents of no circular", "select count(*) from documentos where documento not similar to '[0-9]%'", 1, 20},
    };
    // Both bounds are checked with non-fatal expectations, so every out-of-range case is reported
    // under its label and the loop goes on to the rest.
    for (const Case& c : cases) {
        const int n = Number(c.sql);
        EXPECT_GE(n, c.min) << c.what;
        EXPECT_LE(n, c.max) << c.what;
    }
}

TEST_F(SampleTest, ScreenStatementsRunOnIt)
{
    // The default locale is Spanish (Argentina) while the statements run. The expectations below
    // are non-fatal, so the restore at the end still runs when one of them fails.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto sum = module->SQLConnection.Execute("select sum(valor) from ramos where ciaid= 6 and ramoid= 3");
    EXPECT_NE(sum->FieldByName("SUM").AsFloat(), 0.0);
    auto ind = module->SQLConnection.Execute("select INDICADOR1, INDICADOR2, INDICADOR3, INDICADOR4 from indicadores  where ciaid=1 AND IndicadorID=4");
    EXPECT_FALSE(ind->Eof());
    auto circ = module->SQLConnection.Execute("select * from circulares where TEMABUSQUEDA like '%SEGURO%' order by circular");
    EXPECT_GT(circ->RecordCount(), 5);
    auto docs = module->SQLConnection.Execute("select documento from documentos where CONTENIDO like '%RESERVAS TECNICAS%' order by documento");
    EXPECT_FALSE(docs->Eof());
    auto names = module->SQLConnection.Execute("select ciaid, entidad from entidadmemorias where ciaid >= 500 and ciaid <= 699 order by entidad");
    // Only the first row of the result is read: the reinsurer whose name sorts first must have
    // "Re" in its name.
    EXPECT_TRUE(names->FieldByName("ENTIDAD").AsString().contains(QStringLiteral("Re")));
    QLocale::setDefault(QLocale::system());
}

// Every circular listed opens its document, and every document the text search
// can find is in Docs/.
TEST_F(SampleTest, EveryListedDocumentIsInDocs)
{
    // The name is built by plain concatenation, so ProgramFolder() must end in a path separator.
    const QDir docs(ProgramFolder() + "Docs");
    QStringList faltan;
    int leidos = 0;
    // A circular's file is its number plus ".doc". The union removes duplicates, so a name that is
    // both a circular's file and a searchable document is read and counted once.
    for (auto rs = module->SQLConnection.Execute("select circular || '.doc' from circulares union "
                                                 "select documento from documentos");
         !rs->Eof(); rs->Next()) {
        ++leidos;
        // Trimmed so that padding in the column does not become part of the file name.
        const QString nombre = rs->Fields(0).AsString().trimmed();
        // An empty file counts as missing, just as an absent one does.
        if (!QFileInfo(docs.filePath(nombre)).isFile() || QFileInfo(docs.filePath(nombre)).size() == 0)
            faltan << nombre;
    }
    // leidos counts distinct names, so the bound applies after the union has merged duplicates.
    EXPECT_GT(leidos, 225);
    // The message gives the number of missing files and at most the first five names.
    EXPECT_TRUE(faltan.isEmpty()) << faltan.size() << " missing, " << faltan.mid(0, 5).join(", ").toStdString();
}

// The deployment's help texts: one for every screen's key, none for the keys no
// screen reads, each read as the Windows-1252 text it is, and each naming a
// control of its own screen, which the screens that lack it do not name: two
// texts swapped fail.
TEST(SampleIni, EveryScreenHasItsOwnHelpText)
{
    // The deployment's ini file is read with TMemIniFile. Help texts live in the "Ayuda" section,
    // keyed by screen number.
    const TMemIniFile ini(test::DeployFolder() + QStringLiteral("/VeqViewer.ini"));
    // Each entry holds a screen's help key, a phrase only that screen's help should contain, and
    // the other keys whose help may also contain it.
    const struct {
        int clave;
        const char* control;    // a caption, hint or item of its screen's own
        std::set<int> tambien;  // the keys of screens that share that control
    } pantallas[] = {
        {1, "Word", {}},                            // document viewer: "Abrir este documento con word"
        {2, "planilla", {1, 13}},                   // spreadsheet: its workbook, which the document screens show too
        {3, "Ajustar imagen a la pantalla", {}},    // image: its check box
        {4, "Buscar", {}},                          // circulars: "&Buscar"
        {5, "Asignar", {}},                         // company selection: "&Asignar"
        {6, "casa matriz", {}},                     // general data: "Casa matriz"
        {7, "torta", {8}},                          // statements: "Gráfico de &torta", as data by line
        {8, "Separar esta ventana", {}},            // data by line: its header button
        {9, "grupo", {}},                           // indicators: the bar of indicator groups
        {11, "Exportar", {}},                       // export: "&Exportar"
        {13, "doble clic", {4}},                    // document: a workbook opens in place, as circulars do
        {14, "A+", {}},                             // organisation chart: its font buttons
    };
    std::map<int, QString> textos;
    // Keys 10 and 12 must be absent, which the empty default makes read as empty. Every other key
    // needs more than 40 characters and no replacement character, the mark a wrong encoding leaves
    // on accented text.
    for (int clave = 1; clave <= 14; ++clave) {
        const QString texto = ini.ReadString("Ayuda", QString::number(clave), QString());
        if (clave == 10 || clave == 12) {
            EXPECT_TRUE(texto.isEmpty()) << clave;
            continue;
        }
        EXPECT_GT(texto.size(), 40) << clave;
        EXPECT_FALSE(texto.contains(QChar::ReplacementCharacter)) << clave;
        textos[clave] = texto;
    }
    // The cross-check compares each phrase against every stored text, case-insensitively. The
    // screen's own text must contain it, and any key outside tambien must not. For example,
    // "torta" must be in key 7, may be in key 8, and fails if found in any other key. Keys 10 and
    // 12 were never stored, so they are not checked.
    for (const auto& p : pantallas) {
        // The literal is decoded as UTF-8 so that it compares with the decoded ini text.
        const QString control = QString::fromUtf8(p.control);
        for (const auto& [clave, texto] : textos) {
            const bool nombra = texto.contains(control, Qt::CaseInsensitive);
            if (clave == p.clave)
                EXPECT_TRUE(nombra) << "the help of key " << clave << " does not name \"" << p.control << "\"";
            else if (!p.tambien.count(clave))
                EXPECT_FALSE(nombra) << "the help of key " << clave << " names \"" << p.control << "\", of key "
                                     << p.clave;
        }
    }
}

} // namespace

namespace {

// The sample must read as a regulator's real figures would.
class SampleFiguresTest : public SampleTest {
protected:
    // One row of an outline table: the grouping key, its depth, its label and its figure.
    struct Fila {
        QString Clave; // company, or company and line
        int Nivel;
        QString Concepto;
        double Valor;
    };
    // Column 0 is read by position so that a query can build the key from an expression, as the
    // ramos query does with "ciaid/ramoid". The other columns are read by name.
    static std::vector<Fila> Filas(const QString& sql)
    {
        std::vector<Fila> out;
        for (auto rs = module->SQLConnection.Execute(sql); !rs->Eof(); rs->Next())
            out.push_back({rs->Fields(0).AsString(), rs->FieldByName("NIVEL").AsInteger(),
                           rs->FieldByName("CONCEPTO").AsString(), rs->FieldByName("VALOR").AsFloat()});
        return out;
    }
    // Rows whose value is not the sum of the rows one level below them, and
    // rows holding a few pesos.
    static void Sumas(const QString& tabla, const std::vector<Fila>& filas, int& errores, int& migas)
    {
        // abiertas is a stack of the rows still open as possible parents. Before a row is placed,
        // every open row with another key or an equal or deeper level is popped, so the top is its
        // direct parent. For example, levels 1,2,3,2 with values 10,4,4,6 give row 0 a sum of
        // 4+6=10 and row 1 a sum of 4. The level-3 row adds only to row 1, never to its
        // grandparent.
        std::vector<size_t> abiertas;
        std::vector<double> suma(filas.size(), 0.0);
        std::vector<bool> conHijos(filas.size(), false);
        for (size_t i = 0; i < filas.size(); ++i) {
            while (!abiertas.empty()
                   && (filas[abiertas.back()].Clave != filas[i].Clave || filas[abiertas.back()].Nivel >= filas[i].Nivel))
                abiertas.pop_back();
            if (!abiertas.empty()) {
                suma[abiertas.back()] += filas[i].Valor;
                conHijos[abiertas.back()] = true;
            }
            abiertas.push_back(i);
            // A nonzero figure under 1000 in absolute value counts as a stray. Short-circuiting
            // means migas only grows for such rows, and only the first three across the caller's
            // counter are reported.
            const double v = std::fabs(filas[i].Valor);
            if (v > 0 && v < 1000 && ++migas <= 3)
                ADD_FAILURE() << tabla.toStdString() << " " << filas[i].Clave.toStdString() << " "
                              << filas[i].Concepto.toStdString() << " " << filas[i].Valor;
        }
        // Only rows that had at least one child are compared. A leaf has nothing to add up.
        for (size_t i = 0; i < filas.size(); ++i) {
            // The memorandum heading is no sum: it shows blank.
            if (!conHijos[i] || filas[i].Concepto == QStringLiteral("CUENTAS DE ORDEN"))
                continue;
            // The tolerance is half a cent. errores, like migas, adds to the caller's counter, so
            // the caller must start it at zero.
            if (std::fabs(suma[i] - filas[i].Valor) > 0.005 && ++errores <= 3)
                ADD_FAILURE() << tabla.toStdString() << " " << filas[i].Clave.toStdString() << " "
                              << filas[i].Concepto.toStdString() << " " << filas[i].Valor << " != " << suma[i];
        }
    }
    // Returns the first column of the first row, or NaN when there is no row. A missing concept
    // therefore fails any equality it is compared in.
    static double Valor(const QString& sql)
    {
        auto rs = module->SQLConnection.Execute(sql);
        return rs->Eof() ? std::nan("") : rs->Fields(0).AsFloat();
    }
};

// Each query orders rows by key and then by orden, which gives the outline order the walk in Sumas
// needs. Keying ramos by company and line resets the stack at every line.
TEST_F(SampleFiguresTest, EveryHeadingIsTheSumOfItsRowsAndNoRowHoldsAFewPesos)
{
    const struct {
        const char* tabla;
        const char* sql;
    } tablas[] = {
        {"balancesgral", "select ciaid, NIVEL, CONCEPTO, VALOR from balancesgral order by ciaid, orden"},
        {"cuentasramos", "select ciaid, NIVEL, CONCEPTO, VALOR from cuentasramos order by ciaid, orden"},
        {"totales", "select ciaid, NIVEL, CONCEPTO, VALOR from totales order by ciaid, orden"},
        {"ramos", "select ciaid || '/' || ramoid, NIVEL, CONCEPTO, VALOR from ramos order by ciaid, ramoid, orden"},
    };
    for (const auto& t : tablas) {
        const auto filas = Filas(t.sql);
        EXPECT_GT(filas.size(), 1000u) << t.tabla;
        // The counters are reset for each table so that its failures are counted and reported on
        // their own.
        int errores = 0, migas = 0;
        Sumas(t.tabla, filas, errores, migas);
        EXPECT_EQ(errores, 0) << t.tabla;
        EXPECT_EQ(migas, 0) << t.tabla;
    }
}

TEST_F(SampleFiguresTest, BalancesBalanceAndTheYearsResultAgreesEverywhere)
{
    int companias = 0;
    // For each company, the checks are: assets equal liabilities plus equity, equity is positive,
    // and the year's result is the same figure in the statements' heading, in totales and in
    // cuentasramos. Concept names must match exactly, and a missing one yields NaN and fails.
    for (auto rs = module->SQLConnection.Execute("select distinct ciaid from balancesgral"); !rs->Eof(); rs->Next()) {
        ++companias;
        const QString n = rs->Fields(0).AsString();
        auto b = [&](const char* concepto) {
            // The company id is spliced into the SQL text. If a concept appears twice, Valor reads
            // the first row returned.
            return Valor("select valor from balancesgral where ciaid= " + n + " and concepto = '" + concepto + "'");
        };
        EXPECT_DOUBLE_EQ(b("ACTIVO"), b("PASIVO") + b("PATRIMONIO NETO")) << n.toStdString();
        EXPECT_GT(b("PATRIMONIO NETO"), 0) << n.toStdString();
        const double resultado = b("Resultado del ejercicio");
        EXPECT_DOUBLE_EQ(resultado, b("ESTADO DE RESULTADOS")) << n.toStdString();
        EXPECT_DOUBLE_EQ(resultado, Valor("select valor from totales where ciaid= " + n
                                          + " and concepto = 'RESULTADO DEL EJERCICIO'")) << n.toStdString();
        EXPECT_DOUBLE_EQ(resultado, Valor("select valor from cuentasramos where ciaid= " + n
                                          + " and concepto = 'RESULTADO DEL EJERCICIO'")) << n.toStdString();
        // The row the totals expand is the year's result itself.
        EXPECT_EQ(Valor("select count(*) from balancesgral where ciaid= " + n
                        + " and trim(nuevacta) = 'EDRK1' and concepto = 'Resultado del ejercicio'"), 1);
    }
    // The count ties the loop to the sample: with too few companies, the per-company checks above
    // would pass vacuously.
    EXPECT_GT(companias, 130);
}

// A line's figures read the same wherever a table shows them: the accounts by
// line (10), the data by line (08) and the statements' rows split by line (07).
TEST_F(SampleFiguresTest, ALinesFiguresAreOneFigureInEveryTable)
{
    using Clave = std::pair<int, int>; // company, line
    // a concept by its name, a split one as "heading/row"
    using Cifras = std::map<QString, double>;
    // The statements and the accounts name a line by the start of its name in framos.
    std::vector<std::pair<QString, int>> ramos;
    // Line names and codes from framos, in query order, for resolving names to codes.
    for (auto rs = module->SQLConnection.Execute("select RAMO, NOMBRE from framos"); !rs->Eof(); rs->Next())
        ramos.emplace_back(rs->FieldByName("NOMBRE").AsString(), rs->FieldByName("RAMO").AsInteger());
    // A name matches a framos name that equals it or starts with it followed by a space: "A"
    // matches "A" and "A B" but not "AB". The first match wins. An unknown name is reported and
    // gives -1, and the key built from it then fails again in compara, which finds no data by line
    // for it.
    auto ramoDe = [&](const QString& nombre) {
        for (const auto& [n, ramo] : ramos)
            if (n == nombre || n.startsWith(nombre + ' '))
                return ramo;
        ADD_FAILURE() << "no line of business " << nombre.toStdString();
        return -1;
    };
    // Formats a key as "company/line" for failure messages.
    auto explica = [](const Clave& c) { return std::to_string(c.first) + "/" + std::to_string(c.second); };

    // Data by line: the line's technical account.
    std::map<Clave, Cifras> datos;
    {
        // Rows at level 1 or 2 are stored under their own name and become the current heading.
        // Deeper rows are stored as "heading/row", so level-3 "Seguro directo" under "Primas
        // emitidas" becomes "Primas emitidas/Seguro directo". A repeated name overwrites the
        // earlier figure.
        QString rubro;
        for (auto rs = module->SQLConnection.Execute(
                 "select ciaid, ramoid, NIVEL, CONCEPTO, VALOR from ramos order by ciaid, ramoid, orden");
             !rs->Eof(); rs->Next()) {
            const int nivel = rs->FieldByName("NIVEL").AsInteger();
            const QString concepto = rs->FieldByName("CONCEPTO").AsString();
            Cifras& cifras = datos[{rs->Fields(0).AsInteger(), rs->Fields(1).AsInteger()}];
            if (nivel <= 2)
                rubro = concepto;
            cifras[nivel <= 2 ? concepto : rubro + '/' + concepto] = rs->FieldByName("VALOR").AsFloat();
        }
    }
    // Accounts by line: a level-1 row per line, its technical result, with the
    // line's items below it; the accounts' names for the data by line's concepts.
    const std::map<QString, QString> nombres = {{"Primas cedidas", "Primas cedidas en reaseguro"},
                                                {"Siniestros pendientes", "Variación de siniestros pendientes"},
                                                {"Otros resultados técnicos", "Otros ingresos y egresos"}};
    std::map<Clave, Cifras> cuentas;
    {
        // A line of 0 marks rows that belong to no line. That covers rows before the first level-1
        // row and rows under "RESULTADO DEL EJERCICIO", which are skipped after it.
        Clave clave{0, 0};
        QString rubro;
        for (auto rs = module->SQLConnection.Execute(
                 "select ciaid, NIVEL, CONCEPTO, VALOR from cuentasramos order by ciaid, orden");
             !rs->Eof(); rs->Next()) {
            const int nivel = rs->FieldByName("NIVEL").AsInteger();
            QString concepto = rs->FieldByName("CONCEPTO").AsString();
            const double valor = rs->FieldByName("VALOR").AsFloat();
            // A level-1 row starts a new line, or the company's year result. Its figure is stored
            // as the line's technical result.
            if (nivel == 1) {
                const bool ejercicio = concepto == "RESULTADO DEL EJERCICIO";
                clave = {rs->Fields(0).AsInteger(), ejercicio ? 0 : ramoDe(concepto)};
                if (!ejercicio)
                    cuentas[clave]["Resultado técnico"] = valor;
                continue;
            }
            if (clave.second == 0)
                continue;
            // Level-2 names are translated through nombres into the data by line's names, so that
            // both tables use the same key.
            if (nivel == 2)
                rubro = nombres.count(concepto) ? nombres.at(concepto) : concepto;
            cuentas[clave][nivel == 2 ? rubro : rubro + '/' + concepto] = valor;
        }
    }
    // Statements: the lines one level below the results' premiums written and claims paid.
    std::map<Clave, Cifras> balance;
    {
        // nivelRubro is non-zero only after a "Primas emitidas" or "Siniestros pagados" row at
        // level 3 or deeper. Each following row exactly one level deeper is a line, stored under
        // that heading for its company and line. Any other row ends the split, or starts a new one
        // if it is itself such a heading.
        int nivelRubro = 0;
        QString rubro;
        for (auto rs = module->SQLConnection.Execute(
                 "select ciaid, NIVEL, CONCEPTO, VALOR from balancesgral order by ciaid, orden");
             !rs->Eof(); rs->Next()) {
            const int nivel = rs->FieldByName("NIVEL").AsInteger();
            const QString concepto = rs->FieldByName("CONCEPTO").AsString();
            if (nivelRubro && nivel == nivelRubro + 1) {
                balance[{rs->Fields(0).AsInteger(), ramoDe(concepto)}][rubro] = rs->FieldByName("VALOR").AsFloat();
            } else {
                const bool porRamo = (concepto == "Primas emitidas" || concepto == "Siniestros pagados") && nivel >= 3;
                nivelRubro = porRamo ? nivel : 0;
                rubro = concepto;
            }
        }
    }

    // Every concept of a table found in the data by line holds the same figure there.
    auto compara = [&](const char* tabla, const std::map<Clave, Cifras>& tablaCifras, const QStringList& comunes) {
        int pares = 0, errores = 0;
        for (const auto& [clave, cifras] : tablaCifras) {
            const auto d = datos.find(clave);
            if (d == datos.end()) {
                ADD_FAILURE() << tabla << " " << explica(clave) << " have no data by line";
                continue;
            }
            ++pares;
            for (const QString& concepto : comunes)
                if (!cifras.count(concepto) || !d->second.count(concepto))
                    ADD_FAILURE() << tabla << " " << explica(clave) << ": no " << concepto.toStdString();
            for (const auto& [concepto, valor] : cifras) {
                const auto otro = d->second.find(concepto);
                if (otro != d->second.end() && otro->second != valor && ++errores <= 5)
                    ADD_FAILURE() << explica(clave) << " " << concepto.toStdString() << ": " << tabla << " " << valor
                                  << ", data by line " << otro->second;
            }
        }
        EXPECT_EQ(errores, 0) << tabla;
        return pares;
    };
    const int enCuentas = compara("accounts by line", cuentas,
                                  {"Resultado técnico", "Primas emitidas", "Primas emitidas/Seguro directo",
                                   "Primas emitidas/Reaseguro activo", "Primas cedidas en reaseguro",
                                   "Siniestros pagados", "Siniestros pagados/Seguro directo",
                                   "Siniestros pagados/Reaseguro activo", "Variación de riesgos en curso",
                                   "Siniestros recuperados", "Variación de siniestros pendientes",
                                   "Gastos de producción", "Gastos de explotación", "Otros ingresos y egresos"});
    EXPECT_GT(enCuentas, 500);
    // The accounts by line of a company hold every line its data by line moves.
    std::set<int> conCuentas;
    for (const auto& [clave, cifras] : cuentas)
        conCuentas.insert(clave.first);
    int sinCuenta = 0;
    for (const auto& [clave, cifras] : datos) {
        const bool movimiento
            = std::any_of(cifras.begin(), cifras.end(), [](const auto& cifra) { return cifra.second != 0; });
        if (movimiento && conCuentas.count(clave.first) && !cuentas.count(clave) && ++sinCuenta <= 3)
            ADD_FAILURE() << explica(clave) << " has data by line but no accounts by line";
    }
    EXPECT_EQ(sinCuenta, 0);
    // the statements split the same lines
    EXPECT_EQ(compara("statements", balance, {"Primas emitidas", "Siniestros pagados"}), enCuentas);

    // And a company's lines add up to its figure in the statements, for every
    // item both show: the statements' results by their names there.
    std::map<int, Cifras> resultados;
    {
        // The flag changes only on level-1 rows, so it is true exactly for the rows under the
        // "ESTADO DE RESULTADOS" heading. emplace keeps the first figure when a company repeats a
        // name.
        bool enResultados = false;
        for (auto rs = module->SQLConnection.Execute(
                 "select ciaid, NIVEL, CONCEPTO, VALOR from balancesgral order by ciaid, orden");
             !rs->Eof(); rs->Next()) {
            const QString concepto = rs->FieldByName("CONCEPTO").AsString();
            if (rs->FieldByName("NIVEL").AsInteger() == 1)
                enResultados = concepto == "ESTADO DE RESULTADOS";
            else if (enResultados)
                resultados[rs->Fields(0).AsInteger()].emplace(concepto, rs->FieldByName("VALOR").AsFloat());
        }
    }
    // ASSERT stops the test here, because with too few companies the per-item sums below would
    // prove little.
    ASSERT_GT(resultados.size(), 100u);
    // Each entry holds a data-by-line key, the statement items whose sum it must equal, and the
    // accounts key, or nullptr where the accounts do not show the item. For example, "Gastos de
    // producción y explotación" must equal "Gastos de producción" plus "Gastos de explotación".
    const struct {
        const char* linea;              // as the data by line names it
        std::vector<const char*> estados; // the statements' items it adds up to
        const char* cuenta;             // the accounts by line's, when they show it
    } comunes[] = {
        {"Primas y recargos devengados", {"Primas y recargos devengados"}, nullptr},
        {"Primas emitidas", {"Primas emitidas"}, "Primas emitidas"},
        {"Primas cedidas en reaseguro", {"Primas cedidas en reaseguro"}, "Primas cedidas en reaseguro"},
        {"Variación de riesgos en curso", {"Variación de riesgos en curso"}, "Variación de riesgos en curso"},
        {"Siniestros devengados", {"Siniestros devengados"}, nullptr},
        {"Siniestros pagados", {"Siniestros pagados"}, "Siniestros pagados"},
        {"Siniestros recuperados", {"Siniestros recuperados del reaseguro"}, "Siniestros recuperados"},
        {"Variación de siniestros pendientes", {"Variación de siniestros pendientes"}, "Variación de siniestros pendientes"},
        {"Gastos de producción y explotación", {"Gastos de producción", "Gastos de explotación"}, nullptr},
        {"Gastos de producción", {"Gastos de producción"}, "Gastos de producción"},
        {"Gastos de producción/Comisiones", {"Comisiones"}, nullptr},
        {"Gastos de producción/Gastos de adquisición", {"Gastos de adquisición"}, nullptr},
        {"Gastos de explotación", {"Gastos de explotación"}, "Gastos de explotación"},
        {"Gastos de explotación/Sueldos y cargas sociales", {"Sueldos y cargas sociales"}, nullptr},
        {"Otros ingresos y egresos",
         {"Rescates", "Rentas vitalicias y periódicas", "Otras indemnizaciones y beneficios", "Otros ingresos técnicos",
          "Otros egresos técnicos"},
         "Otros ingresos y egresos"},
        {"Resultado técnico", {"Estructura técnica"}, "Resultado técnico"},
    };
    for (const auto& item : comunes) {
        const QString linea = QString::fromUtf8(item.linea);
        int errores = 0;
        // For each company, enEstados adds up the named statement items and reports any that are
        // missing. enLineas and enCuentas add the item over all of that company's lines. For
        // example, lines with 100 and 50 of "Primas emitidas" require 150 in the statements. The
        // comparison is exact.
        for (const auto& [cia, estados] : resultados) {
            double enEstados = 0;
            for (const char* e : item.estados) {
                const auto it = estados.find(QString::fromUtf8(e));
                if (it == estados.end()) {
                    ADD_FAILURE() << cia << " statements: no " << e;
                    continue;
                }
                enEstados += it->second;
            }
            double enLineas = 0, enCuentas = 0;
            for (const auto& [clave, cifras] : datos)
                if (clave.first == cia && cifras.count(linea))
                    enLineas += cifras.at(linea);
            for (const auto& [clave, cifras] : cuentas)
                if (clave.first == cia && item.cuenta && cifras.count(item.cuenta))
                    enCuentas += cifras.at(item.cuenta);
            if (enLineas != enEstados && ++errores <= 3)
                ADD_FAILURE() << cia << " " << item.linea << ": statements " << enEstados << ", data by line "
                              << enLineas;
            // When cuenta is nullptr, enCuentas stays 0 and is not compared.
            if (item.cuenta && enCuentas != enEstados && ++errores <= 3)
                ADD_FAILURE() << cia << " " << item.linea << ": statements " << enEstados << ", accounts by line "
                              << enCuentas;
        }
        EXPECT_EQ(errores, 0) << item.linea;
    }
}

// A line's loss ratio on the indicators screen is the one its data by line
// gives: incurred claims over earned premiums; none where the line has no data.
TEST_F(SampleFiguresTest, ALinesLossRatioIsTheOneOfItsDataByLine)
{
    // Indicator names paired with the line code whose data must produce them.
    const struct {
        const char* indicador;
        int ramo;
    } lineas[] = {{"Siniestralidad de automotores (%)", 3},
                  {"Siniestralidad de incendio (%)", 1},
                  {"Siniestralidad de vida (%)", 10}};
    // the screen's pairing: the k-th name of the group labels value column k
    QStringList nombres;
    // The names of indicator group 3, in the order the query returns them. The k-th name labels
    // column INDICADOR(k+1).
    for (auto rs = module->SQLConnection.Execute("select INDICADOR from findicadores where indicadorID = 3"); !rs->Eof();
         rs->Next())
        nombres << rs->Fields(0).AsString();
    int comparados = 0, vacios = 0;
    for (const auto& l : lineas) {
        // A name missing from the group gives -1, and the ASSERT stops the test.
        const int k = int(nombres.indexOf(QString::fromUtf8(l.indicador)));
        ASSERT_GE(k, 0) << l.indicador;
        int errores = 0;
        // Only the column of this indicator is read, for example INDICADOR1 when k is 0.
        for (auto rs = module->SQLConnection.Execute("select ciaid, INDICADOR" + QString::number(k + 1)
                                                     + " from indicadores where IndicadorID=3");
             !rs->Eof(); rs->Next()) {
            const QString n = rs->Fields(0).AsString();
            // Adds up the company's rows for one concept and line, with the id and line code
            // spliced into the SQL.
            auto dato = [&](const char* concepto) {
                return Valor("select sum(valor) from ramos where ciaid= " + n + " and ramoid= " + QString::number(l.ramo)
                             + " and concepto = '" + concepto + "'");
            };
            const double devengadas = dato("Primas y recargos devengados");
            // NaN or zero earned premiums count as no data. The indicator must then be null.
            const bool sinDatos = std::isnan(devengadas) || devengadas == 0;
            if (sinDatos) {
                ++vacios;
                if (!rs->Fields(1).IsNull() && ++errores <= 3)
                    ADD_FAILURE() << n.toStdString() << " " << l.indicador << ": " << rs->Fields(1).AsFloat()
                                  << " with no data by line";
                continue;
            }
            ++comparados;
            // Incurred claims are negated so that the ratio is positive: claims of -60 on premiums
            // of 100 give 60.
            const double esperado = -100 * dato("Siniestros devengados") / devengadas;
            // A null value or a difference of more than 0.0001 fails. Only the first three
            // failures per indicator are reported.
            if ((rs->Fields(1).IsNull() || std::fabs(rs->Fields(1).AsFloat() - esperado) > 0.0001) && ++errores <= 3)
                ADD_FAILURE() << n.toStdString() << " " << l.indicador << ": " << rs->Fields(1).AsString().toStdString()
                              << ", data by line " << esperado;
        }
        EXPECT_EQ(errores, 0) << l.indicador;
    }
    // Both counters add up over all three indicators, so the sample must exercise both the
    // compared case and the empty case.
    EXPECT_GT(comparados, 150);
    EXPECT_GT(vacios, 50);
}

TEST_F(SampleFiguresTest, SignsAndRangesArePlausible)
{
    // Each query counts the rows that break its rule, and each count must be 0. The rules find a
    // section by orden: rows before the "PASIVO" row are assets, and rows from it up to
    // "PATRIMONIO NETO" are liabilities.
    struct Regla {
        const char* que;
        const char* sql; // rows breaking the rule
    } const reglas[] = {
        {"negative cash or banks",
         "select count(*) from balancesgral b where b.valor < 0 and b.nivel >= 2 and b.orden <= "
         "(select max(v.orden) from balancesgral v where v.ciaid = b.ciaid and v.concepto = 'Valores a depositar')"},
        {"assets other than the allowance negative",
         "select count(*) from balancesgral b where b.valor < 0 and b.concepto <> 'Previsión por incobrabilidad' and b.orden < "
         "(select p.orden from balancesgral p where p.ciaid = b.ciaid and p.concepto = 'PASIVO')"},
        {"liabilities negative",
         "select count(*) from balancesgral b where b.valor < 0 and b.orden >= "
         "(select p.orden from balancesgral p where p.ciaid = b.ciaid and p.concepto = 'PASIVO') and b.orden < "
         "(select p.orden from balancesgral p where p.ciaid = b.ciaid and p.concepto = 'PATRIMONIO NETO')"},
        {"premiums written not positive",
         "select count(*) from balancesgral where concepto = 'Primas emitidas' and valor <= 0"},
        {"premiums of a line negative",
         "select count(*) from ramos where concepto = 'Primas emitidas' and valor < 0"},
        {"premiums ceded positive",
         "select count(*) from (select valor from ramos where concepto = 'Primas cedidas en reaseguro' union all "
         "select valor from cuentasramos where concepto = 'Primas cedidas' union all "
         "select valor from balancesgral where concepto = 'Primas cedidas en reaseguro') where valor > 0"},
        {"claims paid positive",
         "select count(*) from (select valor from ramos where concepto = 'Siniestros pagados' union all "
         "select valor from cuentasramos where concepto = 'Siniestros pagados' union all "
         "select valor from balancesgral where concepto = 'Siniestros pagados') where valor > 0"},
        {"loss ratio outside 20-110 %",
         "select count(*) from balancesgral s join balancesgral p on p.ciaid = s.ciaid "
         "and p.concepto = 'Primas y recargos devengados' where s.concepto = 'Siniestros devengados' "
         "and (-s.valor < 0.2 * p.valor or -s.valor > 1.1 * p.valor)"},
        {"tax positive", "select count(*) from totales where concepto = 'IMPUESTO A LAS GANANCIAS' and valor > 0"},
    };
    // Valor returns the count as a double. A query with no row would give NaN and fail.
    for (const Regla& r : reglas)
        EXPECT_EQ(Valor(r.sql), 0) << r.que;

    // Indicators, read as the screen pairs them: the k-th name of a group
    // labels value column k.
    int leidos = 0;
    // The five groups match the count of indicator groups checked in CountsTheScreensRelyOn.
    for (int grupo = 1; grupo <= 5; ++grupo) {
        QStringList nombres;
        for (auto rs = module->SQLConnection.Execute("select INDICADOR from findicadores where indicadorID = "
                                                     + QString::number(grupo));
             !rs->Eof(); rs->Next())
            nombres << rs->Fields(0).AsString();
        for (auto rs = module->SQLConnection.Execute("select * from indicadores where IndicadorID=" + QString::number(grupo));
             !rs->Eof(); rs->Next())
            for (int k = 0; k < nombres.size(); ++k) {
                // Value column k+1 belongs to the k-th name. Null values are skipped and do not
                // count as read.
                TField& f = rs->FieldByName("INDICADOR" + QString::number(k + 1));
                if (f.IsNull())
                    continue;
                ++leidos;
                const double v = f.AsFloat();
                const QString& nombre = nombres[k];
                // Only results, variations and returns may be negative. Percentages are capped at
                // 130 except for variations, ratios over premiums and balances, and loss ratios
                // must lie between 10 and 110.
                const bool puedeSerNegativo = nombre.startsWith("Resultado") || nombre.startsWith("Variación")
                    || nombre.startsWith("Rentabilidad");
                if (!puedeSerNegativo) {
                    EXPECT_GE(v, 0) << nombre.toStdString();
                }
                if (nombre.endsWith("(%)") && !nombre.startsWith("Variación") && !nombre.contains("/ primas (%)")
                    && !nombre.startsWith("Saldo")) {
                    EXPECT_LE(v, 130) << nombre.toStdString();
                }
                if (nombre.startsWith("Siniestralidad")) {
                    EXPECT_GE(v, 10) << nombre.toStdString();
                    EXPECT_LE(v, 110) << nombre.toStdString();
                }
            }
    }
    EXPECT_GT(leidos, 2000);
}

// Every company shows something on every company screen, but for the few the
// sample's README names as having nothing there.
TEST_F(SampleFiguresTest, EveryCompanyHasDataForEveryScreenButTheNamedOnes)
{
    // Each query counts a company's rows for one screen, with N as the placeholder for its id. The
    // listed ids must have no rows and every other id at least one.
    const struct {
        const char* pantalla;
        const char* sql; // rows for company N
        std::vector<int> sinDatos;
    } pantallas[] = {
        {"general data",
         "select count(*) from entidadmemorias e left join factividades a on a.actividad = e.ACTIVIDAD "
         "left join ftipojuridico t on t.tipojuridico = e.TIPOJURID where e.ciaid= N and "
         "(e.NOMBREREPRESENTANTE is not null or (a.actividad is not null and t.tipojuridico is not null))",
         {446}},
        {"statements", "select count(*) from balancesgral where ciaid= N", {441}},
        {"accounts by line", "select count(*) from cuentasramos where ciaid= N", {441}},
        {"lines with a button",
         "select count(*) from (select ramoid from ramos where ciaid= N group by ramoid having sum(valor) <> 0)", {}},
        {"indicator group 1", "select count(*) from indicadores where ciaid= N and IndicadorID=1", {}},
        {"indicator group 3", "select count(*) from indicadores where ciaid= N and IndicadorID=3", {436}},
        {"indicator group 5", "select count(*) from indicadores where ciaid= N and IndicadorID=5", {}},
    };
    std::vector<int> ids;
    for (auto rs = module->SQLConnection.Execute("select ciaid from entidadmemorias order by ciaid"); !rs->Eof(); rs->Next())
        ids.push_back(rs->Fields(0).AsInteger());
    // The exact count ties the loop to the sample's company list.
    ASSERT_EQ(ids.size(), 135u);
    for (const auto& p : pantallas)
        for (int id : ids) {
            // The replacement is case-sensitive and replaces every space followed by N. A new
            // query must not contain another word that starts with N after a space.
            const double n = Valor(QString(p.sql).replace(" N", " " + QString::number(id)));
            const bool sinDatos = std::find(p.sinDatos.begin(), p.sinDatos.end(), id) != p.sinDatos.end();
            if (sinDatos)
                EXPECT_EQ(n, 0) << p.pantalla << " " << id;
            else
                EXPECT_GT(n, 0) << p.pantalla << " " << id;
        }
}

} // namespace
