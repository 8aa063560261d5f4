#pragma once
// The document converter is started in the background as soon as the main
// window has painted, when the configuration has actions that show documents;
// otherwise it starts with the first document. The copies of documents that
// earlier viewers handed to other programs are removed after the same paint.
class TFrmMain;

void CalentarDocumentosAlPintar(TFrmMain* principal);

// The configuration's actions show Word or Excel documents or metafiles.
bool TieneAccionesDeDocumentos(const TFrmMain* principal);
