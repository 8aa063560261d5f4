#include "screens/uManejoPunteros.h"

#include <gtest/gtest.h>

TEST(ManejoPunteros, AppendReturnsTheNewEntryAtTheEndOfTheChain)
{
    TAccionesMenu* head = nullptr;
    TAccionesMenu* first = AgregarAccion(head, 1, 0, 0, "a.doc");
    EXPECT_EQ(first->Siguiente, nullptr);
    head = first;
    TAccionesMenu* second = AgregarAccion(head, 2, 1, 0, "b.doc");
    TAccionesMenu* third = AgregarAccion(head, 2, 2, 0, "c.doc"); // equal ids stay side by side
    EXPECT_EQ(head, first);
    EXPECT_EQ(first->Siguiente, second);
    EXPECT_EQ(second->Siguiente, third);
    EXPECT_EQ(third->Siguiente, nullptr);
    EXPECT_EQ(third->Archivo, "c.doc");

    // Walking starts at the entry given: a middle entry still appends at the end.
    TAccionesMenu* fourth = AgregarAccion(second, 4, 3, 0, QString());
    EXPECT_EQ(third->Siguiente, fourth);
    LiberarAcciones(head);
    LiberarAcciones(nullptr);
    LiberarCategorias(nullptr);
}

TEST(ManejoPunteros, ArchivosLinkBackwards)
{
    auto* first = new TArchivos;
    TArchivos* second = AgregarArchivo(first, "a.ico", 7, 99, "texto");
    EXPECT_EQ(first->Siguiente, second);
    EXPECT_EQ(first->Anterior, nullptr);
    EXPECT_EQ(second->Anterior, first);
    EXPECT_EQ(second->Id, 7);
    EXPECT_EQ(second->InformacionAdicional, "texto");
    TArchivos* third = AgregarArchivo(first, "b.ico", 8, 0, QString());
    EXPECT_EQ(third->Anterior, second);
    LiberarArchivos(first);
}

TEST(ManejoPunteros, TreesFreeWithTheirSubtrees)
{
    // Last top-level entry with children whose last child has children again.
    TMenuApp* head = AgregarMenu(nullptr, "A", "a.ico", 1, 0);
    TMenuApp* b = AgregarMenu(head, "B", "b.ico", 2, 0);
    b->Hijos = AgregarMenu(nullptr, "B1", "", 3, 0);
    TMenuApp* b2 = AgregarMenu(b->Hijos, "B2", "", 4, 0);
    b2->Hijos = AgregarMenu(nullptr, "B21", "", 5, 0);
    EXPECT_EQ(head->Siguiente, b);
    EXPECT_EQ(b->Hijos->Siguiente, b2);
    LiberarMenu(head);

    TOrganigramaApp* org = AgregarOrganigrama(nullptr, "Raiz", "r.ico", 1, 2, "info");
    org->Hijos = AgregarOrganigrama(nullptr, "Hijo", "h.ico", 2, 3, QString());
    EXPECT_EQ(org->InformacionAdicional, "info");
    EXPECT_EQ(org->ImageIndex, 2);
    LiberarOrganigrama(org);
}

// A million levels, and a chain whose every entry has children: freeing takes no
// stack per level (the sanitizer run checks that every entry is released).
TEST(ManejoPunteros, TreesOfAnyDepthFree)
{
    TMenuApp* head = AgregarMenu(nullptr, "0", "", 0, 0);
    TMenuApp* e = head;
    for (int i = 1; i < 1000000; ++i)
        e = e->Hijos = AgregarMenu(nullptr, QString(), QString(), i, 0);
    LiberarMenu(head);

    TOrganigramaApp* org = AgregarOrganigrama(nullptr, "0", "", 0, 0, QString());
    TOrganigramaApp* ultimo = org;
    for (int i = 1; i < 1000; ++i) {
        ultimo = AgregarOrganigrama(ultimo, QString(), QString(), i, 0, QString());
        ultimo->Hijos = AgregarOrganigrama(nullptr, QString(), QString(), -i, 0, QString());
        AgregarOrganigrama(ultimo->Hijos, QString(), QString(), -i, 0, QString())->Hijos =
            AgregarOrganigrama(nullptr, QString(), QString(), -i, 0, QString());
    }
    LiberarOrganigrama(org);
}

// The configuration's four chains in one call, any of them absent; the
// sanitizer run sees a chain left behind.
TEST(ManejoPunteros, TheConfigurationFreesAllItsChainsAnyOfThemAbsent)
{
    TMemoriasVeq todas;
    todas.Menu = AgregarMenu(nullptr, "Compañías", "a.ico", 1, 0);
    AgregarMenu(todas.Menu, "Circulares", "b.ico", 2, 0)->Hijos = AgregarMenu(nullptr, "Vida", "c.ico", 21, 0);
    todas.Acciones = AgregarAccion(nullptr, 1, 4, 2, QString());
    todas.Categorias = AgregarCategoria(nullptr, 2, "Aseguradoras", 100, 199);
    todas.Organigrama = AgregarOrganigrama(nullptr, "Directorio", "d.ico", 1, 0, "texto");
    LiberarMemorias(todas);
    EXPECT_EQ(todas.Menu, nullptr);
    EXPECT_EQ(todas.Acciones, nullptr);
    EXPECT_EQ(todas.Categorias, nullptr);
    EXPECT_EQ(todas.Organigrama, nullptr);

    TMemoriasVeq ninguna; // a document that failed before any chain
    LiberarMemorias(ninguna);
    TMemoriasVeq soloMenu;
    soloMenu.Menu = AgregarMenu(nullptr, "Compañías", "a.ico", 1, 0);
    LiberarMemorias(soloMenu);
    EXPECT_EQ(soloMenu.Menu, nullptr);
}
