// Indicator groups (DATOSINDICADORES), their indicators (findicadores) and
// each company's values (indicadores).
#include "Gen.h"

namespace gen {

namespace {

struct Group {
    int Id;
    const char* Button;
    const char* Heading;
    std::vector<const char*> Names;
    double Lo, Hi; // range of the values
};

const std::vector<Group> kGroups = {
    {1, "Patrimoniales", "Indicadores patrimoniales y de solvencia",
     {"Capital computable / capital a acreditar", "Patrimonio neto / pasivo",
      "Disponibilidades e inversiones / deudas con asegurados", "Inmovilización del activo (%)",
      "Créditos / activo (%)", "Endeudamiento"},
     0.2, 3.5},
    {2, "Gestión", "Indicadores de gestión",
     {"Siniestralidad (%)", "Gastos de producción / primas (%)", "Gastos de explotación / primas (%)",
      "Combinado (%)", "Retención (%)", "Variación de la producción (%)", "Primas por empleado (miles)",
      "Cobranza / primas emitidas (%)"},
     5, 120},
    {3, "Técnicos", "Indicadores técnicos",
     {"Siniestralidad de automotores (%)", "Siniestralidad de incendio (%)", "Siniestralidad de vida (%)",
      "Frecuencia de siniestros (%)", "Costo medio de siniestro (miles)", "Reservas técnicas / primas (%)",
      "Siniestros pendientes / siniestros pagados", "IBNR / siniestros pendientes (%)",
      "Resultado técnico / primas (%)", "Rescates / reservas matemáticas (%)",
      "Anulaciones / primas emitidas (%)", "Reaseguro cedido / primas (%)"},
     0, 95},
    {4, "Financieros", "Indicadores financieros",
     {"Rentabilidad de las inversiones (%)", "Resultado financiero / primas (%)",
      "Inversiones / compromisos técnicos", "Liquidez corriente"},
     0.1, 40},
    {5, "Reaseguro", "Indicadores de reaseguro",
     {"Primas cedidas / primas emitidas (%)", "Siniestros recuperados / siniestros pagados (%)",
      "Comisiones de reaseguro / primas cedidas (%)", "Concentración del principal reasegurador (%)",
      "Saldo con reaseguradores / patrimonio neto (%)"},
     0, 100},
};

} // namespace

void WriteIndicators(FILE* out, const std::vector<Company>& companies)
{
    Table d(out, "DATOSINDICADORES");
    Table f(out, "findicadores");
    for (const Group& g : kGroups) {
        d.Row({Int(g.Id), Quote(g.Button)});
        for (const char* name : g.Names)
            f.Row({Int(g.Id), Quote(g.Heading), Quote(name)});
    }
    Table t(out, "indicadores");
    Rng r(4);
    for (const Company& c : companies) {
        for (const Group& g : kGroups) {
            // One insurer has not filed its technical indicators.
            if (c.Id == 436 && g.Id == 3)
                continue;
            std::vector<std::string> row{Int(c.Id), Int(g.Id)};
            for (size_t k = 0; k < 12; ++k) {
                if (k >= g.Names.size() || r.chance(4)) {
                    row.push_back("null");
                    continue;
                }
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.4f", r.real(g.Lo, g.Hi));
                row.push_back(buf);
            }
            t.Row(row);
        }
    }
}

} // namespace gen
