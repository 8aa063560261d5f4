#pragma once
// Read-only XML document of the configuration file: the file is 8-bit
// Windows-1252 text, parsed whole before anything is read. Element and attribute
// lookups ignore letter case and take the last of equal names; a missing element
// reads as one without attributes or children. Attribute values keep their raw
// bytes until read, so our own entity rules apply.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace veq {

class TXmlElem {
public:
    TXmlElem() = default;
    explicit TXmlElem(pugi::xml_node node) : FNode(node) {}

    bool IsNull() const { return !FNode; }
    QString Name() const;
    // Element children in document order (comments, text and the like skipped).
    std::vector<TXmlElem> Items() const;
    bool HasItems() const;
    // Last element child of that name, or a null element.
    TXmlElem ItemNamed(const char* name) const;

    // Decoded attribute values; the defaults apply to a missing attribute.
    QString ReadString(const char* name, const QString& def = QString()) const;
    int32_t ReadInteger(const char* name, int32_t def = -1) const;
    bool ReadBool(const char* name, bool def = true) const;
    bool HasAttribute(const char* name) const;

private:
    pugi::xml_attribute Attribute(const char* name) const;
    pugi::xml_node FNode;
};

class TXmlDocument {
public:
    // Raises EFOpenError when the file cannot be read and EParseError when it is
    // not well formed or larger than kMaxConfigurationBytes (TextLimits.h); from
    // a file, the message names it. Every value is kept whole, however long.
    void LoadFromFile(const QString& fileName);
    void LoadFromBytes(const QByteArray& bytes);
    // Null when the document holds no root element.
    TXmlElem Root() const;

private:
    pugi::xml_document FDoc;
};

// Entities (&amp; &lt; &gt; &apos; &quot; in any case) and numeric references
// (low 8 bits of the code) decoded; any other ampersand stays as it is.
QByteArray DecodeXmlEntities(const char* raw);
// 64-bit read ("+"/"-", decimal or "$", "x", "0x" hex, leading blanks only),
// low 32 bits kept; anything else gives def.
int32_t XmlToInteger(const QString& text, int32_t def);
// Empty is def; finite numbers are true unless zero; True/False in any case;
// anything else (nan and inf included) is false.
bool XmlToBool(const QString& text, bool def);

} // namespace veq
