// A viewer's life in short: shows a document as an embedded object, opens it
// with its program ("&Abrir") and ends. Prints the path of the copy it opened.
// Arguments: the converter's folder (holding the document's result), the document.
#include "platform/core/Conversor.h"
#include "platform/ui/OleContainer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <cstdio>

namespace {
class TAbridor : public QObject {
    Q_OBJECT
public slots:
    void abrir(const QUrl& url)
    {
        if (QFile::exists(url.toLocalFile()))
            std::printf("%s\n", qPrintable(url.toLocalFile()));
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    TAbridor abridor;
    QDesktopServices::setUrlHandler("file", &abridor, "abrir");
    veq::TAjustesConversor ajustes;
    ajustes.Carpeta = QString::fromLocal8Bit(argv[1]);
    ajustes.Caliente = false;
    veq::Conversor().Configurar(ajustes);
    veq::TOleContainer contenedor;
    contenedor.CreateObjectFromFile(QString::fromLocal8Bit(argv[2]));
    contenedor.DoVerb(1);
    QDesktopServices::unsetUrlHandler("file");
    return 0;
}

#include "AbrirCopia.moc"
