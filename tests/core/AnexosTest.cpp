#include "platform/core/Anexos.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {
void Crear(const QTemporaryDir& dir, const QStringList& nombres)
{
    for (const QString& n : nombres) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
        f.write("x");
    }
}
} // namespace

TEST(Anexos, BaseDropsEveryOccurrenceOfTheExtensionAsWritten)
{
    const struct { const char* nombre; const char* base; } casos[] = {
        {"12.doc", "12"},
        {"a.doc.doc", "a"},
        {"a.DOC.doc", "a.DOC"},
        {"a.doc.b.doc", "a.b"},
        {"informe", "informe"},
        {"/otra/carpeta/Ley de Seguros.DOC", "Ley de Seguros"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BaseAnexos(QString::fromUtf8(c.nombre)), QString::fromUtf8(c.base)) << c.nombre;
}

TEST(Anexos, ListsTheFolderByTheFourMasksSortedWithoutRegardToCase)
{
    QTemporaryDir dir;
    Crear(dir, {"12.doc", "12.jpg", "12a.xls", "123.doc", "7-12.doc", "12.pdf", "12b.XLS", "12c.Bmp", "12d.jpeg",
                "13.doc", "12e.doc.txt"});
    // a folder whose name matches is no attachment, nor what lies inside it
    ASSERT_TRUE(QDir(dir.path()).mkpath("12sub.doc/12x.doc"));
    const std::optional<QStringList> lista = ListarAnexos(dir.filePath("12.doc"));
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (QStringList{"12.doc", "12.jpg", "123.doc", "12a.xls", "12b.XLS", "12c.Bmp"}));
}

TEST(Anexos, ADocumentAloneAndOneWhoseNameDoesNotMatchItsOwnMasks)
{
    QTemporaryDir dir;
    Crear(dir, {"solo.doc", "solo.pdf", "a.doc.b.doc", "a.b-anexo.xls", "Mayus.DOC", "mayus_Anexo.doc"});
    EXPECT_EQ(ListarAnexos(dir.filePath("solo.doc")), QStringList{"solo.doc"});
    // masks a.b*.doc ...: the document itself is not among its attachments
    EXPECT_EQ(ListarAnexos(dir.filePath("a.doc.b.doc")), QStringList{"a.b-anexo.xls"});
    // a folder that cannot be searched is a failure, not an empty list
    EXPECT_FALSE(ListarAnexos(dir.filePath("no/hay/carpeta.doc")).has_value());
}

// Attachments come in the user's locale order, letter case aside: in C, by
// character code of the folded letters (LEYa before leyB, where the codes of
// "E" and "e" would put it first); elsewhere by the locale's collation, where
// a space and "_" come before ".", and "." before letters.
TEST(Anexos, SortedInTheUsersLocaleOrderWithoutRegardToCase)
{
    QTemporaryDir dir;
    Crear(dir, {"Ley.doc", "Ley - Anexo I.doc", "Ley_Cuadro.xls", "leyB.jpg", "LEYa.bmp", "Mayus.DOC", "mayus_Anexo.doc"});
    const struct { QLocale local; QStringList ley, mayus; } casos[] = {
        {QLocale::c(), {"Ley - Anexo I.doc", "Ley.doc", "Ley_Cuadro.xls", "LEYa.bmp", "leyB.jpg"},
         {"Mayus.DOC", "mayus_Anexo.doc"}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"Ley - Anexo I.doc", "Ley_Cuadro.xls", "Ley.doc", "LEYa.bmp", "leyB.jpg"}, {"mayus_Anexo.doc", "Mayus.DOC"}},
        {QLocale(QLocale::Spanish, QLocale::Argentina),
         {"Ley - Anexo I.doc", "Ley_Cuadro.xls", "Ley.doc", "LEYa.bmp", "leyB.jpg"}, {"mayus_Anexo.doc", "Mayus.DOC"}},
    };
    const QLocale antes;
    for (const auto& c : casos) {
        QLocale::setDefault(c.local);
        EXPECT_EQ(ListarAnexos(dir.filePath("Ley.doc")), c.ley) << c.local.name().toStdString();
        EXPECT_EQ(ListarAnexos(dir.filePath("Mayus.DOC")), c.mayus) << c.local.name().toStdString();
    }
    QLocale::setDefault(antes);
}

TEST(Anexos, MasksMatchWholeNamesWithStarsAndQuestionMarks)
{
    EXPECT_TRUE(CoincideMascara("Ley de Seguros - Anexo I.doc", "Ley de Seguros*.doc"));
    EXPECT_TRUE(CoincideMascara(QString::fromUtf8("AÑO.DOC"), QString::fromUtf8("año*.doc")));
    EXPECT_TRUE(CoincideMascara("x.doc", "x*.doc"));
    EXPECT_FALSE(CoincideMascara("x.docx", "x*.doc"));
    EXPECT_FALSE(CoincideMascara("ax.doc", "x*.doc"));
    EXPECT_TRUE(CoincideMascara("a[1].doc", "a[1]*.doc"));
    EXPECT_TRUE(CoincideMascara("ab.doc", "a?.doc"));
}
