#pragma once
// General data of the selected company.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class QLabel;
namespace veq {
class TStaticText;
}

class TFrmDatosGenerales : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDatosGenerales(QWidget* parent = nullptr);

    void SpeedButton2Click() override;

    // Shows the screen once it has the company's data.
    void MostrarDatos(int32_t CiaId);

    QWidget* PanelEntidad;
    QWidget* PanelRepresentante;
    QWidget* PanelDomicilio;
    QWidget* PanelActividad;
    veq::TStaticText* stEntidad;
    veq::TStaticText* stCasaMatriz;
    veq::TStaticText* stRepresentante;
    veq::TStaticText* stDomicilio;
    veq::TStaticText* stCodPostal;
    veq::TStaticText* stLocalidad;
    veq::TStaticText* stTelefonos;
    veq::TStaticText* stFax;
    veq::TStaticText* stActividad;
    veq::TStaticText* stTipoJuridico;
    veq::TStaticText* stTrimestre;
    veq::TStaticText* stAno;
    // Filled but never shown.
    veq::TStaticText* stCodigo;
    veq::TStaticText* stCompania;
    veq::TStaticText* stNumero;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* NuevoPanel(const char* nombre, int alto);
    QLabel* NuevaEtiqueta(QWidget* parent, const char* nombre, const QString& texto, int left, int top);
    veq::TStaticText* NuevoCampo(QWidget* parent, const char* nombre, int left, int top, int width,
                                 bool derecha = false, bool anclado = false);

    // Fields anchored left, top and right, with their distance to the right edge.
    std::vector<std::pair<veq::TStaticText*, int>> FAnclados;
};

extern TFrmDatosGenerales* FrmDatosGenerales;
