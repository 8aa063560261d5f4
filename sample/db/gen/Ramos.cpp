// Lines of business (framos) and each company's concept rows by line (ramos).
#include "Gen.h"

#include <cmath>

namespace gen {

namespace {

struct Line {
    int Id;
    const char* Name;
};
const std::vector<Line> kLines = {
    {1, "Incendio"}, {2, "Combinado familiar e integral"}, {3, "Automotores"}, {4, "Responsabilidad civil"},
    {5, "Transporte de mercaderías"}, {6, "Cascos"}, {7, "Riesgos varios"}, {8, "Caución"},
    {9, "Accidentes personales"}, {10, "Vida colectivo"}, {11, "Vida individual"}, {12, "Salud"},
    {13, "Riesgos del trabajo"}, {14, "Retiro"}, {15, "Granizo"}, {16, "Robo y riesgos similares"}};

struct Concept {
    int Nivel;
    const char* Text;
    int Sign; // 0: a sum of the rows below
};
const Concept kConcepts[] = {
    {1, "Primas y recargos devengados", 0},
    {2, "Primas emitidas", 0},
    {3, "Seguro directo", 1},
    {3, "Reaseguro activo", 1},
    {2, "Primas cedidas en reaseguro", -1},
    {2, "Variación de riesgos en curso", -1},
    {1, "Siniestros devengados", 0},
    {2, "Siniestros pagados", 0},
    {3, "Seguro directo", -1},
    {3, "Reaseguro activo", -1},
    {2, "Siniestros recuperados", 1},
    {2, "Variación de siniestros pendientes", -1},
    {1, "Gastos de producción y explotación", 0},
    {2, "Comisiones", -1},
    {2, "Gastos de explotación", 0},
    {3, "Sueldos y cargas sociales", -1},
    {3, "Otros gastos", -1},
    {1, "Otros ingresos y egresos", 1},
};

std::vector<int> linesOf(const Company& c, Rng& r)
{
    if (c.Kind == 2)
        return {13, 9};
    if (c.Kind == 1)
        return {1, 3, 4, 5, 6, 7, 10, 15};
    std::vector<int> out;
    for (const Line& l : kLines)
        if (l.Id != 13 && l.Id != 16 && (l.Id == 3 || r.chance(45)))
            out.push_back(l.Id);
    return out;
}

} // namespace

void WriteLines(FILE* out, const std::vector<Company>& companies)
{
    Table f(out, "framos");
    for (const Line& l : kLines)
        f.Row({Int(l.Id), Quote(l.Name)});

    Table t(out, "ramos");
    Rng r(3);
    for (const Company& c : companies) {
        for (int ramo : linesOf(c, r)) {
            // Some lines were written but show no movement: their rows sum to 0.
            const bool idle = ramo == 15 || r.chance(5);
            const int n = int(sizeof kConcepts / sizeof kConcepts[0]);
            std::vector<double> valor(size_t(n), 0.0);
            if (!idle) {
                const double scale = c.Size * r.real(0.005, 0.08);
                for (int i = 0; i < n; ++i)
                    if (kConcepts[i].Sign != 0)
                        valor[size_t(i)] = kConcepts[i].Sign * std::floor(scale * r.real(0.02, 0.4))
                            + r.range(0, 99) / 100.0;
                // A heading holds the sum of the deeper rows under it.
                for (int i = n - 1; i >= 0; --i) {
                    if (kConcepts[i].Sign != 0)
                        continue;
                    double sum = 0;
                    for (int j = i + 1; j < n && kConcepts[j].Nivel > kConcepts[i].Nivel; ++j)
                        if (kConcepts[j].Nivel == kConcepts[i].Nivel + 1)
                            sum += valor[size_t(j)];
                    valor[size_t(i)] = sum;
                }
            }
            int orden = 0;
            for (int i = 0; i < n; ++i) {
                orden += 10;
                t.Row({Int(c.Id), Int(ramo), Int(orden), Int(kConcepts[i].Nivel), Quote(kConcepts[i].Text),
                       Money(valor[size_t(i)])});
            }
            orden += 10;
            t.Row({Int(c.Id), Int(ramo), Int(orden), "1", Quote("Resultado técnico"),
                   Money(valor[0] + valor[6] + valor[12] + valor[17])});
        }
    }
}

} // namespace gen
