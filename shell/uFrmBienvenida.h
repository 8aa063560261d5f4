#pragma once
// The welcome window: the first start image, on a click the second one, and on
// the next click it closes, which runs the first screen (OnClose). It holds the
// keyboard while it is up: Enter, Space and Escape do what a click does, and
// closing it by the window manager ends the welcome as the last click does.
#include <QWidget>
#include <cstdint>
#include <functional>

struct TMemoriasVeq;

namespace veq {
class TImage;
}

class TFrmBienvenida : public QWidget {
    Q_OBJECT
public:
    explicit TFrmBienvenida(QWidget* owner = nullptr);

    veq::TImage* Image;
    std::function<void()> OnClose;

    void SetMemorias(TMemoriasVeq* memorias) { FMemorias = memorias; }
    // Counts one step; shows the configured image (its file-name part under
    // "Imagenes") or, from the third step on, closes the window.
    void MostrarImagen(const QString& archivo);
    void ImageClick();

    int32_t Contador() const { return FContador; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The owner (the main window) activated while the welcome is up hands it
    // the activation back.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMemoriasVeq* FMemorias = nullptr; // borrowed from the main window
    int32_t FContador = 0;
};

extern TFrmBienvenida* FrmBienvenida;
