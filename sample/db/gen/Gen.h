#pragma once
// Writing the sample data as SQL: a fixed pseudo-random sequence, so every build
// produces the same database, and helpers for INSERT text.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gen {

// A small linear congruential sequence; std distributions differ between libraries.
class Rng {
public:
    explicit Rng(uint64_t seed) : FState(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t next()
    {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(FState >> 33);
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); } // inclusive
    double real(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }
    bool chance(int percent) { return range(1, 100) <= percent; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int(v.size()) - 1))]; }

private:
    uint64_t FState;
};

std::string Quote(const std::string& text); // 'text' with quotes doubled
std::string Money(double value);           // two decimals, plain
std::string Int(long long value);

// Collects INSERT statements of one table.
class Table {
public:
    Table(FILE* out, const char* name) : FOut(out), FName(name) {}
    void Row(const std::vector<std::string>& values);

private:
    FILE* FOut;
    std::string FName;
};

// The lines of business a company writes, with the share of its premiums.
struct LineShare {
    int Ramo;           // framos id
    std::string Name;   // as the statements name it
    double Share;       // of the company's premiums, 0 when it does not write it
    bool Idle = false;  // written, but with no movement this year: its figures are all 0
    // The year's premiums written in the line and, of them, reinsurance accepted,
    // its premiums ceded (negative) and claims paid (negative) and, of them, those
    // of reinsurance accepted: one figure for the statements, the accounts by
    // line and the data by line.
    long long Primas = 0;
    long long Aceptadas = 0;
    long long Cedidas = 0;
    long long Pagados = 0;
    long long PagadosAceptados = 0;
    // The line's part of the statements' other technical items, by the name
    // the data by line gives them, so that the lines add up to the statements.
    std::map<std::string, long long> Items = {};
    // The line's earned premiums and incurred claims as its data by line gives
    // them, for the indicators worked out from them.
    long long Devengadas = 0;
    long long SiniestrosDevengados = 0;
};

struct Company {
    Company(int id, int kind, std::string name, double size) : Id(id), Kind(kind), Name(std::move(name)), Size(size) {}
    int Id;
    int Kind; // 0 insurer, 1 reinsurer, 2 work-risk insurer
    std::string Name;
    double Size; // total assets, pesos
    bool Life = false; // writes life and retirement business
    bool Publica = true; // has published its statements and accounts by line
    std::vector<LineShare> Lines;
    // The year's key figures in pesos, by name, filled with the statements
    // (assets, premiums, claims, results...) for the lines and the indicators.
    std::map<std::string, double> Figures;
    double Figure(const std::string& name) const
    {
        auto it = Figures.find(name);
        return it == Figures.end() ? 0 : it->second;
    }
};

// Whole pesos; amounts below a thousand are no amount at all.
long long Pesos(double value);
// A figure split into direct insurance and reinsurance accepted, `accepted`
// being the share of the latter; neither part is a few pesos.
std::pair<long long, long long> DirectAndAccepted(long long total, double accepted);

// Each writes its tables; all share the company list.
std::vector<Company> WriteCompanies(FILE* out);
void WriteStatements(FILE* out, std::vector<Company>& companies);
// The data by line and, from the same figures, the accounts by line; keeps each
// line's earned premiums and incurred claims in the company's lines.
void WriteLines(FILE* out, std::vector<Company>& companies);
void WriteIndicators(FILE* out, const std::vector<Company>& companies);
// Also writes the circulars' document texts to `texts` when it is not null.
void WriteCirculars(FILE* out, FILE* texts);

} // namespace gen
