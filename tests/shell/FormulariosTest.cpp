#include "Despliegue.h"

#include "components/Balloon.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmExportar.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmOrganigrama.h"
#include "platform/ui/Dialogs.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"
#include "shell/uFrmSeleccionarCompania.h"

#include <gtest/gtest.h>

namespace {
// The help text as the screen's balloon holds it.
QString Ayuda(const TFrmMarco* pantalla) { return pantalla->BalloonControl->Text().join("\r\n"); }
} // namespace

TEST(Formularios, ScreensAreCreatedAfterTheMainWindowAndReadTheirHelp)
{
    Despliegue d;
    for (int vez = 0; vez < 2; ++vez) {
        veq::MessageRecorder r;
        CrearFormularios();
        // No database in this deployment: connecting fails and ends the creation.
        ASSERT_EQ(r.messages.size(), 1u);
        ASSERT_NE(FrmMain, nullptr);
        EXPECT_EQ(Ayuda(FrmDocWordsInt), "Visor\r\nde documentos"); // number 0, key 1
        EXPECT_EQ(Ayuda(FrmDocWords), "Documentos OLE");            // number 12, key 13
        EXPECT_EQ(Ayuda(FrmExportar), "Exportar\r\n\r\ntablas");    // number 10, key 11
        EXPECT_EQ(Ayuda(FrmOrganigrama), "Organigrama # uno");      // number 13, key 14
        EXPECT_EQ(Ayuda(FrmExcel), "No hay ayuda disponible");
        EXPECT_EQ(Ayuda(FrmSeleccionarCompania), "No hay ayuda disponible");
        ASSERT_NE(FrmGrafico, nullptr);
        EXPECT_TRUE(FrmDocWords->isHidden());

        // A screen hosted in the panel at shut-down goes with the screens, not twice.
        FrmExcel->setParent(FrmMain->findChild<QWidget*>("PanelAplicacion"));
        LiberarFormularios();
        EXPECT_EQ(FrmMain, nullptr);
        EXPECT_EQ(FrmExcel, nullptr);
        EXPECT_EQ(FrmDocWordsInt, nullptr);
    }
}
