#pragma once
// What the screens ask of the window that hosts them: help texts, report
// printing, the navigation pane's style manager, the selected company's name
// and the database connection. The main window is the host and sets itself at
// start-up; screens built without one get no help text, no style manager, no
// company and no connection.
#include "platform/sql/SQLConnection.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace veq {
class TJvNavPaneStyleManager;
} // namespace veq

// A report a screen asks for.
struct TPedidoReporte {
    TPedidoReporte(int32_t numero, QWidget* desde) : Numero(numero), Desde(desde) {}
    TPedidoReporte(int32_t numero, QWidget* desde, std::vector<int32_t> parametros)
        : Numero(numero), Desde(desde), Parametros(std::move(parametros))
    {
    }

    // The template: "Reportes/", the last two digits of Numero + 100 (so "07"
    // for 7), ".rep".
    int32_t Numero = 0;
    // The screen asking: the preview and its dialogs open over its window.
    QWidget* Desde = nullptr;
    // The screen's own parameters, set in order from the first; without them
    // the first is the selected company (none for report 4). The others keep
    // what the template or an earlier run of it holds.
    std::optional<std::vector<int32_t>> Parametros;
};

class TAnfitrion {
public:
    virtual ~TAnfitrion() = default;

    // Help text number `numero`, line breaks in place.
    virtual void ObtenerAyuda(int32_t numero, QString& texto) = 0;
    // Runs the report and opens its preview; errors reach the caller.
    virtual void ImprimirReporte(const TPedidoReporte& pedido) = 0;
    // The style the screens' splitters take; null when none.
    virtual veq::TJvNavPaneStyleManager* EstiloPanel() = 0;
    // The selected company's name; empty when none is selected.
    virtual QString NombreCompania() const = 0;
    // The shared database connection; null when none.
    virtual veq::TSQLConnection* Conexion() = 0;
};

// The host from now on; null leaves the screens without one.
void FijarAnfitrion(TAnfitrion* anfitrion);
// The host set, or one that hosts nothing.
TAnfitrion& Anfitrion();
// The host's connection; raises an error when it has none.
veq::TSQLConnection& Conexion();
// What the host's caption and a detached screen's caption add to their own
// title for the company `nombre`: nothing when no company is selected.
QString TituloCompania(const QString& nombre);
