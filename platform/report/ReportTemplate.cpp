/*
 * Turns the bytes of an XML report template into a TReportTemplate. The bytes are first checked to
 * be UTF-8, then parsed with pugixml, then walked by Read, which checks every attribute and child
 * element name against a fixed list and validates each value as it stores it. The readers signal
 * problems by throwing TemplateFault, which ParseReportTemplate turns into a single EReportError
 * naming the file; encoding and XML syntax problems raise EReportError directly, with a line
 * number. Params are read before queries so that each query's SQL can be checked against them, and
 * fields and the detail come after queries because they look queries up by name.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/core/Exception.h"
#include "platform/core/TextLimits.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <pugixml.hpp>

namespace veq {

namespace {

// Faults found while reading; turned into one EReportError naming the file.
struct TemplateFault {
    QString text;
};

QString Str(const char* s) { return QString::fromUtf8(s); }

// Labels an element for messages, as <column name="x"> when it has a name attribute and <column>
// when it has none; both parts go through Quoted before they are put in the text.
QString Where(const pugi::xml_node& n)
{
    const QString name = Quoted(Str(n.attribute("name").value()));
    return name.isEmpty() ? QStringLiteral("<%1>").arg(Quoted(Str(n.name())))
                          : QStringLiteral("<%1 name=\"%2\">").arg(Quoted(Str(n.name())), name);
}

// Every text a template prints comes from an attribute: none may pass the limit.
QString Attr(const pugi::xml_node& n, const char* name)
{
    // pugixml returns an empty string for a missing attribute, so an absent attribute and an empty
    // one read the same way everywhere below.
    const QString value = Str(n.attribute(name).value());
    if (value.size() > kMaxDocumentText)
        throw TemplateFault{QStringLiteral("%1: el atributo \"%2\" tiene %3 caracteres, más de los %4 que admite un texto")
                                .arg(Where(n), Str(name))
                                .arg(value.size())
                                .arg(kMaxDocumentText)};
    return value;
}

// Unknown attributes are refused so that a misspelt one is not silently ignored.
void CheckAttributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed)
{
    // Each attribute is compared case-sensitively against the allowed names, so "Title" is refused
    // where "title" is allowed; the first unknown attribute throws.
    for (const pugi::xml_attribute& a : n.attributes()) {
        bool ok = false;
        for (const char* name : allowed)
            ok = ok || qstrcmp(a.name(), name) == 0;
        if (!ok)
            throw TemplateFault{QStringLiteral("%1 no admite el atributo \"%2\"").arg(Where(n), Quoted(Str(a.name())))};
    }
}

void CheckChildren(const pugi::xml_node& n, std::initializer_list<const char*> allowed)
{
    for (const pugi::xml_node& c : n.children()) {
        // Text, comments and other non-element nodes are skipped, so only misnamed elements are
        // refused.
        if (c.type() != pugi::node_element)
            continue;
        bool ok = false;
        for (const char* name : allowed)
            ok = ok || qstrcmp(c.name(), name) == 0;
        if (!ok)
            throw TemplateFault{QStringLiteral("%1 no admite el elemento <%2>").arg(Where(n), Quoted(Str(c.name())))};
    }
}

QString Required(const pugi::xml_node& n, const char* name)
{
    // The value is trimmed before the test, so an attribute holding only spaces counts as missing,
    // and the trimmed value is what gets stored.
    const QString v = Attr(n, name).trimmed();
    if (v.isEmpty())
        throw TemplateFault{QStringLiteral("%1 necesita el atributo \"%2\"").arg(Where(n), Str(name))};
    return v;
}

int IntAttr(const pugi::xml_node& n, const char* name, int fallback)
{
    const QString v = Attr(n, name).trimmed();
    if (v.isEmpty())
        return fallback;
    // toInt refuses anything that is not a plain integer, so "3.0" or "12abc" throws instead of
    // being truncated.
    bool ok = false;
    const int value = v.toInt(&ok);
    if (!ok)
        throw TemplateFault{QStringLiteral("%1: \"%2\" no es un número entero (%3)").arg(Where(n), Quoted(v), Str(name))};
    return value;
}

// A measure within [min, max]; "nan" and "inf" read as numbers but are none.
double NumberAttr(const pugi::xml_node& n, const char* name, double fallback, double min, double max)
{
    const QString v = Attr(n, name).trimmed();
    if (v.isEmpty())
        return fallback;
    bool ok = false;
    const double value = v.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < min || value > max)
        throw TemplateFault{QStringLiteral("%1: \"%2\" no es una medida válida (%3); debe estar entre %4 y %5")
                                .arg(Where(n), Quoted(v), Str(name))
                                .arg(min)
                                .arg(max)};
    return value;
}

QString Format(const pugi::xml_node& n)
{
    // The format is parsed only to validate it: the parsed result is thrown away and the trimmed
    // text is stored, with an empty string meaning no format.
    const QString f = Attr(n, "format").trimmed();
    TNumberFormat parsed;
    if (!f.isEmpty() && !ParseNumberFormat(f, &parsed))
        throw TemplateFault{QStringLiteral("%1: formato desconocido \"%2\"").arg(Where(n), Quoted(f))};
    return f;
}

bool IsIdentifier(const QString& s)
{
    // For example, "desde_2" passes while "2desde" and "fecha-1" fail. This is the same shape a
    // :NAME placeholder takes in SQL.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

void ReadPage(const pugi::xml_node& n, TReportPageDef& page)
{
    CheckAttributes(n, {"size", "orientation", "left", "top", "right", "bottom", "font-size"});
    // Sizes are compared case-insensitively after trimming, and an empty size means A4. The error
    // message quotes the attribute as written, untrimmed.
    const QString size = Attr(n, "size").trimmed().toLower();
    if (size == "a4" || size.isEmpty())
        page.Size = QPageSize::A4;
    else if (size == "letter")
        page.Size = QPageSize::Letter;
    else if (size == "legal")
        page.Size = QPageSize::Legal;
    else
        throw TemplateFault{QStringLiteral("<page>: tamaño de página desconocido \"%1\"").arg(Quoted(Attr(n, "size")))};
    const QString orientation = Attr(n, "orientation").trimmed().toLower();
    if (orientation == "landscape")
        page.Orientation = QPageLayout::Landscape;
    else if (orientation == "portrait" || orientation.isEmpty())
        page.Orientation = QPageLayout::Portrait;
    else
        throw TemplateFault{QStringLiteral("<page>: orientación desconocida \"%1\"").arg(Quoted(Attr(n, "orientation")))};
    // Margins of at most 50 mm leave any page size room for the text.
    page.MarginsMm = QMarginsF(NumberAttr(n, "left", 15, 0, 50), NumberAttr(n, "top", 15, 0, 50),
                               NumberAttr(n, "right", 15, 0, 50), NumberAttr(n, "bottom", 15, 0, 50));
    // The footer is painted at FontSize - 1, so the minimum of 4 gives a 3 pt footer and the
    // default of 9 gives 8 pt.
    page.FontSize = NumberAttr(n, "font-size", 9, 4, 72);
}

TReportAlign Align(const pugi::xml_node& n)
{
    const QString a = Attr(n, "align").trimmed().toLower();
    if (a.isEmpty() || a == "left")
        return TReportAlign::Left;
    if (a == "right")
        return TReportAlign::Right;
    if (a == "center")
        return TReportAlign::Center;
    throw TemplateFault{QStringLiteral("%1: alineación desconocida \"%2\"").arg(Where(n), Quoted(Attr(n, "align")))};
}

bool YesNo(const pugi::xml_node& n, const char* name)
{
    // Only "yes" and "no" are accepted, in any case, with empty meaning no; "true" or "1" throws.
    const QString v = Attr(n, name).trimmed().toLower();
    if (v.isEmpty() || v == "no")
        return false;
    if (v == "yes")
        return true;
    throw TemplateFault{QStringLiteral("%1: \"%2\" debe ser yes o no (%3)").arg(Where(n), Quoted(v), Str(name))};
}

void ReadTotals(const pugi::xml_node& n, TReportTotalsDef& totals)
{
    CheckChildren(n, {"total"});
    for (const pugi::xml_node& t : n.children("total")) {
        CheckAttributes(t, {"column", "function", "level"});
        TReportTotalDef def;
        def.Column = Required(t, "column");
        const QString fn = Attr(t, "function").trimmed().toLower();
        // An empty function means sum; level defaults to 0, and a non-zero level is validated
        // later against the detail's level attribute.
        if (fn == "count")
            def.Function = TReportTotalFunction::Count;
        else if (fn.isEmpty() || fn == "sum")
            def.Function = TReportTotalFunction::Sum;
        else
            throw TemplateFault{QStringLiteral("<total>: función desconocida \"%1\"").arg(Quoted(Attr(t, "function")))};
        def.Level = IntAttr(t, "level", 0);
        totals.Totals.push_back(def);
    }
}

void ReadDetail(const pugi::xml_node& n, TReportDetailDef& d)
{
    CheckAttributes(n, {"query", "level", "indent", "empty"});
    CheckChildren(n, {"column", "group", "totals"});
    d.Query = Required(n, "query");
    d.LevelField = Attr(n, "level").trimmed();
    // An indent defaults to 5 mm and may range from 0 to 20 mm. A column width defaults to 0 and
    // may range from 0 to 100.
    d.IndentMm = NumberAttr(n, "indent", 5, 0, 20);
    d.EmptyText = Attr(n, "empty");
    for (const pugi::xml_node& c : n.children("column")) {
        CheckAttributes(c, {"title", "field", "width", "align", "format", "indent"});
        TReportColumnDef col;
        col.Title = Attr(c, "title");
        col.Field = Required(c, "field");
        col.Width = NumberAttr(c, "width", 0, 0, 100);
        col.Align = Align(c);
        col.Format = Format(c);
        col.Indent = YesNo(c, "indent");
        d.Columns.push_back(col);
    }
    if (d.Columns.empty())
        throw TemplateFault{QStringLiteral("<detail> necesita al menos una columna")};
    const auto groups = n.children("group");
    // The groups are counted because child("group") would silently take the first one and ignore
    // the others.
    if (std::distance(groups.begin(), groups.end()) > 1)
        throw TemplateFault{QStringLiteral("<detail> admite un solo <group>")};
    if (pugi::xml_node g = n.child("group")) {
        CheckAttributes(g, {"field", "header", "label"});
        d.Group.Field = Required(g, "field");
        d.Group.Header = Attr(g, "header");
        // The group's own label attribute labels its totals, since a <group> holds its <total>
        // elements directly.
        d.Group.Totals.Label = Attr(g, "label");
        ReadTotals(g, d.Group.Totals);
    }
    if (pugi::xml_node t = n.child("totals")) {
        CheckAttributes(t, {"label"});
        d.Totals.Label = Attr(t, "label");
        ReadTotals(t, d.Totals);
    }
    // This runs after all columns are read, so a total may name a column that appears later. The
    // match is against each column's field, not its title, and ignores case.
    auto checkTotals = [&](const TReportTotalsDef& totals) {
        for (const TReportTotalDef& t : totals.Totals) {
            bool found = false;
            for (const TReportColumnDef& c : d.Columns)
                found = found || c.Field.compare(t.Column, Qt::CaseInsensitive) == 0;
            if (!found)
                throw TemplateFault{QStringLiteral("<total>: \"%1\" no es una columna del detalle").arg(Quoted(t.Column))};
            // A level-scoped total only means something when the detail names a level field, so it
            // requires one.
            if (t.Level != 0 && d.LevelField.isEmpty())
                throw TemplateFault{QStringLiteral("<total level> necesita el atributo level de <detail>")};
        }
    };
    checkTotals(d.Group.Totals);
    checkTotals(d.Totals);
}

TReportTemplate Read(const pugi::xml_node& root)
{
    // A document with no root element yields a null node whose name is empty, so it fails here
    // too.
    if (qstrcmp(root.name(), "report") != 0)
        throw TemplateFault{QStringLiteral("el elemento raíz debe ser <report>")};
    CheckAttributes(root, {"title"});
    CheckChildren(root, {"page", "connection", "param", "query", "fields", "detail", "running-header"});
    TReportTemplate t;
    t.Title = Attr(root, "title");
    // <page> is optional; without it, t.Page keeps the values it was constructed with.
    if (pugi::xml_node page = root.child("page"))
        ReadPage(page, t.Page);

    for (const pugi::xml_node& c : root.children("connection")) {
        CheckAttributes(c, {"name"});
        // Connections are numbered by their order in the file, and a query's connection attribute
        // is an index into this list.
        t.Connections.push_back({Attr(c, "name")});
    }

    // Names are stored in upper case so that duplicates are caught regardless of case. The set is
    // cleared before the queries, so a param and a query may share a name.
    QSet<QString> names;
    for (const pugi::xml_node& p : root.children("param")) {
        CheckAttributes(p, {"name", "value"});
        TReportParamDef def;
        def.Name = Required(p, "name");
        if (!IsIdentifier(def.Name))
            throw TemplateFault{QStringLiteral("%1: el nombre debe ser de letras, cifras y _").arg(Where(p))};
        if (names.contains(def.Name.toUpper()))
            throw TemplateFault{QStringLiteral("%1 está repetido").arg(Where(p))};
        names.insert(def.Name.toUpper());
        def.Value = IntAttr(p, "value", 0);
        t.Params.push_back(def);
    }

    names.clear();
    for (const pugi::xml_node& q : root.children("query")) {
        CheckAttributes(q, {"name", "connection"});
        TReportQueryDef def;
        def.Name = Required(q, "name");
        if (names.contains(def.Name.toUpper()))
            throw TemplateFault{QStringLiteral("%1 está repetida").arg(Where(q))};
        names.insert(def.Name.toUpper());
        // The connection defaults to 0. A negative index is refused here; an index too large for
        // the template is caught when the queries run.
        def.Connection = IntAttr(q, "connection", 0);
        if (def.Connection < 0)
            throw TemplateFault{QStringLiteral("%1: conexión %2 inválida").arg(Where(q)).arg(def.Connection)};
        // The SQL is the element's first text or CDATA child, trimmed.
        def.Sql = Str(q.text().get()).trimmed();
        if (def.Sql.isEmpty())
            throw TemplateFault{QStringLiteral("%1 no tiene texto SQL").arg(Where(q))};
        QStringList unknown;
        // Binding is done only to collect unknown :NAME references, and its result is discarded.
        // All <param> elements are read before this point, so params and queries may appear in any
        // order in the file.
        BindReportParams(def.Sql, t.Params, &unknown);
        if (!unknown.isEmpty())
            throw TemplateFault{QStringLiteral("%1 usa el parámetro desconocido :%2").arg(Where(q), Quoted(unknown.first()))};
        t.Queries.push_back(def);
    }

    // Shared by <field> and <running-header>. The running header allows no label, so callers pass
    // different attribute lists. Every query is already read, so the lookup sees them all.
    auto field = [&t](const pugi::xml_node& f, std::initializer_list<const char*> attributes) {
        CheckAttributes(f, attributes);
        TReportFieldDef def;
        def.Label = Attr(f, "label");
        def.Query = Required(f, "query");
        def.Column = Required(f, "column");
        def.Format = Format(f);
        if (!t.FindQuery(def.Query))
            throw TemplateFault{QStringLiteral("<%1>: no hay una consulta \"%2\"").arg(Str(f.name()), Quoted(def.Query))};
        return def;
    };
    for (const pugi::xml_node& b : root.children("fields")) {
        CheckAttributes(b, {"title"});
        CheckChildren(b, {"field"});
        TReportFieldBlock block;
        block.Title = Attr(b, "title");
        for (const pugi::xml_node& f : b.children("field"))
            block.Fields.push_back(field(f, {"label", "query", "column", "format"}));
        t.Blocks.push_back(block);
    }
    const auto headers = root.children("running-header");
    if (std::distance(headers.begin(), headers.end()) > 1)
        throw TemplateFault{QStringLiteral("<report> admite un solo <running-header>")};
    if (pugi::xml_node h = root.child("running-header"))
        t.RunningHeader = field(h, {"query", "column", "format"});

    const auto details = root.children("detail");
    if (std::distance(details.begin(), details.end()) > 1)
        throw TemplateFault{QStringLiteral("<report> admite un solo <detail>")};
    if (pugi::xml_node d = root.child("detail")) {
        ReadDetail(d, t.Detail);
        // Checked after ReadDetail so that faults inside the detail are reported first.
        if (!t.FindQuery(t.Detail.Query))
            throw TemplateFault{QStringLiteral("<detail>: no hay una consulta \"%1\"").arg(Quoted(t.Detail.Query))};
    }
    return t;
}

int LineOf(const QByteArray& xml, ptrdiff_t offset)
{
    return int(xml.left(int(offset)).count('\n')) + 1;
}

// The encoding the XML declaration names; empty when there is none.
QString DeclaredEncoding(const QByteArray& xml)
{
    static const QRegularExpression re(
        QStringLiteral("^(?:\\x{FEFF})?\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // Only the first 256 bytes are examined, read as Latin-1, so a declaration is found even
    // before the encoding has been confirmed.
    return re.match(QString::fromLatin1(xml.left(256))).captured(1);
}

// Offset of the first byte that does not begin a well-formed UTF-8 sequence (no
// overlong forms, surrogates or codes beyond U+10FFFF), -1 when there is none.
qsizetype FirstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes C2–DF start two-byte sequences (C0 and C1 could only be overlong), E0–EF
        // three-byte ones and F0–F4 four-byte ones. Stray continuation bytes 80–BF and F5–FF get
        // length 0. A sequence cut off by the end of the data is also invalid.
        const int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > n)
            return i;
        // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4. For E2 82 AC the code builds up as 0x2, then 0x82, then 0x20AC, which is valid.
        char32_t code = c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong three-byte forms such as E0 80 80 fall below 0x800, and ED A0 80 lands in the
        // surrogates. F0 80 80 80 is overlong, and F4 90 80 80 goes past U+10FFFF.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return i;
        i += length;
    }
    return -1;
}

// A template is UTF-8, as XML is when it names no other encoding.
void CheckEncoding(const QByteArray& xml, const QString& fileName)
{
    const QString declared = DeclaredEncoding(xml);
    // With no declaration the check passes, as XML then defaults to UTF-8. Only the spellings
    // UTF-8 and UTF8 are accepted, in any case.
    if (!declared.isEmpty() && declared.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0
        && declared.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
        throw EReportError(QStringLiteral("La plantilla de informe \"%1\" declara la codificación \"%2\"; las "
                                          "plantillas se escriben en UTF-8")
                               .arg(fileName, Quoted(declared)));
    // The bytes are validated even when no declaration is present, which is why pugixml is told
    // encoding_utf8 rather than left to guess.
    const qsizetype bad = FirstInvalidUtf8(xml);
    if (bad >= 0)
        throw EReportError(QStringLiteral("La plantilla de informe \"%1\" no está escrita en UTF-8: el byte 0x%2 de la "
                                          "posición %3 (línea %4) no es UTF-8 válido")
                               .arg(fileName)
                               .arg(QString::number(uchar(xml.at(bad)), 16).toUpper())
                               .arg(bad)
                               .arg(LineOf(xml, bad)));
}

} // namespace

const TReportQueryDef* TReportTemplate::FindQuery(const QString& name) const
{
    // The match ignores case and the first match is returned. The pointer points into Queries and
    // stays valid only while that vector is not changed.
    for (const TReportQueryDef& q : Queries)
        if (q.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

TReportTemplate ParseReportTemplate(const QByteArray& xml, const QString& fileName)
{
    CheckEncoding(xml, fileName);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_utf8);
    // pugixml reports a byte offset, which LineOf turns into a line number for the message.
    if (!parsed)
        throw EReportError(QStringLiteral("La plantilla de informe \"%1\" no es un documento XML válido: %2 (línea %3)")
                               .arg(fileName, Str(parsed.description()))
                               .arg(LineOf(xml, parsed.offset)));
    try {
        TReportTemplate t = Read(doc.document_element());
        // FileName is set only after a successful read, which is why the readers' messages do not
        // name the file and the catch below adds it.
        t.FileName = fileName;
        return t;
    } catch (const TemplateFault& fault) {
        throw EReportError(QStringLiteral("La plantilla de informe \"%1\" no es válida: %2").arg(fileName, fault.text));
    }
}

TReportTemplate LoadReportTemplate(const QString& path)
{
    // Later messages use just the file name, while the not-found and unreadable errors below give
    // the full path.
    const QString name = QFileInfo(path).fileName();
    QFileInfo info(path);
    // A directory is refused here with the not-found message, before any attempt to open it.
    if (!info.exists() || info.isDir())
        throw EReportError(QStringLiteral("No se encuentra la plantilla de informe \"%1\"").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("No se puede leer la plantilla de informe \"%1\": %2").arg(path, file.errorString()));
    return ParseReportTemplate(file.readAll(), name);
}

} // namespace veq
