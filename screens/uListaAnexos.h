#pragma once
// The attachment list of the two document screens: the drop-down list and its
// "Anexos" label, filled from the document's folder.
#include <QString>

class QComboBox;
class QLabel;

// Lists the attachments of `archivo` into `lista`, selects the document itself
// (letter case aside) and shows list and label only when there is more than
// one entry. When the folder cannot be searched the list is hidden and keeps
// its items.
void ListarAnexosEn(const QString& archivo, QComboBox* lista, QLabel* etiqueta);

// The drop-down list and its label at the left of the screen's bottom row.
void CrearListaAnexos(class TFrmMarco* pantalla, QComboBox*& lista, QLabel*& etiqueta);

// The folder part of `archivo` (ending in '/') followed by `nombre`.
QString RutaAnexo(const QString& archivo, const QString& nombre);
