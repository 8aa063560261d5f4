// Financial statements (balancesgral) and their totals rows (totales), and the
// figures of each line of business the other tables repeat. Figures are whole
// pesos and add up as a regulator's would: every heading is the sum of the rows
// under it, assets equal liabilities plus equity, and the year's result in the
// balance is the one the results section and the totals arrive at.
#include "Gen.h"

#include <cmath>
#include <cstring>

namespace gen {

namespace {

// Marks after the concept: "+" split by line of business one level down; "!"
// the row the totals expand (EDRK1); "=" a memorandum section whose own value is
// not a sum (0, shown blank); "-" a deduction; "$" a figure of the year's model;
// "L" only for life business; "D" only for direct insurance; "?" often nil.
struct StatementConcept {
    int Nivel;
    const char* Concepto;
    double Peso; // share among its siblings when a heading's total is split
    const char* Marcas;
};

const StatementConcept kBalance[] = {
    {1, "ACTIVO", 1, "$"},
    {2, "Disponibilidades", 3, ""},
    {3, "Caja", 0.3, ""},
    {3, "Bancos", 8, ""},
    {4, "Banco de la Nación Argentina", 3, ""},
    {4, "Bancos provinciales", 2, ""},
    {4, "Bancos privados", 5, ""},
    {4, "Bancos del exterior", 0.6, "?"},
    {3, "Valores a depositar", 1.5, ""},
    {2, "Inversiones", 55, ""},
    {3, "Títulos públicos", 38, ""},
    {4, "Con cotización", 9, ""},
    {5, "Bonos del Tesoro nacional", 5, ""},
    {5, "Letras del Tesoro", 3, ""},
    {5, "Títulos provinciales", 2, "?"},
    {4, "Sin cotización", 1, "?"},
    {3, "Acciones", 8, ""},
    {4, "Con cotización", 7, ""},
    {4, "Sin cotización", 3, "?"},
    {3, "Obligaciones negociables", 8, ""},
    {3, "Fondos comunes de inversión", 15, ""},
    {3, "Depósitos a plazo", 15, ""},
    {4, "En moneda nacional", 8, ""},
    {4, "En moneda extranjera", 2, "?"},
    {3, "Préstamos", 2, "?"},
    {4, "Hipotecarios", 3, ""},
    {4, "Prendarios", 2, ""},
    {4, "Sobre pólizas de vida", 3, "L"},
    {3, "Inmuebles de renta", 4, "?"},
    {3, "Fideicomisos financieros", 3, "?"},
    {3, "Otras inversiones", 1, ""},
    {2, "Créditos", 25, ""},
    {3, "Premios a cobrar", 70, ""},
    {4, "Seguro directo", 85, "+D"},
    {4, "Reaseguros activos", 6, "?"},
    {4, "Coaseguros", 4, "?D"},
    {3, "Créditos con reaseguradores", 12, ""},
    {4, "Siniestros a recuperar", 6, ""},
    {4, "Participación en reservas", 4, ""},
    {3, "Créditos con coaseguradoras", 3, "?D"},
    {3, "Otros créditos", 15, ""},
    {4, "Anticipos de impuestos", 4, ""},
    {4, "Deudores varios", 6, ""},
    {4, "Previsión por incobrabilidad", 0, "-"},
    {2, "Inmuebles", 6, ""},
    {3, "Edificio de la casa central", 7, ""},
    {3, "Sucursales", 3, "?"},
    {2, "Bienes de uso", 2, ""},
    {3, "Muebles y útiles", 3, ""},
    {3, "Equipos de computación", 4, ""},
    {3, "Rodados", 2, "?"},
    {2, "Otros activos", 1, ""},
    {3, "Cargos diferidos", 1, ""},
    {3, "Bienes intangibles", 2, ""},
    {1, "PASIVO", 1, "$"},
    {2, "Deudas con asegurados", 35, ""},
    {3, "Siniestros pendientes", 70, ""},
    {4, "Seguro directo", 85, "+D"},
    {4, "Reaseguros activos", 6, "?"},
    {3, "Siniestros liquidados a pagar", 15, ""},
    {3, "Siniestros ocurridos y no reportados", 12, ""},
    {3, "Rescates a pagar", 3, "L"},
    {2, "Deudas con reaseguradores", 8, ""},
    {3, "Cuenta corriente", 8, ""},
    {3, "Depósitos en garantía", 2, "?"},
    {2, "Deudas con productores", 6, ""},
    {3, "Comisiones a pagar", 6, ""},
    {3, "Cuenta corriente de productores", 4, ""},
    {2, "Deudas fiscales y sociales", 6, ""},
    {3, "Impuesto a las ganancias", 4, ""},
    {3, "Impuesto al valor agregado", 3, ""},
    {3, "Ingresos brutos", 1.5, ""},
    {3, "Cargas sociales", 2, ""},
    {3, "Tasa uniforme de la Superintendencia", 0.5, ""},
    {2, "Otras deudas", 3, ""},
    {3, "Acreedores varios", 7, ""},
    {3, "Honorarios a pagar", 3, ""},
    {2, "Compromisos técnicos", 40, ""},
    {3, "Riesgos en curso", 60, ""},
    {4, "Seguro directo", 85, "+D"},
    {4, "Reaseguros activos", 6, "?"},
    {3, "Reservas matemáticas", 45, "L"},
    {4, "Vida individual", 5, ""},
    {4, "Vida colectivo", 3, ""},
    {4, "Rentas vitalicias", 2, "?"},
    {3, "Reservas técnicas por insuficiencia de primas", 3, "?"},
    {3, "Fondos de fluctuación", 2, "?"},
    {2, "Previsiones", 2, ""},
    {3, "Previsión para juicios", 7, ""},
    {3, "Otras previsiones", 3, ""},
    {1, "PATRIMONIO NETO", 1, ""},
    {2, "Capital social", 1, "$"},
    {3, "Acciones en circulación", 85, ""},
    {3, "Aportes irrevocables", 15, "?"},
    {2, "Ajustes al patrimonio", 1, "$"},
    {2, "Reservas de utilidades", 1, "$"},
    {3, "Reserva legal", 40, ""},
    {3, "Reserva facultativa", 50, ""},
    {3, "Reserva especial", 10, "?"},
    {2, "Resultados no asignados", 1, ""},
    {3, "Resultados de ejercicios anteriores", 1, "$"},
    {3, "Resultado del ejercicio", 1, "$!"},
    {1, "ESTADO DE RESULTADOS", 1, ""},
    {2, "Estructura técnica", 1, ""},
    {3, "Primas y recargos devengados", 1, ""},
    {4, "Primas emitidas", 1, "$+"},
    {4, "Primas cedidas en reaseguro", 1, "$"},
    {4, "Variación de riesgos en curso", 1, "$"},
    {3, "Siniestros devengados", 1, ""},
    {4, "Siniestros pagados", 1, "$+"},
    {4, "Siniestros recuperados del reaseguro", 1, "$"},
    {4, "Variación de siniestros pendientes", 1, "$"},
    {3, "Rescates", 1, "$"},
    {3, "Rentas vitalicias y periódicas", 1, "$"},
    {3, "Otras indemnizaciones y beneficios", 1, "$"},
    {3, "Gastos de producción", 1, ""},
    {4, "Comisiones", 1, "$"},
    {4, "Gastos de adquisición", 1, "$"},
    {3, "Gastos de explotación", 1, ""},
    {4, "Sueldos y cargas sociales", 1, "$"},
    {4, "Honorarios", 1, "$"},
    {4, "Alquileres", 1, "$"},
    {4, "Publicidad", 1, "$"},
    {4, "Impuestos y tasas", 1, "$"},
    {4, "Amortizaciones", 1, "$"},
    {3, "Otros ingresos técnicos", 1, "$"},
    {3, "Otros egresos técnicos", 1, "$"},
    {2, "Estructura financiera", 1, ""},
    {3, "Rentas", 1, ""},
    {4, "De títulos públicos", 1, "$"},
    {4, "De acciones", 1, "$"},
    {4, "De depósitos a plazo", 1, "$"},
    {4, "De préstamos", 1, "$"},
    {3, "Resultados por realización", 1, "$"},
    {3, "Resultados por tenencia", 1, "$"},
    {3, "Gastos de inversión", 1, "$"},
    {3, "Otros ingresos financieros", 1, "$"},
    {2, "Impuesto a las ganancias del ejercicio", 1, "$"},
    {1, "CUENTAS DE ORDEN", 1, "="},
    {2, "Valores recibidos en garantía", 1, "$"},
    {2, "Valores entregados en garantía", 1, "$"},
    {2, "Juicios en trámite", 1, "$"},
    {2, "Capitales asegurados", 1, "$"},
    {3, "Seguro directo", 90, "D"},
    {3, "Reaseguro activo", 10, ""},
};

struct Row {
    int Nivel = 1;
    std::string Concepto;
    double Peso = 1;
    std::string Marcas;
    bool Totals = false;
    bool Memo = false;
    long long Valor = 0;
    std::string Cuenta;
    int Ramo = 0; // a row of one line of business
    std::vector<size_t> Hijos;
    bool Has(char mark) const { return Marcas.find(mark) != std::string::npos; }
};

// Links every row to the rows one level deeper that follow it.
void link(std::vector<Row>& rows)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < rows.size(); ++i) {
        while (!open.empty() && rows[open.back()].Nivel >= rows[i].Nivel)
            open.pop_back();
        if (!open.empty())
            rows[open.back()].Hijos.push_back(i);
        open.push_back(i);
    }
}

std::vector<Row> balanceRows(const Company& c)
{
    std::vector<Row> rows;
    for (const StatementConcept& s : kBalance) {
        Row row;
        row.Nivel = s.Nivel;
        row.Concepto = s.Concepto;
        row.Peso = s.Peso;
        row.Marcas = s.Marcas;
        row.Totals = row.Has('!');
        row.Memo = row.Has('=');
        rows.push_back(row);
        if (row.Has('+'))
            for (const LineShare& l : c.Lines) {
                if (l.Share == 0)
                    continue; // a line the company does not write
                Row line;
                line.Nivel = s.Nivel + 1;
                line.Concepto = l.Name;
                line.Peso = l.Share;
                line.Ramo = l.Ramo;
                rows.push_back(line);
            }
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
    link(rows);
    return rows;
}

class Balance {
public:
    Balance(const Company& c, Rng& r) : FCompany(c), FRng(r), FRows(balanceRows(c)) {}

    std::vector<Row>& Rows() { return FRows; }

    size_t Find(const char* concepto, size_t from = 0) const
    {
        for (size_t i = from; i < FRows.size(); ++i)
            if (FRows[i].Concepto == concepto)
                return i;
        std::fprintf(stderr, "gensample: no row %s\n", concepto);
        std::abort();
    }
    long long Value(const char* concepto, size_t from = 0) const { return FRows[Find(concepto, from)].Valor; }
    // A figure of the results.
    long long Result(const char* concepto) const { return Value(concepto, Find("ESTADO DE RESULTADOS")); }
    // The technical items beside premiums, claims and costs, which the totals
    // and the lines show as one.
    long long OtherTechnical() const
    {
        return Result("Rescates") + Result("Rentas vitalicias y periódicas") + Result("Otras indemnizaciones y beneficios")
            + Result("Otros ingresos técnicos") + Result("Otros egresos técnicos");
    }

    // A heading without a figure of its own is the sum of its rows; a figure of
    // the model is split among the rows under it.
    long long Settle(size_t i, const std::map<std::string, long long>& model)
    {
        Row& row = FRows[i];
        if (row.Has('$')) {
            auto it = model.find(row.Concepto);
            Split(i, it == model.end() ? 0 : it->second);
        } else if (row.Memo) {
            for (size_t h : row.Hijos)
                Settle(h, model);
            row.Valor = 0;
        } else {
            long long sum = 0;
            for (size_t h : row.Hijos)
                sum += Settle(h, model);
            row.Valor = sum;
        }
        return row.Valor;
    }

private:
    bool Nil(const Row& row)
    {
        if (row.Has('L') && !FCompany.Life)
            return true;
        if (row.Has('D') && FCompany.Kind == 1)
            return true;
        return row.Has('?') && FRng.chance(25);
    }

    void Split(size_t i, long long total)
    {
        Row& row = FRows[i];
        row.Valor = total;
        if (row.Hijos.empty())
            return;
        const bool primas = row.Concepto == "Primas emitidas";
        if ((primas || row.Concepto == "Siniestros pagados") && FRows[row.Hijos[0]].Ramo) {
            // Each line's own figure, the one its other tables show.
            for (size_t h : row.Hijos)
                for (const LineShare& l : FCompany.Lines)
                    if (l.Ramo == FRows[h].Ramo)
                        FRows[h].Valor = primas ? l.Primas : l.Pagados;
            return;
        }
        std::vector<double> peso;
        std::vector<long long> valor(row.Hijos.size(), 0);
        long long rest = total;
        for (size_t k = 0; k < row.Hijos.size(); ++k) {
            const Row& hijo = FRows[row.Hijos[k]];
            if (hijo.Has('-')) {
                // A deduction: a few percent of what it corrects.
                valor[k] = -Pesos(double(total) * FRng.real(0.03, 0.1));
                rest -= valor[k];
                peso.push_back(0);
            } else {
                peso.push_back(Nil(hijo) ? 0 : hijo.Peso * FRng.real(0.6, 1.4));
            }
        }
        double sum = 0;
        size_t largest = 0;
        for (size_t k = 0; k < peso.size(); ++k) {
            sum += peso[k];
            if (peso[k] > peso[largest])
                largest = k;
        }
        if (sum == 0) { // every row nil: the first one carries it
            peso[0] = sum = 1;
            largest = 0;
        }
        long long given = 0;
        for (size_t k = 0; k < peso.size(); ++k)
            if (k != largest && peso[k] > 0) {
                valor[k] = Pesos(double(rest) * peso[k] / sum);
                given += valor[k];
            }
        valor[largest] = rest - given;
        for (size_t k = 0; k < row.Hijos.size(); ++k)
            Split(FRows[i].Hijos[k], valor[k]);
    }

    const Company& FCompany;
    Rng& FRng;
    std::vector<Row> FRows;
};

long long Share(double total, double lo, double hi, Rng& r) { return Pesos(total * r.real(lo, hi)); }

// A company's figure spread over the lines it writes by their weights, each
// weight varied by up to `jitter` either way, the heaviest line taking what
// rounding leaves, so that the lines add up to the figure. A figure too small
// to share without leaving a line a few pesos goes to the heaviest line whole.
template <class Figure, class Weight>
void spread(Company& c, long long total, Figure figure, Weight weight, double jitter, Rng& r)
{
    std::vector<double> peso;
    double suma = 0;
    bool weighed = false; // lines that weigh nothing on `weight` share by their premiums
    for (const LineShare& l : c.Lines)
        weighed = weighed || (l.Share > 0 && weight(l) != 0);
    for (const LineShare& l : c.Lines) {
        const double w = l.Share > 0 ? (weighed ? std::fabs(double(weight(l))) : l.Share) : 0;
        peso.push_back(w > 0 && jitter > 0 ? w * r.real(1 - jitter, 1 + jitter) : w);
        suma += peso.back();
    }
    size_t largest = c.Lines.size();
    long long given = 0;
    for (size_t k = 0; k < c.Lines.size(); ++k) {
        LineShare& l = c.Lines[k];
        figure(l) = 0;
        if (peso[k] == 0)
            continue;
        figure(l) = Pesos(double(total) * peso[k] / suma);
        given += figure(l);
        if (largest == c.Lines.size() || peso[k] > peso[largest])
            largest = k;
    }
    if (largest == c.Lines.size())
        return;
    long long& rest = figure(c.Lines[largest]);
    rest += total - given;
    if (rest != Pesos(double(rest))) {
        for (LineShare& l : c.Lines)
            figure(l) = 0;
        figure(c.Lines[largest]) = total;
    }
}

// By the share of the company's premiums each line writes.
void spread(Company& c, long long total, long long LineShare::*figure, double jitter, Rng& r)
{
    spread(c, total, [figure](LineShare& l) -> long long& { return l.*figure; },
           [](const LineShare& l) { return l.Share; }, jitter, r);
}

// The company's premiums by the share of each line it writes, and of them
// what reinsurance accepted brings.
void linePremiums(Company& c, long long total, Rng& r)
{
    spread(c, total, &LineShare::Primas, 0, r);
    for (LineShare& l : c.Lines) {
        // Reinsurers accept only; direct insurers accept a little now and then.
        if (c.Kind == 1)
            l.Aceptadas = l.Primas;
        else if (l.Share > 0 && r.chance(30))
            l.Aceptadas = Pesos(double(l.Primas) * r.real(0.02, 0.1));
    }
}

// What the company ceded and the claims it paid, by line; a line's claims of
// reinsurance accepted follow its premiums accepted.
void lineClaims(Company& c, long long cedidas, long long pagados, Rng& r)
{
    spread(c, cedidas, &LineShare::Cedidas, 0.3, r);
    spread(c, pagados, &LineShare::Pagados, 0.25, r);
    for (LineShare& l : c.Lines)
        l.PagadosAceptados = l.Primas ? DirectAndAccepted(l.Pagados, double(l.Aceptadas) / double(l.Primas)).second : 0;
}

// The statements' other technical items by line, each under the name the data
// by line gives it: what is recovered follows what the line cedes, what stays
// outstanding what it pays, the rest its premiums.
void lineItems(Company& c, const Balance& b, Rng& r)
{
    auto v = [&](const char* concepto) { return b.Result(concepto); };
    const auto primas = [](const LineShare& l) { return l.Primas; };
    const struct {
        const char* item;
        long long total;
        long long (*weight)(const LineShare&);
        double jitter;
    } items[] = {
        {"Variación de riesgos en curso", v("Variación de riesgos en curso"), primas, 0.2},
        {"Siniestros recuperados", v("Siniestros recuperados del reaseguro"), [](const LineShare& l) { return l.Cedidas; }, 0.3},
        {"Variación de siniestros pendientes", v("Variación de siniestros pendientes"),
         [](const LineShare& l) { return l.Pagados; }, 0.3},
        {"Comisiones", v("Comisiones"), primas, 0.2},
        {"Gastos de adquisición", v("Gastos de adquisición"), primas, 0.2},
        {"Sueldos y cargas sociales", v("Sueldos y cargas sociales"), primas, 0.15},
        {"Otros gastos", v("Gastos de explotación") - v("Sueldos y cargas sociales"), primas, 0.15},
        {"Otros ingresos y egresos", b.OtherTechnical(), primas, 0.3},
    };
    for (const auto& i : items) {
        const std::string item = i.item;
        spread(c, i.total, [&](LineShare& l) -> long long& { return l.Items[item]; }, i.weight, i.jitter, r);
    }
    // A technical result of a few pesos reads as a slip: the line's other items
    // take it from those of the company's largest line.
    LineShare* largest = nullptr;
    for (LineShare& l : c.Lines)
        if (l.Share > 0 && (!largest || l.Share > largest->Share))
            largest = &l;
    for (LineShare& l : c.Lines) {
        long long resultado = l.Primas + l.Cedidas + l.Pagados;
        for (const auto& [item, valor] : l.Items)
            resultado += valor;
        if (resultado != Pesos(double(resultado)) && largest != &l) {
            l.Items["Otros ingresos y egresos"] += 10000 - resultado;
            largest->Items["Otros ingresos y egresos"] -= 10000 - resultado;
        }
    }
}

// The year of one company: its balance settled from a few figures, and its
// lines' part of them. The lines' premiums and claims are drawn from `r`, as
// they always were; their other items from `lines`, a sequence of their own,
// so that spreading those left the statements as they were.
Balance settle(Company& c, Rng& r, Rng& lines)
{
    Balance b(c, r);
    std::map<std::string, long long> m;
    const long long activo = Pesos(c.Size);
    const long long pasivo = Pesos(c.Size * (c.Kind == 2 ? r.real(0.7, 0.88) : r.real(0.6, 0.86)));
    m["ACTIVO"] = activo;
    m["PASIVO"] = pasivo;
    b.Settle(b.Find("ACTIVO"), m);

    // Premiums relative to assets: life business holds large reserves.
    const double primas = c.Size
        * (c.Kind == 2 ? r.real(0.9, 1.6) : c.Kind == 1 ? r.real(0.4, 0.9) : c.Life ? r.real(0.3, 0.8) : r.real(0.7, 1.3));
    const double cesion = c.Kind == 1 ? r.real(0.03, 0.15) : c.Kind == 2 ? r.real(0.01, 0.05) : r.real(0.05, 0.25);
    const double siniestralidad = c.Kind == 2 ? r.real(0.55, 0.75) : c.Life ? r.real(0.3, 0.55) : r.real(0.42, 0.66);
    m["Primas emitidas"] = Pesos(primas);
    linePremiums(c, m["Primas emitidas"], r);
    m["Primas cedidas en reaseguro"] = -Pesos(primas * cesion);
    m["Variación de riesgos en curso"] = -Share(primas, 0.01, 0.07, r);
    const long long pagados = -Pesos(primas * siniestralidad * r.real(0.85, 1.0));
    m["Siniestros pagados"] = pagados;
    lineClaims(c, m["Primas cedidas en reaseguro"], pagados, r);
    m["Siniestros recuperados del reaseguro"] = Pesos(-double(pagados) * cesion * r.real(0.6, 1.1));
    m["Variación de siniestros pendientes"] = -Share(primas, 0.01, 0.08, r);
    m["Rescates"] = c.Life ? -Share(primas, 0.01, 0.06, r) : 0;
    m["Rentas vitalicias y periódicas"] = c.Life ? -Share(primas, 0.005, 0.03, r) : 0;
    m["Otras indemnizaciones y beneficios"] = -Share(primas, 0.0, 0.01, r);
    m["Comisiones"] = -Share(primas, c.Kind == 1 ? 0.12 : c.Kind == 2 ? 0.03 : 0.08, c.Kind == 1 ? 0.25 : c.Kind == 2 ? 0.07 : 0.17, r);
    m["Gastos de adquisición"] = -Share(primas, 0.01, 0.03, r);
    m["Sueldos y cargas sociales"] = -Share(primas, 0.05, 0.09, r);
    m["Honorarios"] = -Share(primas, 0.005, 0.02, r);
    m["Alquileres"] = -Share(primas, 0.003, 0.012, r);
    m["Publicidad"] = -Share(primas, 0.002, 0.015, r);
    m["Impuestos y tasas"] = -Share(primas, 0.015, 0.04, r);
    m["Amortizaciones"] = -Share(primas, 0.004, 0.012, r);
    m["Otros ingresos técnicos"] = Share(primas, 0.0, 0.01, r);
    m["Otros egresos técnicos"] = -Share(primas, 0.0, 0.012, r);

    // Income of the investments the balance holds.
    const double inversiones = double(b.Value("Inversiones"));
    m["De títulos públicos"] = Share(double(b.Value("Títulos públicos")), 0.08, 0.2, r);
    m["De acciones"] = Share(double(b.Value("Acciones")), 0.01, 0.06, r);
    m["De depósitos a plazo"] = Share(double(b.Value("Depósitos a plazo")), 0.1, 0.3, r);
    m["De préstamos"] = Share(double(b.Value("Préstamos")), 0.1, 0.3, r);
    m["Resultados por realización"] = Share(inversiones, -0.01, 0.03, r);
    m["Resultados por tenencia"] = Share(inversiones, -0.02, 0.12, r);
    m["Gastos de inversión"] = -Share(inversiones, 0.002, 0.006, r);
    m["Otros ingresos financieros"] = Share(inversiones, 0.0, 0.005, r);

    long long antes = 0;
    for (const auto& [concepto, valor] : m)
        if (concepto != "ACTIVO" && concepto != "PASIVO")
            antes += valor;
    const long long impuesto = antes > 0 ? -Pesos(double(antes) * 0.35) : 0;
    const long long resultado = antes + impuesto;
    m["Impuesto a las ganancias del ejercicio"] = impuesto;
    m["Resultado del ejercicio"] = resultado;

    // Equity is what the assets leave after the liabilities.
    const long long patrimonio = activo - pasivo;
    const long long noAsignados = Pesos(double(patrimonio) * r.real(0.05, 0.3));
    m["Resultados de ejercicios anteriores"] = noAsignados - resultado;
    const long long resto = patrimonio - noAsignados;
    m["Capital social"] = Pesos(double(resto) * r.real(0.35, 0.6));
    m["Ajustes al patrimonio"] = Pesos(double(resto) * r.real(0.15, 0.35));
    m["Reservas de utilidades"] = resto - m["Capital social"] - m["Ajustes al patrimonio"];

    m["Valores recibidos en garantía"] = Share(c.Size, 0.01, 0.05, r);
    m["Valores entregados en garantía"] = Share(c.Size, 0.005, 0.03, r);
    m["Juicios en trámite"] = Share(c.Size, 0.01, 0.06, r);
    m["Capitales asegurados"] = Share(c.Size, 20, 80, r);

    std::vector<Row>& rows = b.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Nivel == 1 && rows[i].Concepto != "ACTIVO")
            b.Settle(i, m);
    lineItems(c, b, lines);

    // Figures the lines and the indicators are drawn from: the first row of each name.
    for (const Row& row : rows)
        c.Figures.emplace(row.Concepto, double(row.Valor));
    c.Figures["Impuesto del ejercicio"] = double(impuesto);
    return b;
}

void writeRows(Table& t, int ciaid, const std::vector<Row>& rows)
{
    int orden = 0;
    for (const Row& row : rows) {
        orden += 10;
        t.Row({Int(ciaid), Quote(row.Cuenta), Int(orden), Int(row.Nivel), Quote(row.Concepto), Int(row.Valor) + ".00"});
    }
}

// The result of the year in detail, hung under the balance's result of the year.
void writeTotals(Table& t, int ciaid, const Balance& b)
{
    auto v = [&](const char* concepto) { return b.Result(concepto); };
    struct T {
        const char* cuenta;
        int nivel;
        const char* concepto;
        long long valor;
    } const rows[] = {
        {"T00", 1, "RESULTADO DEL EJERCICIO", v("ESTADO DE RESULTADOS")},
        {"T01", 2, "RESULTADO TÉCNICO", v("Estructura técnica")},
        {"T0101", 3, "Primas y recargos devengados", v("Primas y recargos devengados")},
        {"T0102", 3, "Siniestros devengados", v("Siniestros devengados")},
        {"T0103", 3, "Gastos de producción", v("Gastos de producción")},
        {"T0104", 3, "Gastos de explotación", v("Gastos de explotación")},
        {"T0105", 3, "Otros resultados técnicos", b.OtherTechnical()},
        {"T02", 2, "RESULTADO FINANCIERO", v("Estructura financiera")},
        {"T0201", 3, "Rentas", v("Rentas")},
        {"T0202", 3, "Resultados por realización", v("Resultados por realización")},
        {"T0203", 3, "Resultados por tenencia", v("Resultados por tenencia")},
        {"T0204", 3, "Gastos de inversión", v("Gastos de inversión")},
        {"T0205", 3, "Otros ingresos financieros", v("Otros ingresos financieros")},
        {"T03", 2, "IMPUESTO A LAS GANANCIAS", v("Impuesto a las ganancias del ejercicio")},
    };
    int orden = 0;
    for (const T& row : rows) {
        orden += 10;
        t.Row({Int(ciaid), Quote(row.cuenta), Int(orden), Int(row.nivel), Quote(row.concepto), Int(row.valor) + ".00"});
    }
}

} // namespace

void WriteStatements(FILE* out, std::vector<Company>& companies)
{
    Table bal(out, "balancesgral");
    Table tot(out, "totales");
    Rng r(2), lines(4);
    for (Company& c : companies) {
        Balance b = settle(c, r, lines);
        // One insurer has published no statements at all.
        c.Publica = c.Id != 441;
        if (!c.Publica)
            continue;
        writeRows(bal, c.Id, b.Rows());
        writeTotals(tot, c.Id, b);
    }
}

} // namespace gen
