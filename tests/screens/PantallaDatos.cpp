/*
 * Builds the deployment used by the company data screens' tests and provides helpers that read
 * trees, lists and modal windows. The constructor builds the database from the schema and rows,
 * copies three report templates and points the program path at the folder. It then creates the
 * main window, connects the data module and creates the two chart windows. The destructor frees
 * the chart windows, then the main window, then clears the program path, in that order.
 */
#include "PantallaDatos.h"

#include "platform/core/Paths.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"
#include "tests/db/DbFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

using namespace veq;

QString PantallaDatos::Esquema() { return test::SourceText("sample/db/schema.sql"); }

QString PantallaDatos::EsquemaSin(const QString& tabla)
{
    QString s = Esquema();
    // Removes text from "CREATE TABLE <tabla> (" up to the next semicolon, in any letter case. For
    // example, EsquemaSin("ramos") drops that one statement and leaves the rest of the schema.
    s.remove(QRegularExpression(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" \\([^;]*;"),
                                QRegularExpression::CaseInsensitiveOption));
    return s;
}

PantallaDatos::PantallaDatos(const QString& filas, const QString& schema)
{
    test::BuildDataFdb(dir.path(), {schema, filas});
    test::DeployInto(dir.path(), {"07.rep", "08.rep", "10.rep"});
    SetProgramFile(dir.filePath("VeqViewer"));
    {
        // The recorder exists only while the main window is built, so the start-up messages never
        // reach the tests' own recorders.
        MessageRecorder startUp; // no configuration document here
        main = std::make_unique<TFrmMain>();
    }
    main->FTituloOriginal = QStringLiteral("Veq");
    main->setWindowTitle(QStringLiteral("Veq"));
    // The connection is made only after the main window exists, so the window's own start-up does
    // not replace it.
    DataModuleVeq = test::ConnectTo(dir.path());
    FrmGrafico = new TFrmGrafico;
    FrmGraficoBarras = new TFrmGraficoBarras;
}

PantallaDatos::~PantallaDatos()
{
    delete FrmGrafico;
    FrmGrafico = nullptr;
    delete FrmGraficoBarras;
    FrmGraficoBarras = nullptr;
    main.reset(); // frees the data module
    SetProgramFile(QString());
}

void PantallaDatos::ElegirCompania(int ciaId, const QString& nombre)
{
    main->AsignarCompania(ciaId, main->FCiaCategoria, nombre);
}

bool EnVentanaModal(const std::function<void()>& abrir, const std::function<void(QWidget*)>& inspeccionar)
{
    bool visto = false;
    // The zero-delay timer fires once an event loop runs, which is inside `abrir` when it opens a
    // modal window. It inspects that window and closes it with Esc so `abrir` can return. If no
    // modal window is active then, `visto` stays false.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        visto = true;
        inspeccionar(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The timer is queued before `abrir` runs, so it is already pending when the modal window's
    // loop starts.
    abrir();
    return visto;
}

QStringList Hijos(const QTreeWidgetItem* n)
{
    QStringList out;
    for (int i = 0; i < n->childCount(); ++i)
        out << n->child(i)->text(0);
    return out;
}

QStringList Raices(veq::TTreeView* t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(0);
    return out;
}

QStringList Filas(veq::TListView* l)
{
    QStringList out;
    for (int i = 0; i < l->ItemCount(); ++i)
        out << l->ItemText(i, 0) + " | " + l->ItemText(i, 1);
    return out;
}
