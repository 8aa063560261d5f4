// Folders made under a place others may write in: a name taken first by
// someone else, or open to others' writing, is left alone for a private folder
// beside it, said once; what ended viewers of this host left under such names
// goes at the next start, and nothing of another user's, nor where a link
// leads, nor what a viewer whose pid this one cannot see made.
#include "platform/core/CarpetasPrivadas.h"
#include "platform/core/CopiasTemporales.h"
#include "platform/core/PoliticaCarpetas.h"
#include "tests/common/Procesos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include "tests/common/Archivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace veq;
using veq::test::PidTerminado;

namespace {

using veq::test::Contenido;

// What `hacer` writes on the error output.
template <typename F>
QString ErrorDe(F hacer)
{
    QTemporaryFile salida;
    EXPECT_TRUE(salida.open());
    std::fflush(stderr);
    const int antes = ::dup(2);
    ::dup2(salida.handle(), 2);
    hacer();
    std::fflush(stderr);
    ::dup2(antes, 2);
    ::close(antes);
    salida.seek(0);
    return QString::fromLocal8Bit(salida.readAll());
}


// `usual` is taken: a private folder of a unique name beside it is used for
// the whole run, said once, and the taken one is left as it was.
void EsperarSustituta(const QString& usual, const QString& motivo)
{
    const QString lugar = QFileInfo(usual).absolutePath();
    const QString nombre = QFileInfo(usual).fileName();
    const QStringList antes = Contenido(usual);
    QString carpeta;
    const QString dicho = ErrorDe([&] { carpeta = CarpetaPropiaEn(lugar, nombre); });
    EXPECT_TRUE(carpeta.startsWith(usual + QStringLiteral("-%1-%2-").arg(::getpid()).arg(carpetas::Dominio().c_str())))
        << carpeta.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(carpeta).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(dicho.contains(usual) && dicho.contains(motivo) && dicho.contains(carpeta)) << dicho.toStdString();
    EXPECT_EQ(ErrorDe([&] { EXPECT_EQ(CarpetaPropiaEn(lugar, nombre), carpeta); }), QString());
    EXPECT_EQ(Contenido(usual), antes);
}

} // namespace

TEST(CarpetasPrivadas, ANameTakenFirstIsLeftAloneForAPrivateFolderBesideIt)
{
    QTemporaryDir lugar;
    const QString elsewhere = lugar.filePath("otra");
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/dentro"));
    ASSERT_TRUE(QFile::link(elsewhere, lugar.filePath("enlace")));
    QFile archivo(lugar.filePath("archivo"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    EsperarSustituta(lugar.filePath("enlace"), QString::fromUtf8("es un enlace simbólico"));
    EsperarSustituta(lugar.filePath("archivo"), "no es una carpeta");
    EXPECT_EQ(Contenido(elsewhere), QStringList{"dentro"});
    // one of the user's own that others may write in holds what they put there
    for (const int modo : {0777, 0730, 0702}) {
        const QString abierta = lugar.filePath(QStringLiteral("abierta-%1").arg(modo, 0, 8));
        ASSERT_TRUE(QDir().mkpath(abierta + "/puesto"));
        ASSERT_EQ(::chmod(QFile::encodeName(abierta).constData(), mode_t(modo)), 0);
        EsperarSustituta(abierta, QStringLiteral("otros usuarios pueden escribir en ella (modo %1)").arg(modo, 3, 8, QLatin1Char('0')));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(abierta).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode_t(modo));
    }

    // a free name, or one of the user's own that only others may read, is the folder, made private
    ASSERT_TRUE(QDir().mkdir(lugar.filePath("legible")));
    ASSERT_EQ(::chmod(QFile::encodeName(lugar.filePath("legible")).constData(), 0755), 0);
    for (const char* nombre : {"libre", "legible"}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(ErrorDe([&] { EXPECT_EQ(CarpetaPropiaEn(lugar.path(), nombre), lugar.filePath(nombre)); }), QString());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(lugar.filePath(nombre)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }

    // where nothing can be made the error names the folder and the reason
    try {
        CarpetaPropiaEn(lugar.filePath("archivo/debajo"), "x");
        ADD_FAILURE();
    } catch (const ECarpetaError& e) {
        EXPECT_TRUE(e.Message().contains(lugar.filePath("archivo/debajo/x")) && e.Message().contains("no es una carpeta"))
            << e.what();
    }
}

TEST(CarpetasPrivadas, AnotherUsersFolderIsLeftAloneForAPrivateFolderBesideIt)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir lugar;
    const QString ajena = lugar.filePath("ajena");
    ASSERT_TRUE(QDir().mkpath(ajena + "/suyo"));
    ASSERT_EQ(::chown(QFile::encodeName(ajena).constData(), 65534, 65534), 0);
    EsperarSustituta(ajena, "es de otro usuario (uid 65534)");
}

TEST(CarpetasPrivadas, WhatEndedViewersMadeBesideATakenNameGoesAtTheNextStart)
{
    QTemporaryDir lugar;
    const QString base = lugar.filePath("nombre");
    const qint64 terminado = PidTerminado();
    const QString aqui = QString::fromStdString(carpetas::Dominio());
    // a domain other than this one: another machine's, another pid namespace's
    const QString otro = aqui == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
    // a pid that another program holds now
    QProcess otroPrograma;
    otroPrograma.start("sleep", {"30"});
    ASSERT_TRUE(otroPrograma.waitForStarted());
    ASSERT_TRUE(QDir().mkpath(lugar.filePath("destino/suyo")));
    struct Caso {
        QString carpeta;
        bool queda;
    } casos[] = {
        {QStringLiteral("%1-%2-%3-abcdef").arg(base).arg(terminado).arg(aqui), false},
        {QStringLiteral("%1-%2-%3-fedcba").arg(base).arg(::getpid()).arg(aqui), true},          // a running viewer's
        {QStringLiteral("%1-%2-%3-fedcba").arg(base).arg(otroPrograma.processId()).arg(aqui), true}, // its pid reused
        {QStringLiteral("%1-%2-%3-abcdef").arg(base).arg(terminado).arg(otro), true},           // a pid it cannot see
        {QStringLiteral("%1-%2-%3x-abcdef").arg(base).arg(terminado).arg(aqui), true},          // no domain of a viewer
        {QStringLiteral("%1-%2-abcdef").arg(base).arg(terminado), true},                         // an older name
        {QStringLiteral("%1-abcdef").arg(base), true},                                           // not named after a viewer
        {QStringLiteral("%1-%2-%3-enlace").arg(base).arg(terminado).arg(aqui), true},           // a link, and where it leads
        {QStringLiteral("%1x-%2-%3-abcdef").arg(base).arg(terminado).arg(aqui), true},          // another name
    };
    for (const Caso& c : casos)
        if (c.carpeta.endsWith("enlace"))
            ASSERT_TRUE(QFile::link(lugar.filePath("destino"), c.carpeta));
        else
            ASSERT_TRUE(QDir().mkpath(c.carpeta + "/dentro"));
    BorrarSustitutasDeTerminados(lugar.path(), "nombre");
    for (const Caso& c : casos)
        EXPECT_EQ(QFileInfo::exists(c.carpeta), c.queda) << c.carpeta.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lugar.filePath("destino/suyo")));
    otroPrograma.kill();
    otroPrograma.waitForFinished();

    if (::getuid() == 0) {
        // another user's folder of that name stays
        const QString ajena = QStringLiteral("%1-%2-%3-ajena").arg(base).arg(terminado).arg(aqui);
        ASSERT_TRUE(QDir().mkdir(ajena));
        ASSERT_EQ(::chown(QFile::encodeName(ajena).constData(), 65534, 65534), 0);
        BorrarSustitutasDeTerminados(lugar.path(), "nombre");
        EXPECT_TRUE(QFileInfo::exists(ajena));
    }
}

TEST(CopiasTemporales, AFolderOfCopiesTakenFirstLeavesCopiesWorkingBesideIt)
{
    QTemporaryDir tmp;
    const test::Entorno tmpdir("TMPDIR", tmp.path());
    const QString usual = tmp.filePath(QStringLiteral("veqviewer-copias-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("ajena/suya")));
    ASSERT_TRUE(QFile::link(tmp.filePath("ajena"), usual));
    // what an ended viewer made in its place
    const QString dejada = QStringLiteral("%1-%2-%3-abcdef").arg(usual).arg(PidTerminado()).arg(carpetas::Dominio().c_str());
    ASSERT_TRUE(QDir().mkpath(dejada + "/1-0123/memoria.doc"));

    EXPECT_NO_THROW(BorrarCopiasAnteriores());
    EXPECT_FALSE(QFileInfo::exists(dejada));
    QString copia;
    const QString dicho = ErrorDe([&] { copia = CarpetaDeCopia(); });
    EXPECT_TRUE(copia.startsWith(QStringLiteral("%1-%2-").arg(usual, MarcaDelVisor()))) << copia.toStdString();
    EXPECT_TRUE(QFileInfo(copia).isDir());
    EXPECT_TRUE(dicho.contains(usual)) << dicho.toStdString();
    EXPECT_EQ(Contenido(tmp.filePath("ajena")), QStringList{"suya"});
}
