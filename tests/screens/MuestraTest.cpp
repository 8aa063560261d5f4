// Every company of the sample deployment shows its general data and each of
// its indicator groups, but for the ones its README names as having none.
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/StaticText.h"
#include "screens/uFrmDatosGenerales.h"
#include "screens/uFrmIndicadores.h"
#include "shell/uDataModule.h"
#include "tests/common/AnfitrionPrueba.h"
#include "tests/db/DbFixture.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace veq;

TEST(Muestra, EveryCompanyShowsItsGeneralDataAndIndicators)
{
    // The global data module is connected to the sample database. It is deleted and set back to
    // null at the end so later tests do not inherit it.
    DataModuleVeq = test::ConnectToSample();
    TAnfitrionPrueba anfitrion;
    std::vector<int32_t> ids;
    // Ids are read straight from entidadmemorias in ascending order, so every company in the
    // sample is visited.
    for (auto rs = DataModuleVeq->SQLConnection.Execute("select ciaid from entidadmemorias order by ciaid"); !rs->Eof();
         rs->Next())
        ids.push_back(rs->Fields(0).AsInteger());
    // Requiring more than 100 companies keeps an empty or wrong database from letting the loop
    // pass with nothing checked.
    ASSERT_GT(ids.size(), 100u);

    TFrmDatosGenerales generales;
    TFrmIndicadores indicadores;
    MessageRecorder mensajes;
    int sinDatos = 0;
    for (int32_t id : ids) {
        generales.MostrarDatos(id);
        // Only company 446 is expected to lack general data. For it the screen stays hidden and
        // one message is recorded.
        const bool esperaDatos = id != 446;
        EXPECT_EQ(generales.isVisible(), esperaDatos) << id;
        EXPECT_EQ(mensajes.messages.empty(), esperaDatos) << id;
        if (esperaDatos) {
            EXPECT_FALSE(generales.stEntidad->text().isEmpty()) << id;
        }
        generales.Close();
        // Messages are cleared after each screen, so each check sees only the messages its own
        // call produced.
        mensajes.clear();

        indicadores.SetCiaId(id);
        TJvOutlookBarPage* page = indicadores.JvOutlookBar1->Page(0);
        // The first page must hold five group buttons. Each button's Tag is the group number
        // passed to MostrarIndicador.
        ASSERT_EQ(page->Buttons().Count(), 5);
        for (int b = 0; b < page->Buttons().Count(); ++b) {
            // The screen is shown again before each group because a group without data leaves it
            // hidden.
            indicadores.Show();
            indicadores.MostrarIndicador(page->Buttons()[b]->Tag);
            // Only company 436's group with Tag 3 is expected to have no data. sinDatos counts
            // that case and must end at exactly one.
            const bool falta = id == 436 && page->Buttons()[b]->Tag == 3;
            EXPECT_EQ(mensajes.messages.empty(), !falta) << id << " group " << b + 1;
            EXPECT_EQ(indicadores.isVisible(), !falta) << id << " group " << b + 1;
            if (falta) {
                ++sinDatos;
                mensajes.clear();
                continue;
            }
            // Each value shows, formatted; an indicator that does not apply shows 0.
            QTreeWidget* lista = indicadores.lvIndicadores;
            ASSERT_GT(lista->topLevelItemCount(), 3);
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                EXPECT_FALSE(lista->topLevelItem(i)->text(1).isEmpty()) << id << " group " << b + 1 << " row " << i;
        }
    }
    EXPECT_EQ(sinDatos, 1);
    delete DataModuleVeq;
    DataModuleVeq = nullptr;
}
