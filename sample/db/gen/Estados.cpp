// Financial statements (balancesgral), their totals rows (totales) and the
// accounts by line of business (cuentasramos).
#include "Gen.h"

#include <cmath>
#include <cstring>

namespace gen {

namespace {

// The balance sheet: depth, then the concept. A trailing " +" expands the row by
// line of business one level down; "!" marks the row expanded by the totals;
// "=" a memorandum section whose own value is not a sum (shown blank).
const char* const kBalance[] = {
    "1 ACTIVO",
    "2 Disponibilidades",
    "3 Caja",
    "3 Bancos",
    "4 Banco de la Nación Argentina",
    "4 Bancos provinciales",
    "4 Bancos privados",
    "4 Bancos del exterior",
    "3 Valores a depositar",
    "2 Inversiones",
    "3 Títulos públicos",
    "4 Con cotización",
    "5 Bonos del Tesoro nacional",
    "5 Letras del Tesoro",
    "5 Títulos provinciales",
    "4 Sin cotización",
    "3 Acciones",
    "4 Con cotización",
    "4 Sin cotización",
    "3 Obligaciones negociables",
    "3 Fondos comunes de inversión",
    "3 Depósitos a plazo",
    "4 En moneda nacional",
    "4 En moneda extranjera",
    "3 Préstamos",
    "4 Hipotecarios",
    "4 Prendarios",
    "4 Sobre pólizas de vida",
    "3 Inmuebles de renta",
    "3 Fideicomisos financieros",
    "3 Otras inversiones",
    "2 Créditos",
    "3 Premios a cobrar",
    "4 Seguro directo +",
    "4 Reaseguros activos",
    "4 Coaseguros",
    "3 Créditos con reaseguradores",
    "4 Siniestros a recuperar",
    "4 Participación en reservas",
    "3 Créditos con coaseguradoras",
    "3 Otros créditos",
    "4 Anticipos de impuestos",
    "4 Deudores varios",
    "4 Previsión por incobrabilidad",
    "2 Inmuebles",
    "3 Edificio de la casa central",
    "3 Sucursales",
    "2 Bienes de uso",
    "3 Muebles y útiles",
    "3 Equipos de computación",
    "3 Rodados",
    "2 Otros activos",
    "3 Cargos diferidos",
    "3 Bienes intangibles",
    "1 PASIVO",
    "2 Deudas con asegurados",
    "3 Siniestros pendientes",
    "4 Seguro directo +",
    "4 Reaseguros activos",
    "3 Siniestros liquidados a pagar",
    "3 Siniestros ocurridos y no reportados",
    "3 Rescates a pagar",
    "2 Deudas con reaseguradores",
    "3 Cuenta corriente",
    "3 Depósitos en garantía",
    "2 Deudas con productores",
    "3 Comisiones a pagar",
    "3 Cuenta corriente de productores",
    "2 Deudas fiscales y sociales",
    "3 Impuesto a las ganancias",
    "3 Impuesto al valor agregado",
    "3 Ingresos brutos",
    "3 Cargas sociales",
    "3 Tasa uniforme de la Superintendencia",
    "2 Otras deudas",
    "3 Acreedores varios",
    "3 Honorarios a pagar",
    "2 Compromisos técnicos",
    "3 Riesgos en curso",
    "4 Seguro directo +",
    "4 Reaseguros activos",
    "3 Reservas matemáticas",
    "4 Vida individual",
    "4 Vida colectivo",
    "4 Rentas vitalicias",
    "3 Reservas técnicas por insuficiencia de primas",
    "3 Fondos de fluctuación",
    "2 Previsiones",
    "3 Previsión para juicios",
    "3 Otras previsiones",
    "1 PATRIMONIO NETO",
    "2 Capital social",
    "3 Acciones en circulación",
    "3 Aportes irrevocables",
    "2 Ajustes al patrimonio",
    "2 Reservas de utilidades",
    "3 Reserva legal",
    "3 Reserva facultativa",
    "3 Reserva especial",
    "2 Resultados no asignados !",
    "3 Resultados de ejercicios anteriores",
    "3 Resultado del ejercicio",
    "1 ESTADO DE RESULTADOS",
    "2 Estructura técnica",
    "3 Primas y recargos devengados",
    "4 Primas emitidas +",
    "4 Primas cedidas en reaseguro",
    "4 Variación de riesgos en curso",
    "3 Siniestros devengados",
    "4 Siniestros pagados +",
    "4 Siniestros recuperados del reaseguro",
    "4 Variación de siniestros pendientes",
    "3 Rescates",
    "3 Rentas vitalicias y periódicas",
    "3 Otras indemnizaciones y beneficios",
    "3 Gastos de producción",
    "4 Comisiones",
    "4 Gastos de adquisición",
    "3 Gastos de explotación",
    "4 Sueldos y cargas sociales",
    "4 Honorarios",
    "4 Alquileres",
    "4 Publicidad",
    "4 Impuestos y tasas",
    "4 Amortizaciones",
    "3 Otros ingresos técnicos",
    "3 Otros egresos técnicos",
    "2 Estructura financiera",
    "3 Rentas",
    "4 De títulos públicos",
    "4 De acciones",
    "4 De depósitos a plazo",
    "4 De préstamos",
    "3 Resultados por realización",
    "3 Resultados por tenencia",
    "3 Gastos de inversión",
    "3 Otros ingresos financieros",
    "2 Impuesto a las ganancias",
    "1 CUENTAS DE ORDEN =",
    "2 Valores recibidos en garantía",
    "2 Valores entregados en garantía",
    "2 Juicios en trámite",
    "2 Capitales asegurados",
    "3 Seguro directo",
    "3 Reaseguro activo",
};

const char* const kLines[] = {"Incendio", "Combinado familiar", "Automotores", "Responsabilidad civil",
                              "Transporte", "Accidentes personales", "Vida colectivo", "Riesgos varios"};

struct Row {
    Row(int nivel, std::string concepto, bool totals = false) : Nivel(nivel), Concepto(std::move(concepto)), Totals(totals) {}
    int Nivel;
    std::string Concepto;
    bool Totals = false;
    bool Memo = false;
    double Valor = 0;
    std::string Cuenta;
};

// Leaves get figures; a row above them their sum (memorandum sections keep 0).
double fill(std::vector<Row>& rows, size_t& i, Rng& r, double scale)
{
    Row& row = rows[i];
    const int level = row.Nivel;
    ++i;
    double sum = 0;
    bool hasChildren = false;
    while (i < rows.size() && rows[i].Nivel > level) {
        sum += fill(rows, i, r, scale);
        hasChildren = true;
    }
    if (!hasChildren) {
        sum = r.real(0.001, 0.03) * scale;
        if (r.chance(6))
            sum = 0;
        else if (r.chance(8))
            sum = -sum;
        sum = std::floor(sum) + r.range(0, 99) / 100.0;
    }
    row.Valor = row.Memo ? 0 : sum;
    return row.Memo ? 0 : sum;
}

std::vector<Row> balanceRows()
{
    std::vector<Row> rows;
    for (const char* spec : kBalance) {
        Row row(spec[0] - '0', std::string());
        std::string text = spec + 2;
        bool byLine = false;
        auto cut = [&](const char* mark, bool& flag) {
            const size_t n = std::strlen(mark);
            if (text.size() > n && text.compare(text.size() - n, n, mark) == 0) {
                text.resize(text.size() - n);
                flag = true;
            }
        };
        cut(" +", byLine);
        cut(" !", row.Totals);
        cut(" =", row.Memo);
        row.Concepto = text;
        rows.push_back(row);
        if (byLine)
            for (const char* line : kLines)
                rows.push_back(Row{row.Nivel + 1, line});
    }
    // Account codes: one digit per level 1, two per deeper level.
    int counters[8] = {0};
    for (Row& row : rows) {
        ++counters[row.Nivel];
        for (int l = row.Nivel + 1; l < 8; ++l)
            counters[l] = 0;
        std::string code = Int(counters[1]);
        for (int l = 2; l <= row.Nivel; ++l) {
            char two[8];
            std::snprintf(two, sizeof two, "%02d", counters[l] % 100);
            code += two;
        }
        row.Cuenta = row.Totals ? "EDRK1" : code;
    }
    return rows;
}

void writeRows(Table& t, int ciaid, const std::vector<Row>& rows)
{
    int orden = 0;
    for (const Row& row : rows) {
        orden += 10;
        t.Row({Int(ciaid), Quote(row.Cuenta), Int(orden), Int(row.Nivel), Quote(row.Concepto), Money(row.Valor)});
    }
}

// The result of the year in detail, hung under each row marked EDRK1.
void writeTotals(Table& t, int ciaid, Rng& r, double scale)
{
    const double primas = r.real(0.2, 0.5) * scale;
    const double siniestros = -primas * r.real(0.35, 0.75);
    const double produccion = -primas * r.real(0.12, 0.22);
    const double explotacion = -primas * r.real(0.10, 0.20);
    const double tecnico = primas + siniestros + produccion + explotacion;
    const double rentas = r.real(0.02, 0.08) * scale;
    const double realizacion = r.real(-0.01, 0.03) * scale;
    const double gastosInv = -r.real(0.002, 0.01) * scale;
    const double financiero = rentas + realizacion + gastosInv;
    const double impuesto = -(tecnico + financiero > 0 ? (tecnico + financiero) * 0.35 : 0);
    struct T {
        const char* cuenta;
        int nivel;
        const char* concepto;
        double valor;
    } rows[] = {
        {"T01", 1, "RESULTADO TÉCNICO", tecnico},
        {"T0101", 2, "Primas y recargos devengados", primas},
        {"T0102", 2, "Siniestros devengados", siniestros},
        {"T0103", 2, "Gastos de producción", produccion},
        {"T0104", 2, "Gastos de explotación", explotacion},
        {"T02", 1, "RESULTADO FINANCIERO", financiero},
        {"T0201", 2, "Rentas", rentas},
        {"T0202", 2, "Resultados por realización", realizacion},
        {"T0203", 2, "Gastos de inversión", gastosInv},
        {"T03", 1, "IMPUESTO A LAS GANANCIAS", impuesto},
        {"T04", 1, "RESULTADO DEL EJERCICIO", tecnico + financiero + impuesto},
    };
    int orden = 0;
    for (const T& row : rows) {
        orden += 10;
        t.Row({Int(ciaid), Quote(row.cuenta), Int(orden), Int(row.nivel), Quote(row.concepto), Money(row.valor)});
    }
}

void writeAccountsByLine(Table& t, const Company& c, Rng& r)
{
    const char* const concepts[] = {"Primas emitidas", "Primas cedidas", "Siniestros pagados",
                                    "Siniestros pendientes", "Gastos de producción", "Resultado técnico"};
    std::vector<Row> rows;
    const int lines = c.Kind == 2 ? 2 : 6;
    for (int l = 0; l < lines; ++l) {
        const char* name = c.Kind == 2 ? (l == 0 ? "Riesgos del trabajo" : "Accidentes personales")
                                       : kLines[size_t((c.Id + l) % 8)];
        rows.push_back(Row{1, std::string(name)});
        for (const char* concept : concepts) {
            rows.push_back(Row{2, concept});
            if (concept[0] != 'R') {
                rows.push_back(Row{3, "Seguro directo"});
                rows.push_back(Row{3, "Reaseguro activo"});
            }
        }
    }
    rows.push_back(Row{1, "RESULTADO DEL EJERCICIO", true});
    for (size_t i = 0; i < rows.size();)
        fill(rows, i, r, c.Size / 4);
    int orden = 0, n = 0;
    for (Row& row : rows) {
        orden += 10;
        ++n;
        char code[16];
        std::snprintf(code, sizeof code, "R%04d", n);
        t.Row({Int(c.Id), Quote(row.Totals ? std::string("EDRK1") : std::string(code)), Int(orden), Int(row.Nivel),
               Quote(row.Concepto), Money(row.Valor)});
    }
}

} // namespace

void WriteStatements(FILE* out, const std::vector<Company>& companies)
{
    Table bal(out, "balancesgral");
    Table tot(out, "totales");
    Table cta(out, "cuentasramos");
    Rng r(2);
    for (const Company& c : companies) {
        // One insurer has published no statements at all.
        if (c.Id == 441)
            continue;
        std::vector<Row> rows = balanceRows();
        for (size_t i = 0; i < rows.size();)
            fill(rows, i, r, c.Size);
        writeRows(bal, c.Id, rows);
        writeTotals(tot, c.Id, r, c.Size);
        writeAccountsByLine(cta, c, r);
    }
}

} // namespace gen
