// The program never writes the database, also on a read-write file whose
// connect trigger and selectable procedure write: attached without database
// triggers and read only in every transaction.
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {

const char* kEscribe = R"(
create table datos (id integer not null primary key, texto varchar(20));
create table bitacora (quien varchar(31), cuando timestamp);
insert into datos values (1, 'uno');
insert into datos values (2, 'dos');
update datos set texto = 'dos bis' where id = 2;
set term ^ ;
create trigger al_conectar on connect as
begin
  insert into bitacora values (current_user, current_timestamp);
end^
create procedure escribe returns (n integer) as
begin
  insert into datos values (3, 'escrito');
  update datos set texto = 'cambiado' where id = 1;
  n = 1;
  suspend;
end^
set term ; ^
)";

class NeverWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Datos");
        QFile::link(test::DeployFolder() + "/libDalvinex.so", dir.filePath("libDalvinex.so"));
        SetProgramFile(dir.filePath("VeqViewer"));
        database = test::BuildDatabase(dir.filePath("Datos/Data.fdb"), {QString::fromUtf8(kEscribe)});
    }
    void TearDown() override { SetProgramFile(QString()); }

    // Every row of the user tables, read by isql in its own process without
    // firing the connect trigger (the engine's settings are this process's).
    QString Rows()
    {
        QProcess isql;
        isql.start("isql-fb", {"-user", "sysdba", "-nodbtriggers", "-q", database});
        if (!isql.waitForStarted())
            return "isql-fb did not start";
        isql.write("set list on;\nselect * from datos order by id;\nselect * from bitacora order by cuando;\n");
        isql.closeWriteChannel();
        isql.waitForFinished(60000);
        return QString::fromLocal8Bit(isql.readAllStandardOutput() + isql.readAllStandardError());
    }

    QTemporaryDir dir;
    QString database;
};

TEST_F(NeverWritesTest, UserTablesStayAsTheyWereAfterTheProgramsQueries)
{
    TDataModuleVeq first; // the driver loads: the engine's settings reach isql
    first.SQLConnection.StartOpen();
    const QString before = Rows();
    ASSERT_TRUE(before.contains("dos bis")) << before.toStdString();
    ASSERT_FALSE(before.contains("QUIEN")) << "no connection has fired the trigger yet:\n" << before.toStdString();

    // Started ahead as at start-up, then connected and queried as the screens do.
    ASSERT_TRUE(first.Conectar(ProgramFolder() + "Datos"));
    EXPECT_EQ(first.SQLConnection.Execute("select count(*) from datos")->FieldByName("COUNT").AsInteger(), 2);
    try {
        first.SQLConnection.Execute("select n from escribe");
        ADD_FAILURE() << "the writing procedure must be refused";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("read-only transaction")) << e.what();
    }
    TDataModuleVeq second; // a plain Open, on a connection of its own
    EXPECT_EQ(second.SQLConnection.Execute("select texto from datos where id = 1")->FieldByName("TEXTO").AsString(),
              "uno");
    EXPECT_THROW(second.SQLConnection.Execute("select * from escribe"), EDatabaseError);

    EXPECT_EQ(Rows(), before);
}

TEST_F(NeverWritesTest, AnotherUserIsRefusedARWFileWhoseTriggersWouldRun)
{
    // The engine skips database triggers only for SYSDBA and the owner: for
    // anyone else the connect trigger would write, so the file is not opened.
    TDataModuleVeq m;
    m.SQLConnection.SetParamValue("User_Name", "intruso");
    try {
        m.Conectar(ProgramFolder() + "Datos");
        ADD_FAILURE() << "a non-owner attached a read-write file";
    } catch (const EDatabaseError& e) {
        const QString expected = QString::fromUtf8(
            "No se abre la base de datos %1 con el usuario intruso: el archivo no está marcado como de solo lectura, "
            "y solo su dueño o SYSDBA pueden conectarse sin ejecutar los disparadores de la base, que podrían "
            "escribir en ella.").arg(database);
        EXPECT_EQ(e.Message(), expected);
    }
    EXPECT_FALSE(m.Conectado());
    const QString rows = Rows();
    EXPECT_FALSE(rows.contains("INTRUSO")) << rows.toStdString();
    EXPECT_FALSE(rows.contains("QUIEN")) << rows.toStdString();

    // A file flagged read-only cannot be written: it opens for that user,
    // the deployment's sample database among them.
    const QString soloLectura = test::BuildDatabase(
        dir.filePath("Datos/Lectura.fdb"),
        {"create table datos (id integer); insert into datos values (7); grant select on datos to public;"}, true);
    TDataModuleVeq lector;
    lector.SQLConnection.SetParamValue("User_Name", "intruso");
    lector.SQLConnection.SetParamValue("Database", soloLectura);
    EXPECT_EQ(lector.SQLConnection.Execute("select id from datos")->FieldByName("ID").AsInteger(), 7);
    TDataModuleVeq muestra;
    muestra.SQLConnection.SetParamValue("User_Name", "intruso");
    ASSERT_TRUE(muestra.Conectar(test::DeployFolder() + "/Datos"));
    EXPECT_GT(muestra.SQLConnection.Execute("select count(*) from entidadmemorias")->Fields(0).AsInteger(), 100);
}

} // namespace
