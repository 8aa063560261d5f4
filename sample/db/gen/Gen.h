#pragma once
// Writing the sample data as SQL: a fixed pseudo-random sequence, so every build
// produces the same database, and helpers for INSERT text.
#include <cstdint>
#include <cstdio>
#include <string>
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

struct Company {
    int Id;
    int Kind; // 0 insurer, 1 reinsurer, 2 work-risk insurer
    std::string Name;
    double Size; // scale of its figures
};

// Each writes its tables; all share the company list.
std::vector<Company> WriteCompanies(FILE* out);
void WriteStatements(FILE* out, const std::vector<Company>& companies);
void WriteLines(FILE* out, const std::vector<Company>& companies);
void WriteIndicators(FILE* out, const std::vector<Company>& companies);
void WriteCirculars(FILE* out);

} // namespace gen
