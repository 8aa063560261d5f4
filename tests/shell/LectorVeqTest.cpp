/*
 * Tests the Veq reader. Bytes are parsed by veq::TXmlDocument, and LeerDocumentoVeq fills a
 * TMemoriasVeq record whose menus, actions, categories and organisation chart are linked chains
 * freed by LiberarMemorias. The tests cover number and boolean conversion, entity and code-page
 * decoding, case-blind lookup that keeps the last match, and -1 or empty for missing values. They
 * also cover exact parse error texts, the nesting limit NivelesMaximosVeq and the size limit
 * kMaxConfigurationBytes. A read that fails must leave the record exactly as created, which
 * ExpectInitial checks.
 */
#include "Despliegue.h"
#include "platform/core/Exception.h"
#include "platform/core/SimpleXML.h"
#include "platform/core/TextLimits.h"
#include "shell/uLectorVeq.h"
#include "screens/uManejoPunteros.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A record read from the bytes; frees its chains when it goes.
struct Leido {
    // Filled by the read; the destructor hands its chains to LiberarMemorias.
    TMemoriasVeq m;
    bool valido = false;
    explicit Leido(const QByteArray& bytes)
    {
        veq::TXmlDocument doc;
        doc.LoadFromBytes(bytes);
        // False for documents that are not Veq. A parse error escapes the constructor, so Leido
        // suits only documents that load.
        valido = LeerDocumentoVeq(doc, m);
    }
    ~Leido() { LiberarMemorias(m); }
};

// Wraps datos in the smallest valid skeleton, with title T; aplicacionAttrs go straight into the
// Aplicacion tag.
QByteArray Doc(const QByteArray& datos, const QByteArray& aplicacionAttrs = QByteArray())
{
    return "<VeqBuilder><Aplicacion " + aplicacionAttrs + "><DatosAplicacion TituloAplicacion=\"T\">" + datos +
           "</DatosAplicacion></Aplicacion></VeqBuilder>";
}

int Length(const TAccionesMenu* a)
{
    int n = 0;
    for (; a; a = a->Siguiente)
        ++n;
    return n;
}

// A freshly created record: welcome screen on, empty title, zero sizes and colours, and null
// chains. This differs from a read record, where missing values become -1.
void ExpectInitial(const TMemoriasVeq& m)
{
    EXPECT_TRUE(m.PantallaBienvenida);
    EXPECT_TRUE(m.DatosApp.TituloAplicacion.isEmpty());
    EXPECT_EQ(m.DatosApp.TamFuentePrincipal, 0);
    EXPECT_EQ(m.Aspecto.BotonDesde, 0);
    EXPECT_EQ(m.Menu, nullptr);
    EXPECT_EQ(m.Acciones, nullptr);
    EXPECT_EQ(m.Categorias, nullptr);
    EXPECT_EQ(m.Organigrama, nullptr);
}

} // namespace

TEST(LectorVeq, IntegerConversion)
{
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"12", 12},          {" 12", 12},   {"12 ", -1},          {"12pt", -1},         {"$FF", 255},
        {"0x1F", 31},        {"0X1f", 31},  {"x10", 16},          {"-5", -5},           {"+7", 7},
        {"-$10", -16},       {"", -1},      {" ", -1},            {"-", -1},            {"$", -1},
        {"4294967295", -1},  {"$FFFFFFFF", -1}, {"2147483648", INT32_MIN}, {"4294967296", 0},
        {"9223372036854775807", -1}, {"9223372036854775808", -1}, {"-9223372036854775808", 0},
        {"$FFFFFFFFFFFFFFFF", -1},   {"$10000000000000000", -1},   {"16777215", 16777215},
        {"\t5", -1},         {"1 2", -1},
    };
    // Leading blanks are allowed but nothing may follow the digits; $, 0x and a bare x mean hex.
    // Values that fit in 64 bits keep their low 32 bits: 2147483648 becomes INT32_MIN and
    // 4294967296 becomes 0. Past 64 bits the default comes back.
    for (const auto& c : cases)
        EXPECT_EQ(veq::XmlToInteger(QString::fromLatin1(c.text), -1), c.expected) << c.text;
}

TEST(LectorVeq, BooleanConversion)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"", true},     {"false", false}, {"FALSE", false}, {"0", false}, {"1", true},
                 {"TRUE", true}, {"tRuE", true},   {"si", false},    {"2", true},  {"-1", true},
                 {"1e5", true},  {" 3 ", true},    {"-0", false},
                 // Words the number reader would take for numbers that are not zero.
                 {"nan", false}, {"NaN", false},   {"inf", false},   {"+inf", false}, {"-inf", false},
                 {"1e400", false}};
    // Empty text takes the default. true and false match in any case, and other text reading as a
    // finite number is true unless zero. Anything else is false, including nan, inf and 1e400,
    // which overflows.
    for (const auto& c : cases)
        EXPECT_EQ(veq::XmlToBool(QString::fromLatin1(c.text), true), c.expected) << c.text;

    EXPECT_TRUE(Leido(Doc("")).m.PantallaBienvenida);
    // An empty attribute value is read like a missing one, so the welcome screen stays on.
    EXPECT_TRUE(Leido(Doc("", "PantallaBienvenida=\"\"")).m.PantallaBienvenida);
    // Single-quoted values are read too.
    EXPECT_FALSE(Leido(Doc("", "PantallaBienvenida='0'")).m.PantallaBienvenida);
    EXPECT_FALSE(Leido(Doc("", "PantallaBienvenida=\"si\"")).m.PantallaBienvenida);
    EXPECT_FALSE(Leido(Doc("", "PantallaBienvenida=\"nan\"")).m.PantallaBienvenida);
    EXPECT_FALSE(Leido(Doc("", "PantallaBienvenida=\"inf\"")).m.PantallaBienvenida);
}

TEST(LectorVeq, StringValuesDecodeEntitiesAndTheCodePage)
{
    const struct {
        QByteArray raw;
        QString expected;
    } cases[] = {
        {"A &amp; B", "A & B"},
        {"&AMP;&Lt;&gT;&apos;&QUOT;", "&<>'\""},
        {"Espa&#241;a", QString::fromUtf8("España")},
        {"&#x41;&#x0D;&#10;", "A\r\n"},
        {"&#321;", "A"}, // low 8 bits of 321 are 65
        {"a & b", "a & b"},
        {"&#;&#x;&nbsp;&amp", "&#;&#x;&nbsp;&amp"},
        {"Se\xf1or \x80 5", QString::fromUtf8("Señor € 5")},
        {"l\xednea\r\ndos", QString::fromUtf8("línea\r\ndos")},
        {"", ""},
    };
    // Entity names match without case, and a lone & or an unknown, empty or unterminated reference
    // stays as written. Raw high bytes go through the code page one byte per character.
    for (const auto& c : cases) {
        Leido l(Doc("<Cabecera TituloPrincipal=\"" + c.raw + "\"/>"));
        EXPECT_EQ(l.m.DatosApp.TituloPrincipal, c.expected) << c.raw.constData();
    }
}

TEST(LectorVeq, LooksUpElementsAndAttributesWithoutCaseTakingTheLast)
{
    // The prolog may hold a declaration, a comment, a DOCTYPE and processing instructions before
    // the root. Names match without case, and with duplicates the last wins: tituloaplicacion
    // after TituloAplicacion, and the second Cabecera.
    Leido l("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- nota -->\n<!DOCTYPE VeqBuilder [ <!ELEMENT a (b)> ]>\n"
            "<?xml-stylesheet href=\"x.xsl\"?>\n"
            "<VeqBuilder><aplicacion pantallabienvenida=\"false\"><DATOSAPLICACION TituloAplicacion=\"Viejo\" "
            "tituloaplicacion=\"Nuevo\">"
            "<Cabecera TituloPrincipal=\"primera\"/><Cabecera TituloPrincipal=\"segunda\" TamFuentePrincipal=\"$0C\" "
            "x:Icono=\"glifo.bmp\"/>"
            "<ASPECTO SeparadorBotones=\"255\" Frame=\"$FF0000\"><Boton Desde=\"1\" Hasta=\"2\"/>"
            "<Cabecera Desde=\"3\" Hasta=\"4\"/><CabeceraPanel Desde=\"5\" Hasta=\"6\"/>"
            "<Fuentes><Cabecera Fuente=\"Arial\" Size=\"12\"/><PanelNormal Fuente=\"Tahoma\" Size=\"8\"/></Fuentes>"
            "</ASPECTO></DATOSAPLICACION></aplicacion></VeqBuilder>");
    ASSERT_TRUE(l.valido);
    const TMemoriasVeq& m = l.m;
    EXPECT_FALSE(m.PantallaBienvenida);
    EXPECT_EQ(m.DatosApp.TituloAplicacion, "Nuevo");
    EXPECT_EQ(m.DatosApp.TituloPrincipal, "segunda");
    // $0C is hex, so 12.
    EXPECT_EQ(m.DatosApp.TamFuentePrincipal, 12);
    // The x: prefix is ignored when matching the attribute name.
    EXPECT_EQ(m.DatosApp.Icono, "glifo.bmp");
    // Each "Cabecera" belongs to its own parent.
    EXPECT_EQ(m.Aspecto.CabeceraDesde, 3);
    EXPECT_EQ(m.Aspecto.CabeceraPanelHasta, 6);
    EXPECT_EQ(m.Aspecto.FuenteCabecera.Fuente, "Arial");
    EXPECT_EQ(m.Aspecto.FuenteCabecera.Size, 12);
    EXPECT_EQ(m.Aspecto.FuentePanelNormal.Size, 8);
    // Stored as the plain number 0xFF0000, with no byte reversal in the reader.
    EXPECT_EQ(m.Aspecto.Frame, 0xFF0000);
    EXPECT_EQ(m.Aspecto.SeparadorBotones, 255);
}

TEST(LectorVeq, MissingElementsReadAsEmptyOnes)
{
    // An empty root is still a Veq document: valido is true and absent values read as -1 or empty,
    // unlike the zeros of a created record.
    Leido l("<VeqBuilder/>");
    ASSERT_TRUE(l.valido);
    const TMemoriasVeq& m = l.m;
    EXPECT_TRUE(m.PantallaBienvenida);
    EXPECT_EQ(m.DatosApp.TituloAplicacion, "");
    EXPECT_EQ(m.DatosApp.TamFuentePrincipal, -1);
    EXPECT_EQ(m.DatosApp.TamFuenteSecundaria, -1);
    EXPECT_EQ(m.Directorios.ImagenFondo, "");
    EXPECT_EQ(m.Aspecto.BotonDesde, -1);
    EXPECT_EQ(m.Aspecto.Frame, -1);
    EXPECT_EQ(m.Aspecto.FuenteCabecera.Size, -1);
    EXPECT_EQ(m.Menu, nullptr);
    EXPECT_EQ(m.Acciones, nullptr);
    EXPECT_EQ(m.Categorias, nullptr);
    EXPECT_EQ(m.Organigrama, nullptr);
}

TEST(LectorVeq, ListsTakeEveryElementChildInDocumentOrder)
{
    // Every element child becomes an entry whatever its name; the comment and the text between are
    // skipped.
    Leido l(Doc("<AccionesMenu><Accion IdItem=\"1\" TipoAccion=\"4\" Categoria=\"2\"/><!-- c -->texto"
                "<Otra IdItem=\"1\" TipoAccion=\"99\" Archivo=\"C:\\Docs\\Ley.doc\"/><x/></AccionesMenu>"
                "<Categorias><Categoria ID=\"1\" Descripcion=\"Aseguradoras\" CodigoDesde=\"1\" "
                "CodigoHasta=\"499\"/></Categorias>"));
    const TAccionesMenu* a = l.m.Acciones;
    ASSERT_EQ(Length(a), 3);
    EXPECT_EQ(a->TipoAccion, 4);
    EXPECT_EQ(a->Categoria, 2);
    EXPECT_EQ(a->Archivo, "");
    EXPECT_EQ(a->Siguiente->TipoAccion, 99); // stored as read
    EXPECT_EQ(a->Siguiente->Categoria, -1);
    EXPECT_EQ(a->Siguiente->Archivo, "C:\\Docs\\Ley.doc");
    // <x/> has no attributes, so its IdItem is -1.
    EXPECT_EQ(a->Siguiente->Siguiente->IdItem, -1);
    ASSERT_NE(l.m.Categorias, nullptr);
    EXPECT_EQ(l.m.Categorias->CodigoHasta, 499);
    EXPECT_EQ(l.m.Categorias->Descripcion, "Aseguradoras");

    // An empty list stays a null chain.
    EXPECT_EQ(Leido(Doc("<AccionesMenu></AccionesMenu>")).m.Acciones, nullptr);
}

TEST(LectorVeq, TreesNestThroughSubMenu)
{
    // Entries take children only from a SubMenu element, in document order, and siblings are
    // chained through Siguiente.
    Leido l(Doc("<MenuDeAplicacion>"
                "<Item Descripcion=\"Uno\" Id=\"1\"/>"
                "<Item Descripcion=\"Dos\" Id=\"2\" Icono=\"dos.ico\" ImageIndex=\"4\"><SubMenu>"
                "<a Descripcion=\"Dos.A\" Id=\"21\"><SubMenu><b Descripcion=\"Dos.A.i\" Id=\"211\"/></SubMenu></a>"
                "<a Descripcion=\"Dos.B\" Id=\"22\"><SubMenu/></a>"
                "<a Descripcion=\"Dos.C\" Id=\"23\"><Otro><z/></Otro></a>"
                "</SubMenu></Item>"
                "<Item Descripcion=\"Tres\" Id=\"3\"><!-- solo un comentario --></Item>"
                "</MenuDeAplicacion>"
                "<Organigrama><n Descripcion=\"Raiz\" InformacionAdicional=\"a&#13;&#10;b\"><SubMenu>"
                "<n Descripcion=\"Hijo\"/></SubMenu></n></Organigrama>"));
    const TMenuApp* uno = l.m.Menu;
    ASSERT_NE(uno, nullptr);
    const TMenuApp* dos = uno->Siguiente;
    ASSERT_NE(dos, nullptr);
    const TMenuApp* tres = dos->Siguiente;
    ASSERT_NE(tres, nullptr);
    EXPECT_EQ(tres->Siguiente, nullptr);
    EXPECT_EQ(uno->Hijos, nullptr);
    EXPECT_EQ(tres->Hijos, nullptr);
    EXPECT_EQ(dos->Icono, "dos.ico");
    EXPECT_EQ(dos->ImageIndex, 4);
    // ImageIndex reads -1 when the attribute is absent.
    EXPECT_EQ(uno->ImageIndex, -1);

    const TMenuApp* a = dos->Hijos;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Descripcion, "Dos.A");
    ASSERT_NE(a->Hijos, nullptr);
    EXPECT_EQ(a->Hijos->Id, 211);
    const TMenuApp* b = a->Siguiente;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Hijos, nullptr); // empty SubMenu
    const TMenuApp* c = b->Siguiente;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Hijos, nullptr); // children but no SubMenu
    EXPECT_EQ(c->Siguiente, nullptr);

    const TOrganigramaApp* raiz = l.m.Organigrama;
    ASSERT_NE(raiz, nullptr);
    // &#13;&#10; decode to CR and LF.
    EXPECT_EQ(raiz->InformacionAdicional, "a\r\nb");
    ASSERT_NE(raiz->Hijos, nullptr);
    EXPECT_EQ(raiz->Hijos->Descripcion, "Hijo");
}

TEST(LectorVeq, DocumentsThatAreNotVeqLeaveTheRecordAsCreated)
{
    // None of these throw, but none has a root spelt exactly VeqBuilder. The root check is
    // case-sensitive even though names below it are not.
    const QByteArray cases[] = {
        "",
        "   \r\n",
        "<?xml version=\"1.0\"?><!-- nada -->",
        "<veqbuilder><Aplicacion PantallaBienvenida=\"0\"/></veqbuilder>",
        "<Otro/>",
    };
    for (const QByteArray& bytes : cases) {
        Leido l(bytes);
        EXPECT_FALSE(l.valido) << bytes.constData();
        ExpectInitial(l.m);
    }
}

TEST(LectorVeq, MalformedDocumentsRaiseParseErrors)
{
    // Positions are zero-based byte offsets. In the trailing-text case, 13 bytes of tag, 2 of CRLF
    // and 2 blanks put texto at 17.
    const struct {
        QByteArray bytes;
        const char* message; // the whole message
    } cases[] = {
        {"\xEF\xBB\xBF<VeqBuilder/>", "se esperaba \"<\" y se encontró \"ï\" (posición 0)"}, // byte-order mark
        {"texto<VeqBuilder/>", "se esperaba \"<\" y se encontró \"t\" (posición 0)"},
        {"<VeqBuilder/>\r\n  texto al final",
         "se esperaba el final del documento tras el elemento raíz \"VeqBuilder\" y se encontró \"texto\" (posición 17)"},
        {"<VeqBuilder></VeqBuilder><!-- nota --><![CDATA[x]]>",
         "se esperaba el final del documento tras el elemento raíz \"VeqBuilder\" y se encontró \"<![CDATA[x]]>\" "
         "(posición 38)"},
        {"<VeqBuilder/><!DOCTYPE VeqBuilder>",
         "se esperaba el final del documento tras el elemento raíz \"VeqBuilder\" y se encontró \"<!DOCTYPE\" "
         "(posición 13)"},
        {"<VeqBuilder/>\n<VeqBuilder><Aplicacion/></VeqBuilder>",
         "se esperaba el final del documento tras el elemento raíz \"VeqBuilder\" y se encontró un segundo elemento "
         "raíz \"VeqBuilder\" (posición 14)"},
        {"<VeqBuilder><Aplicacion><DatosAplicacion TituloAplicacion=\"a<b\"/></Aplicacion></VeqBuilder>",
         "se esperaba \"&lt;\" en el valor del atributo \"TituloAplicacion\" y se encontró \"<b\"/>\" (posición 60)"},
        {"<VeqBuilder><Aplicacion></VeqBuilder>",
         "se esperaba la etiqueta de cierre \"</Aplicacion>\" y se encontró \"</VeqBuilder>\" (posición 24)"},
        {"<VeqBuilder><Aplicacion>",
         "se esperaba la etiqueta de cierre \"</Aplicacion>\" y se encontró el final del documento (posición 24)"},
        {"<VeqBuilder/></VeqBuilder>",
         "se esperaba el final del documento tras el elemento raíz y se encontró \"</VeqBuilder>\" (posición 13)"},
        {"<VeqBuilder a=sin-comillas/>",
         "se esperaba un atributo de la forma nombre=\"valor\" y se encontró \"sin-comillas/>\" (posición 14)"},
        {"<VeqBuilder><Aplicacion Pantalla.Bienvenida=\"1\"/></VeqBuilder>",
         "nombre de atributo no válido \"Pantalla.Bienvenida\" (posición 24)"},
        {"<VeqBuilder><Aplicacion Pantalla\xf1=\"1\"/></VeqBuilder>",
         "nombre de atributo no válido \"Pantallañ\" (posición 24)"},
        {"<!-- sin cerrar <VeqBuilder/>", "se esperaba \"-->\" y se encontró el final del documento (posición 0)"},
        {"<VeqBuilder><!-- sin cerrar </VeqBuilder>",
         "se esperaba un comentario terminado en \"-->\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><![CDATA[ sin cerrar </VeqBuilder>",
         "se esperaba una sección CDATA terminada en \"]]>\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion/><!x></VeqBuilder>",
         "se esperaba un nombre de elemento tras \"<\" y se encontró \"x>\" (posición 27)"},
        // Cut off inside a tag: the document ends early.
        {"<VeqBuilder><Aplic",
         "se esperaba la etiqueta \"<Aplic\" terminada en \">\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion PantallaBienvenida=\"1\"",
         "se esperaba la etiqueta \"<Aplicacion\" terminada en \">\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion PantallaBienvenida=\"1\"/",
         "se esperaba la etiqueta \"<Aplicacion\" terminada en \">\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion x=\"a > b\" PantallaBienvenida=\"1",
         "se esperaba la etiqueta \"<Aplicacion\" terminada en \">\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion PantallaBienvenida=",
         "se esperaba la etiqueta \"<Aplicacion\" terminada en \">\" y se encontró el final del documento (posición 12)"},
        {"<VeqBuilder><Aplicacion/></VeqBuil",
         "se esperaba la etiqueta \"</VeqBuil\" terminada en \">\" y se encontró el final del documento (posición 25)"},
        {"<VeqBuilder><",
         "se esperaba la etiqueta \"<\" terminada en \">\" y se encontró el final del documento (posición 12)"},
    };
    for (const auto& c : cases) {
        TMemoriasVeq m;
        try {
            veq::TXmlDocument doc;
            // The error comes from LoadFromBytes, so LeerDocumentoVeq is never reached; the record
            // must still look as created.
            doc.LoadFromBytes(c.bytes);
            LeerDocumentoVeq(doc, m);
            ADD_FAILURE() << "no error: " << c.bytes.constData();
        } catch (const veq::EParseError& e) {
            EXPECT_EQ(e.Message().toStdString(), std::string("Error de formato XML: ") + c.message)
                << c.bytes.constData();
        }
        ExpectInitial(m);
    }
    // What may follow the root: blanks, comments and processing instructions.
    Leido l("<VeqBuilder><Aplicacion PantallaBienvenida=\"0\" x=\"a > b\"/></VeqBuilder>\r\n<!-- fin -->\n<?pi x?>\n");
    EXPECT_TRUE(l.valido);
    EXPECT_FALSE(l.m.PantallaBienvenida);
}

namespace {

// Walks down the first-child chain counting levels, checking that ids run 1, 2, 3 as Anidado
// numbers them.
template <typename T>
int Profundidad(const T* e)
{
    int n = 0;
    for (; e; e = e->Hijos, ++n)
        EXPECT_EQ(e->Id, n + 1);
    return n;
}

} // namespace

TEST(LectorVeq, DeepTreesReadUpToTheLimitAndAreRefusedPastIt)
{
    {
        // Exactly NivelesMaximosVeq levels in both trees are read in full.
        Leido l(Doc(Despliegue::Anidado("MenuDeAplicacion", NivelesMaximosVeq) + Despliegue::Anidado("Organigrama", NivelesMaximosVeq)));
        EXPECT_EQ(Profundidad(l.m.Menu), NivelesMaximosVeq);
        EXPECT_EQ(Profundidad(l.m.Organigrama), NivelesMaximosVeq);
    }
    // One level past the limit is refused just as 50000 are, and the message names which tree is
    // too deep.
    const struct {
        const char* arbol;
        int niveles;
        const char* message;
    } cases[] = {
        {"MenuDeAplicacion", NivelesMaximosVeq + 1,
         "El menú del documento Veq tiene más de 100 niveles anidados; no se puede leer"},
        {"MenuDeAplicacion", 50000, "El menú del documento Veq tiene más de 100 niveles anidados; no se puede leer"},
        {"Organigrama", NivelesMaximosVeq + 1,
         "El organigrama del documento Veq tiene más de 100 niveles anidados; no se puede leer"},
        {"Organigrama", 50000, "El organigrama del documento Veq tiene más de 100 niveles anidados; no se puede leer"},
    };
    for (const auto& c : cases) {
        TMemoriasVeq m;
        veq::TXmlDocument doc;
        // Parsing itself succeeds at any depth; only LeerDocumentoVeq refuses, which is why the
        // load sits outside the try.
        doc.LoadFromBytes(Doc(Despliegue::Anidado(c.arbol, c.niveles)));
        try {
            LeerDocumentoVeq(doc, m);
            ADD_FAILURE() << "no error: " << c.arbol << " " << c.niveles;
        } catch (const veq::EParseError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        ExpectInitial(m);
    }
}

// The tree routines themselves take no stack per level.
TEST(LectorVeq, TreeRoutinesReadAndFreeAnyDepth)
{
    // LeerMenu and LeerOrganigrama called directly have no nesting limit; 50000 levels are read
    // and freed here, far past what LeerDocumentoVeq accepts.
    const int niveles = 50000;
    veq::TXmlDocument doc;
    doc.LoadFromBytes(Despliegue::Anidado("MenuDeAplicacion", niveles));
    TMenuApp* menu = LeerMenu(doc.Root(), nullptr);
    EXPECT_EQ(Profundidad(menu), niveles);
    LiberarMenu(menu);

    doc.LoadFromBytes(Despliegue::Anidado("Organigrama", niveles));
    TOrganigramaApp* org = LeerOrganigrama(doc.Root(), nullptr);
    EXPECT_EQ(Profundidad(org), niveles);
    LiberarOrganigrama(org);
}

TEST(LectorVeq, MissingFileRaisesAnOpenErrorNamingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VeqViewer.Veq");
    TMemoriasVeq m;
    try {
        // The path form opens the file itself and raises EFOpenError with the path in its message
        // when it cannot.
        LeerDocumentoVeq(path, m);
        FAIL() << "no error";
    } catch (const veq::EFOpenError& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
    }
    ExpectInitial(m);

    // Once the file exists, the same path reads and returns true.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(Doc(""));
    f.close();
    EXPECT_TRUE(LeerDocumentoVeq(path, m));
    EXPECT_EQ(m.DatosApp.TituloAplicacion, "T");
}

// However long, a text is kept as read: only where it is shown is it cut.
TEST(LectorVeq, LongTextsAreKeptWholeAndOnlyAnOversizedDocumentIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VeqViewer.Veq");
    const auto escribir = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // each byte is a character of the code page; entities count once read
    const QByteArray largo = QByteArray(9998, '\xF1') + "&amp;&#241;";
    const QString leido = QString(9998, QChar(0xF1)) + QStringLiteral("&") + QChar(0xF1);
    // 20 << 20 is 20971520 bytes, a title far longer than any shown but under the document limit.
    const QByteArray veinteMB(20 << 20, 'V');
    {
        escribir("<VeqBuilder><Aplicacion Nota=\"" + largo + "\"><DatosAplicacion TituloAplicacion=\"" + veinteMB +
                 "\"><Cabecera TituloPrincipal=\"" + largo + "\"/>"
                 "<MenuDeAplicacion><P Descripcion=\"Uno\"><SubMenu><N Descripcion=\"" + largo +
                 "\"/></SubMenu></P></MenuDeAplicacion>"
                 "<Categorias><C Descripcion=\"" + largo + "\"/></Categorias>"
                 "<Organigrama><E Descripcion=\"Directorio\" InformacionAdicional=\"" + largo + "\"/></Organigrama>"
                 "</DatosAplicacion></Aplicacion></VeqBuilder>");
        TMemoriasVeq m;
        ASSERT_TRUE(LeerDocumentoVeq(path, m));
        EXPECT_EQ(m.DatosApp.TituloAplicacion, QString::fromLatin1(veinteMB));
        EXPECT_EQ(m.DatosApp.TituloPrincipal, leido);
        ASSERT_TRUE(m.Menu && m.Menu->Hijos);
        EXPECT_EQ(m.Menu->Hijos->Descripcion, leido);
        ASSERT_TRUE(m.Categorias);
        EXPECT_EQ(m.Categorias->Descripcion, leido);
        ASSERT_TRUE(m.Organigrama);
        EXPECT_EQ(m.Organigrama->InformacionAdicional, leido);
        LiberarMemorias(m);
    }

    // A document past 64 MB is refused before it is read, naming the file and both sizes.
    const QByteArray relleno = "<!--" + QByteArray(veq::kMaxConfigurationBytes, ' ') + "-->";
    const QByteArray enorme = Doc("") + relleno;
    // Both the path form and the in-memory form refuse it; only the path form names the file.
    for (const bool desdeArchivo : {true, false}) {
        TMemoriasVeq m;
        try {
            if (desdeArchivo) {
                escribir(enorme);
                LeerDocumentoVeq(path, m);
            } else {
                veq::TXmlDocument doc;
                doc.LoadFromBytes(enorme);
                LeerDocumentoVeq(doc, m);
            }
            ADD_FAILURE() << "no error";
        } catch (const veq::EParseError& e) {
            const QString message = e.Message();
            // 67108864 is 64 times 1048576.
            QStringList partes{QStringLiteral("tiene %1 bytes, más de los 67108864 (64 MB) que admite un documento de "
                                              "configuración")
                                   .arg(enorme.size())};
            if (desdeArchivo)
                partes << QStringLiteral("\"%1\"").arg(path);
            for (const QString& parte : partes)
                EXPECT_TRUE(message.contains(parte)) << message.toStdString() << "\nlacks " << parte.toStdString();
        }
        ExpectInitial(m);
    }
    // just at the limit it is read
    const QByteArray justo = Doc("") + "<!--" + QByteArray(veq::kMaxConfigurationBytes - Doc("").size() - 7, ' ') + "-->";
    ASSERT_EQ(justo.size(), veq::kMaxConfigurationBytes);
    escribir(justo);
    TMemoriasVeq m;
    // At exactly the limit the document is still read.
    EXPECT_TRUE(LeerDocumentoVeq(path, m));
    EXPECT_EQ(m.DatosApp.TituloAplicacion, "T");
    LiberarMemorias(m);
}
