// The regulator's circulars (circulares) and the text of their documents (documentos).
#include "Gen.h"

#include <cctype>

namespace gen {

namespace {

const std::vector<std::string> kSubjects = {"Régimen informativo", "Capitales mínimos", "Reservas técnicas",
    "Inversiones de las aseguradoras", "Reaseguro", "Productores asesores de seguros",
    "Seguro obligatorio automotor", "Riesgos del trabajo", "Seguro de vida colectivo", "Seguro de retiro",
    "Prevención del lavado de activos", "Tasa uniforme", "Estados contables", "Pólizas y condiciones contractuales",
    "Atención al asegurado", "Auditoría externa", "Seguro de caución", "Seguro de sepelio", "Microseguros",
    "Compañías en liquidación"};
const std::vector<std::string> kDetails = {"Modificación del reglamento", "Plazos de presentación",
    "Normas de valuación", "Texto ordenado", "Aclaraciones sobre su aplicación", "Nuevo formulario de declaración",
    "Ajuste por inflación", "Requisitos de inscripción", "Prórroga de plazos", "Actualización de montos mínimos",
    "Información trimestral", "Procedimiento sancionatorio"};

// Searchable text: upper case without accents, as the columns the search reads.
std::string searchable(const std::string& text)
{
    // Each position is tried against every sequence in table order before falling back to
    // upper-casing a single byte, so "Régimen" becomes "REGIMEN" and "N°" becomes "NO".
    static const char* const pairs[][2] = {{"á", "A"}, {"é", "E"}, {"í", "I"}, {"ó", "O"}, {"ú", "U"}, {"ü", "U"},
        {"ñ", "N"}, {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"Ñ", "N"}, {"°", "O"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool done = false;
        for (const auto& p : pairs) {
            const std::string from = p[0];
            // Near the end of the text, compare looks only at the bytes left, so a sequence cut
            // short there does not match.
            if (text.compare(i, from.size(), from) == 0) {
                out += p[1];
                i += from.size();
                done = true;
                break;
            }
        }
        if (!done)
            out += char(std::toupper(static_cast<unsigned char>(text[i++])));
    }
    return out;
}

// Days since 1970-01-01 to 'yyyy-mm-dd' (proleptic Gregorian).
std::string isoDate(long days)
{
    // Shifts the count so that years begin in March, which puts the leap day at the end of a year,
    // and eras of 400 Gregorian years (146097 days) then repeat exactly. Negative counts round the
    // era down. Traced for 9132: 728600 gives era 4, doe 144212, yoe 394, doy 307 and mp 10. That
    // yields day 2 and month 1, and January counts with the next year, so 1995-01-02.
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", y, m, d);
    return buf;
}

// The date is kept quoted so that `add` can tell a missing date by comparing the whole quoted
// field before it strips the quotes.
const char kNoDate[] = "'1899-12-30'"; // the source's "no date"

// The document's paragraphs, as the sample's .doc shows them.
std::vector<std::string> paragraphs(const std::string& materia, Rng& r)
{
    static const std::vector<std::string> closing = {
        "Las entidades deberán adecuar sus sistemas antes del cierre del próximo trimestre.",
        "El incumplimiento dará lugar a las sanciones previstas en la ley de entidades de seguros.",
        "La presente entrará en vigencia a partir de su publicación en el Boletín Oficial.",
        "Se acompaña como anexo el modelo de nota que deberán presentar las compañías.",
        "Las aseguradoras de riesgos del trabajo quedan comprendidas en lo dispuesto."};
    // The considerations and the first article both name the subject, so the searchable content of
    // every circular's document carries it.
    std::vector<std::string> text = {"VISTO el expediente de la Superintendencia, y CONSIDERANDO: "
        "que resulta necesario precisar el alcance de las normas vigentes en materia de " + materia + ".",
        "Por ello, EL SUPERINTENDENTE RESUELVE:", "Artículo 1°: Apruébanse las disposiciones sobre " + materia + "."};
    // two closings, never the same one twice
    const int first = r.range(0, int(closing.size()) - 1);
    // An offset of 1 to 4, added modulo 5, never lands back on `first`. For example, first 4 with
    // a draw of 0 gives (4+1+0)%5 = 0.
    const int second = (first + 1 + r.range(0, int(closing.size()) - 2)) % int(closing.size());
    text.push_back(closing[size_t(first)]);
    text.push_back(closing[size_t(second)]);
    return text;
}

std::string lowerFirst(std::string text)
{
    // Only the first byte is lowered. An empty text comes back as it is.
    if (!text.empty())
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string joined(const std::vector<std::string>& parts, const char* sep)
{
    std::string out;
    // The separator goes only between parts. One part comes back unchanged, and no parts give an
    // empty string.
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? sep : "") + parts[i];
    return out;
}

} // namespace

void WriteCirculars(FILE* out, FILE* texts)
{
    // `c` takes one row per circular and `d` one row per document, both written to `out`.
    Table c(out, "circulares");
    Table d(out, "documentos");
    // Every draw comes from this one sequence in the order of the calls below. Adding, removing or
    // reordering a draw shifts every circular after it.
    Rng r(5);
    const long start = 9132; // 1995-01-02
    // The last resolution number given. Each circular that gets one raises it by 3 to 60, so the
    // numbers only grow.
    int resolucion = 23950;
    // Each document's row and its readable text, from which the sample's file of
    // that name is written: circular (0 for none), file, date, subject and
    // paragraphs (a workbook's rows) split by '|', a line each.
    auto doc = [&](int number, const std::string& file, const std::string& date, const std::string& tema,
                   const std::vector<std::string>& body, const std::string& contenido) {
        d.Row({Quote(file), Quote(searchable(contenido))});
        // With a null text stream, only the table row is written.
        if (texts)
            std::fprintf(texts, "%d\t%s\t%s\t%s\t%s\n", number, file.c_str(), date.c_str(), tema.c_str(),
                         joined(body, "|").c_str());
    };
    auto add = [&](int number, long day, int i) {
        const std::string subject = r.pick(kSubjects);
        const std::string detail = r.pick(kDetails);
        const std::string tema = subject + ". " + detail + ".";
        std::string fecha = "'" + isoDate(day) + "'";
        // These three circulars carry no date, and their documents then get an empty date.
        if (i == 17 || i == 88 || i == 150)
            fecha = kNoDate;
        std::string res, fechaRes;
        // Two circulars whose missing resolution is written with blanks or a doubled zero instead
        // of the plain "0".
        if (i == 40 || i == 41) {
            res = i == 40 ? " 0 " : "00";
            fechaRes = kNoDate;
        } else if (r.chance(15) || i == 0) {
            res = "0";
            fechaRes = kNoDate;
        } else {
            resolucion += r.range(3, 60);
            // Thousands, a dot, then the rest padded to three digits: 24005 gives "24.005", and
            // 24150 gives "24.150".
            res = Int(resolucion / 1000) + "." + std::string(resolucion % 1000 < 100 ? "0" : "")
                + std::string(resolucion % 1000 < 10 ? "0" : "") + Int(resolucion % 1000);
            // The resolution is dated up to six days before its circular.
            fechaRes = "'" + isoDate(day - r.range(0, 6)) + "'";
        }
        c.Row({Int(number), fecha, Quote(res), fechaRes, Quote(tema), Quote(searchable(tema))});
        const std::vector<std::string> body = paragraphs(lowerFirst(subject) + " (" + lowerFirst(detail) + ")", r);
        // Strips the quotes to leave the bare yyyy-mm-dd, or empty when the circular has no date.
        const std::string dated = fecha == kNoDate ? "" : fecha.substr(1, 10);
        doc(number, Int(number) + ".doc", dated, tema, body, "CIRCULAR N° " + Int(number) + ". " + joined(body, " "));
        // The annex and the form are each drawn for every circular, and both take their name from
        // its number.
        if (r.chance(30)) {
            const std::string annex = "Anexo de la circular " + Int(number) + ": " + tema;
            doc(number, Int(number) + "-anexo.doc", dated, tema, {annex}, annex);
        }
        // a form the companies fill in: its rows
        if (r.chance(10))
            doc(number, Int(number) + "_planilla.xls", dated, tema,
                {"Código de entidad", "Denominación de la entidad", "Período informado", "Importe en pesos",
                 "Firma del responsable"},
                "Planilla de datos. " + tema);
    };
    // An early circular whose annex carries leading zeros in its name.
    add(45, start, 0);
    // This annex pads the number to four digits, unlike the "45-anexo.doc" name the annex draw
    // gives. Its date comes straight from isoDate, unquoted.
    doc(45, "0045-anexo.doc", isoDate(start), "Modelo de nota de presentación",
        {"Anexo de la circular 45: modelo de nota de presentación."},
        "Anexo de la circular 45: modelo de nota de presentación.");
    // Circulars 2401 to 2624 spread over about 11600 days. Consecutive steps of 51 or 52 days
    // exceed the 20 days of jitter, so the dates still rise with the numbers. i is widened before
    // multiplying.
    for (int i = 1; i < 225; ++i)
        add(2400 + i, start + 10 + long(i) * 11600 / 225 + r.range(0, 20), i);
    // Documents that belong to no circular by their name.
    const struct {
        const char* file;
        const char* tema;
        const char* text;
    } sueltos[] = {
        {"anexo general.doc", "Anexo general", "Anexo general de normas de valuación de inversiones."},
        {"modelo de nota.doc", "Modelo de nota", "Modelo de nota de presentación de estados contables."},
        {"instructivo de carga.doc", "Instructivo de carga",
         "Instructivo de carga del sistema de información de las entidades."},
        {"Anexo 12.doc", "Anexo 12", "Anexo 12: tabla de reservas técnicas por ramo."},
    };
    // Number 0 and an empty date in the text stream mark these documents as belonging to no
    // circular.
    for (const auto& s : sueltos)
        doc(0, s.file, "", s.tema, {s.text}, s.text);
}

} // namespace gen
