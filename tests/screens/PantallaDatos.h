#pragma once
// A deployment of its own for the company data screens: the database built from
// the schema and the test's rows, the driver and the report templates beside
// the program, the main window (caption "Veq - Compañía activa <name>"), the
// data module and the chart windows.
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TFrmMain;
class QTreeWidgetItem;
namespace veq {
class TListView;
class TTreeView;
} // namespace veq

class PantallaDatos {
public:
    // `schema`: the schema's text; tests of a failing table pass it edited.
    explicit PantallaDatos(const QString& filas, const QString& schema = Esquema());
    ~PantallaDatos();

    static QString Esquema();
    // The schema without one table's CREATE statement.
    static QString EsquemaSin(const QString& tabla);
    void ElegirCompania(int ciaId, const QString& nombre);

    QTemporaryDir dir;
    std::unique_ptr<TFrmMain> main;
};

// Runs `inspeccionar` on the modal window that `abrir` opens, then closes it
// with Esc; false when no modal window came up.
bool EnVentanaModal(const std::function<void()>& abrir, const std::function<void(QWidget*)>& inspeccionar);

// The texts of an item's children, of a tree's top items, and of a list's rows
// ("first column | second column").
QStringList Hijos(const QTreeWidgetItem* n);
QStringList Raices(veq::TTreeView* t);
QStringList Filas(veq::TListView* l);
