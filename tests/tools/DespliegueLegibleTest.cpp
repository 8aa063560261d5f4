// The built deployment serves every user of the machine, not only the one who
// built it: under a umask that lets others read, every file of it can be read
// by them, and another user opens each one, the documents made through the
// office among them.
#include "tests/common/OtroUsuario.h"
#include "tests/db/DbFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that the built deployment can be read by every user of the machine, in two tests. One
// test reads the mode bits of each file. The other test opens each file as another user. Both
// tests read the umask first and skip when it removes group or other read bits, since files built
// under such a mask are expected to be private. Archivos gathers every regular file under a
// folder, hidden and system ones included, through all subfolders, and sorts the list so failures
// always come out in the same order.
QStringList Archivos(const QString& carpeta)
{
    QStringList archivos;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        archivos << it.next();
    archivos.sort();
    return archivos;
}

mode_t MascaraActual()
{
    // umask can only be read by setting it, so a throwaway value is set and the old mask is put
    // straight back, leaving the process as it was.
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

} // namespace

TEST(DespliegueLegible, NoFileIsPrivateToWhoeverBuiltIt)
{
    const mode_t mascara = MascaraActual();
    // 044 is the group and other read bits; a mask such as 027 has 020 in common with it, so the
    // test skips.
    if (mascara & 044)
        GTEST_SKIP() << "built and run under a umask that keeps files from others: " << std::oct << mascara;
    const QStringList archivos = Archivos(veq::test::DeployFolder());
    ASSERT_GT(archivos.size(), 100);
    EXPECT_TRUE(archivos.contains(veq::test::DeployFolder() + "/Docs/Memoria_Anual.doc"));
    QStringList privados;
    for (const QString& a : archivos) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(a).constData(), &st), 0) << a.toStdString();
        // Both read bits must be set. A file with mode 0640 gives 040 here, so it is listed as
        // "640 path".
        if ((st.st_mode & 044) != 044)
            privados << QStringLiteral("%1 %2").arg(st.st_mode & 0777, 0, 8).arg(a);
    }
    EXPECT_EQ(privados, QStringList()) << privados.size() << " of " << archivos.size() << " files";
}

TEST(DespliegueLegible, AnotherUserOpensEveryFileOfIt)
{
    if (MascaraActual() & 044)
        GTEST_SKIP() << "built under a umask that keeps files from others";
    const QStringList archivos = Archivos(veq::test::DeployFolder());
    const veq::test::OtroUsuario nadie;
    if (!nadie.Activo())
        GTEST_SKIP() << "only root can read as another user";
    // AT_EACCESS checks search permission with the effective identity, so a parent folder that
    // denies it would make every open fail for a reason outside the deployment.
    if (::faccessat(AT_FDCWD, QFile::encodeName(veq::test::DeployFolder()).constData(), X_OK, AT_EACCESS) != 0)
        GTEST_SKIP() << "a folder above the deployment keeps other users out";
    QStringList cerrados;
    for (const QString& a : archivos) {
        // Each file is opened read-only and closed at once. Failures are gathered with their errno
        // text, so a single run reports every file that cannot be opened.
        const int fd = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            cerrados << QStringLiteral("%1: %2").arg(a, QString::fromLocal8Bit(std::strerror(errno)));
        else
            ::close(fd);
    }
    EXPECT_EQ(cerrados, QStringList()) << cerrados.size() << " of " << archivos.size() << " files";
}
