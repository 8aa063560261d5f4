/*
 * Opens the office link module on first use, looks up its entry by name and keeps that entry for
 * the rest of the process, so later calls only create links. A failed load or lookup leaves the
 * entry null, so the next call tries again. The mutex keeps two threads from loading the module at
 * once.
 */
#include "platform/office/OfficeUno.h"

#include <QFile>

#include <dlfcn.h>
#include <mutex>

namespace veq {

std::shared_ptr<TOfficeUno> CrearOfficeUno(const QString& modulo, QString& error)
{
    using TCrear = TOfficeUno* (*)();
    static std::mutex m;
    static TCrear crear = nullptr;
    {
        std::lock_guard<std::mutex> lock(m);
        if (!crear) {
            // kept for the process: the UNO runtime cannot be unloaded
            void* h = ::dlopen(QFile::encodeName(modulo).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!h) {
                error = QStringLiteral("no se puede cargar el enlace con LibreOffice %1: %2")
                            .arg(modulo, QString::fromLocal8Bit(::dlerror()));
                return {};
            }
            crear = reinterpret_cast<TCrear>(::dlsym(h, "VeqCrearOfficeUno"));
            if (!crear) {
                error = QStringLiteral("el enlace con LibreOffice %1 no es válido").arg(modulo);
                return {};
            }
        }
    }
    // Called outside the lock; each call gives a new, separate link.
    return std::shared_ptr<TOfficeUno>(crear());
}

} // namespace veq
