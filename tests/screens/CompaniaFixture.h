/*
 * A test base for the company screens, holding one temporary folder per suite with two databases.
 * The main one runs the sample's schema and then kDatos. Its rows have null columns, activities
 * the activity table lacks, and indicators with only some values. The other, under Roto, has
 * tables that lack columns the screens read. Each test sets the program file, builds a main
 * window, connects, and can switch the connection to the broken file through UsarRoto.
 */
#pragma once
// A main window over a small database of companies, for the company screens:
// the sample's schema with rows of our own, and a broken database whose tables
// lack columns the screens read.
#include "platform/core/Paths.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Panel.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class CompaniaFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // The sample schema runs before kDatos, whose inserts fill the schema's tables.
        veq::test::BuildDataFdb(dir->path(), {veq::test::SourceText("sample/db/schema.sql"), kDatos});
        veq::test::BuildDatabase(dir->filePath("Roto/Data.fdb"), {kRoto});
        // Copies 06.rep and 09.rep into the folder.
        veq::test::DeployInto(dir->path(), {"06.rep", "09.rep"});
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        // The program file is set before the main window is built, so it starts in the temporary
        // folder.
        veq::SetProgramFile(dir->filePath("VeqViewer"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        {
            // Scoped so the messages from building the window end here and never reach mensajes.
            veq::MessageRecorder arranque; // no configuration document here
            main = std::make_unique<TFrmMain>();
        }
        // Connects after the window exists. TearDown frees the data module through main.
        DataModuleVeq = veq::test::ConnectTo(dir->path());
    }
    void TearDown() override
    {
        main.reset(); // frees the data module
        veq::SetProgramFile(QString());
        QLocale::setDefault(QLocale::system());
    }
    // The screens read the broken database from here on.
    void UsarRoto()
    {
        // Closed first so the next statement opens the broken file.
        DataModuleVeq->SQLConnection.Close();
        DataModuleVeq->SQLConnection.SetParamValue("Database", dir->filePath("Roto/Data.fdb"));
    }

    static inline QTemporaryDir* dir = nullptr;
    std::unique_ptr<TFrmMain> main;
    // Collects the messages the screens show during the test itself.
    veq::MessageRecorder mensajes;

    // Company 502 points at activity 9, and 103 at 77, neither of which exists. 104 and 105 have
    // null columns. Indicator 3 has no rows in findicadores, and company 101 fills one to four of
    // the indicator columns.
    static constexpr const char* kDatos =
        "insert into factividades values (1, 'Seguros generales');\n"
        "insert into factividades values (2, null);\n"
        "insert into ftipojuridico values (1, 'Sociedad anónima');\n"
        "insert into ftipojuridico values (2, null);\n"
        // without a representative
        "insert into entidadmemorias values (101, 'La Previsora del Sur Compañía de Seguros S.A.', 'La Previsora',"
        " 'Av. Corrientes 1234', 'C1043AAB', 'Buenos Aires', null, null, 'Inscripción N° 7', '4321-0000',"
        " '4321-0001', 2025, 3, 1, 1);\n"
        // with one: its activity need not exist
        "insert into entidadmemorias values (502, 'Reaseguradora Atlántica S.A.', 'Atlántica', 'San Martín 50',"
        " '2000', 'Rosario', 'Londres, Reino Unido', 'Juan Pérez', 'Inscripción N° 9', '0341-400000', null,"
        " 2024, 2, 9, 9);\n"
        // an activity the table lacks
        "insert into entidadmemorias values (103, 'Sin Actividad S.A.', 'Sin', 'Calle 1', '1000', 'Salta', null,"
        " null, null, null, null, 2025, 1, 77, 1);\n"
        // every column read NULL, without and with a representative
        "insert into entidadmemorias values (104, null, null, null, null, null, null, null, null, null, null,"
        " null, null, 2, 2);\n"
        "insert into entidadmemorias values (105, null, null, null, null, null, null, 'Ana Ruiz', null, null,"
        " null, null, null, null, null);\n"

        "insert into DATOSINDICADORES values (1, 'Solvencia');\n"
        "insert into DATOSINDICADORES values (2, 'Rentabilidad');\n"
        "insert into DATOSINDICADORES values (3, 'Sin nombres');\n"
        "insert into DATOSINDICADORES values (4, null);\n"
        "insert into findicadores values (4, null, null);\n"
        "insert into indicadores (ciaid, indicadorid) values (101, 4);\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Capital mínimo');\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Cobertura');\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Liquidez');\n"
        "insert into findicadores values (2, 'Indicadores de rentabilidad', 'Sobre primas');\n"
        "insert into findicadores values (2, 'Indicadores de rentabilidad', 'Sobre patrimonio');\n"
        "insert into indicadores (ciaid, indicadorid, indicador1, indicador2, indicador3, indicador4)"
        " values (101, 1, 1234.5678, -0.25, 98.1, 7);\n"
        "insert into indicadores (ciaid, indicadorid, indicador1, indicador2) values (101, 2, 12.5, -3);\n"
        "insert into indicadores (ciaid, indicadorid, indicador1, indicador2, indicador3) values (502, 1, 1.5, 2.5, 3.5);\n"
        "insert into indicadores (ciaid, indicadorid) values (104, 1);\n";

    // Each table keeps only a few columns. indicadores has just INDICADOR1 and INDICADOR2, and
    // entidadmemorias has no address or activity columns.
    static constexpr const char* kRoto =
        "create table entidadmemorias (CIAID integer, NOMBREREPRESENTANTE varchar(80), ENTIDAD varchar(80));\n"
        "insert into entidadmemorias values (101, 'Juan Pérez', 'Rota');\n"
        "create table DATOSINDICADORES (INDICADORID integer, DESCRIPCION varchar(60));\n"
        "insert into DATOSINDICADORES values (1, 'Solvencia');\n"
        "create table findicadores (INDICADORID integer, TIPOINDICADOR varchar(80), INDICADOR varchar(80));\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Capital mínimo');\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Cobertura');\n"
        "insert into findicadores values (1, 'Indicadores de solvencia', 'Liquidez');\n"
        "create table indicadores (CIAID integer, INDICADORID integer, INDICADOR1 numeric(9,4), INDICADOR2 numeric(9,4));\n"
        "insert into indicadores values (101, 1, 1, 2);\n";
};
