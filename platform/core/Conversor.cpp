#include "platform/core/Conversor.h"

#include "platform/core/CarpetasPrivadas.h"
#include "platform/core/Guard.h"
#include "platform/core/MotivoSistema.h"
#include "platform/core/Paths.h"
#include "platform/core/PoliticaCarpetas.h"
#include "platform/office/OfficeUno.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace veq {

namespace {

QString Sufijo(TFormatoDoc f)
{
    switch (f) {
    case TFormatoDoc::Html: return QStringLiteral("html");
    case TFormatoDoc::Pdf: return QStringLiteral("pdf");
    case TFormatoDoc::Png: return QStringLiteral("png");
    }
    return {};
}

QString TipoDeArchivo(const QString& ext)
{
    if (ext == QLatin1String(".DOC"))
        return QStringLiteral("de Word");
    if (ext == QLatin1String(".XLS"))
        return QStringLiteral("de Excel");
    if (ext == QLatin1String(".WMF") || ext == QLatin1String(".EMF"))
        return QStringLiteral("de metarchivo");
    return ext.isEmpty() ? QString() : ext.mid(1);
}

// Word and Excel files are compound documents; Word also saves RTF under .doc.
bool ContenidoEsperado(const QString& ext, const QByteArray& inicio)
{
    static const QByteArray compuesto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (ext == QLatin1String(".DOC"))
        return inicio.startsWith(compuesto) || inicio.startsWith("{\\rtf");
    if (ext == QLatin1String(".XLS"))
        return inicio.startsWith(compuesto);
    return true;
}

bool LeidoComo(const QString& ext, const QString& filtro)
{
    if (ext == QLatin1String(".DOC"))
        return filtro.startsWith(QLatin1String("MS Word")) || filtro.startsWith(QLatin1String("MS WinWord"))
            || filtro.startsWith(QLatin1String("Rich Text")) || filtro.startsWith(QLatin1String("writer_MS_Word"));
    if (ext == QLatin1String(".XLS"))
        return filtro.contains(QLatin1String("Excel"));
    return true;
}

// The same words for every document screen, naming file and type.
EConversionError Nombrando(const Exception& e, const QString& archivo, const QString& ext)
{
    if (e.Message().contains(archivo))
        return EConversionError(e.Message());
    return EConversionError(QStringLiteral("No se pudo convertir el archivo %1 \"%2\": %3").arg(TipoDeArchivo(ext), archivo, e.Message()));
}

QString Segundos(int ms) { return QString::number(qMax(1, (ms + 999) / 1000)); }

// A one-time worker thread: every call into the office runs here, so a slow
// office never blocks the user interface.
class TTrabajador {
public:
    TTrabajador() : FHilo([this] { Bucle(); }) {}
    ~TTrabajador()
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FFin = true;
        }
        FCv.notify_all();
        FHilo.join();
    }
    void Encolar(std::function<void()> tarea)
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FCola.push_back(std::move(tarea));
            ++FPendientes;
        }
        FCv.notify_all();
    }
    // A task is queued or running.
    bool Ocupado()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FPendientes > 0;
    }

private:
    void Bucle()
    {
        // a write to an office that has just been ended must fail, not end the
        // viewer: SIGPIPE stays blocked here and in the threads the office
        // link starts from here
        sigset_t tuberiaRota;
        sigemptyset(&tuberiaRota);
        sigaddset(&tuberiaRota, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &tuberiaRota, nullptr);
        for (;;) {
            std::function<void()> tarea;
            {
                std::unique_lock<std::mutex> lock(FMutex);
                FCv.wait(lock, [this] { return FFin || !FCola.empty(); });
                if (FCola.empty())
                    return;
                tarea = std::move(FCola.front());
                FCola.pop_front();
            }
            tarea();
            std::lock_guard<std::mutex> lock(FMutex);
            --FPendientes;
        }
    }

    std::mutex FMutex;
    std::condition_variable FCv;
    std::deque<std::function<void()>> FCola;
    int FPendientes = 0;
    bool FFin = false;
    std::thread FHilo;
};

// What a task hands back to the thread that waits for it.
struct TEspera {
    std::mutex m;
    bool hecho = false;
    bool ok = false;
    QString error;
    QEventLoop* bucle = nullptr;

    void Terminar(bool resultado, const QString& texto)
    {
        std::lock_guard<std::mutex> lock(m);
        hecho = true;
        ok = resultado;
        error = texto;
        if (bucle)
            QMetaObject::invokeMethod(bucle, "quit", Qt::QueuedConnection);
    }
};

enum class TFinEspera { Hecha, Limite, Abandonada };

// Runs an event loop without user input until the task is done, `ms` pass or
// `abandonar` holds. The application's loops ending (a quit signal, the last
// window closed) end it too: the program is going, so the wait raises EAbort
// rather than hold the program for as long as the office takes.
TFinEspera Esperar(const std::shared_ptr<TEspera>& espera, int ms, const std::function<bool()>& abandonar = {})
{
    QEventLoop bucle;
    {
        std::lock_guard<std::mutex> lock(espera->m);
        if (espera->hecho)
            return TFinEspera::Hecha;
        espera->bucle = &bucle;
    }
    bool vencida = false, abandonada = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, [&] {
        vencida = true;
        bucle.quit();
    });
    limite.start(ms);
    QTimer vigia;
    if (abandonar) {
        QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
            // a failing check is reported once, and the wait goes on without it
            if (!RunGuarded([&] {
                    if (abandonar()) {
                        abandonada = true;
                        bucle.quit();
                    }
                }))
                vigia.stop();
        });
        vigia.start(50);
    }
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    std::lock_guard<std::mutex> lock(espera->m);
    espera->bucle = nullptr;
    if (espera->hecho)
        return TFinEspera::Hecha;
    if (vencida)
        return TFinEspera::Limite;
    if (abandonada)
        return TFinEspera::Abandonada;
    throw EAbort(QStringLiteral("El programa termina: se deja de esperar a LibreOffice."));
}

// Reads the whole source once, read-only, and writes the office's private copy.
// A copy that could not be written whole (a full disk) is an error: the office
// would convert what there is of it.
void CopiarFuente(const QString& origen, const QString& copia)
{
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly))
        throw EFOpenError(NoSePuedeAbrirArchivo(origen));
    const QByteArray ruta = QFile::encodeName(copia);
    int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    // a copy that is not whole goes
    auto quitar = [&] {
        if (fd >= 0)
            ::close(fd);
        ::unlink(ruta.constData());
    };
    auto fallo = [&](int codigo) {
        quitar();
        return EConversionError(
            QStringLiteral("No se puede escribir la copia de trabajo \"%1\". %2").arg(copia, MotivoSistema(codigo)));
    };
    if (fd < 0)
        throw fallo(errno);
    while (!fuente.atEnd()) {
        const QByteArray bloque = fuente.read(1 << 20);
        if (bloque.isEmpty() && fuente.error() != QFileDevice::NoError) {
            quitar();
            throw EFOpenError(QStringLiteral("No se puede leer el archivo \"%1\".").arg(origen));
        }
        for (qsizetype hecho = 0; hecho < bloque.size();) {
            const ssize_t n = ::write(fd, bloque.constData() + hecho, size_t(bloque.size() - hecho));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw fallo(n < 0 ? errno : ENOSPC);
            hecho += n;
        }
    }
    // a network disk may tell of a failed write only now
    const int cerrado = ::close(fd);
    fd = -1;
    if (cerrado != 0 && errno != EINTR)
        throw fallo(errno);
}

// The mode a new file of the caller's gets: what its umask leaves of 0666.
mode_t ModoDelLlamador()
{
    // the umask can be read without changing it since Linux 4.7
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly))
        for (const QByteArray& linea : estado.readAll().split('\n'))
            if (linea.startsWith("Umask:")) {
                bool ok = false;
                const uint mascara = linea.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(0666 & ~mascara);
            }
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    return mode_t(0666 & ~mascara);
}

// A profile of the office's own, not used by any other office at the moment:
// two viewers at once take two profiles, and a profile is slow to create only
// the first time.
struct TPerfil {
    std::unique_ptr<QLockFile> cerrojo;
    QString ruta;
};

// A profile as the office is told it; the office names its own pipe after it.
QString UrlDelPerfil(const QString& ruta) { return QUrl::fromLocalFile(ruta).toString(); }

void BorrarTuberiaDelPerfil(const QString& ruta);

TPerfil TomarPerfil(const QString& carpeta)
{
    const QString base = CarpetaPrivadaBajo(carpeta, QStringLiteral("perfiles"));
    for (int n = 0; n < 64; ++n) {
        TPerfil p;
        p.cerrojo = std::make_unique<QLockFile>(base + QStringLiteral("/%1.lock").arg(n));
        p.cerrojo->setStaleLockTime(0);
        if (p.cerrojo->tryLock(0)) {
            p.ruta = base + QStringLiteral("/%1").arg(n);
            // no office runs on it: what a killed one left is nobody's
            BorrarTuberiaDelPerfil(p.ruta);
            return p;
        }
    }
    throw EConversionError(QStringLiteral("No queda ningún perfil libre para LibreOffice en \"%1\".").arg(base));
}

// The office's temporary files go to `carpeta`, a folder of the viewer's own
// that goes with the office, not to the shared temporary folder.
void DarTemporales(QProcess& proceso, const QString& carpeta)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TMPDIR"), carpeta);
    proceso.setProcessEnvironment(entorno);
}

void DarHijoAlPadre(QProcess& proceso)
{
    proceso.setChildProcessModifier([] {
        // the office ends with the viewer, even when the viewer is killed
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // nobody else may change what the office makes, nor connect to its
        // control pipe (that takes the right to write the socket); what it adds
        // to the machine's shared folders (as root, its extensions' cache) stays
        // readable by every user's office. Its profile and temporary files are
        // in folders of the user's alone.
        const mode_t mascara = ::umask(022);
        ::umask(mascara | 022);
        // a Ctrl-C in the viewer's terminal is the viewer's: it ends the office itself
        ::setpgid(0, 0);
    });
}

// The office's pipe is a socket named after the pipe in the system's
// temporary folder (LibreOffice gives no other place for it); an office that
// was killed leaves it behind.
const char* const kCarpetasTuberia[] = {"/tmp", "/var/tmp"};

QString PrefijoTuberia() { return QStringLiteral("OSL_PIPE_%1_").arg(carpetas::Usuario()); }

void BorrarSocketPropio(const QString& ruta)
{
    const QByteArray local = QFile::encodeName(ruta);
    struct stat st {};
    if (::lstat(local.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == carpetas::Usuario())
        ::unlink(local.constData());
}

void BorrarTuberia(const QString& tuberia)
{
    if (tuberia.isEmpty())
        return;
    for (const char* carpeta : kCarpetasTuberia)
        BorrarSocketPropio(QLatin1String(carpeta) + QLatin1Char('/') + PrefijoTuberia() + tuberia);
}

// The pipe by which an office keeps a second one off its profile: named after
// the hex digits (without leading zeros) of the MD5 of the profile's URL in
// UTF-16.
void BorrarTuberiaDelPerfil(const QString& ruta)
{
    if (ruta.isEmpty())
        return;
    const QString url = UrlDelPerfil(ruta);
    QByteArray utf16;
    for (const QChar c : url) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    QString hash;
    for (const char b : QCryptographicHash::hash(utf16, QCryptographicHash::Md5))
        hash += QString::number(uchar(b), 16);
    BorrarTuberia(QStringLiteral("SingleOfficeIPC_") + hash);
}

// Pipes of this host's viewers that have ended ("veq-<mark>-...").
void BorrarTuberiasHuerfanas()
{
    const QString prefijo = PrefijoTuberia() + QStringLiteral("veq-");
    for (const char* carpeta : kCarpetasTuberia) {
        QDirIterator it(QLatin1String(carpeta), {prefijo + QLatin1Char('*')}, QDir::System | QDir::Hidden);
        while (it.hasNext()) {
            const QString ruta = it.next();
            if (DeVisorTerminado(it.fileName().mid(prefijo.size())))
                BorrarSocketPropio(ruta);
        }
    }
}

// A plain file of the user's own, not a link to one.
bool EsArchivoPropio(const QString& ruta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == carpetas::Usuario();
}

QString CarpetaDeUsuario()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/veqviewer");
}

// The converter's folder when the user's own cannot be had.
QString NombreDeReserva() { return QStringLiteral("veqviewer-conversor-%1").arg(carpetas::Usuario()); }

// `ruta` and `relativa` under it, the user's own, and the user may write there.
void CarpetaEscribible(const QString& ruta, const QString& relativa)
{
    const QString sub = CarpetaPrivadaBajo(ruta, relativa);
    if (::access(QFile::encodeName(sub).constData(), W_OK) != 0)
        throw ECarpetaError(QStringLiteral("No se puede escribir en la carpeta \"%1\": %2").arg(sub, MotivoSistema(errno)));
}

// What ended viewers left in the converter's folder and beside its reserve:
// work copies and the office's temporary files.
void BorrarDeVisoresTerminados(const QString& carpeta)
{
    BorrarDeTerminados(carpeta, QStringLiteral("trabajo-"));
    BorrarDeTerminados(carpeta, QStringLiteral("oficina-"));
    BorrarSustitutasDeTerminados(QDir::tempPath(), NombreDeReserva());
}

} // namespace

struct TConversor::Datos {
    enum class Estado { Parado, Arrancando, Listo, Fallido };

    std::unique_ptr<TTrabajador> trabajador;
    // the link, loaded with its module when the office is first started
    std::shared_ptr<TOfficeUno> uno;
    QProcess* proceso = nullptr;
    TPerfil perfil;
    Estado estado = Estado::Parado;
    bool terminando = false;
    // the start's own wait, shared with the worker
    std::shared_ptr<TEspera> arranque;
    std::shared_ptr<std::atomic<bool>> vivo;
    QString error;
    int contador = 0;
    // the folder in use: the configured one, or the reserve when it cannot be had
    QString carpeta;
    bool barrida = false;
};

TConversor::TConversor(QObject* parent) : QObject(parent), d(std::make_unique<Datos>()) {}

TConversor::~TConversor()
{
    Terminar();
    d->trabajador.reset();
}

void TConversor::Configurar(const TAjustesConversor& ajustes)
{
    Terminar();
    FAjustes = ajustes;
    d->carpeta.clear();
    d->barrida = false;
    d->estado = Datos::Estado::Parado;
    d->error.clear();
}

namespace {
QString ProgramaCaliente(const QString& programa)
{
    const QFileInfo info(programa);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty())
        return {};
    const QString bin = QFileInfo(real).absolutePath() + QStringLiteral("/soffice.bin");
    return QFileInfo(bin).isExecutable() ? bin : real;
}
} // namespace

void TConversor::Calentar()
{
    if (!FAjustes.Caliente || d->estado != Datos::Estado::Parado)
        return;
    const QString programa = ProgramaCaliente(FAjustes.Programa);
    if (programa.isEmpty() || !QFileInfo(programa).isExecutable()) {
        d->estado = Datos::Estado::Fallido;
        d->error = QStringLiteral("no se encuentra %1").arg(FAjustes.Programa);
        return;
    }
    if (!d->uno) {
        const QString modulo = FAjustes.Modulo.isEmpty()
            ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuloOfficeUno)
            : FAjustes.Modulo;
        QString error;
        d->uno = CrearOfficeUno(modulo, error);
        if (!d->uno) {
            d->estado = Datos::Estado::Fallido;
            d->error = error;
            return;
        }
    }
    QString temporal;
    try {
        const QString carpeta = CarpetaPrivada(CarpetaEnUso());
        // a new profile's first start ends asking for another: that one keeps
        // the profile the first has just set up
        if (!d->perfil.cerrojo)
            d->perfil = TomarPerfil(carpeta);
        temporal = CarpetaPrivadaBajo(carpeta, QStringLiteral("oficina-%1-%2").arg(MarcaDelVisor()).arg(++d->contador));
    } catch (const Exception& e) {
        d->estado = Datos::Estado::Fallido;
        d->error = e.Message();
        return;
    }
    if (!d->trabajador)
        d->trabajador = std::make_unique<TTrabajador>();
    BorrarTuberiasHuerfanas();

    const QString tuberia = QStringLiteral("veq-%1-%2").arg(MarcaDelVisor(), QUuid::createUuid().toString(QUuid::Id128));
    auto* proceso = new QProcess(this);
    proceso->setProgram(programa);
    proceso->setArguments({QStringLiteral("-env:UserInstallation=") + UrlDelPerfil(d->perfil.ruta),
                           QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
                           QStringLiteral("--norestore"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
                           QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(tuberia)});
    proceso->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso->setStandardOutputFile(QProcess::nullDevice());
    DarHijoAlPadre(*proceso);
    DarTemporales(*proceso, temporal);
    auto vivo = std::make_shared<std::atomic<bool>>(true);
    d->vivo = vivo;
    d->proceso = proceso;
    d->estado = Datos::Estado::Arrancando;
    proceso->setProperty("tuberia", tuberia);
    const QString perfil = d->perfil.ruta;
    connect(proceso, &QProcess::finished, this, [this, proceso, vivo, tuberia, temporal, perfil] {
        RunGuarded([&] {
            *vivo = false;
            BorrarTuberia(tuberia);
            // still ours: the profile goes only after its office
            BorrarTuberiaDelPerfil(perfil);
            QDir(temporal).removeRecursively();
            if (d->proceso != proceso)
                return;
            const bool estabaListo = d->estado == Datos::Estado::Listo;
            d->proceso = nullptr;
            proceso->deleteLater();
            // a new profile: the office sets it up, then asks to be started again
            if (d->estado == Datos::Estado::Arrancando && proceso->exitStatus() == QProcess::NormalExit
                && proceso->exitCode() == 81 && !d->terminando) {
                d->estado = Datos::Estado::Parado;
                Calentar();
                return;
            }
            d->perfil = TPerfil();
            if (d->estado == Datos::Estado::Arrancando)
                d->estado = Datos::Estado::Fallido;
            else if (d->estado == Datos::Estado::Listo)
                d->estado = Datos::Estado::Parado;
            // a crash of a working office: start the next one at once
            if (estabaListo && !d->terminando)
                Calentar();
        });
    });
    proceso->start();
    if (!proceso->waitForStarted(10000)) {
        *vivo = false;
        d->estado = Datos::Estado::Fallido;
        d->error = proceso->errorString();
        d->proceso = nullptr;
        d->perfil = TPerfil();
        proceso->deleteLater();
        QDir(temporal).removeRecursively();
        return;
    }

    auto espera = std::make_shared<TEspera>();
    d->arranque = espera;
    const int limite = FAjustes.LimiteArranqueMs;
    const QString carpetaPrograma = QFileInfo(programa).absolutePath();
    std::shared_ptr<TOfficeUno> uno = d->uno;
    d->trabajador->Encolar([uno, espera, vivo, limite, carpetaPrograma, tuberia] {
        QElapsedTimer reloj;
        reloj.start();
        QString error;
        while (*vivo && reloj.elapsed() < limite) {
            if (uno->Conectar(carpetaPrograma, tuberia, error)) {
                // Writer and Calc loaded once, so the first document is quick
                uno->Precargar();
                espera->Terminar(true, QString());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        espera->Terminar(false, *vivo ? QStringLiteral("LibreOffice no respondió en %1 s").arg(Segundos(limite)) : error);
    });
    // the state follows the start without anyone waiting for it
    auto* vigia = new QTimer(this);
    connect(vigia, &QTimer::timeout, this, [this, vigia, espera, proceso] {
        RunGuarded([&] {
            std::lock_guard<std::mutex> lock(espera->m);
            if (!espera->hecho)
                return;
            vigia->deleteLater();
            if (d->proceso != proceso || d->estado != Datos::Estado::Arrancando)
                return;
            if (espera->ok) {
                d->estado = Datos::Estado::Listo;
            } else {
                d->estado = Datos::Estado::Fallido;
                d->error = espera->error;
                proceso->kill();
            }
        });
    });
    vigia->start(50);
}

bool TConversor::Caliente() const
{
    if (d->estado == Datos::Estado::Arrancando && d->arranque) {
        std::lock_guard<std::mutex> lock(d->arranque->m);
        return d->arranque->hecho && d->arranque->ok;
    }
    return d->estado == Datos::Estado::Listo;
}

QString TConversor::ErrorOficina() const { return d->error; }

qint64 TConversor::PidOficina() const { return d->proceso ? d->proceso->processId() : 0; }

qint64 TConversor::MemoriaOficina() const
{
    if (!d->proceso)
        return 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(d->proceso->processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : status.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QString TConversor::Carpeta() const { return FAjustes.Carpeta.isEmpty() ? CarpetaDeUsuario() : FAjustes.Carpeta; }

QString TConversor::CarpetaEnUso() const
{
    if (d->carpeta.isEmpty()) {
        try {
            CarpetaEscribible(Carpeta(), QStringLiteral("documentos"));
            CarpetaEscribible(Carpeta(), QStringLiteral("perfiles"));
            d->carpeta = Carpeta();
        } catch (const ECarpetaError& e) {
            // a read-only or foreign cache still lets documents be shown:
            // they are converted in a folder of the user's own in the
            // temporary folder
            try {
                const QString reserva = CarpetaPropiaEn(QDir::tempPath(), NombreDeReserva());
                CarpetaEscribible(reserva, QStringLiteral("documentos"));
                std::fprintf(stderr, "VeqViewer: %s Los documentos se convierten en \"%s\".\n", qPrintable(e.Message()),
                             qPrintable(reserva));
                d->carpeta = reserva;
            } catch (const ECarpetaError& reserva) {
                throw ECarpetaError(e.Message() + QLatin1Char(' ') + reserva.Message());
            }
        }
    }
    if (!d->barrida) {
        d->barrida = true;
        BorrarDeVisoresTerminados(d->carpeta);
    }
    return d->carpeta;
}

QString TConversor::RutaCache(const QString& archivo, TFormatoDoc formato) const
{
    const QFileInfo info(archivo);
    QCryptographicHash clave(QCryptographicHash::Sha256);
    clave.addData(info.absoluteFilePath().toUtf8());
    clave.addData(QByteArray("\n") + QByteArray::number(info.size()));
    clave.addData(QByteArray("\n") + QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    clave.addData(QByteArray("\n") + Sufijo(formato).toLatin1());
    return CarpetaEnUso() + QStringLiteral("/documentos/") + QString::fromLatin1(clave.result().toHex()) + QLatin1Char('.')
        + Sufijo(formato);
}

QString TConversor::Convertir(const QString& archivo, TFormatoDoc formato)
{
    // a relative name could be taken for anything, an option included
    if (!QDir::isAbsolutePath(archivo))
        throw EFOpenError(QStringLiteral("La ruta del archivo \"%1\" no es absoluta.").arg(archivo));
    const QFileInfo info(archivo);
    if (!info.exists())
        throw EFOpenError(QStringLiteral("No se encuentra el archivo \"%1\".").arg(archivo));
    QFile fuente(archivo);
    if (info.isDir() || !fuente.open(QIODevice::ReadOnly))
        throw EFOpenError(NoSePuedeAbrirArchivo(archivo));
    const QByteArray inicio = fuente.read(16);
    fuente.close();
    const QString ext = UpperCaseExt(archivo);
    if (inicio.isEmpty())
        throw EConversionError(QStringLiteral("El archivo \"%1\" está vacío.").arg(archivo));
    if (!ContenidoEsperado(ext, inicio))
        throw EConversionError(QStringLiteral("El archivo \"%1\" no es un documento %2 válido.").arg(archivo, TipoDeArchivo(ext)));

    QString cache;
    try {
        // nothing is read from the cache, nor written to it, before every
        // folder of it is known to be the user's own
        cache = RutaCache(archivo, formato);
        CarpetaPrivadaBajo(CarpetaEnUso(), QStringLiteral("documentos"));
        if (EsArchivoPropio(cache))
            return cache;
        Producir(archivo, cache, Sufijo(formato), QString(), true);
    } catch (const EConversionError& e) {
        throw Nombrando(e, archivo, ext);
    } catch (const ECarpetaError& e) {
        throw Nombrando(e, archivo, ext);
    }
    return cache;
}

void TConversor::ConvertirA(const QString& origen, const QString& destino, const QString& formato, const QString& importar)
{
    Producir(origen, destino, formato, importar, false);
}

void TConversor::Producir(const QString& origen, const QString& destino, const QString& formato, const QString& importar,
                          bool privado)
{
    const QString carpeta = CarpetaPrivada(CarpetaEnUso());
    const QString programa = QFileInfo(FAjustes.Programa).canonicalFilePath();
    if (programa.isEmpty() || !QFileInfo(programa).isExecutable())
        throw EConversionError(QStringLiteral("No está instalado el conversor de documentos (LibreOffice): falta %1.").arg(FAjustes.Programa));

    // the office works on a copy in a folder of ours, under a plain name
    const QString trabajo = CarpetaPrivadaBajo(carpeta, QStringLiteral("trabajo-%1-%2").arg(MarcaDelVisor()).arg(++d->contador));
    struct Limpieza {
        QString ruta;
        ~Limpieza() { QDir(ruta).removeRecursively(); }
    } limpieza{trabajo};
    QString sufijoFuente = QFileInfo(origen).suffix().toLower();
    for (QChar c : sufijoFuente)
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !c.isDigit())
            sufijoFuente.clear();
    const QString copia = trabajo + QStringLiteral("/fuente") + (sufijoFuente.isEmpty() ? QString() : QLatin1Char('.') + sufijoFuente);
    CopiarFuente(origen, copia);
    const QString salida = trabajo + QStringLiteral("/fuente.") + formato;

    Calentar();
    QElapsedTimer reloj;
    reloj.start();
    while (d->estado == Datos::Estado::Arrancando && reloj.elapsed() < FAjustes.LimiteArranqueMs + 1000) {
        // the start goes on in the worker; wait for it without user input
        std::shared_ptr<TEspera> arranque = d->arranque;
        Esperar(arranque, FAjustes.LimiteArranqueMs + 1000, [this, arranque] {
            return d->estado != Datos::Estado::Arrancando || d->arranque != arranque;
        });
        if (d->estado == Datos::Estado::Arrancando && d->arranque == arranque) {
            std::lock_guard<std::mutex> lock(arranque->m);
            if (arranque->hecho)
                d->estado = arranque->ok ? Datos::Estado::Listo : Datos::Estado::Fallido;
        }
    }

    if (d->estado == Datos::Estado::Listo) {
        auto espera = std::make_shared<TEspera>();
        std::shared_ptr<TOfficeUno> uno = d->uno;
        const QString ext = UpperCaseExt(origen);
        d->trabajador->Encolar([uno, espera, copia, salida, formato, importar, ext] {
            QString error, leido;
            bool ok = uno->Convertir(copia, salida, formato, importar, error, &leido);
            // the office reads nearly anything as plain text: a Word or Excel
            // file it did not recognise as one is no such document
            if (ok && importar.isEmpty() && !LeidoComo(ext, leido)) {
                ok = false;
                error = QStringLiteral("no lo reconoce como documento %1").arg(TipoDeArchivo(ext));
            }
            espera->Terminar(ok, error);
        });
        QProcess* proceso = d->proceso;
        const bool aTiempo =
            Esperar(espera, FAjustes.LimiteMs, [this, proceso] { return d->proceso != proceso; }) == TFinEspera::Hecha;
        if (!aTiempo) {
            // a stuck office is ended; the next document starts a new one
            if (d->proceso == proceso && proceso) {
                *d->vivo = false;
                d->estado = Datos::Estado::Parado;
                d->proceso = nullptr;
                proceso->kill();
                proceso->waitForFinished(5000);
                BorrarTuberia(proceso->property("tuberia").toString());
                BorrarTuberiaDelPerfil(d->perfil.ruta);
                d->perfil = TPerfil();
                proceso->deleteLater();
            }
            throw EConversionError(QStringLiteral("La conversión del archivo \"%1\" superó el tiempo límite de %2 s.")
                                       .arg(origen, Segundos(FAjustes.LimiteMs)));
        }
        if (!espera->ok || !QFileInfo(salida).isFile())
            throw EConversionError(QStringLiteral("LibreOffice no pudo convertir el archivo \"%1\" (%2).").arg(origen, espera->error));
    } else {
        // no warm office: LibreOffice once, by itself, with a profile of its own
        TPerfil perfil = TomarPerfil(carpeta);
        // after the office, before its profile goes
        struct Tuberia {
            QString perfil;
            ~Tuberia() { BorrarTuberiaDelPerfil(perfil); }
        } tuberia{perfil.ruta};
        QProcess uno;
        uno.setProgram(programa);
        QString destinoFormato = formato;
        if (formato == QLatin1String("html"))
            destinoFormato = QStringLiteral("html:HTML (StarWriter):EmbedImages");
        QStringList args{QStringLiteral("-env:UserInstallation=") + UrlDelPerfil(perfil.ruta),
                         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
        if (!importar.isEmpty())
            args << QStringLiteral("--infilter=") + importar;
        args << QStringLiteral("--convert-to") << destinoFormato << QStringLiteral("--outdir") << trabajo << copia;
        uno.setArguments(args);
        uno.setProcessChannelMode(QProcess::MergedChannels);
        DarHijoAlPadre(uno);
        DarTemporales(uno, trabajo);
        auto espera = std::make_shared<TEspera>();
        QObject::connect(&uno, &QProcess::finished, [&uno, espera] {
            RunGuarded([&] { espera->Terminar(uno.exitCode() == 0, QString()); });
        });
        QObject::connect(&uno, &QProcess::errorOccurred, [&uno, espera](QProcess::ProcessError e) {
            RunGuarded([&] {
                if (e == QProcess::FailedToStart)
                    espera->Terminar(false, uno.errorString());
            });
        });
        uno.start();
        // on EAbort this office goes with `uno`
        const bool aTiempo = Esperar(espera, FAjustes.LimiteMs) == TFinEspera::Hecha;
        if (!aTiempo) {
            uno.kill();
            uno.waitForFinished(5000);
            throw EConversionError(QStringLiteral("La conversión del archivo \"%1\" superó el tiempo límite de %2 s.")
                                       .arg(origen, Segundos(FAjustes.LimiteMs)));
        }
        if (!QFileInfo(salida).isFile()) {
            const QString salidaTexto = QString::fromLocal8Bit(uno.readAll()).trimmed();
            throw EConversionError(QStringLiteral("LibreOffice no pudo convertir el archivo \"%1\" (%2).")
                                       .arg(origen, espera->error.isEmpty() ? salidaTexto : espera->error));
        }
    }

    // under a temporary name first: a reader never sees half a file
    QDir().mkpath(QFileInfo(destino).absolutePath());
    const QString temporal = destino + QStringLiteral(".%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!QFile::rename(salida, temporal) && !QFile::copy(salida, temporal))
        throw EConversionError(QStringLiteral("No se puede escribir \"%1\".").arg(destino));
    // the office made it the user's alone: a result of the cache stays so, a
    // file handed to the caller is as any other the caller makes
    if (::chmod(QFile::encodeName(temporal).constData(), privado ? 0600 : ModoDelLlamador()) != 0) {
        const int codigo = errno;
        QFile::remove(temporal);
        throw EConversionError(QStringLiteral("No se puede escribir \"%1\". %2").arg(destino, MotivoSistema(codigo)));
    }
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporal);
        throw EConversionError(QStringLiteral("No se puede escribir \"%1\".").arg(destino));
    }
}

void TConversor::Terminar()
{
    QProcess* proceso = d->proceso;
    if (!proceso) {
        d->estado = Datos::Estado::Parado;
        return;
    }
    d->terminando = true;
    // a start still waiting for the pipe gives up at once
    if (d->vivo)
        *d->vivo = false;
    // the office holds nothing worth keeping: one still busy with a document
    // nobody waits for any more, or that has not ended soon after being asked
    // (a stopped one), is killed, so that the viewer ends at once whatever the
    // office is doing
    const int kPlazoMs = 500;
    QElapsedTimer reloj;
    reloj.start();
    const bool pedir = d->trabajador && !d->trabajador->Ocupado() && Caliente();
    if (pedir) {
        auto espera = std::make_shared<TEspera>();
        std::shared_ptr<TOfficeUno> uno = d->uno;
        d->trabajador->Encolar([uno, espera] {
            uno->Terminar();
            espera->Terminar(true, QString());
        });
        // no event loop here: this also runs as the application goes
        while (reloj.elapsed() < kPlazoMs) {
            {
                std::lock_guard<std::mutex> lock(espera->m);
                if (espera->hecho)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!pedir || !proceso->waitForFinished(int(qMax<qint64>(0, kPlazoMs - reloj.elapsed())))) {
        proceso->kill();
        proceso->waitForFinished(3000);
    }
    BorrarTuberia(proceso->property("tuberia").toString());
    BorrarTuberiaDelPerfil(d->perfil.ruta);
    d->proceso = nullptr;
    d->perfil = TPerfil();
    delete proceso;
    d->estado = Datos::Estado::Parado;
    d->terminando = false;
}

TConversor& Conversor()
{
    static TConversor* global = nullptr;
    if (!global) {
        global = new TConversor;
        // ended before the application object goes
        qAddPostRoutine([] {
            delete global;
            global = nullptr;
        });
    }
    return *global;
}

} // namespace veq
