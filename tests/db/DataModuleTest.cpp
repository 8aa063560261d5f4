// The data module: its connection settings, Conectar and the credentials setting.
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace veq;

namespace {

bool DriverLoaded()
{
    // RTLD_NOLOAD makes dlopen return a handle only when the driver is already in the process, so
    // the check never loads it; the dlclose drops the reference that the successful call added.
    void* h = dlopen(QFile::encodeName(test::DeployFolder() + "/libDalvinex.so").constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A program folder of its own, its driver the deployment's.
        QDir(dir.path()).mkpath("Datos");
        // The link puts the deployment's driver beside the program file set below, where the
        // module's driver lookup by program folder finds it.
        QFile::link(test::DeployFolder() + "/libDalvinex.so", dir.filePath("libDalvinex.so"));
        // The program folder becomes the temporary folder, so ProgramFolder() + "Datos" and
        // dir.filePath("Datos") name the same place in the tests.
        SetProgramFile(dir.filePath("VeqViewer"));
    }
    // Clearing the program file keeps later tests from resolving paths into this test's folder,
    // which is removed along with dir.
    void TearDown() override { SetProgramFile(QString()); }
    void writeSettings(const QByteArray& text)
    {
        // The settings are read when a TDataModuleVeq is built, so each test writes this file
        // before constructing the module it checks.
        QFile f(dir.filePath(kConexionFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

// First: nothing may have loaded the driver before a connection opens.
TEST_F(DataModuleTest, SettingsInOrderAndNothingLoadedBeforeTheFirstOpen)
{
    TDataModuleVeq m;
    const TSQLConnection& c = m.SQLConnection;
    EXPECT_EQ(c.ConnectionName, "IBConnection");
    EXPECT_EQ(c.DriverName, "Interbase");
    EXPECT_EQ(c.LibraryName, "Dalvinex.dll");
    EXPECT_EQ(c.GetDriverFunc, "getSQLDriverINTERBASE");
    EXPECT_EQ(c.VendorLib, "fbclient.dll");
    EXPECT_FALSE(c.LoginPrompt);
    const QStringList expected{
        "DriverName=Interbase",
        "Database=" + ProgramFolder() + "Datos/Data.fdb",
        "RoleName=RoleName",
        "User_Name=sysdba",
        "Password=pinecrest",
        "SQLDialect=1",
        "LocaleCode=0000",
        "BlobSize=-1",
        "CommitRetain=False",
        "WaitOnLocks=True",
        "Interbase TransIsolation=ReadCommited",
        "Trim Char=False",
    };
    EXPECT_EQ(c.Params, expected);
    EXPECT_FALSE(m.Conectado());
    // The design names are Windows file names; these calls map them to the Linux files that are
    // actually loaded.
    EXPECT_EQ(DriverLibraryFile(c.LibraryName), "libDalvinex.so");
    EXPECT_EQ(VendorLibraryFile(c.VendorLib), "libfbclient.so.2");
    // Building the module and reading its settings must not load the driver; only the Conectar
    // below may.
    EXPECT_FALSE(DriverLoaded());

    test::BuildDatabase(dir.filePath("Datos/Data.fdb"), {"create table t (a integer);"});
    EXPECT_TRUE(m.Conectar(ProgramFolder() + "Datos"));
    EXPECT_TRUE(DriverLoaded());
}

TEST_F(DataModuleTest, ConectarOpensDataFdbOfTheFolder)
{
    test::BuildDatabase(dir.filePath("Datos/Data.fdb"), {"create table t (a integer); insert into t values (7);"});
    TDataModuleVeq m;
    EXPECT_TRUE(m.Conectar(ProgramFolder() + "Datos"));
    EXPECT_TRUE(m.Conectado());
    EXPECT_EQ(m.SQLConnection.ParamValue("Database"), ProgramFolder() + "Datos/Data.fdb");
    EXPECT_EQ(m.SQLConnection.Execute("select a from t")->FieldByName("A").AsInteger(), 7);
    // The design value already names the deployment's database.
    TDataModuleVeq unconnected;
    // This module never calls Conectar, yet the query succeeds, because its default Database
    // parameter already points at Datos/Data.fdb in the program folder.
    EXPECT_EQ(unconnected.SQLConnection.Execute("select a from t")->FieldByName("A").AsInteger(), 7);
}

TEST_F(DataModuleTest, CredentialsComeFromTheSettingFile)
{
    writeSettings("[Conexion]\nUser_Name=lector\nPassword=otra clave\n");
    TDataModuleVeq m;
    EXPECT_EQ(m.SQLConnection.ParamValue("User_Name"), "lector");
    EXPECT_EQ(m.SQLConnection.ParamValue("Password"), "otra clave");
    // Index 3 is User_Name's slot in the design order (DriverName, Database, RoleName, User_Name),
    // so the setting replaces the value in place instead of adding a line.
    EXPECT_EQ(m.SQLConnection.Params.indexOf("User_Name=lector"), 3);

    writeSettings("[Conexion]\nUser_Name=solo\n");
    TDataModuleVeq partial;
    EXPECT_EQ(partial.SQLConnection.ParamValue("User_Name"), "solo");
    // A key missing from the settings file keeps its design value.
    EXPECT_EQ(partial.SQLConnection.ParamValue("Password"), "pinecrest");

    // The password never shows in an error.
    try {
        // The folder has no Data.fdb, so Conectar throws EDatabaseError; FAIL is reached only if
        // it returns.
        partial.Conectar(dir.filePath("ninguna"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().contains("pinecrest")) << e.what();
    }
}

// The embedded engine checks no password: any one attaches, and the user name
// alone meets the database's grants, as the README tells a deployment.
TEST_F(DataModuleTest, AnyPasswordAttachesAndTheUserNameMeetsTheGrants)
{
    test::BuildDatabase(dir.filePath("Datos/Data.fdb"),
                        {"create table t (a integer); insert into t values (7); grant select on t to lector;"});
    // lee says whether the select should succeed for that user.
    const struct {
        const char* settings;
        bool lee;
    } casos[] = {
        {"[Conexion]\nPassword=no es la clave\n", true},         // sysdba reads whatever the grants
        {"[Conexion]\nUser_Name=lector\nPassword=cualquiera\n", true}, // granted
        {"[Conexion]\nUser_Name=otro\n", false},                   // attaches, but is granted nothing
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.settings);
        writeSettings(c.settings);
        TDataModuleVeq m;
        // The attach succeeds for all three cases; only reading the table depends on the grants.
        ASSERT_TRUE(m.Conectar(ProgramFolder() + "Datos"));
        if (c.lee) {
            EXPECT_EQ(m.SQLConnection.Execute("select a from t")->FieldByName("A").AsInteger(), 7);
        } else {
            try {
                m.SQLConnection.Execute("select a from t");
                ADD_FAILURE() << "read without a grant";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains("no permission for SELECT access to TABLE T")) << e.what();
            }
        }
    }
}

} // namespace
