/*
 * Finds a document's attachments. BaseAnexos gives the name stem, ListarAnexos builds four masks
 * from it and keeps the folder's files that match any of them through CoincideMascara, then sorts
 * the names case-insensitively.
 */
#include "platform/core/Anexos.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace veq {

QString BaseAnexos(const QString& archivo)
{
    QString nombre = QFileInfo(archivo).fileName();
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return nombre;
    const QString ext = nombre.mid(punto);
    // Removes every occurrence, not just the last. For example, "acta.doc.doc" has ext ".doc" and
    // becomes "acta"; a name without a dot is returned whole.
    return nombre.remove(ext, Qt::CaseSensitive);
}

// Traced for "a*c" on "abc": 'a' matches, the '*' records m=1 and n=1, 'b' fails against 'c', so
// the star absorbs 'b' (n=2), then 'c' matches and the whole mask is used.
bool CoincideMascara(const QString& nombre, const QString& mascara)
{
    // iterative match with one backtrack point for the last '*'
    int n = 0, m = 0, estrella = -1, marca = 0;
    auto igual = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    while (n < nombre.size()) {
        if (m < mascara.size() && (mascara[m] == QLatin1Char('?') || (mascara[m] != QLatin1Char('*') && igual(mascara[m], nombre[n])))) {
            ++n;
            ++m;
        } else if (m < mascara.size() && mascara[m] == QLatin1Char('*')) {
            estrella = m++;
            marca = n;
        } else if (estrella >= 0) {
            m = estrella + 1;
            n = ++marca;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (m < mascara.size() && mascara[m] == QLatin1Char('*'))
        ++m;
    return m == mascara.size();
}

std::optional<QStringList> ListarAnexos(const QString& archivo)
{
    const QFileInfo info(archivo);
    QDir carpeta = info.absoluteDir();
    // nullopt covers both a missing folder and an unreadable one, unlike an empty list, which
    // means no match.
    if (!carpeta.exists() || !QFileInfo(carpeta.path()).isReadable())
        return std::nullopt;
    const QString base = BaseAnexos(archivo);
    const QStringList mascaras{base + QStringLiteral("*.doc"), base + QStringLiteral("*.xls"),
                               base + QStringLiteral("*.jpg"), base + QStringLiteral("*.bmp")};
    QStringList encontrados;
    // Files only, but hidden and system entries count too.
    const QFileInfoList entradas = carpeta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entrada : entradas) {
        const QString nombre = entrada.fileName();
        if (std::any_of(mascaras.begin(), mascaras.end(), [&](const QString& m) { return CoincideMascara(nombre, m); }))
            encontrados << nombre;
    }
    // QCollator follows the default locale, so the order can differ between systems.
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(encontrados.begin(), encontrados.end(), [&](const QString& a, const QString& b) { return orden.compare(a, b) < 0; });
    return encontrados;
}

} // namespace veq
