#pragma once
// The host of screens built without the main window: the connection of the
// data module a test made (DataModuleVeq); no help texts, style or company.
// The reports asked for are kept, not run.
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
    void ImprimirReporte(const TPedidoReporte& pedido) override { Reportes.push_back(pedido); }
    veq::TJvNavPaneStyleManager* EstiloPanel() override { return nullptr; }
    QString NombreCompania() const override { return QString(); }
    veq::TSQLConnection* Conexion() override { return DataModuleVeq ? &DataModuleVeq->SQLConnection : nullptr; }

    std::vector<TPedidoReporte> Reportes;
};
