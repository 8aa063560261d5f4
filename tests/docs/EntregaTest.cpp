// What the converter hands over: a file for its caller with the mode the
// caller's umask gives, its own results kept private, a file it cannot read
// named with the system's reason, and nothing made from a copy a full disk cut
// short; and what its office leaves to others.
#include "platform/core/Conversor.h"
#include "tests/common/Archivos.h"
#include "tests/common/Disco.h"
#include "tests/common/OtroUsuario.h"
#include "tests/docs/DocsEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace veq;
using namespace veq::test;

namespace {

// The file's permissions, in octal.
std::string Modo(const QString& ruta)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return QString::number(st.st_mode & 07777, 8).toStdString();
}

std::string Octal(mode_t m) { return QString::number(m, 8).toStdString(); }

// The umask while this lives.
class Mascara {
public:
    explicit Mascara(mode_t m) : FAntes(::umask(m)) {}
    ~Mascara() { ::umask(FAntes); }

private:
    mode_t FAntes;
};

} // namespace

TEST(Entrega, AFileForTheCallerHasTheModeOfTheCallersUmaskAndTheCacheStaysPrivate)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), "memoria.doc");
    for (const mode_t mascara : {mode_t(022), mode_t(027), mode_t(077), mode_t(002)}) {
        SCOPED_TRACE("umask " + Octal(mascara));
        const Mascara m(mascara);
        const QString destino = dir.filePath(QStringLiteral("salida-%1/memoria.pdf").arg(mascara, 0, 8));
        Conversor().ConvertirA(doc, destino, QStringLiteral("pdf"));
        EXPECT_TRUE(Leer(destino).startsWith("%PDF"));
        EXPECT_EQ(Modo(destino), Octal(0666 & ~mascara));
    }
    // a result of the cache is the user's alone, whatever the umask
    const Mascara m(022);
    QFile::remove(Conversor().RutaCache(doc, TFormatoDoc::Html));
    const QString html = Conversor().Convertir(doc, TFormatoDoc::Html);
    EXPECT_TRUE(Leer(html).contains("Actividad de control"));
    EXPECT_EQ(Modo(html), "600");
}

TEST(Entrega, AFileThatCannotBeOpenedNamesTheSystemsReason)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    QDir(dir.path()).mkdir("carpeta.doc");
    const QString privado = CopiarMuestra("Memoria_Anual.doc", dir.path(), "privado.doc");
    QFile::setPermissions(privado, QFile::ReadOwner | QFile::WriteOwner);
    auto error = [](const QString& ruta) {
        try {
            Conversor().Convertir(ruta, TFormatoDoc::Html);
        } catch (const EFOpenError& e) {
            return e.Message().toStdString();
        }
        return std::string("no error");
    };
    EXPECT_EQ(error(dir.filePath("carpeta.doc")),
              ("No se puede abrir el archivo \"" + dir.filePath("carpeta.doc") + "\". Es una carpeta.").toStdString());
    const OtroUsuario nadie;
    if (!nadie.Activo())
        GTEST_SKIP() << "only root can read as another user";
    EXPECT_EQ(error(privado), ("No se puede abrir el archivo \"" + privado + "\". Permiso denegado.").toStdString());
}

TEST(Entrega, ACopyAFullDiskCutShortIsAnErrorAndTheDocumentShowsOnceThereIsRoom)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), "memoria.doc");
    ASSERT_GT(QFileInfo(doc).size(), 8192); // more than the disk keeps free once full
    TmpfsMontado disco(dir.filePath("disco"), "size=16m");
    if (!disco.Montado())
        GTEST_SKIP() << "not run without the right to mount";
    TConversor conversor;
    TAjustesConversor a;
    a.Carpeta = dir.filePath("disco/conversor");
    a.Caliente = false;
    conversor.Configurar(a);
    const QString cache = conversor.RutaCache(doc, TFormatoDoc::Html); // its folders made
    disco.Llenar();
    try {
        conversor.Convertir(doc, TFormatoDoc::Html);
        ADD_FAILURE() << "converted on a full disk";
    } catch (const EConversionError& e) {
        EXPECT_TRUE(e.Message().contains(doc) && e.Message().contains("copia de trabajo")
                    && e.Message().contains("No queda espacio libre en el disco."))
            << e.what();
    }
    EXPECT_EQ(Contenido(QFileInfo(cache).absolutePath()), QStringList());
    EXPECT_EQ(QDir(a.Carpeta).entryList({"trabajo-*"}, QDir::Dirs), QStringList());

    ASSERT_TRUE(QFile::remove(dir.filePath("disco/relleno")));
    const QString html = conversor.Convertir(doc, TFormatoDoc::Html);
    EXPECT_EQ(html, cache);
    EXPECT_TRUE(Leer(html).contains("Actividad de control")) << Leer(html).toStdString();
}

// The office runs with the caller's umask, less the right of others to write:
// what it adds to the machine's shared folders as root stays readable by every
// user's office, and only its user may connect to its pipe.
TEST(Entrega, TheOfficeMakesNothingOthersMayWriteAndOnlyItsUserReachesItsPipe)
{
    QTemporaryDir dir;
    const Mascara m(002);
    TConversor conversor;
    TAjustesConversor a;
    a.Carpeta = dir.filePath("conv");
    a.Modulo = ModuloOficina();
    conversor.Configurar(a);
    ASSERT_TRUE(Calentado(conversor));
    const qint64 pid = conversor.PidOficina();
    QString mascara, tuberia;
    for (const QByteArray& l : Leer(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (l.startsWith("Umask:"))
            mascara = QString::fromLatin1(l.mid(6).trimmed());
    for (const QByteArray& arg : Leer(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0'))
        if (arg.startsWith("--accept=pipe,name="))
            tuberia = QString::fromLatin1(arg.mid(19).split(';').value(0));
    EXPECT_EQ(mascara.toStdString(), "0022");
    const QString socket = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::geteuid()).arg(tuberia);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &st), 0) << socket.toStdString();
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 022, 0u) << Octal(st.st_mode & 0777);
    {
        const OtroUsuario nadie;
        if (nadie.Activo()) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un dir {};
            dir.sun_family = AF_UNIX;
            std::strncpy(dir.sun_path, QFile::encodeName(socket).constData(), sizeof(dir.sun_path) - 1);
            const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof(dir));
            const int codigo = errno;
            ::close(fd);
            EXPECT_EQ(r, -1);
            EXPECT_EQ(codigo, EACCES);
        }
    }
    conversor.Terminar();
}
