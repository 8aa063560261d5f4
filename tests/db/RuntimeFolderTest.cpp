// The engine's per-user folder when the usual one is not the user's own: a
// report still runs, in a private folder of a unique name, and the reason is
// told; when no folder can be had the error names the folder and the reason.
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace veq;

namespace {

struct Salida {
    int Code = -1;
    QString Err;
};

// A report of the sample deployment, run by the report tool in a process of its
// own (the folder is chosen once per process), with `tmp` as its temporary folder.
Salida RunReport(const QString& tmp, const QString& pdf)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", tmp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(VEQ_BINARY_DIR "/tools/runreport/runreport", {test::DeployFolder() + "/Reportes/06.rep", pdf, "1"});
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

QString Usual(const QString& tmp) { return tmp + "/veqviewer-" + QString::number(getuid()); }

} // namespace

TEST(RuntimeFolder, AFolderNotTheUsersOwnIsLeftAloneForAPrivateOne)
{
    const struct {
        const char* what;
        const char* reason; // as told on the error output
        bool needsRoot;
    } cases[] = {
        {"another user's", "it belongs to another user (uid 65534)", true},
        {"writable by all", "other users may write in it (mode 777)", false},
        {"a link", "it is a symbolic link", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && getuid() != 0) {
            std::printf("skipped without root: %s\n", c.what);
            continue;
        }
        QTemporaryDir tmp;
        const QString usual = Usual(tmp.path());
        if (QString(c.what) == "a link") {
            ASSERT_TRUE(QDir(tmp.path()).mkdir("elsewhere"));
            ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), usual));
        } else {
            ASSERT_EQ(mkdir(QFile::encodeName(usual).constData(), 0700), 0);
            if (c.needsRoot)
                ASSERT_EQ(chown(QFile::encodeName(usual).constData(), 65534, 65534), 0);
            else
                ASSERT_EQ(chmod(QFile::encodeName(usual).constData(), 0777), 0);
        }

        const QString pdf = tmp.filePath("06.pdf");
        const Salida run = RunReport(tmp.path(), pdf);
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_TRUE(run.Err.contains(usual + " cannot be the engine's folder (" + c.reason + ")")) << run.Err.toStdString();
        // Nothing was put in the planted folder, nor where its link leads.
        EXPECT_TRUE(QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
        const QStringList own = QDir(tmp.path()).entryList({QFileInfo(usual).fileName() + "-??????"}, QDir::Dirs);
        ASSERT_EQ(own.size(), 1) << QDir(tmp.path()).entryList().join(' ').toStdString();
        struct stat st;
        ASSERT_EQ(lstat(QFile::encodeName(tmp.filePath(own[0])).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, getuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(run.Err.contains(tmp.filePath(own[0]))) << run.Err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(tmp.filePath(own[0]) + "/firebird/firebird.conf"));
    }
}

TEST(RuntimeFolder, WithoutAnyFolderTheErrorNamesItAndWhy)
{
    QTemporaryDir tmp;
    const QString missing = tmp.filePath("no-such-folder");
    const Salida run = RunReport(missing, tmp.filePath("06.pdf"));
    EXPECT_EQ(run.Code, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("cannot create the engine's folder " + Usual(missing)
                                 + " (No such file or directory), nor one of a unique name beside it "
                                   "(No such file or directory)"))
        << run.Err.toStdString();
}
