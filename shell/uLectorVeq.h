#pragma once
// Reading the configuration document into TMemoriasVeq, without widgets.
#include "platform/core/SimpleXML.h"
#include "screens/uVeqStruct.h"

// Deepest menu or organisation chart read: no real one comes near it, and
// everything that walks the trees (the pane, the chart screen) stays shallow.
constexpr int NivelesMaximosVeq = 100;

// Parses the whole file first, then fills the record. Returns false, leaving the
// record untouched, when the root is not "VeqBuilder" (or there is none).
// File and parse errors propagate as EFOpenError / EParseError; so does a tree
// deeper than NivelesMaximosVeq levels, again before anything is stored.
bool LeerDocumentoVeq(const QString& fileName, TMemoriasVeq& memorias);
bool LeerDocumentoVeq(const veq::TXmlDocument& doc, TMemoriasVeq& memorias);

// One entry per element child of `elemento`, appended to `lista`; sub-entries come
// from each entry's SubMenu child. Returns the chain's head.
TMenuApp* LeerMenu(const veq::TXmlElem& elemento, TMenuApp* lista);
TOrganigramaApp* LeerOrganigrama(const veq::TXmlElem& elemento, TOrganigramaApp* lista);
