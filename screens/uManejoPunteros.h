#pragma once
// Append and free routines of the configuration chains. An append walks from the
// entry given to the end of its chain and returns the new entry (never the head);
// a caller that passed null stores the result as its head.
#include "screens/uVeqStruct.h"

TOrganigramaApp* AgregarOrganigrama(TOrganigramaApp* lista, QString Descripcion, QString Icono, int32_t Id,
                                    int32_t ImageIndex, QString InformacionAdicional);
TMenuApp* AgregarMenu(TMenuApp* lista, QString Descripcion, QString Icono, int32_t Id, int32_t ImageIndex);
TAccionesMenu* AgregarAccion(TAccionesMenu* lista, int32_t IdItem, int32_t TipoAccion, int32_t Categoria,
                             QString Archivo);
TCategorias* AgregarCategoria(TCategorias* lista, int32_t ID, QString Descripcion, int32_t CodigoDesde,
                              int32_t CodigoHasta);
// The list must hold at least one entry; the image index is not stored.
TArchivos* AgregarArchivo(TArchivos* lista, QString Icono, int32_t Id, int32_t ImageIndex,
                          QString InformacionAdicional);

// Trees: every entry with its whole subtree. Not null.
void LiberarOrganigrama(TOrganigramaApp* lista);
void LiberarMenu(TMenuApp* lista);
// Lists: null does nothing.
void LiberarAcciones(TAccionesMenu* lista);
void LiberarCategorias(TCategorias* lista);
// Not null; follows Siguiente only.
void LiberarArchivos(TArchivos* lista);
// The four chains of the configuration, in the order the main window frees
// them (menu, actions, categories, chart), each when not null; the heads
// are left null.
void LiberarMemorias(TMemoriasVeq& memorias);
