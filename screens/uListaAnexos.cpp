/*
 * Builds and fills the "Anexos" drop-down in a frame screen's bottom row. The entries come from
 * the attachments that veq::ListarAnexos finds for a document. RutaAnexo builds the full path of a
 * chosen entry, next to the document.
 */
#include "screens/uListaAnexos.h"

#include "platform/core/Anexos.h"
#include "screens/uFrmMarco.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

void ListarAnexosEn(const QString& archivo, QComboBox* lista, QLabel* etiqueta)
{
    const std::optional<QStringList> anexos = veq::ListarAnexos(archivo);
    if (anexos) {
        lista->clear();
        lista->addItems(*anexos);
        const QString propio = QFileInfo(archivo).fileName();
        int elegido = -1;
        // The first case-insensitive match is taken. Without a match the index stays -1, so
        // nothing is selected.
        for (int i = 0; i < anexos->size() && elegido < 0; ++i)
            if (anexos->at(i).compare(propio, Qt::CaseInsensitive) == 0)
                elegido = i;
        lista->setCurrentIndex(elegido);
        // With only the document itself listed, there is nothing to choose, so the list stays
        // hidden.
        lista->setVisible(lista->count() > 1);
    } else {
        lista->setVisible(false);
    }
    etiqueta->setVisible(lista->isVisible());
}

void CrearListaAnexos(TFrmMarco* pantalla, QComboBox*& lista, QLabel*& etiqueta)
{
    etiqueta = new QLabel(QStringLiteral("Anexos"), pantalla->Pie());
    etiqueta->setObjectName(QStringLiteral("Label1"));
    lista = new QComboBox(pantalla->Pie());
    lista->setObjectName(QStringLiteral("cbAnexos"));
    lista->setFixedWidth(401);
    lista->setEditable(false);
    lista->setFocusPolicy(Qt::ClickFocus);
    // Indices 0 and 1 put the label and then the list ahead of anything already in the row.
    pantalla->PieLayout()->insertWidget(0, etiqueta);
    pantalla->PieLayout()->insertWidget(1, lista);
    etiqueta->hide();
    lista->hide();
}

QString RutaAnexo(const QString& archivo, const QString& nombre)
{
    // Example: "C:/docs/a.pdf" with "b.pdf" gives "C:/docs/b.pdf". A relative archivo is resolved
    // against the current directory.
    return QFileInfo(archivo).absolutePath() + QLatin1Char('/') + nombre;
}
