#pragma once
// The host of screens built without the main window: the connection of the
// data module a test made (DataModuleVeq); no help texts, style, company or
// report component. The report numbers asked for are kept.
#include "screens/uAnfitrion.h"
#include "shell/uDataModule.h"

#include <vector>

class TAnfitrionPrueba : public TAnfitrion {
public:
    TAnfitrionPrueba() { FijarAnfitrion(this); }
    ~TAnfitrionPrueba() override
    {
        if (&Anfitrion() == this)
            FijarAnfitrion(nullptr);
    }
    TAnfitrionPrueba(const TAnfitrionPrueba&) = delete;
    TAnfitrionPrueba& operator=(const TAnfitrionPrueba&) = delete;

    void ObtenerAyuda(int32_t, QString& texto) override { texto.clear(); }
    void ImprimirReporte(int32_t numero) override { Reportes.push_back(numero); }
    veq::TVCLReport* Reporte() override { return nullptr; }
    veq::TJvNavPaneStyleManager* EstiloPanel() override { return nullptr; }
    QString CaptionSinTituloBase() const override { return QString(); }
    veq::TSQLConnection* Conexion() override { return DataModuleVeq ? &DataModuleVeq->SQLConnection : nullptr; }

    std::vector<int32_t> Reportes;
};
