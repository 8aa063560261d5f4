#include "Despliegue.h"

#include "platform/core/Conversor.h"
#include "platform/core/CopiasTemporales.h"
#include "platform/ui/Dialogs.h"
#include "shell/uCalentarDocumentos.h"
#include "shell/uFrmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The converter is asked to start only after the main window's first paint,
// and only when the configuration shows documents. A converter path that does
// not exist makes the start fail at once, which shows that it was asked. The
// copies an ended viewer left go after the same paint, documents or not.
TEST(CalentarDocumentos, TheConverterStartsAfterTheFirstPaintWhenDocumentsAreConfigured)
{
    QTemporaryDir cache;
    QProcess terminado;
    terminado.start("true", {});
    ASSERT_TRUE(terminado.waitForFinished());
    const QString dejada = veq::CarpetaDeCopias() + QStringLiteral("/%1-0123456789abcdef").arg(terminado.processId());
    for (const bool documentos : {true, false}) {
        ASSERT_TRUE(QDir().mkpath(dejada));
        QFile copia(dejada + "/memoria.doc");
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.close();
        Despliegue d;
        QByteArray veq = Despliegue::Veq();
        if (!documentos)
            veq.replace("TipoAccion=\"3\"", "TipoAccion=\"4\""); // circulars open documents; company selection does not
        d.Escribir("VeqViewer.Veq", veq);
        veq::TAjustesConversor a;
        a.Carpeta = cache.path();
        a.Programa = cache.filePath("no-hay/soffice");
        veq::Conversor().Configurar(a);

        veq::MessageRecorder r;
        TFrmMain f;
        EXPECT_EQ(TieneAccionesDeDocumentos(&f), documentos);
        CalentarDocumentosAlPintar(&f);
        QCoreApplication::processEvents();
        EXPECT_TRUE(veq::Conversor().ErrorOficina().isEmpty()) << "asked before the paint";
        EXPECT_TRUE(QFile::exists(dejada + "/memoria.doc")) << "swept before the paint";
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.repaint();
        QCoreApplication::processEvents();
        EXPECT_EQ(veq::Conversor().ErrorOficina().contains("no-hay/soffice"), documentos);
        EXPECT_FALSE(QFile::exists(dejada + "/memoria.doc"));
    }
    veq::Conversor().Configurar(veq::TAjustesConversor());
}
