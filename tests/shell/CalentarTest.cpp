#include "Despliegue.h"

#include "platform/core/Conversor.h"
#include "platform/core/CopiasTemporales.h"
#include "platform/core/PoliticaCarpetas.h"
#include "platform/ui/Dialogs.h"
#include "shell/uCalentarDocumentos.h"
#include "shell/uFrmMain.h"
#include "tests/common/Procesos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

// The converter is asked to start only after the main window's first paint,
// and only when the configuration shows documents. A converter path that does
// not exist makes the start fail at once, which shows that it was asked. The
// copies an ended viewer left go after the same paint, documents or not.
TEST(CalentarDocumentos, TheConverterStartsAfterTheFirstPaintWhenDocumentsAreConfigured)
{
    QTemporaryDir cache;
    const QString dejada = veq::CarpetaDeCopias()
        + QStringLiteral("/%1-%2-0123456789abcdef").arg(veq::test::PidTerminado()).arg(veq::carpetas::Dominio().c_str());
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

// A folder of copies that another user made first under the usual name (here a
// link, which anyone may plant) is left alone: the start says nothing and
// removes what ended viewers made beside it in its place.
TEST(CalentarDocumentos, AFolderOfCopiesTakenFirstStopsNoStart)
{
    QTemporaryDir tmp;
    const veq::test::Entorno tmpdir("TMPDIR", tmp.path());
    const QString usual = tmp.filePath(QStringLiteral("veqviewer-copias-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("ajena/suya")));
    ASSERT_TRUE(QFile::link(tmp.filePath("ajena"), usual));
    const QString dejada = QStringLiteral("%1-%2-%3-abcdef").arg(usual).arg(veq::test::PidTerminado()).arg(veq::carpetas::Dominio().c_str());
    ASSERT_TRUE(QDir().mkpath(dejada + "/1-0123"));
    Despliegue d;
    d.Escribir("VeqViewer.Veq", Despliegue::Veq());
    TFrmMain f;
    veq::MessageRecorder r;
    CalentarDocumentosAlPintar(&f);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.messages.empty()) << r.messages.front().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dejada));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("ajena/suya")));
}
