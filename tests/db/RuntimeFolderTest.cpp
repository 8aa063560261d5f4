// The engine's per-user folder when the usual one is not the user's own: a
// report still runs, in a private folder of a unique name named after its
// viewer, the reason is told, and a later start removes it once that viewer has
// ended (one whose pid it can see); when no folder can be had the error names
// the folder and the reason.
#include "platform/core/PoliticaCarpetas.h"
#include "tests/common/Procesos.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace veq;

namespace {

struct Salida {
    int Code = -1;
    QString Err;
    qint64 Pid = 0;
};

// A report of the sample deployment, run by the report tool in a process of its
// own (the folder is chosen once per process), with `tmp` as its temporary
// folder and `lang` as its locale.
Salida RunReport(const QString& tmp, const QString& pdf, const QString& lang = "C.UTF-8")
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"XDG_RUNTIME_DIR", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(v);
    env.insert("LANG", lang);
    env.insert("TMPDIR", tmp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(VEQ_BINARY_DIR "/tools/runreport/runreport", {test::DeployFolder() + "/Reportes/06.rep", pdf, "1"});
    Salida s;
    s.Pid = p.waitForStarted() ? p.processId() : 0;
    if (!p.waitForFinished(120000))
        return s;
    s.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

QString Usual(const QString& tmp) { return tmp + "/veqviewer-" + QString::number(getuid()); }

QString Domain() { return QString::fromStdString(carpetas::Dominio()); }

// The folders a run of `pid` (of this pid namespace) took in place of the usual one.
QStringList Unique(const QString& tmp, qint64 pid)
{
    return QDir(tmp).entryList({QFileInfo(Usual(tmp)).fileName() + "-" + QString::number(pid) + "-" + Domain() + "-??????"},
                               QDir::Dirs);
}

// The system's text for an error number in a locale, as a process started in
// it says it (a locale not installed here is C, for the test and the process).
QString SystemText(int error, const char* locale)
{
    locale_t l = newlocale(LC_ALL_MASK, locale, locale_t(nullptr));
    if (!l)
        l = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QString text = QString::fromLocal8Bit(strerror_l(error, l));
    freelocale(l);
    return text;
}

// With `usual` planted in `tmp`, a report runs in a private folder beside it
// and nothing is put in the planted one; a second run removes the first one's.
void ExpectAPrivateFolderBeside(const QTemporaryDir& tmp, const QString& reason)
{
    const QString usual = Usual(tmp.path());
    const QString pdf = tmp.filePath("06.pdf");
    const Salida run = RunReport(tmp.path(), pdf);
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(run.Err.contains(usual + " no puede ser la carpeta del motor (" + reason + ")")) << run.Err.toStdString();
    // Nothing was put in the planted folder, nor where its link leads.
    EXPECT_TRUE(QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    const QStringList own = Unique(tmp.path(), run.Pid);
    ASSERT_EQ(own.size(), 1) << QDir(tmp.path()).entryList().join(' ').toStdString();
    struct stat st;
    ASSERT_EQ(lstat(QFile::encodeName(tmp.filePath(own[0])).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(run.Err.contains(tmp.filePath(own[0]))) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(own[0]) + "/" + Domain() + "/firebird/firebird.conf"));

    // the next start removes what the ended one left, not what a running
    // viewer (this test) holds, nor what an ended pid of another namespace or
    // machine names, where a viewer may run under it
    const QString running = tmp.filePath(QFileInfo(usual).fileName() + "-" + QString::number(getpid()) + "-" + Domain() + "-abcdef");
    const QString elsewhere = tmp.filePath(QFileInfo(usual).fileName() + "-" + QString::number(test::PidTerminado()) + "-"
                                           + (Domain() == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef") + "-abcdef");
    ASSERT_TRUE(QDir().mkdir(running));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const Salida next = RunReport(tmp.path(), pdf);
    EXPECT_EQ(next.Code, 0) << next.Err.toStdString();
    EXPECT_TRUE(Unique(tmp.path(), run.Pid).isEmpty()) << QDir(tmp.path()).entryList().join(' ').toStdString();
    EXPECT_EQ(Unique(tmp.path(), next.Pid).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

} // namespace

TEST(RuntimeFolder, AFolderNotTheUsersOwnIsLeftAloneForAPrivateOne)
{
    const struct {
        const char* what;
        const char* reason; // as told on the error output
    } cases[] = {
        {"writable by all", "otros usuarios pueden escribir en ella (modo 777)"},
        {"a link", "es un enlace simbólico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString usual = Usual(tmp.path());
        if (QString(c.what) == "a link") {
            ASSERT_TRUE(QDir(tmp.path()).mkdir("elsewhere"));
            ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), usual));
        } else {
            ASSERT_EQ(mkdir(QFile::encodeName(usual).constData(), 0700), 0);
            ASSERT_EQ(chmod(QFile::encodeName(usual).constData(), 0777), 0);
        }
        ExpectAPrivateFolderBeside(tmp, c.reason);
    }
}

TEST(RuntimeFolder, AnotherUsersFolderIsLeftAloneForAPrivateOne)
{
    if (getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir tmp;
    const QString usual = Usual(tmp.path());
    ASSERT_EQ(mkdir(QFile::encodeName(usual).constData(), 0700), 0);
    ASSERT_EQ(chown(QFile::encodeName(usual).constData(), 65534, 65534), 0);
    // another user's folder under the name of an ended viewer's stays too
    const QString foreign = usual + "-" + QString::number(test::PidTerminado()) + "-" + Domain() + "-abcdef";
    ASSERT_EQ(mkdir(QFile::encodeName(foreign).constData(), 0700), 0);
    ASSERT_EQ(chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    ExpectAPrivateFolderBeside(tmp, "es de otro usuario (uid 65534)");
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST(RuntimeFolder, WithoutAnyFolderTheErrorNamesItAndWhyInTheUsersLanguage)
{
    for (const char* lang : {"C.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(lang);
        QTemporaryDir tmp;
        const QString missing = tmp.filePath("no-such-folder");
        const Salida run = RunReport(missing, tmp.filePath("06.pdf"), lang);
        EXPECT_EQ(run.Code, 1) << run.Err.toStdString();
        const QString why = SystemText(ENOENT, lang);
        EXPECT_TRUE(run.Err.contains("no se puede crear la carpeta del motor " + Usual(missing) + " (" + why
                                     + "), ni otra de nombre único a su lado (" + why + ")"))
            << run.Err.toStdString();
    }
}
