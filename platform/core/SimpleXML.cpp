/*
 * Loads configuration XML from a file or from bytes with pugixml, adds checks that pugixml does
 * not make, and turns every failure into a Spanish EParseError that carries a byte offset.
 * LoadFromBytes runs CheckProlog, parses the bytes as a fragment with raw values, and then runs
 * CheckEpilog and CheckAttributes. For a syntax error, SyntaxError chooses the message with help
 * from TagCutByTheEnd, OpenElementAt and Unterminated. TXmlElem reads the tree: names match
 * regardless of ASCII case, and attribute values are entity-decoded by DecodeXmlEntities and then
 * converted from Windows-1252 into text, integers or booleans. FDoc is reset before each load and
 * again after any failed check.
 */
#include "platform/core/SimpleXML.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/TextLimits.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veq {

namespace {

// Only A to Z change, so bytes above 127 are compared as they are.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
    }
    // The strings are equal only when both end together. For example, "Nombre" matches "nombre"
    // but not "nombres".
    return *a == *b;
}

// A namespace prefix is not part of an attribute's name.
const char* LocalName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    // Only the part after the first colon counts, so "x:id" gives "id".
    return colon ? colon + 1 : name;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(const QByteArray& b, int pos, const char* s)
{
    const int n = int(std::strlen(s));
    // The bounds are checked first, so a test near the end of the buffer never reads past it.
    return pos + n <= b.size() && std::memcmp(b.constData() + pos, s, size_t(n)) == 0;
}

[[noreturn]] void ParseError(const QString& what, int offset)
{
    throw EParseError(QStringLiteral("Error de formato XML: %1 (posición %2)").arg(what).arg(offset));
}

// Before the root only blanks, the declaration, comments, a document type and
// processing instructions may stand. Returns false when no root follows.
bool CheckProlog(const QByteArray& b)
{
    int pos = 0;
    const int size = b.size();
    while (pos < size) {
        const char c = b.at(pos);
        if (IsBlank(c)) {
            ++pos;
        } else if (StartsWith(b, pos, "<?")) {
            const int end = b.indexOf("?>", pos + 2);
            if (end < 0)
                ParseError(QStringLiteral("se esperaba \"?>\" y se encontró el final del documento"), pos);
            pos = end + 2;
        } else if (StartsWith(b, pos, "<!--")) {
            const int end = b.indexOf("-->", pos + 4);
            if (end < 0)
                ParseError(QStringLiteral("se esperaba \"-->\" y se encontró el final del documento"), pos);
            pos = end + 3;
        } else if (StartsWith(b, pos, "<!DOCTYPE")) {
            // Square brackets of an internal subset nest, so a '>' inside them does not end the
            // document type.
            int depth = 0;
            int i = pos + 9;
            for (; i < size; ++i) {
                if (b.at(i) == '[')
                    ++depth;
                else if (b.at(i) == ']')
                    --depth;
                else if (b.at(i) == '>' && depth <= 0)
                    break;
            }
            if (i >= size)
                ParseError(QStringLiteral("se esperaba \">\" y se encontró el final del documento"), pos);
            pos = i + 1;
        } else if (c == '<') {
            // The root's '<' is left for pugixml to parse; only the prolog is checked here.
            return true;
        } else {
            // Any other byte is text before the root, and the message shows it as its Windows-1252
            // character.
            ParseError(QStringLiteral("se esperaba \"<\" y se encontró \"%1\"").arg(Cp1252ToChar((unsigned char)c)), pos);
        }
    }
    // Only blanks, declarations, comments or a document type were found, so the caller keeps an
    // empty tree.
    return false;
}

bool ValidAttributeName(const char* name)
{
    // The local name after any prefix must be non-empty and contain only ASCII letters, digits,
    // '-' and '_'. For example, "a:" and "x.y" are refused.
    const char* local = LocalName(name);
    if (!*local)
        return false;
    for (const char* p = local; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// What stands at `offset`, for a message: the end of the document, or the text up
// to the next blank (twenty characters at most, a closing ">" included).
QString Found(const QByteArray& b, int offset)
{
    if (offset >= b.size())
        return QStringLiteral("el final del documento");
    QByteArray text;
    // For example, at "abc def" it gives "abc", and at "/>rest" it gives "/>", because the '>' is
    // kept and then ends the text.
    for (int i = offset; i < b.size() && text.size() < 20 && !IsBlank(b.at(i)); ++i) {
        text += b.at(i);
        if (b.at(i) == '>')
            break;
    }
    return QStringLiteral("\"%1\"").arg(DecodeCp1252(text));
}

[[noreturn]] void Expected(const QString& expected, const QByteArray& b, int offset)
{
    ParseError(QStringLiteral("se esperaba %1 y se encontró %2").arg(expected, Found(b, offset)), offset);
}

// A comment, instruction or CDATA section without its end runs to the end of the
// document; the message then gives where it began.
[[noreturn]] void Unterminated(const QString& expected, const char* start, const char* end, const QByteArray& b,
                               int offset)
{
    // lastIndexOf finds the nearest opener at or before the offset. When no closer follows that
    // opener, the message points at the opener rather than at where pugixml stopped.
    const int at = b.lastIndexOf(start, offset);
    if (at >= 0 && b.indexOf(end, at + int(std::strlen(start))) < 0)
        ParseError(QStringLiteral("se esperaba %1 y se encontró el final del documento").arg(expected), at);
    Expected(expected, b, offset);
}

// The element still open at `offset` of a document that is well formed up to
// there, for the message of an end tag that does not match.
QByteArray OpenElementAt(const QByteArray& b, int offset)
{
    // Holds a stack of open element names, rebuilt by a forward scan from the start of the
    // document up to offset.
    std::vector<QByteArray> open;
    int pos = 0;
    const auto skipPast = [&](const char* end) {
        const int at = b.indexOf(end, pos);
        // A construct with no end moves pos to offset, which ends the scan.
        pos = at < 0 ? offset : at + int(std::strlen(end));
    };
    while (pos < offset) {
        if (b.at(pos) != '<') {
            ++pos;
        } else if (StartsWith(b, pos, "<!--")) {
            skipPast("-->");
        } else if (StartsWith(b, pos, "<![CDATA[")) {
            skipPast("]]>");
        } else if (StartsWith(b, pos, "<?")) {
            skipPast("?>");
        } else if (StartsWith(b, pos, "<!")) {
            int depth = 0;
            // A document type is skipped to its '>' outside brackets, the same rule CheckProlog
            // uses.
            for (++pos; pos < offset && !(b.at(pos) == '>' && depth <= 0); ++pos)
                depth += b.at(pos) == '[' ? 1 : b.at(pos) == ']' ? -1 : 0;
            ++pos;
        } else if (StartsWith(b, pos, "</")) {
            // An end tag pops the innermost element without comparing names, since the document is
            // assumed well formed up to offset.
            if (!open.empty())
                open.pop_back();
            skipPast(">");
        } else {
            int end = ++pos;
            while (end < b.size() && !IsBlank(b.at(end)) && b.at(end) != '>' && b.at(end) != '/')
                ++end;
            open.push_back(b.mid(pos, end - pos));
            char quote = 0;
            // Quoted attribute values are skipped, so a '>' inside one does not end the tag.
            for (pos = end; pos < offset; ++pos) {
                const char c = b.at(pos);
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // "/>" closes the element just pushed, so an empty element is never left open.
                    if (b.at(pos - 1) == '/')
                        open.pop_back();
                    ++pos;
                    break;
                }
            }
        }
    }
    return open.empty() ? QByteArray() : open.back();
}

// Where the tag that holds `offset` opens, when the document ends before the
// tag's closing ">" (one inside a quoted value does not close it); -1 otherwise.
int TagCutByTheEnd(const QByteArray& b, int offset)
{
    // The clamp keeps the search inside the buffer when offset is at or past its end.
    const int start = b.lastIndexOf('<', std::min(offset, int(b.size()) - 1));
    if (start < 0)
        return -1;
    char quote = 0;
    for (int i = start + 1; i < b.size(); ++i) {
        const char c = b.at(i);
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return -1;
    }
    return start;
}

[[noreturn]] void SyntaxError(const pugi::xml_parse_result& result, const QByteArray& b)
{
    const int offset = int(result.offset);
    // A document cut off inside a tag: say so rather than name what stands there.
    // Comments, instructions and CDATA sections have messages of their own.
    if (result.status != pugi::status_bad_pi && result.status != pugi::status_bad_comment
        && result.status != pugi::status_bad_cdata && result.status != pugi::status_bad_doctype) {
        const int tag = TagCutByTheEnd(b, offset);
        if (tag >= 0) {
            // The tag shown starts at its '<' or "</" and runs up to 40 bytes, stopping at a
            // blank, '/' or '>'. For example, a document ending in `<item name="a` gives "<item".
            int end = StartsWith(b, tag, "</") ? tag + 2 : tag + 1;
            while (end < b.size() && end - tag < 40 && !IsBlank(b.at(end)) && b.at(end) != '/' && b.at(end) != '>')
                ++end;
            ParseError(QStringLiteral("se esperaba la etiqueta \"%1\" terminada en \">\" y se encontró el final del documento")
                           .arg(DecodeCp1252(b.mid(tag, end - tag))),
                       tag);
        }
    }
    switch (result.status) {
    // Every call in this switch throws, so no case falls through to the next.
    case pugi::status_unrecognized_tag:
        Expected(QStringLiteral("un nombre de elemento tras \"<\""), b, offset);
    case pugi::status_bad_pi:
        Unterminated(QStringLiteral("una instrucción de proceso terminada en \"?>\""), "<?", "?>", b, offset);
    case pugi::status_bad_comment:
        Unterminated(QStringLiteral("un comentario terminado en \"-->\""), "<!--", "-->", b, offset);
    case pugi::status_bad_cdata:
        Unterminated(QStringLiteral("una sección CDATA terminada en \"]]>\""), "<![CDATA[", "]]>", b, offset);
    case pugi::status_bad_doctype:
        Expected(QStringLiteral("la declaración de tipo de documento antes del elemento raíz y terminada en \">\""),
                 b, offset);
    case pugi::status_bad_start_element:
        Expected(QStringLiteral("\">\" o \"/>\" al final de la etiqueta de apertura"), b, offset);
    case pugi::status_bad_attribute:
        Expected(QStringLiteral("un atributo de la forma nombre=\"valor\""), b, offset);
    case pugi::status_bad_end_element:
        Expected(QStringLiteral("\">\" al final de la etiqueta de cierre"), b, offset);
    case pugi::status_end_element_mismatch: {
        // The offset stands on the name of a wrong end tag, or near the end of the document.
        const int at = offset >= 2 && StartsWith(b, offset - 2, "</") ? offset - 2 : b.size();
        const QByteArray open = OpenElementAt(b, at);
        // No element is open, so an end tag stands after the root has already closed.
        if (open.isEmpty())
            Expected(QStringLiteral("el final del documento tras el elemento raíz"), b, at);
        Expected(QStringLiteral("la etiqueta de cierre \"</%1>\"").arg(Quoted(DecodeCp1252(open))), b, at);
    }
    default:
        // Any other status uses pugixml's own description, which is in English.
        ParseError(QString::fromLatin1(result.description()), offset);
    }
}

// Offset of `p`, a pointer into the document's own copy of the bytes.
int OffsetOf(const char* p, const pugi::xml_node& root)
{
    // The root's name pointer minus the root's offset gives the start of the document's own copy
    // of the buffer. Attribute names and values point into that same copy, because pugixml parses
    // it in place.
    const char* base = root.name() - root.offset_debug();
    return int(p - base);
}

// Attribute names and values of the whole tree: no stack depth, however deep.
void CheckAttributes(const pugi::xml_node& root, const QByteArray& b)
{
    // An explicit stack replaces recursion. Children are pushed in order and popped from the back,
    // so with several faults the one reported need not be the first in the text.
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        pugi::xml_node n = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            // decoded only for a message: every attribute of every document passes here
            const auto name = [&] { return Quoted(DecodeCp1252(QByteArray(a.name()))); };
            if (!ValidAttributeName(a.name()))
                ParseError(QStringLiteral("nombre de atributo no válido \"%1\"").arg(name()), OffsetOf(a.name(), root));
            // Values are raw and still hold their entities, so any '<' found here was written
            // unescaped.
            if (const char* lt = std::strchr(a.value(), '<'))
                Expected(QStringLiteral("\"&lt;\" en el valor del atributo \"%1\"").arg(name()), b, OffsetOf(lt, root));
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element)
                pending.push_back(c);
        }
    }
}

// After the root only blanks, comments and processing instructions may stand.
void CheckEpilog(const pugi::xml_document& doc, const QByteArray& b)
{
    const pugi::xml_node root = doc.document_element();
    // With parse_minimal, comments and processing instructions are not stored as nodes, so they
    // never appear among these siblings.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
        const QString rootName = Quoted(DecodeCp1252(QByteArray(root.name())));
        const QString expected = QStringLiteral("el final del documento tras el elemento raíz \"%1\"").arg(rootName);
        switch (n.type()) {
        case pugi::node_element:
            ParseError(QStringLiteral("se esperaba %1 y se encontró un segundo elemento raíz \"%2\"")
                           .arg(expected, Quoted(DecodeCp1252(QByteArray(n.name())))),
                       int(n.offset_debug()) - 1);
        // Whitespace-only text is not kept as a node, so a pcdata node here is visible text after
        // the root.
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_doctype: {
            // A CDATA section and a document type keep only their content: step back to their "<".
            int at = int(n.offset_debug());
            if (n.type() != pugi::node_pcdata)
                at = b.lastIndexOf('<', at);
            // Leading blanks are skipped so the message names the first visible character.
            while (at < b.size() && IsBlank(b.at(at)))
                ++at;
            Expected(expected, b, at);
        }
        default:
            // Any other node kind after the root is allowed.
            break;
        }
    }
}

// Returns -1 for anything other than 0 to 9, a to f or A to F.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray DecodeXmlEntities(const char* raw)
{
    // Entity names are matched regardless of ASCII case, and the ';' is required.
    static const struct {
        const char* name;
        char value;
    } named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}, {"quot;", '"'}};
    QByteArray out;
    for (const char* p = raw; *p;) {
        if (*p != '&') {
            out += *p++;
            continue;
        }
        const char* q = p + 1;
        bool done = false;
        if (*q == '#') {
            // Only a lower-case 'x' marks hex. For example, "&#X41;" is read as decimal, stops at
            // the 'X', and is copied as plain text.
            const bool hex = q[1] == 'x';
            const char* d = q + (hex ? 2 : 1);
            unsigned code = 0;
            const char* s = d;
            for (; *s; ++s) {
                const int v = hex ? HexDigit(*s) : ((*s >= '0' && *s <= '9') ? *s - '0' : -1);
                if (v < 0)
                    break;
                // Only the low byte is kept at each step, so a large code wraps. For example,
                // "&#321;" gives byte 65, which is 321 minus 256.
                code = (code * (hex ? 16u : 10u) + unsigned(v)) & 0xFFu;
            }
            if (s > d && *s == ';') {
                out += char(code & 0xFFu);
                p = s + 1;
                done = true;
            }
        } else {
            for (const auto& e : named) {
                const size_t n = std::strlen(e.name);
                bool match = true;
                for (size_t i = 0; i < n; ++i) {
                    if (!q[i] || LowerAscii(q[i]) != e.name[i]) {
                        match = false;
                        break;
                    }
                }
                if (match) {
                    out += e.value;
                    p = q + n;
                    done = true;
                    break;
                }
            }
        }
        // An '&' that starts no known entity is copied as it is, and what follows it is read
        // normally.
        if (!done)
            out += *p++;
    }
    return out;
}

int32_t XmlToInteger(const QString& text, int32_t def)
{
    int i = 0;
    const int n = text.size();
    // Only spaces are skipped before the sign; any trailing character that is not a digit returns
    // def.
    while (i < n && text.at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == '+' || text.at(i) == '-')) {
        negative = text.at(i) == '-';
        ++i;
    }
    bool hex = false;
    // Hex may be written as "$1F", "x1F" or "0x1F", after an optional sign.
    if (i < n && (text.at(i) == '$' || text.at(i) == 'x' || text.at(i) == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == '0' && (text.at(i + 1) == 'x' || text.at(i + 1) == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it returns def, and so does an empty text.
    if (i >= n)
        return def;
    uint64_t value = 0;
    for (; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        int digit = -1;
        if (c < 128)
            digit = hex ? HexDigit(char(c)) : ((c >= '0' && c <= '9') ? int(c - '0') : -1);
        if (digit < 0)
            return def;
        if (hex) {
            // Hex accepts up to 64 bits, so a seventeenth significant digit returns def.
            if (value > (UINT64_MAX >> 4))
                return def;
            value = (value << 4) | uint64_t(digit);
        } else {
            // Decimal must fit a signed 64-bit value (its magnitude up to 2^63 when negative).
            const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
            // For example, with "9223372036854775808" the value before the last digit is
            // 922337203685477580. That is above (limit - 8) / 10 unless negative, so only the
            // negative form passes.
            if (value > (limit - uint64_t(digit)) / 10)
                return def;
            value = value * 10 + uint64_t(digit);
        }
    }
    if (negative)
        value = ~value + 1;
    // The low 32 bits become the result, so larger values wrap. For example, "4294967295" gives -1
    // and "0x100000000" gives 0.
    return int32_t(uint32_t(value & 0xFFFFFFFFu));
}

bool XmlToBool(const QString& text, bool def)
{
    if (text.isEmpty())
        return def;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // A default QLocale follows the system locale, so the decimal separator depends on it, and
    // group separators are refused. "0" and "0.0" give false and "2" gives true. A word such as
    // "yes" gives false, not def.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // "nan", "inf" and numbers beyond the double range are words, not numbers.
    return ok && std::isfinite(value) && value != 0.0;
}

QString TXmlElem::Name() const { return DecodeCp1252(QByteArray(FNode.name())); }

// Only element children are returned; text and other nodes are left out.
std::vector<TXmlElem> TXmlElem::Items() const
{
    std::vector<TXmlElem> items;
    for (pugi::xml_node c = FNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            items.emplace_back(c);
    }
    return items;
}

bool TXmlElem::HasItems() const
{
    for (pugi::xml_node c = FNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return true;
    }
    return false;
}

TXmlElem TXmlElem::ItemNamed(const char* name) const
{
    pugi::xml_node found;
    for (pugi::xml_node c = FNode.first_child(); c; c = c.next_sibling()) {
        // The loop keeps going after a match, so the last child with that name wins. With no
        // match, the result wraps a null node.
        if (c.type() == pugi::node_element && SameName(c.name(), name))
            found = c;
    }
    return TXmlElem(found);
}

pugi::xml_attribute TXmlElem::Attribute(const char* name) const
{
    pugi::xml_attribute found;
    for (pugi::xml_attribute a = FNode.first_attribute(); a; a = a.next_attribute()) {
        // Prefixes are dropped before comparing, so "x:id" and "id" both match "id", and the last
        // match wins.
        if (SameName(LocalName(a.name()), name))
            found = a;
    }
    return found;
}

bool TXmlElem::HasAttribute(const char* name) const { return bool(Attribute(name)); }

QString TXmlElem::ReadString(const char* name, const QString& def) const
{
    const pugi::xml_attribute a = Attribute(name);
    if (!a)
        return def;
    // Entities are decoded first and the bytes then converted from Windows-1252, so "&#233;"
    // becomes byte 233 and then that byte's Windows-1252 character.
    return DecodeCp1252(DecodeXmlEntities(a.value()));
}

int32_t TXmlElem::ReadInteger(const char* name, int32_t def) const
{
    const pugi::xml_attribute a = Attribute(name);
    if (!a)
        return def;
    // A value that is present but not a number also gives def, through XmlToInteger.
    return XmlToInteger(DecodeCp1252(DecodeXmlEntities(a.value())), def);
}

bool TXmlElem::ReadBool(const char* name, bool def) const
{
    const pugi::xml_attribute a = Attribute(name);
    if (!a)
        return def;
    return XmlToBool(DecodeCp1252(DecodeXmlEntities(a.value())), def);
}

namespace {

[[noreturn]] void TooLarge(qint64 size)
{
    // The MB figure is the byte limit shifted right by 20, which rounds it down.
    throw EParseError(QStringLiteral("El documento tiene %1 bytes, más de los %2 (%3 MB) que admite un documento de "
                                     "configuración")
                          .arg(size)
                          .arg(kMaxConfigurationBytes)
                          .arg(kMaxConfigurationBytes >> 20));
}

} // namespace

void TXmlDocument::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    // An open failure raises EFOpenError with Qt's own reason, while format problems become
    // EParseError naming the file.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(fileName, file.errorString()));
    // fromFile runs a loading step and throws its EParseError again with the file name placed in
    // front.
    const auto fromFile = [&](const auto& load) {
        try {
            load();
        } catch (const EParseError& e) {
            throw EParseError(QStringLiteral("El archivo \"%1\" no se puede leer. %2").arg(fileName, e.Message()));
        }
    };
    // not read at all: the size alone refuses it
    if (file.size() > kMaxConfigurationBytes)
        fromFile([&] { TooLarge(file.size()); });
    const QByteArray bytes = file.readAll();
    // A read error after a successful open is reported apart from format errors.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(fileName, file.errorString()));
    fromFile([&] { LoadFromBytes(bytes); });
}

void TXmlDocument::LoadFromBytes(const QByteArray& bytes)
{
    // FDoc is cleared first, so a document that fails a check or has no root leaves an empty tree,
    // and Root() then gives a null element.
    FDoc.reset();
    if (bytes.size() > kMaxConfigurationBytes)
        TooLarge(bytes.size());
    // A document without a root is accepted as empty rather than treated as an error.
    if (!CheckProlog(bytes))
        return;
    // No entity, end-of-line or whitespace conversion, so values arrive raw. As a
    // fragment, what follows the root stays in the tree to be checked.
    const unsigned options = pugi::parse_minimal | pugi::parse_fragment | pugi::parse_cdata | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        FDoc.load_buffer(bytes.constData(), size_t(bytes.size()), options, pugi::encoding_utf8);
    try {
        if (!result)
            SyntaxError(result, bytes);
        // A fragment can parse without any element at all.
        if (!FDoc.document_element())
            return;
        // The epilog is checked before the attributes, so a second root is reported ahead of any
        // attribute fault.
        CheckEpilog(FDoc, bytes);
        CheckAttributes(FDoc.document_element(), bytes);
    } catch (...) {
        // A failed check leaves no partial tree behind for Root() to return.
        FDoc.reset();
        throw;
    }
}

TXmlElem TXmlDocument::Root() const { return TXmlElem(FDoc.document_element()); }

} // namespace veq
