#pragma once
// What the screens ask of the window that hosts them: help texts, report
// printing, the report component, the navigation pane's style manager, the
// company in its caption and the database connection. The main window is the
// host and sets itself at start-up; screens built without one get no help
// text, no style manager, no company and no connection.
#include "platform/sql/SQLConnection.h"

#include <QString>
#include <cstdint>

namespace veq {
class TJvNavPaneStyleManager;
class TVCLReport;
} // namespace veq

class TAnfitrion {
public:
    virtual ~TAnfitrion() = default;

    // Help text number `numero`, line breaks in place.
    virtual void ObtenerAyuda(int32_t numero, QString& texto) = 0;
    // Runs report template `numero` for the selected company.
    virtual void ImprimirReporte(int32_t numero) = 0;
    // The report component that the screens' own reports run in; null when none.
    virtual veq::TVCLReport* Reporte() = 0;
    // The style the screens' splitters take; null when none.
    virtual veq::TJvNavPaneStyleManager* EstiloPanel() = 0;
    // The host's caption without every occurrence of its base title: with a
    // company selected, " - Compañía activa " and the company's name.
    virtual QString CaptionSinTituloBase() const = 0;
    // The shared database connection; null when none.
    virtual veq::TSQLConnection* Conexion() = 0;
};

// The host from now on; null leaves the screens without one.
void FijarAnfitrion(TAnfitrion* anfitrion);
// The host set, or one that hosts nothing.
TAnfitrion& Anfitrion();
// The host's connection; raises an error when it has none.
veq::TSQLConnection& Conexion();
