// Lines of business (framos), each company's concept rows by line (ramos): the
// technical account of the line, its headings the sums of their rows; and the
// accounts by line (cuentasramos), written from the same figures.
#include "Gen.h"

#include <algorithm>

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

// A row is a heading (the sum of the rows one level below) or an item of the
// line's figures.
struct Concept {
    int Nivel;
    const char* Text;
    bool Heading;
};
const Concept kConcepts[] = {
    {1, "Primas y recargos devengados", true},
    {2, "Primas emitidas", true},
    {3, "Seguro directo", false},
    {3, "Reaseguro activo", false},
    {2, "Primas cedidas en reaseguro", false},
    {2, "Variación de riesgos en curso", false},
    {1, "Siniestros devengados", true},
    {2, "Siniestros pagados", true},
    {3, "Seguro directo", false},
    {3, "Reaseguro activo", false},
    {2, "Siniestros recuperados", false},
    {2, "Variación de siniestros pendientes", false},
    {1, "Gastos de producción y explotación", true},
    {2, "Gastos de producción", true},
    {3, "Comisiones", false},
    {3, "Gastos de adquisición", false},
    {2, "Gastos de explotación", true},
    {3, "Sueldos y cargas sociales", false},
    {3, "Otros gastos", false},
    {1, "Otros ingresos y egresos", false},
};
constexpr int kCount = int(sizeof kConcepts / sizeof kConcepts[0]);

// The row of a concept, under the heading of the level above it for a row of level 3.
int at(const char* heading, const char* concepto)
{
    bool under = false;
    for (int i = 0; i < kCount; ++i) {
        if (kConcepts[i].Nivel < 3)
            under = std::string(kConcepts[i].Text) == heading;
        if (under && std::string(kConcepts[i].Text) == concepto)
            return i;
    }
    std::fprintf(stderr, "gensample: no concept %s / %s\n", heading, concepto);
    std::abort();
}

// The lines the company writes, by line id.
struct Written {
    int Ramo;
    LineShare* Own; // the company's figures of the line; null for hail
    bool operator<(const Written& o) const { return Ramo < o.Ramo; }
};

std::vector<Written> linesOf(Company& c, Rng& r)
{
    std::vector<Written> out;
    for (LineShare& l : c.Lines)
        if (l.Share > 0 || l.Idle)
            out.push_back({l.Ramo, &l});
    // Hail: written by reinsurers and some insurers, no movement this year.
    if (c.Kind == 1 || (c.Kind == 0 && !c.Life && r.chance(30)))
        out.push_back({15, nullptr});
    std::sort(out.begin(), out.end());
    return out;
}

// The accounts by line of one line: its technical result and its items, as
// the data by line holds them, claims outstanding and production costs split
// into direct insurance and reinsurance accepted.
void accounts(std::vector<std::pair<int, std::pair<std::string, long long>>>& rows, const LineShare& l,
              const std::vector<long long>& valor, long long resultado)
{
    const double aceptado = l.Primas ? double(l.Aceptadas) / double(l.Primas) : 0;
    auto v = [&](const char* heading, const char* concepto) { return valor[size_t(at(heading, concepto))]; };
    auto add = [&](int nivel, const std::string& concepto, long long valor) { rows.push_back({nivel, {concepto, valor}}); };
    auto item = [&](const char* concepto, const char* heading, const char* row) { add(2, concepto, v(heading, row)); };
    auto split = [&](const char* concepto, long long total) {
        const auto [directo, aceptada] = DirectAndAccepted(total, aceptado);
        add(2, concepto, total);
        add(3, "Seguro directo", directo);
        add(3, "Reaseguro activo", aceptada);
    };
    add(1, l.Name, resultado);
    item("Primas emitidas", "Primas emitidas", "Primas emitidas");
    add(3, "Seguro directo", v("Primas emitidas", "Seguro directo"));
    add(3, "Reaseguro activo", v("Primas emitidas", "Reaseguro activo"));
    item("Primas cedidas", "Primas cedidas en reaseguro", "Primas cedidas en reaseguro");
    item("Variación de riesgos en curso", "Variación de riesgos en curso", "Variación de riesgos en curso");
    item("Siniestros pagados", "Siniestros pagados", "Siniestros pagados");
    add(3, "Seguro directo", v("Siniestros pagados", "Seguro directo"));
    add(3, "Reaseguro activo", v("Siniestros pagados", "Reaseguro activo"));
    item("Siniestros recuperados", "Siniestros recuperados", "Siniestros recuperados");
    split("Siniestros pendientes", v("Variación de siniestros pendientes", "Variación de siniestros pendientes"));
    split("Gastos de producción", v("Gastos de producción", "Gastos de producción"));
    item("Gastos de explotación", "Gastos de explotación", "Gastos de explotación");
    item("Otros resultados técnicos", "Otros ingresos y egresos", "Otros ingresos y egresos");
}

} // namespace

void WriteLines(FILE* out, std::vector<Company>& companies)
{
    Table f(out, "framos");
    for (const Line& l : kLines)
        f.Row({Int(l.Id), Quote(l.Name)});

    Table t(out, "ramos");
    Table cta(out, "cuentasramos");
    Rng r(3);
    for (Company& c : companies) {
        const auto lines = linesOf(c, r);
        // the accounts by line: every line of the company's own with movement
        std::vector<std::pair<int, std::pair<std::string, long long>>> cuentas;
        for (const Written& w : lines) {
            const int ramo = w.Ramo;
            const LineShare* propia = w.Own;
            // A line without movement this year: its rows are 0.
            const bool idle = !propia || propia->Idle;
            std::vector<long long> valor(size_t(kCount), 0);
            if (!idle) {
                std::string heading;
                for (int i = 0; i < kCount; ++i) {
                    const std::string text = kConcepts[i].Text;
                    if (kConcepts[i].Nivel < 3)
                        heading = text;
                    if (kConcepts[i].Heading)
                        continue;
                    const bool directo = text == "Seguro directo";
                    // Every figure is the line's part of the company's.
                    if (heading == "Primas emitidas")
                        valor[size_t(i)] = directo ? propia->Primas - propia->Aceptadas : propia->Aceptadas;
                    else if (heading == "Siniestros pagados")
                        valor[size_t(i)] = directo ? propia->Pagados - propia->PagadosAceptados : propia->PagadosAceptados;
                    else if (text == "Primas cedidas en reaseguro")
                        valor[size_t(i)] = propia->Cedidas;
                    else
                        valor[size_t(i)] = propia->Items.at(text);
                }
                // A reinsurer's business is all accepted.
                if (c.Kind == 1)
                    for (int i = 0; i + 1 < kCount; ++i)
                        if (kConcepts[i].Nivel == 3 && kConcepts[i].Text == std::string("Seguro directo")) {
                            valor[size_t(i) + 1] += valor[size_t(i)];
                            valor[size_t(i)] = 0;
                        }
                // A heading holds the sum of the rows one level below it.
                for (int i = kCount - 1; i >= 0; --i) {
                    if (!kConcepts[i].Heading)
                        continue;
                    long long sum = 0;
                    for (int j = i + 1; j < kCount && kConcepts[j].Nivel > kConcepts[i].Nivel; ++j)
                        if (kConcepts[j].Nivel == kConcepts[i].Nivel + 1)
                            sum += valor[size_t(j)];
                    valor[size_t(i)] = sum;
                }
            }
            long long resultado = 0;
            for (int i = 0; i < kCount; ++i)
                if (kConcepts[i].Nivel == 1)
                    resultado += valor[size_t(i)];
            int orden = 0;
            for (int i = 0; i < kCount; ++i) {
                orden += 10;
                t.Row({Int(c.Id), Int(ramo), Int(orden), Int(kConcepts[i].Nivel), Quote(kConcepts[i].Text),
                       Int(valor[size_t(i)]) + ".00"});
            }
            orden += 10;
            t.Row({Int(c.Id), Int(ramo), Int(orden), "1", Quote("Resultado técnico"), Int(resultado) + ".00"});
            if (w.Own) {
                w.Own->Devengadas = valor[size_t(at("Primas y recargos devengados", "Primas y recargos devengados"))];
                w.Own->SiniestrosDevengados = valor[size_t(at("Siniestros devengados", "Siniestros devengados"))];
            }
            if (propia && !propia->Idle)
                accounts(cuentas, *propia, valor, resultado);
        }
        if (!c.Publica)
            continue;
        // then the year's result, which the totals expand
        cuentas.push_back({1, {"RESULTADO DEL EJERCICIO", Pesos(c.Figure("Resultado del ejercicio"))}});
        int orden = 0, n = 0;
        for (const auto& [nivel, fila] : cuentas) {
            orden += 10;
            ++n;
            char code[16];
            std::snprintf(code, sizeof code, "R%04d", n);
            const bool totals = n == int(cuentas.size());
            cta.Row({Int(c.Id), Quote(totals ? std::string("EDRK1") : std::string(code)), Int(orden), Int(nivel),
                     Quote(fila.first), Int(fila.second) + ".00"});
        }
    }
}

} // namespace gen
