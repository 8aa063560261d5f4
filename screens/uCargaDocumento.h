#pragma once
// What the document screens share: the document area, the title while a
// document loads, the attachment list of the screens that have one, the
// screens they hand pictures and other files to, and the embedded object.
#include "screens/uFrmMarco.h"

#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
namespace veq {
class TOleContainer;
}

// A document screen's loading. While it loads the title reads "Cargando
// documento..."; a load that fails leaves it so, and the next load that
// succeeds brings back the opener's title rather than the loading one.
class TCargaDocumento {
public:
    // Runs `antes` under the loading title, repaints the screen, runs `cargar`,
    // gives `foco` the focus and puts the title back.
    void Cargar(TFrmMarco* pantalla, QWidget* foco, const std::function<void()>& antes,
                const std::function<void()>& cargar);

private:
    QString FTitulo;
    bool FFallida = false;
};

// A framed screen that shows one document file in `Panel1`, below the header.
class TFrmDocumento : public TFrmMarco {
    Q_OBJECT
public:
    // With `anexos` the screen lists the document's attachments at the left of
    // its bottom row and loads the one chosen.
    TFrmDocumento(const QString& nombre, const TMarcoPantalla& marco, bool anexos, QWidget* parent);

    QWidget* Panel1;
    // "Anexos" and the attachment list; null on a screen without them.
    QLabel* Label1 = nullptr;
    QComboBox* cbAnexos = nullptr;

    // The image or spreadsheet screen last handed a file; not owned.
    QPointer<TFrmMarco> FVisor;
    // The document last loaded here.
    QString FArchivo;
    // The screen holds a document it loaded.
    bool FDocumentoCargado = false;

    void ListarAnexos();
    void cbAnexosSelect();
    // "&Cerrar": the screen handed a file to closes too.
    void BotonCerrarClick() override;
    // Runs as the screen closes: what it made for the document goes.
    virtual void FormClose() {}

protected:
    // Loads the attachment chosen in the list, without listing again.
    virtual void CargarAnexo(const QString& ruta) { (void)ruta; }
    // FArchivo := `ruta` and, with `buscarAnexos`, its attachments listed, then
    // `cargar`, all under the loading title; `antes` runs before the repaint.
    void CargarArchivo(const QString& ruta, bool buscarAnexos, const std::function<void()>& cargar,
                       const std::function<void()>& antes = {});
    // The file handed to `visor`, shown over this screen in its colours and
    // title; `cargar` loads it there.
    void Entregar(TFrmMarco* visor, const std::function<void()>& cargar);
    // A picture (.JPG, .BMP) handed to the image screen.
    void MostrarImagen(const QString& ruta);
    // The container's object made from the file, shown at once with `mostrar`;
    // FDocumentoCargado is set only when that succeeded.
    void CargarObjeto(veq::TOleContainer* contenedor, const QString& ruta, bool mostrar);
    // Destroys the object this screen made in `contenedor`, when it closes.
    void CerrarObjeto(veq::TOleContainer* contenedor);
    void closeEvent(QCloseEvent* event) override;

private:
    TCargaDocumento FCarga;
};

// The extension names a picture the image screen shows (".JPG", ".BMP").
bool EsImagen(const QString& extension);

// Hands a file to another screen: this screen's colours and title, its parent,
// shown over it.
void MostrarEnVisor(TFrmMarco* origen, TFrmMarco* visor);
