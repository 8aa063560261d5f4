// The document screens on real sample documents through the shared converter.
#include "components/dxButton.h"
#include "platform/core/Anexos.h"
#include "platform/core/Conversor.h"
#include "platform/core/CopiasTemporales.h"
#include "platform/core/PoliticaCarpetas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/OleContainer.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmMostrarImagen.h"
#include "tests/common/Procesos.h"
#include "tests/docs/DocsEnv.h"
#include "tests/report/PdfText.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

using namespace veq;
using namespace veq::test;

namespace {

// Records what "open with its program" asks for, instead of starting one;
// with `escribe` it writes to what it opens, as such a program may.
class TAbridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    QList<QByteArray> recibidos; // what each file held when handed on
    bool escribe = false;
public slots:
    void abrir(const QUrl& url)
    {
        urls << url;
        QFile f(url.toLocalFile());
        recibidos << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        f.close();
        if (escribe && f.open(QIODevice::Append))
            f.write("cambiado por el programa");
    }
};

// The attachment named `nombre` chosen in the list, wherever the locale's order puts it.
void ElegirAnexo(QComboBox* lista, const QString& nombre)
{
    const int i = lista->findText(nombre);
    ASSERT_GE(i, 0) << nombre.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// Every title a label shows while something runs.
class TTitulos {
public:
    explicit TTitulos(QLabel* label)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this, label] { vistos.insert(label->text()); });
        FTimer.start(0);
    }
    QSet<QString> vistos;

private:
    QTimer FTimer;
};

class PantallasDoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(900, 700);
        FrmMostrarImagen = new TFrmMostrarImagen;
        FrmExcel = new TFrmExcel;
        QDesktopServices::setUrlHandler("file", &abridor, "abrir");
        for (const char* n : {"Ley_de_Seguros.doc", "Ley_de_Seguros - Anexo I.doc", "Ley_de_Seguros_Cuadro.xls",
                              "Ley_de_Seguros_Mapa.jpg", "Ley_de_Seguros_Sello.bmp", "Estadisticas_Mercado.xls",
                              "Memoria_Anual.doc", "Logo_Superintendencia.wmf"})
            CopiarMuestra(n, dir.path(), n);
        for (const QString& n : QDir(dir.path()).entryList(QDir::Files))
            huellas[n] = HuellaDe(dir.filePath(n));
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        DesviarImpresion(QString());
        // showing and printing never changed a source
        for (auto it = huellas.cbegin(); it != huellas.cend(); ++it)
            EXPECT_TRUE(HuellaDe(dir.filePath(it.key())) == it.value()) << it.key().toStdString();
        delete FrmExcel;
        delete FrmMostrarImagen;
        FrmExcel = nullptr;
        FrmMostrarImagen = nullptr;
    }
    template <typename F>
    void Mostrar(F* pantalla, const QString& titulo)
    {
        pantalla->JvGradient->SetStartColor(QColor(0x11, 0x22, 0x33));
        pantalla->JvGradient->SetEndColor(QColor(0x44, 0x55, 0x66));
        pantalla->JvgLabel1->setText(titulo);
        pantalla->setParent(&host);
        pantalla->setGeometry(host.rect());
        pantalla->Show();
        host.show();
    }
    QString Ruta(const char* n) const { return dir.filePath(n); }

    QTemporaryDir dir;
    QMap<QString, Huella> huellas;
    QWidget host;
    TAbridor abridor;
    MessageRecorder r;
};

TEST_F(PantallasDoc, TheTextViewerShowsTextListsAttachmentsHandsFilesOnAndPrints)
{
    // made as the circulars screen makes them: no owner, several at once
    auto* otro = new TFrmDocWordsInt(nullptr);
    auto* visor = new TFrmDocWordsInt(nullptr);
    Mostrar(visor, "Ley de Seguros");
    {
        TTitulos titulos(visor->JvgLabel1);
        visor->CargarDocumento(Ruta("Ley_de_Seguros.doc"), true);
        // the window painted the loading title while the office worked
        EXPECT_TRUE(titulos.vistos.contains("Cargando documento...")) << titulos.vistos.size();
    }
    EXPECT_EQ(visor->JvgLabel1->text(), "Ley de Seguros");
    EXPECT_TRUE(visor->JvRichEdit1->toPlainText().contains(QString::fromUtf8("Artículo 1.")));
    EXPECT_FALSE(visor->JvRichEdit1->isReadOnly());
    QStringList items;
    for (int i = 0; i < visor->cbAnexos->count(); ++i)
        items << visor->cbAnexos->itemText(i);
    // in the listing's order, which follows the locale (AnexosTest)
    EXPECT_EQ(items, ListarAnexos(Ruta("Ley_de_Seguros.doc")).value_or(QStringList()));
    QStringList nombres = items;
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"Ley_de_Seguros - Anexo I.doc", "Ley_de_Seguros.doc", "Ley_de_Seguros_Cuadro.xls",
                                    "Ley_de_Seguros_Mapa.jpg", "Ley_de_Seguros_Sello.bmp"}));
    EXPECT_EQ(visor->cbAnexos->currentText(), "Ley_de_Seguros.doc");
    EXPECT_TRUE(visor->cbAnexos->isVisible());
    EXPECT_TRUE(visor->Label1->isVisible());

    // a picture goes to the image screen, over the viewer, in its colours and title
    ElegirAnexo(visor->cbAnexos, "Ley_de_Seguros_Mapa.jpg");
    EXPECT_TRUE(FrmMostrarImagen->isVisible());
    EXPECT_EQ(FrmMostrarImagen->parentWidget(), &host);
    EXPECT_EQ(FrmMostrarImagen->JvgLabel1->text(), "Ley de Seguros");
    EXPECT_EQ(FrmMostrarImagen->JvGradient->StartColor(), QColor(0x11, 0x22, 0x33));
    EXPECT_NEAR(FrmMostrarImagen->Image->Picture().width(), 640, 2);
    visor->BotonCerrar->OnClick();
    EXPECT_FALSE(FrmMostrarImagen->isVisible());
    EXPECT_FALSE(visor->isVisible());

    // a workbook to the spreadsheet screen; a .doc reloads the text, list untouched
    Mostrar(visor, "Ley de Seguros");
    ElegirAnexo(visor->cbAnexos, "Ley_de_Seguros_Cuadro.xls");
    EXPECT_TRUE(FrmExcel->isVisible());
    EXPECT_TRUE(FrmExcel->OleContainer1->HasObject());
    FrmExcel->Close();
    ElegirAnexo(visor->cbAnexos, "Ley_de_Seguros - Anexo I.doc");
    EXPECT_TRUE(visor->JvRichEdit1->toPlainText().contains("Glosario"));
    EXPECT_EQ(visor->FArchivo, Ruta("Ley_de_Seguros - Anexo I.doc"));
    EXPECT_EQ(visor->cbAnexos->count(), 5);

    // opened with its own program; with nothing loaded, nothing happens
    otro->SpeedButton1->click();
    EXPECT_TRUE(abridor.urls.isEmpty());
    visor->SpeedButton1->click();
    ASSERT_EQ(abridor.urls.size(), 1);
    EXPECT_TRUE(abridor.urls[0].toLocalFile().endsWith("/Ley_de_Seguros - Anexo I.doc"));

    // printed on the "default printer", titled as the screen
    const QString pdf = dir.filePath("impreso.pdf");
    DesviarImpresion(pdf);
    visor->SpeedButton2->click();
    QFile impreso(pdf);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray bytes = impreso.readAll();
    EXPECT_TRUE(PdfPages(bytes).join("\n").contains("Glosario"));
    EXPECT_EQ(Poppler::Document::loadFromData(bytes)->info("Title"), "Ley de Seguros");
    EXPECT_TRUE(r.messages.empty());

    // no printer: a clear error, never a silent success
    if (QPrinterInfo::defaultPrinter().isNull()) {
        DesviarImpresion(QString());
        visor->SpeedButton2->click();
        ASSERT_EQ(r.texts().size(), 1u);
        EXPECT_TRUE(r.texts()[0].contains("No hay ninguna impresora")) << r.texts()[0].toStdString();
    }
    // a document alone in its folder: no list; its picture shows with its text
    visor->CargarDocumento(Ruta("Memoria_Anual.doc"), true);
    EXPECT_FALSE(visor->cbAnexos->isVisible());
    EXPECT_FALSE(visor->Label1->isVisible());
    QStringList imagenes;
    for (QTextBlock b = visor->JvRichEdit1->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                imagenes << it.fragment().charFormat().toImageFormat().name();
    ASSERT_EQ(imagenes.size(), 1);
    const QVariant imagen = visor->JvRichEdit1->document()->resource(QTextDocument::ImageResource, QUrl(imagenes[0]));
    EXPECT_EQ(imagen.value<QImage>().size(), QSize(48, 56));
    delete visor;
    delete otro;
}

TEST_F(PantallasDoc, TheSpreadsheetScreenShowsTheWorkbookAndPrintsItWhole)
{
    Mostrar(FrmExcel, "Estadísticas");
    FrmExcel->CargarDocumento(Ruta("Estadisticas_Mercado.xls"));
    EXPECT_EQ(FrmExcel->JvgLabel1->text(), QString::fromUtf8("Estadísticas"));
    EXPECT_TRUE(FrmExcel->SpeedButton2->isVisible());
    EXPECT_TRUE(FrmExcel->FDocumentoCargado);
    // its own size, not the panel's
    EXPECT_EQ(FrmExcel->OleContainer1->size(), FrmExcel->OleContainer1->PictureSize());
    const int paginas = FrmExcel->OleContainer1->PageCount();
    EXPECT_GE(paginas, 2); // one sheet a page at least

    const QString pdf = dir.filePath("libro.pdf");
    DesviarImpresion(pdf);
    FrmExcel->SpeedButton2->click();
    std::unique_ptr<Poppler::Document> impreso = Poppler::Document::load(pdf);
    ASSERT_TRUE(impreso);
    EXPECT_EQ(impreso->numPages(), paginas);
    EXPECT_EQ(impreso->info("Title"), "Estadisticas_Mercado.xls");
    EXPECT_TRUE(r.messages.empty());

    // only workbooks by extension get the button; closing destroys the object
    CopiarMuestra("Primas_por_Provincia.xls", dir.path(), "libro.xls");
    huellas["libro.xls"] = HuellaDe(Ruta("libro.xls"));
    FrmExcel->CargarDocumento(Ruta("Memoria_Anual.doc"));
    EXPECT_FALSE(FrmExcel->SpeedButton2->isVisible());
    FrmExcel->CargarDocumento(Ruta("libro.xls"));
    EXPECT_TRUE(FrmExcel->SpeedButton2->isVisible());
    FrmExcel->Close();
    EXPECT_FALSE(FrmExcel->OleContainer1->HasObject());
    EXPECT_FALSE(FrmExcel->FDocumentoCargado);
}

TEST_F(PantallasDoc, TheDocumentScreenOpensWordAtOnceAndAWorkbookOnADoubleClick)
{
    auto* pantalla = new TFrmDocWords;
    Mostrar(pantalla, "Documentos");
    pantalla->CargarDocumento(Ruta("Ley_de_Seguros.doc"), true);
    EXPECT_TRUE(pantalla->OleContainer1->Active());
    EXPECT_EQ(pantalla->cbAnexos->count(), 5);
    EXPECT_EQ(pantalla->JvgLabel1->text(), "Documentos");

    // an attachment workbook replaces the Word object, without a verb
    ElegirAnexo(pantalla->cbAnexos, "Ley_de_Seguros_Cuadro.xls");
    EXPECT_FALSE(pantalla->OleContainer1->Active());
    EXPECT_TRUE(pantalla->OleContainer1->HasObject());
    EXPECT_EQ(pantalla->cbAnexos->count(), 5);
    QTest::mouseDClick(pantalla->OleContainer1, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(pantalla->OleContainer1->Active());
    EXPECT_TRUE(pantalla->OleContainer1->ObjectVerbs().contains("&Abrir"));
    // "open" gets a copy, never the source
    pantalla->OleContainer1->DoVerb(1);
    ASSERT_EQ(abridor.urls.size(), 1);
    EXPECT_NE(abridor.urls[0].toLocalFile(), Ruta("Ley_de_Seguros_Cuadro.xls"));
    EXPECT_TRUE(abridor.urls[0].toLocalFile().endsWith("/Ley_de_Seguros_Cuadro.xls"));

    // a picture attachment: the image screen, closed with this screen
    ElegirAnexo(pantalla->cbAnexos, "Ley_de_Seguros_Sello.bmp");
    EXPECT_TRUE(FrmMostrarImagen->isVisible());
    pantalla->BotonCerrar->OnClick();
    EXPECT_FALSE(FrmMostrarImagen->isVisible());
    EXPECT_FALSE(pantalla->OleContainer1->HasObject());

    // a metafile through the converter, at its own size
    Mostrar(FrmMostrarImagen, "Logo");
    FrmMostrarImagen->CargarImagen(Ruta("Logo_Superintendencia.wmf"));
    EXPECT_FALSE(FrmMostrarImagen->Image->Picture().isNull());
    // the drawing's own size (400 x 160 units), not the page's it was drawn on
    EXPECT_GT(FrmMostrarImagen->Image->Picture().width(), 300);
    EXPECT_LT(FrmMostrarImagen->Image->Picture().width(), 500);
    EXPECT_TRUE(r.messages.empty());
    delete pantalla;
}

TEST_F(PantallasDoc, AProgramOpeningADocumentGetsAPrivateCopyAndAMissingProgramIsSaid)
{
    auto* visor = new TFrmDocWordsInt(nullptr);
    Mostrar(visor, "Ley de Seguros");
    visor->CargarDocumento(Ruta("Ley_de_Seguros.doc"), true);
    auto* pantalla = new TFrmDocWords;
    Mostrar(pantalla, "Cuadro");
    pantalla->CargarDocumento(Ruta("Ley_de_Seguros_Cuadro.xls"), false);
    struct Caso {
        const char* nombre;
        std::function<void()> abrir;
        QString fuente;
        QString tipo;
    } casos[] = {
        // the viewer's "Abrir este documento con word", through the real button
        {"visor", [&] { QTest::mouseClick(visor->SpeedButton1, Qt::LeftButton); }, Ruta("Ley_de_Seguros.doc"), ".doc"},
        // the embedded object's "&Abrir"
        {"objeto", [&] { pantalla->OleContainer1->DoVerb(1); }, Ruta("Ley_de_Seguros_Cuadro.xls"), ".xls"},
    };
    abridor.escribe = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abridor.urls.clear();
        abridor.recibidos.clear();
        c.abrir();
        ASSERT_EQ(abridor.urls.size(), 1);
        const QString abierto = abridor.urls[0].toLocalFile();
        EXPECT_NE(abierto.toStdString(), c.fuente.toStdString());
        EXPECT_TRUE(abierto.startsWith(CarpetaDeCopias() + "/")) << abierto.toStdString();
        EXPECT_EQ(QFileInfo(abierto).fileName(), QFileInfo(c.fuente).fileName());
        QFile fuente(c.fuente);
        ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
        EXPECT_TRUE(abridor.recibidos[0] == fuente.readAll());
        // the program wrote to its copy; the fixture checks the source is as it was
    }
    EXPECT_TRUE(r.messages.empty());

    // no program for the type: no handler and nothing on the path to find one
    QDesktopServices::unsetUrlHandler("file");
    const test::Entorno path("PATH", "");
    const test::Entorno escritorio("XDG_CURRENT_DESKTOP", "");
    const test::Entorno sesion("DESKTOP_SESSION", "");
    const test::Entorno datos("XDG_DATA_DIRS", "");
    const test::Entorno config("XDG_CONFIG_DIRS", "");
    const test::Entorno navegador("BROWSER");
    ASSERT_TRUE(QStandardPaths::findExecutable("xdg-open").isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        r.clear();
        c.abrir();
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text,
                  QString::fromUtf8("No hay ningún programa instalado para abrir los archivos del tipo \"%1\".").arg(c.tipo));
        EXPECT_EQ(r.messages[0].kind, TMsgDlgType::mtWarning);
    }
    EXPECT_TRUE(abridor.urls.size() == 1);
    delete pantalla;
    delete visor;
}

TEST_F(PantallasDoc, AfterAFailedLoadTheTitleFollowsTheDocumentShownAndAnEmptyViewerPrintsNothing)
{
    // the document itself does not read; its attachments do
    QFile roto(Ruta("Roto.doc"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un documento de Word");
    roto.close();
    CopiarMuestra("Memoria_Anual.doc", dir.path(), "Roto - Anexo.doc");
    CopiarMuestra("Estadisticas_Mercado.xls", dir.path(), "Roto_Cuadro.xls");

    auto* visor = new TFrmDocWordsInt(nullptr);
    auto* pantalla = new TFrmDocWords;
    struct Caso {
        TFrmMarco* frm;
        std::function<void()> cargar;
        QComboBox* anexos;
        const char* anexo; // the attachment that loads
    } casos[] = {
        {visor, [&] { visor->CargarDocumento(Ruta("Roto.doc"), true); }, visor->cbAnexos, "Roto - Anexo.doc"},
        {pantalla, [&] { pantalla->CargarDocumento(Ruta("Roto.doc"), true); }, pantalla->cbAnexos, "Roto_Cuadro.xls"},
        {FrmExcel, [&] { FrmExcel->CargarDocumento(Ruta("Roto.doc")); }, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frm->objectName().toStdString());
        Mostrar(c.frm, "Circular 12");
        EXPECT_THROW(c.cargar(), EConversionError);
        EXPECT_EQ(c.frm->JvgLabel1->text(), "Cargando documento...");
        if (c.anexos) {
            // the user picks an attachment that loads fine, with the keyboard
            // from its neighbour in the list (whose order is the locale's)
            ASSERT_EQ(c.anexos->count(), 3);
            const int anexo = c.anexos->findText(c.anexo);
            ASSERT_GE(anexo, 0);
            c.anexos->setFocus();
            c.anexos->setCurrentIndex(anexo == 0 ? 1 : anexo - 1);
            QTest::keyClick(c.anexos, anexo == 0 ? Qt::Key_Up : Qt::Key_Down);
            ASSERT_EQ(c.anexos->currentText(), c.anexo);
        } else {
            FrmExcel->CargarDocumento(Ruta("Estadisticas_Mercado.xls"));
        }
        EXPECT_EQ(c.frm->JvgLabel1->text(), "Circular 12");
        // opened again under another title, which a later good load keeps
        Mostrar(c.frm, "Circular 13");
        EXPECT_THROW(c.cargar(), EConversionError);
        Mostrar(c.frm, "Circular 14");
        if (c.anexos) {
            // the failed load listed its attachments anew, itself selected
            EXPECT_EQ(c.anexos->currentText(), "Roto.doc");
            ElegirAnexo(c.anexos, c.anexo);
        }
        else
            FrmExcel->CargarDocumento(Ruta("Estadisticas_Mercado.xls"));
        EXPECT_EQ(c.frm->JvgLabel1->text(), "Circular 14");
    }
    EXPECT_TRUE(visor->JvRichEdit1->toPlainText().contains("Actividad de control"));

    // a viewer that never showed a document prints nothing, as the spreadsheet
    // screen does; one whose only load failed neither
    const QString pdf = dir.filePath("vacio.pdf");
    DesviarImpresion(pdf);
    auto* vacio = new TFrmDocWordsInt(nullptr);
    Mostrar(vacio, "Nada");
    vacio->SpeedButton2->click();
    EXPECT_THROW(vacio->CargarDocumento(Ruta("Roto.doc"), false), EConversionError);
    vacio->SpeedButton2->click();
    EXPECT_FALSE(QFile::exists(pdf));
    visor->SpeedButton2->click();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(r.messages.empty());
    delete vacio;
    delete pantalla;
    delete visor;
}

TEST(CopiasAbiertas, TheCopiesAViewerOpenedGoWhenItEndsAndWhatEndedViewersLeftAtTheNextStart)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), "memoria.doc");
    Conversor().Convertir(doc, TFormatoDoc::Pdf);
    QProcess visor;
    visor.start(QStringLiteral(VEQ_ABRIR_COPIA), {CarpetaConversor(), doc});
    ASSERT_TRUE(visor.waitForFinished(60000));
    ASSERT_EQ(visor.exitCode(), 0) << visor.readAllStandardError().toStdString();
    const QString copia = QString::fromLocal8Bit(visor.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(copia.endsWith("/memoria.doc")) << copia.toStdString();
    EXPECT_TRUE(copia.startsWith(CarpetaDeCopias() + "/")) << copia.toStdString();
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copia).absolutePath()));

    // killed viewers of this host leave theirs; a running one keeps its own,
    // and so does one whose pid this one cannot see
    const qint64 pidTerminado = PidTerminado();
    const QString aqui = QString::fromStdString(carpetas::Dominio());
    const QString otro = aqui == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
    struct Caso {
        QString carpeta;
        bool queda;
    } casos[] = {
        {QStringLiteral("%1-%2-0123456789abcdef").arg(pidTerminado).arg(aqui), false},
        {QStringLiteral("%1-%2-fedcba9876543210").arg(QCoreApplication::applicationPid()).arg(aqui), true},
        {QStringLiteral("%1-%2-0123456789abcdef").arg(pidTerminado).arg(otro), true},
        {QStringLiteral("0123456789abcdef0123456789abcdef"), true}, // named after no viewer
    };
    for (const Caso& c : casos) {
        QDir().mkpath(CarpetaDeCopias() + "/" + c.carpeta);
        QFile f(CarpetaDeCopias() + "/" + c.carpeta + "/memoria.doc");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    BorrarCopiasAnteriores();
    for (const Caso& c : casos)
        EXPECT_EQ(QFileInfo::exists(CarpetaDeCopias() + "/" + c.carpeta + "/memoria.doc"), c.queda) << c.carpeta.toStdString();
    for (const int queda : {1, 2, 3})
        QDir(CarpetaDeCopias() + "/" + casos[queda].carpeta).removeRecursively();
}

} // namespace

#include "PantallasDocTest.moc"
