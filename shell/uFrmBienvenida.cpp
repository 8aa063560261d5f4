/*
 * Shows the welcome window maximised and above other windows, with a stretched image that clicks
 * and the Enter, Space and Escape keys advance. Each step goes through MostrarImagen, whose
 * counter closes the window on its third call. Every close, whether by the counter or the window
 * manager, runs OnClose. While the window is visible, it takes the activation back whenever its
 * owner is activated.
 */
#include "shell/uFrmBienvenida.h"

#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "screens/uVeqStruct.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

TFrmBienvenida* FrmBienvenida = nullptr;

TFrmBienvenida::TFrmBienvenida(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                         | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmBienvenida"));
    setWindowTitle(QStringLiteral("Bienvenido"));
    // Closing the welcome never ends the application, even while it is the only window shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(698, 497);
    // the work area too, for desktops without a window manager
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    Image = new veq::TImage(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->SetStretch(true);
    Image->OnClick = [this] { ImageClick(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image);
    setFocusPolicy(Qt::StrongFocus);
    // The main window comes up after the welcome and would take the keyboard.
    if (owner)
        owner->installEventFilter(this);
}

void TFrmBienvenida::MostrarImagen(const QString& archivo)
{
    // The first call makes the counter 1 and shows its image, the second makes it 2, and the third
    // reaches 3 and closes without loading.
    ++FContador;
    if (FContador >= 3) {
        close();
        return;
    }
    Image->LoadFromFile(veq::ProgramSubPath(QStringLiteral("Imagenes"), archivo));
    Image->SetAutoSize(true);
}

void TFrmBienvenida::ImageClick()
{
    // Without memories an empty name is passed, which still counts a step.
    MostrarImagen(FMemorias ? FMemorias->Directorios.ImagenInicio2 : QString());
}

void TFrmBienvenida::closeEvent(QCloseEvent* event)
{
    veq::RunGuarded([&] {
        // The close is accepted in every case, so OnClose runs however the window is closed.
        event->accept();
        if (OnClose)
            OnClose();
    });
}

void TFrmBienvenida::keyPressEvent(QKeyEvent* event)
{
    veq::RunGuarded([&] {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            event->accept();
            // a key held down is one click, not one per repeat
            if (!event->isAutoRepeat())
                ImageClick();
            break;
        default:
            QWidget::keyPressEvent(event);
        }
    });
}

bool TFrmBienvenida::eventFilter(QObject* watched, QEvent* event)
{
    return veq::RunGuarded(false, [&] {
        // Only the owner's activation counts, and only while the welcome is visible; the event is
        // never consumed.
        if (watched == parent() && event->type() == QEvent::WindowActivate && isVisible()) {
            raise();
            activateWindow();
        }
        return QWidget::eventFilter(watched, event);
    });
}
