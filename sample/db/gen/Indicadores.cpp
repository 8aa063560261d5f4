// Indicator groups (DATOSINDICADORES), their indicators (findicadores) and
// each company's values (indicadores), worked out from its statements and its
// data by line where they hold the figures, else drawn within the usual range.
#include "Gen.h"

#include <cmath>
#include <functional>

namespace gen {

namespace {

// One indicator: its value for a company, NaN when it does not apply.
using Formula = std::function<double(const Company&, Rng&)>;

// Pairs the indicator's displayed name, written as the third column of findicadores, with the
// formula that yields its value.
struct Indicator {
    const char* Name;
    Formula Value;
};

// Id links the group's DATOSINDICADORES row to its findicadores rows and to each company's
// indicadores rows. The order of Items fixes the value column each indicator fills.
struct Group {
    int Id;
    const char* Button;
    const char* Heading;
    std::vector<Indicator> Items;
};

// A figure the company's map does not hold reads as 0, so a missing figure in a denominator turns
// the indicator into NaN.
double F(const Company& c, const char* name) { return c.Figure(name); }
// A zero denominator yields NaN instead of an infinity, and Pct of NaN stays NaN, so the indicator
// is written as null.
double Ratio(double a, double b) { return b == 0 ? NAN : a / b; }
double Pct(double a, double b) { return 100 * Ratio(a, b); }
// Draws from the Rng passed in, so the value depends on how many numbers were drawn before it.
Formula Range(double lo, double hi) { return [lo, hi](const Company&, Rng& r) { return r.real(lo, hi); }; }

// The loss ratio of a line as its data by line gives it; none for a line the
// company does not write or that had no movement.
Formula LineLossRatio(int ramo)
{
    // Only the first line with this ramo and a positive share counts. Claims are held negative, so
    // the sign is flipped: -600 over 1000 earned gives 60. An idle line has 0 earned, which gives
    // NaN.
    return [=](const Company& c, Rng&) {
        for (const LineShare& l : c.Lines)
            if (l.Ramo == ramo && l.Share > 0)
                return Pct(-double(l.SiniestrosDevengados), double(l.Devengadas));
        return double(NAN);
    };
}

double Primas(const Company& c) { return F(c, "Primas emitidas"); }
double Devengadas(const Company& c) { return F(c, "Primas y recargos devengados"); }

const std::vector<Group>& Groups()
{
    // Built on first use and returned by reference, so both loops in WriteIndicators walk the same
    // groups in the same order.
    static const std::vector<Group> groups = {
        {1, "Patrimoniales", "Indicadores patrimoniales y de solvencia",
         {{"Capital computable / capital a acreditar",
           [](const Company&, Rng& r) { return r.chance(6) ? r.real(0.75, 0.99) : r.real(1.05, 3.2); }},
          {"Patrimonio neto / pasivo", [](const Company& c, Rng&) { return Ratio(F(c, "PATRIMONIO NETO"), F(c, "PASIVO")); }},
          {"Disponibilidades e inversiones / deudas con asegurados",
           [](const Company& c, Rng&) {
               // Companies without Deudas con asegurados get NaN here rather than a huge ratio.
               return Ratio(F(c, "Disponibilidades") + F(c, "Inversiones"), F(c, "Deudas con asegurados"));
           }},
          {"Inmovilización del activo (%)",
           [](const Company& c, Rng&) { return Pct(F(c, "Inmuebles") + F(c, "Bienes de uso"), F(c, "ACTIVO")); }},
          {"Créditos / activo (%)", [](const Company& c, Rng&) { return Pct(F(c, "Créditos"), F(c, "ACTIVO")); }},
          {"Endeudamiento", [](const Company& c, Rng&) { return Ratio(F(c, "PASIVO"), F(c, "PATRIMONIO NETO")); }}}},
        {2, "Gestión", "Indicadores de gestión",
         {{"Siniestralidad (%)", [](const Company& c, Rng&) { return Pct(-F(c, "Siniestros devengados"), Devengadas(c)); }},
          {"Gastos de producción / primas (%)",
           [](const Company& c, Rng&) { return Pct(-F(c, "Gastos de producción"), Primas(c)); }},
          {"Gastos de explotación / primas (%)",
           [](const Company& c, Rng&) { return Pct(-F(c, "Gastos de explotación"), Primas(c)); }},
          {"Combinado (%)",
           [](const Company& c, Rng&) {
               // Claims and expenses are held negative, so subtracting them adds their sizes:
               // claims -700, production -150 and operating -100 over 1000 earned gives 95.
               return Pct(-F(c, "Siniestros devengados") - F(c, "Gastos de producción") - F(c, "Gastos de explotación"),
                          Devengadas(c));
           }},
          {"Retención (%)",
           [](const Company& c, Rng&) { return Pct(Primas(c) + F(c, "Primas cedidas en reaseguro"), Primas(c)); }},
          {"Variación de la producción (%)", Range(-12, 85)},
          {"Primas por empleado (miles)", Range(900, 9500)},
          {"Cobranza / primas emitidas (%)", Range(84, 101)}}},
        {3, "Técnicos", "Indicadores técnicos",
         {{"Siniestralidad de automotores (%)", LineLossRatio(3)},
          {"Siniestralidad de incendio (%)", LineLossRatio(1)},
          {"Siniestralidad de vida (%)", LineLossRatio(10)},
          {"Frecuencia de siniestros (%)", Range(2.5, 24)},
          {"Costo medio de siniestro (miles)", Range(180, 4800)},
          {"Reservas técnicas / primas (%)",
           [](const Company& c, Rng&) { return Pct(F(c, "Compromisos técnicos"), Primas(c)); }},
          {"Siniestros pendientes / siniestros pagados",
           [](const Company& c, Rng&) { return Ratio(F(c, "Siniestros pendientes"), -F(c, "Siniestros pagados")); }},
          {"IBNR / siniestros pendientes (%)",
           [](const Company& c, Rng&) {
               return Pct(F(c, "Siniestros ocurridos y no reportados"), F(c, "Siniestros pendientes"));
           }},
          {"Resultado técnico / primas (%)",
           [](const Company& c, Rng&) { return Pct(F(c, "Estructura técnica"), Devengadas(c)); }},
          {"Rescates / reservas matemáticas (%)",
           [](const Company& c, Rng&) { return c.Life ? Pct(-F(c, "Rescates"), F(c, "Reservas matemáticas")) : NAN; }},
          {"Anulaciones / primas emitidas (%)", Range(1.5, 11)},
          {"Reaseguro cedido / primas (%)",
           [](const Company& c, Rng&) { return Pct(-F(c, "Primas cedidas en reaseguro"), Primas(c)); }}}},
        {4, "Financieros", "Indicadores financieros",
         {{"Rentabilidad de las inversiones (%)",
           [](const Company& c, Rng&) {
               // Income from rents, realisation and holding is summed before dividing by
               // investments. With no investments the result is NaN.
               return Pct(F(c, "Rentas") + F(c, "Resultados por realización") + F(c, "Resultados por tenencia"),
                          F(c, "Inversiones"));
           }},
          {"Resultado financiero / primas (%)",
           [](const Company& c, Rng&) { return Pct(F(c, "Estructura financiera"), Primas(c)); }},
          {"Inversiones / compromisos técnicos",
           [](const Company& c, Rng&) { return Ratio(F(c, "Inversiones"), F(c, "Compromisos técnicos")); }},
          {"Liquidez corriente",
           [](const Company& c, Rng&) {
               return Ratio(F(c, "Disponibilidades") + F(c, "Inversiones") + F(c, "Créditos"), F(c, "PASIVO"));
           }}}},
        {5, "Reaseguro", "Indicadores de reaseguro",
         {{"Primas cedidas / primas emitidas (%)",
           [](const Company& c, Rng&) { return Pct(-F(c, "Primas cedidas en reaseguro"), Primas(c)); }},
          {"Siniestros recuperados / siniestros pagados (%)",
           [](const Company& c, Rng&) {
               // Paid claims are negated, as in the other ratios on them, so the share has the
               // sign of the recoveries.
               return Pct(F(c, "Siniestros recuperados del reaseguro"), -F(c, "Siniestros pagados"));
           }},
          {"Comisiones de reaseguro / primas cedidas (%)", Range(8, 32)},
          {"Concentración del principal reasegurador (%)", Range(22, 88)},
          {"Saldo con reaseguradores / patrimonio neto (%)",
           [](const Company& c, Rng&) { return Pct(F(c, "Deudas con reaseguradores"), F(c, "PATRIMONIO NETO")); }}}},
    };
    return groups;
}

} // namespace

// Writes the group and indicator catalogues first. It then writes one indicadores row for each
// company and group, holding the company id, the group id and twelve value columns.
void WriteIndicators(FILE* out, const std::vector<Company>& companies)
{
    Table d(out, "DATOSINDICADORES");
    Table f(out, "findicadores");
    for (const Group& g : Groups()) {
        d.Row({Int(g.Id), Quote(g.Button)});
        for (const Indicator& i : g.Items)
            f.Row({Int(g.Id), Quote(g.Heading), Quote(i.Name)});
    }
    Table t(out, "indicadores");
    // With a fixed seed the drawn values repeat on every run. Draws are taken in company, group
    // and indicator order, so adding, removing or reordering any of them shifts every value drawn
    // after it.
    Rng r(4);
    for (const Company& c : companies) {
        for (const Group& g : Groups()) {
            // One insurer has not filed its technical indicators.
            if (c.Id == 436 && g.Id == 3)
                continue;
            std::vector<std::string> row{Int(c.Id), Int(g.Id)};
            // Every row has exactly twelve value columns. A group with fewer indicators is padded
            // with NaN, which becomes null, and at most its first twelve indicators are written.
            for (size_t k = 0; k < 12; ++k) {
                // No formula runs for a padding column, so padding draws no number from the
                // sequence.
                const double v = k < g.Items.size() ? g.Items[k].Value(c, r) : NAN;
                // NUMERIC(9,4); an indicator that does not apply stays NULL.
                if (!std::isfinite(v) || std::fabs(v) >= 99999) {
                    // With five integer digits in the column, 99999.5 becomes null as well as NaN
                    // and infinities, and it goes out unquoted.
                    row.push_back("null");
                    continue;
                }
                char buf[32];
                // Four decimals match the column's scale, so 0.123456 is written as 0.1235.
                std::snprintf(buf, sizeof buf, "%.4f", v);
                row.push_back(buf);
            }
            // The row is written even when every value is null, so each company has a row for each
            // group except the one skipped above.
            t.Row(row);
        }
    }
}

} // namespace gen
