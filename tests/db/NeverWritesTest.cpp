// The program never writes the database. The engine writes a file not flagged
// read-only as soon as it attaches it (header page, transaction inventory), so
// such a file is not opened, for any user; a file flagged read-only stays as
// it was, also with a connect trigger and a selectable procedure that write.
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QCryptographicHash>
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

std::string Sha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "unreadable";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

// As the refusal tells the user to; false with the tool's output on failure.
::testing::AssertionResult FlagReadOnly(const QString& database)
{
    QProcess gfix;
    gfix.start("gfix", {"-user", "SYSDBA", "-mode", "read_only", database});
    if (!gfix.waitForFinished(60000) || gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        return ::testing::AssertionFailure() << "gfix: " << gfix.errorString().toStdString() << ' '
                                             << gfix.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

class NeverWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::DeployInto(dir.path());
        SetProgramFile(dir.filePath("VeqViewer"));
    }
    void TearDown() override { SetProgramFile(QString()); }

    QTemporaryDir dir;
};

TEST_F(NeverWritesTest, AFileNotFlaggedReadOnlyIsRefusedToEveryUserAndStaysAsItWas)
{
    const QString database = test::BuildDatabase(dir.filePath("Datos/Data.fdb"), {QString::fromUtf8(kEscribe)}, false);
    const std::string before = Sha256(database);
    const QString expected =
        QString::fromUtf8("No se abre la base de datos \"%1\": el archivo no está marcado como de solo lectura, y el "
                          "motor escribe en él con solo abrirlo. Márquelo como de solo lectura con esta orden y "
                          "vuelva a iniciar el programa:\n\ngfix -user SYSDBA -mode read_only \"%1\"")
            .arg(database);
    // The owner and SYSDBA as much as anyone else; started ahead as at
    // start-up, or opened at once.
    for (const char* user : {"sysdba", "intruso"})
        for (bool started : {true, false}) {
            SCOPED_TRACE(std::string(user) + (started ? ", started ahead" : ""));
            TDataModuleVeq m;
            m.SQLConnection.SetParamValue("User_Name", user);
            if (started)
                m.SQLConnection.StartOpen();
            try {
                m.Conectar(ProgramFolder() + "Datos");
                ADD_FAILURE() << "a read-write file was opened";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), expected);
            }
            EXPECT_FALSE(m.Conectado());
            // A query tries to open it again, and is refused alike.
            EXPECT_THROW(m.SQLConnection.Execute("select count(*) from datos"), EDatabaseError);
        }
    EXPECT_EQ(Sha256(database), before);

    // Flagged as the message says, it opens.
    ASSERT_TRUE(FlagReadOnly(database));
    TDataModuleVeq m;
    ASSERT_TRUE(m.Conectar(ProgramFolder() + "Datos"));
    EXPECT_EQ(m.SQLConnection.Execute("select count(*) from datos")->FieldByName("COUNT").AsInteger(), 2);
}

TEST_F(NeverWritesTest, AReadOnlyFileStaysAsItWasAfterTheProgramsQueries)
{
    // Flagged after its connect trigger was made: a trigger would write on
    // every attach that runs it.
    const QString database = test::BuildDatabase(dir.filePath("Datos/Data.fdb"), {QString::fromUtf8(kEscribe)}, false);
    ASSERT_TRUE(FlagReadOnly(database));
    const std::string before = Sha256(database);
    {
        // Started ahead as at start-up, then connected and queried as the screens do.
        TDataModuleVeq first;
        first.SQLConnection.StartOpen();
        ASSERT_TRUE(first.Conectar(ProgramFolder() + "Datos"));
        EXPECT_EQ(first.SQLConnection.Execute("select count(*) from bitacora")->FieldByName("COUNT").AsInteger(), 0);
        try {
            first.SQLConnection.Execute("select n from escribe");
            ADD_FAILURE() << "the writing procedure must be refused";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("read-only")) << e.what();
        }
        TDataModuleVeq second; // a plain Open, on a connection of its own
        EXPECT_EQ(second.SQLConnection.Execute("select texto from datos where id = 1")->FieldByName("TEXTO").AsString(),
                  "uno");
        EXPECT_THROW(second.SQLConnection.Execute("select * from escribe"), EDatabaseError);
    }
    EXPECT_EQ(Sha256(database), before);

    // Any user may read a file flagged read-only, the deployment's sample among them.
    const QString lectura = test::BuildDatabase(
        dir.filePath("Datos/Lectura.fdb"),
        {"create table datos (id integer); insert into datos values (7); grant select on datos to public;"});
    const std::string lecturaAntes = Sha256(lectura);
    {
        TDataModuleVeq lector;
        lector.SQLConnection.SetParamValue("User_Name", "intruso");
        lector.SQLConnection.SetParamValue("Database", lectura);
        EXPECT_EQ(lector.SQLConnection.Execute("select id from datos")->FieldByName("ID").AsInteger(), 7);
        TDataModuleVeq muestra;
        muestra.SQLConnection.SetParamValue("User_Name", "intruso");
        ASSERT_TRUE(muestra.Conectar(test::DeployFolder() + "/Datos"));
        EXPECT_GT(muestra.SQLConnection.Execute("select count(*) from entidadmemorias")->Fields(0).AsInteger(), 100);
    }
    EXPECT_EQ(Sha256(lectura), lecturaAntes);
}

} // namespace
