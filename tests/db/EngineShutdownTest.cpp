// The engine and the program's signals. A binary of its own: the last test
// leaves the engine of this process shut down.
#include "driver/FbClient.h"
#include "driver/FbStatus.h"
#include "platform/core/Exception.h"
#include "platform/core/QuitSignals.h"
#include "platform/sql/SQLConnection.h"
#include "tests/db/DbFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <firebird/Interface.h>
#include <gtest/gtest.h>

using namespace veq;

namespace {

class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Before the engine first loads in this process, as the viewer does.
        TakeQuitSignals(TQuitSignals::Notify);
        test::UseDeployedDriver();
    }
    void SetUp() override
    {
        // Built by the tool in its own process: this one's first attach is the connection's.
        database = dir.filePath("t.fdb");
        QFile script(dir.filePath("t.sql"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("create table t (a integer);\n");
        script.close();
        ASSERT_EQ(QProcess::execute(VEQ_BINARY_DIR "/tools/mkdb/mkdb", {"--read-only", database, script.fileName()}), 0);
        conn.LibraryName = "Dalvinex.dll";
        conn.GetDriverFunc = "getSQLDriverINTERBASE";
        conn.VendorLib = "fbclient.dll";
        conn.Params = QStringList{"Database=" + database, "User_Name=sysdba", "Password=pinecrest", "SQLDialect=1"};
    }
    QTemporaryDir dir;
    QString database;
    TSQLConnection conn;
};

// Without handlers of the program the engine takes SIGTERM and SIGINT at its
// first attach and shuts itself down on them; with the program's taken first,
// every signal reaches the program alone and the engine stays up.
TEST_F(Engine, SignalsReachTheProgramAloneOnceTheEngineHasLoaded)
{
    conn.StartOpen(); // the attach runs on a worker thread
    conn.Open();
    TSQLConnection second; // an attach on this thread too
    second.LibraryName = conn.LibraryName;
    second.GetDriverFunc = conn.GetDriverFunc;
    second.VendorLib = conn.VendorLib;
    second.Params = conn.Params;
    second.Open();
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        raise(sig);
    QThread::msleep(500); // the engine shuts down on a thread of its own
    EXPECT_TRUE(QuitSignalled());
    char bytes[8] = {};
    EXPECT_EQ(read(QuitSignalFd(), bytes, sizeof bytes), 3);
    EXPECT_EQ(bytes[0], SIGTERM);
    EXPECT_TRUE(conn.Connected());
    EXPECT_TRUE(second.Connected());
    EXPECT_FALSE(conn.Execute("select count(*) from t")->Eof());
}

TEST_F(Engine, AnEngineShutDownIsNoticedAndItsSignalPassedOn)
{
    conn.Open();
    auto held = conn.Execute("select a from t");
    ASSERT_TRUE(conn.Connected());

    std::string why;
    Firebird::IMaster* master = fb::LoadClient("libfbclient.so.2", why);
    ASSERT_TRUE(master) << why;
    Firebird::IProvider* provider = master->getDispatcher();
    {
        fb::Status st(master);
        provider->shutdown(&st, 0, fb_shutrsn_signal);
        ASSERT_FALSE(st.failed()) << fb::StatusText(master, &st);
    }
    provider->release();

    EXPECT_FALSE(conn.Connected());
    // Shut down as the engine's own signal handler does: the signal is passed on.
    QThread::msleep(200);
    char byte = 0;
    EXPECT_EQ(read(QuitSignalFd(), &byte, 1), 1);
    EXPECT_EQ(byte, SIGTERM);
    try {
        conn.Execute("select a from t");
        FAIL() << "a query on a shut engine must fail";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(database)) << e.what();
        EXPECT_FALSE(e.Message().contains("pinecrest")) << e.what();
        std::printf("after the shutdown: %s\n", e.what());
    }
    EXPECT_FALSE(conn.Connected());
    held.reset(); // a result set of the old attachment still frees cleanly
}

} // namespace
