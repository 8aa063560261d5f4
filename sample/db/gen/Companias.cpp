// Companies (entidadmemorias) with their activity and legal type tables.
#include "Gen.h"

#include <cmath>

namespace gen {

namespace {

// Each of the 30 names serves three of the 90 insurers, once per pass of i/30, with a different
// suffix each time.
const std::vector<std::string> kInsurers = {
    "La Austral", "Pampa Húmeda", "Río Plateado", "Cordillera", "Horizonte", "Meridiano", "Albatros",
    "Patagonia Sur", "Litoral", "Centauro", "Quebracho", "Aconcagua", "Estrella del Sur", "Los Andes",
    "Cruz del Norte", "Puerto Nuevo", "Alborada", "Tierra Firme", "Sol de Mayo", "La Previsora",
    "Confianza", "Amparo", "Solidez", "Baluarte", "Escudo", "El Faro", "Ceibo", "Nogal", "Jacarandá", "Lapacho"};
const std::vector<std::string> kInsurerKinds = {
    "Compañía de Seguros S.A.", "Seguros Generales S.A.", "Cooperativa de Seguros Ltda.",
    "Seguros de Vida S.A.", "Mutual de Seguros", "Aseguradora S.A."};
const std::vector<std::string> kReinsurers = {
    "Atlántica Re", "Hanseática Reaseguros", "Nórdica Re", "Iberoamericana de Reaseguros", "Alpina Re",
    "Continental Reinsurance", "Mediterránea Re", "Bávara Rückversicherung", "Lusitana Resseguros",
    "Pacífico Sur Re", "Caribe Re", "Helvética Re", "Tamesis Reinsurance", "Andina Re", "Boreal Re",
    "Austral Re", "Oriental Re", "Galaica Reaseguros", "Sena Réassurance", "Danubio Re", "Magallanes Re",
    "Rin Re", "Báltica Re", "Adriática Re", "Cantábrica Re"};
const std::vector<std::string> kHeadOffices = {
    "Múnich, Alemania", "Zúrich, Suiza", "Londres, Reino Unido", "Madrid, España", "París, Francia",
    "Hamburgo, Alemania", "Lisboa, Portugal", "Hamilton, Bermudas", "Nueva York, Estados Unidos",
    "Santiago, Chile", "Colonia, Alemania", "Milán, Italia", "Bogotá, Colombia", "San Pablo, Brasil"};
const std::vector<std::string> kWorkRisk = {
    "Provincia", "Amparo Laboral", "Trabajo Seguro", "Obrera del Sur", "Previsión Laboral", "Industria",
    "Construir", "Campo y Trabajo", "Fábrica", "Taller", "Labor", "Puerto", "Minera del Oeste", "Federal",
    "Oficios", "Empleo", "Cuyo", "Noreste", "Metalúrgica", "Patagónica"};
const std::vector<std::string> kFirst = {"María", "Juan", "Carlos", "Ana", "Jorge", "Laura", "Ricardo",
    "Silvia", "Martín", "Graciela", "Héctor", "Patricia", "Alejandro", "Mónica", "Eduardo", "Beatriz",
    "Klaus", "Pierre", "John", "Giulia"};
const std::vector<std::string> kLast = {"González", "Rodríguez", "Fernández", "López", "Martínez",
    "Pérez", "García", "Sánchez", "Romero", "Díaz", "Álvarez", "Torres", "Ruiz", "Gómez", "Acosta",
    "Benítez", "Müller", "Dubois", "Smith", "Rossi", "Ibáñez", "Núñez"};
const std::vector<std::string> kStreets = {"Av. Corrientes", "Tucumán", "Sarmiento", "Av. Leandro N. Alem",
    "Reconquista", "25 de Mayo", "Florida", "Maipú", "Lavalle", "Av. Córdoba", "Bartolomé Mitre",
    "San Martín", "Av. de Mayo", "Esmeralda", "Suipacha", "Av. Belgrano"};
struct Town {
    const char* name;
    const char* area;
    char letter;
};
// Buenos Aires is listed three times, so a pick lands on it three times in twelve. The letter
// starts the postal code, and the area code prefixes the phones.
const std::vector<Town> kTowns = {{"Ciudad Autónoma de Buenos Aires", "011", 'C'},
    {"Ciudad Autónoma de Buenos Aires", "011", 'C'}, {"Ciudad Autónoma de Buenos Aires", "011", 'C'},
    {"Rosario", "0341", 'S'}, {"Córdoba", "0351", 'X'}, {"Mendoza", "0261", 'M'}, {"La Plata", "0221", 'B'},
    {"Mar del Plata", "0223", 'B'}, {"San Miguel de Tucumán", "0381", 'T'}, {"Neuquén", "0299", 'Q'},
    {"Paraná", "0343", 'E'}, {"Santa Fe", "0342", 'S'}};

// Total assets: a few large companies, many small ones.
double size(Rng& r, double lo, double hi) { return std::exp(r.real(std::log(lo), std::log(hi))); }

// The lines a company writes and each one's share of its premiums.
std::vector<LineShare> portfolio(int kind, int actividad, Rng& r)
{
    // Work-risk companies write just two lines whose shares already add to 1; the normalising
    // below is never reached for them.
    if (kind == 2) {
        const double main = r.real(0.92, 0.99);
        return {{13, "Riesgos del trabajo", main}, {9, "Accidentes personales", 1 - main}};
    }
    // The weight is a line's relative size before it is varied. `life` marks the lines that a
    // life-only company may write.
    struct L {
        int ramo;
        const char* name;
        double weight;
        bool life;
    } const lines[] = {{1, "Incendio", 8, false}, {2, "Combinado familiar", 10, false}, {3, "Automotores", 45, false},
                       {4, "Responsabilidad civil", 7, false}, {5, "Transporte", 4, false},
                       {9, "Accidentes personales", 5, true}, {10, "Vida colectivo", 14, true},
                       {7, "Riesgos varios", 4, false}};
    // onlyLife limits the choice to the life lines. anyLife only decides whether "Vida colectivo"
    // is offered to the others.
    const bool onlyLife = actividad == 2 || actividad == 6;
    const bool anyLife = onlyLife || actividad == 3 || kind == 1;
    std::vector<LineShare> out;
    double total = 0;
    for (const L& l : lines) {
        double w = 0;
        // A line left out still gets listed, with weight 0. When eligible, ramos 3 and 10 always
        // get a weight, and the chance draw is made only for the other eligible lines, so the
        // draws consumed depend on the company's mix.
        if (onlyLife ? l.life : (l.name == std::string("Vida colectivo") ? anyLife : true))
            w = (l.ramo == 3 || l.ramo == 10 || r.chance(75)) ? l.weight * r.real(0.3, 1.7) : 0;
        out.push_back({l.ramo, l.name, w});
        total += w;
    }
    // A few small lines of its kind beside its own; now and then one of them
    // has had no movement this year.
    const bool life = kind == 0 && (actividad == 2 || actividad == 3 || actividad == 6);
    // Life companies get individual life, health and retirement; the test matches the Life flag
    // that WriteCompanies sets on the company.
    const std::vector<std::pair<int, const char*>> small = life
        ? std::vector<std::pair<int, const char*>>{{11, "Vida individual"}, {12, "Salud"}, {14, "Retiro"}}
        : std::vector<std::pair<int, const char*>>{{6, "Cascos"}, {8, "Caución"}, {12, "Salud"}};
    for (const auto& [ramo, name] : small) {
        if (!r.chance(30))
            continue;
        LineShare l{ramo, name, 0};
        // An idle line keeps share 0, which balanceRows skips as a line not written. Otherwise the
        // line takes 0.5 to 3 per cent of the weights drawn so far.
        if (r.chance(20))
            l.Idle = true;
        else
            l.Share = total * r.real(0.005, 0.03);
        out.push_back(l);
    }
    // Automotores or, for life-only companies, Vida colectivo always carries a weight, so `all` is
    // never zero, and after the division the shares add to 1.
    double all = 0;
    for (const LineShare& s : out)
        all += s.Share;
    for (LineShare& s : out)
        s.Share /= all;
    return out;
}

// The two surnames are drawn independently and can repeat.
std::string person(Rng& r) { return r.pick(kFirst) + " " + r.pick(kLast) + " " + r.pick(kLast); }

std::string phone(Rng& r, const char* area)
{
    char buf[64];
    // Drawn in a statement of its own, so base comes before the last four digits: function
    // arguments are evaluated in an unspecified order. Example result: "(0341) 4512-0087".
    const int base = r.range(4000, 5999);
    std::snprintf(buf, sizeof buf, "(%s) %d-%04d", area, base, r.range(0, 9999));
    return buf;
}

} // namespace

std::vector<Company> WriteCompanies(FILE* out)
{
    // The activity and legal-type numbers in each company row point into these two code tables.
    Table act(out, "factividades");
    act.Row({"1", Quote("Seguros generales")});
    act.Row({"2", Quote("Seguros de vida")});
    act.Row({"3", Quote("Seguros patrimoniales y de personas")});
    act.Row({"4", Quote("Reaseguros")});
    act.Row({"5", Quote("Riesgos del trabajo")});
    act.Row({"6", Quote("Seguros de retiro")});
    Table tipo(out, "ftipojuridico");
    tipo.Row({"1", Quote("Sociedad anónima")});
    tipo.Row({"2", Quote("Cooperativa")});
    tipo.Row({"3", Quote("Mutual")});
    tipo.Row({"4", Quote("Sucursal de entidad extranjera")});
    tipo.Row({"5", Quote("Organismo oficial")});

    // Rows and portfolios draw from separate sequences, so a change in the draws of one leaves the
    // other as it was.
    Rng r(1);
    Rng lines(11);
    std::vector<Company> list;
    Table t(out, "entidadmemorias");
    auto write = [&](const Company& c, const std::string& shortName, bool representative, int actividad,
                     int tipoJur) {
        const Town& town = r.pick(kTowns);
        char cp[16];
        // The town's letter, four digits from 1000 to 1999 and three capitals, such as "C1043ABC":
        // 8 characters, within the buffer.
        std::snprintf(cp, sizeof cp, "%c%04d%c%c%c", town.letter, r.range(1000, 1999), 'A' + r.range(0, 25),
                      'A' + r.range(0, 25), 'A' + r.range(0, 25));
        const std::string domicilio = r.pick(kStreets) + " " + Int(r.range(100, 2999))
            + (r.chance(50) ? ", piso " + Int(r.range(1, 20)) : std::string());
        const std::string tels = phone(r, town.area) + " / " + phone(r, town.area);
        // Without a fax, the column gets an unquoted null rather than text.
        const std::string fax = r.chance(80) ? Quote(phone(r, town.area)) : "null";
        // Derived from the id: id 6 gives "Inscripción N° 118".
        const std::string numero = Quote("Inscripción N° " + Int(100 + c.Id * 3));
        std::string casa = "null", rep = "null";
        if (representative) {
            // Reinsurers (kind 1) show the head office alone; the representatives of other
            // companies add "(casa central)".
            casa = Quote(c.Kind == 1 ? r.pick(kHeadOffices) : r.pick(kHeadOffices) + " (casa central)");
            rep = Quote(person(r));
        }
        t.Row({Int(c.Id), Quote(c.Name), Quote(shortName), Quote(domicilio), Quote(cp), Quote(town.name), casa, rep,
               numero, Quote(tels), fax, "2025", Int(r.range(1, 4)), Int(actividad), Int(tipoJur)});
        // The returned copy adds what the statements need, Life and the portfolio, to the company
        // as passed in.
        Company filed = c;
        filed.Life = c.Kind == 0 && (actividad == 2 || actividad == 3 || actividad == 6);
        filed.Lines = portfolio(c.Kind, actividad, lines);
        list.push_back(filed);
    };

    // Insurers: 1 to 499.
    for (int i = 0; i < 90; ++i) {
        // 30 is a multiple of 6, so the three insurers sharing a name differ only in i/30, and so
        // in suffix: i 0, 30 and 60 give suffixes 0, 1 and 2.
        const std::string& base = kInsurers[size_t(i % 30)];
        const size_t kind = size_t((i / 30 + i % 6) % 6);
        const std::string& suffix = kInsurerKinds[kind];
        // Ids step by 5 from 1 to 446. The assets are log-uniform between 4e8 and 9e11, so the
        // middle draw is about 1.9e10.
        Company c{1 + i * 5, 0, base + " " + suffix, size(r, 4e8, 9e11)};
        // Life insurers (suffix 3) get activity 2. Otherwise the test for every eleventh comes
        // before the test for every third, so i 33 gets 6.
        const int actividad = kind == 3 ? 2 : (i % 11 == 0 ? 6 : (i % 3 == 0 ? 3 : 1));
        const int tipoJur = kind == 2 ? 2 : (kind == 4 ? 3 : (i % 17 == 0 ? 5 : 1));
        // Seventeen branches, i 4, 9, … 84, each of which gets legal type 4 whatever tipoJur says.
        const bool rep = i % 5 == 4 && i != 89; // branches of foreign insurers
        // The last one, without a representative, names an activity the table lacks.
        write(c, base, rep, i == 89 ? 99 : actividad, rep ? 4 : tipoJur);
    }
    // Reinsurers: 500 to 699, branches with a representative.
    for (int i = 0; i < 25; ++i) {
        // The four with i % 6 == 5 have no representative and get legal type 1. Those with a
        // representative and i divisible by 3 keep the S.A. name but still get legal type 4.
        const bool rep = i % 6 != 5;
        // Branches of foreign reinsurers have a representative; local ones may too.
        Company c{501 + i * 7, 1, kReinsurers[size_t(i)] + (rep && i % 3 != 0 ? " (Sucursal Argentina)" : " S.A."),
                  size(r, 6e8, 3e11)};
        write(c, kReinsurers[size_t(i)], rep, 4, rep ? 4 : 1);
    }
    // Work-risk insurers: 700 to 899.
    for (int i = 0; i < 20; ++i) {
        // Ids step by 9 from 701 to 872; only the first gets legal type 5.
        Company c{701 + i * 9, 2, kWorkRisk[size_t(i)] + " ART S.A.", size(r, 2e9, 6e11)};
        write(c, kWorkRisk[size_t(i)] + " ART", false, 5, i == 0 ? 5 : 1);
    }
    // One entry per company in the order written: insurers, then reinsurers, then work-risk
    // insurers.
    return list;
}

} // namespace gen
