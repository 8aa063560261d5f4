#pragma once
// The converter every test of this binary shares: started once, kept warm.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>

namespace veq { class TConversor; }

namespace veq::test {
// A folder of the binary's own for the converter (profiles kept between runs,
// results emptied at start).
QString CarpetaConversor();
// The sample deployment's documents.
QString DocsMuestra();
// The deployed link to the warm office.
QString ModuloOficina();
// Copies a sample document into `carpeta` under `nombre`; returns its path.
QString CopiarMuestra(const QString& muestra, const QString& carpeta, const QString& nombre);

// Bytes and modification time of a file, to show it was not changed.
struct Huella {
    QByteArray bytes;
    QDateTime mtime;
    bool operator==(const Huella& o) const { return bytes == o.bytes && mtime == o.mtime; }
};
Huella HuellaDe(const QString& ruta);

// Starts the warm office and waits for it to answer (a new profile is slow);
// a failure carries the office's error.
::testing::AssertionResult Calentado(TConversor& conversor);
} // namespace veq::test
