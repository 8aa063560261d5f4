#pragma once
// What the document screens share: the title while a document loads, the
// embedded object they make and their close.
#include <QString>
#include <functional>

class QWidget;
class TFrmMarco;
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

// The container's object made from the file, shown at once with `mostrar`;
// `cargado` is set only when that succeeded.
void CargarObjeto(veq::TOleContainer* contenedor, const QString& ruta, bool mostrar, bool& cargado);
// The object the screen made goes as the screen closes.
void CerrarObjeto(veq::TOleContainer* contenedor, bool& cargado);
// "&Cerrar" of a screen that handed a file to `visor`: that one closes too.
void CerrarConVisor(TFrmMarco* pantalla, TFrmMarco* visor);
