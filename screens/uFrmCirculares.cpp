/*
 * Lists circulars from the circulares table and opens one as a Word document in a viewer screen.
 * cbFiltro chooses all rows, a topic search or a search in the documents' text, and only the two
 * searches enable edtFiltro. Buscar builds the statement in Sentencia, and Listar refills the
 * list. The event filter turns a double click or Enter on the list into opening the selected
 * circular, and turns the viewer's Close into showing this screen again, which stays hidden
 * meanwhile.
 */
#include "screens/uFrmCirculares.h"

#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/core/Trim.h"
#include "platform/sql/FieldText.h"
#include "platform/ui/Actualizacion.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvGradient.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uAnfitrion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <limits>

TFrmCirculares* FrmCirculares = nullptr;

namespace {

bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

const QString kTodas = QStringLiteral("select * from circulares order by circular");

// The typed text as a LIKE pattern: "*" is "%", a to z upper-cased, nothing else
// touched; quoted as one literal with its quotes doubled.
QString LiteralPatron(const QString& texto)
{
    QString p = texto;
    p.replace(QLatin1Char('*'), QLatin1Char('%'));
    // Only ASCII a to z are upper-cased, so "*año*" gives %AñO%.
    for (QChar& c : p)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    // Quotes are doubled after the other changes, so o'h gives 'O''H' as one SQL literal.
    p.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + p + QLatin1Char('\'');
}

// A date cell: empty for the 1899 "no date" and for a text that is no date,
// else the date as read; a time of day after it stays out of the cell.
QString TextoFecha(const QString& texto)
{
    const QString fecha = veq::DatePart(texto);
    if (fecha.isEmpty() || QLocale().toDate(fecha, veq::ShortDateFormat()).year() == 1899)
        return QString();
    return fecha;
}

} // namespace

TFrmCirculares::TFrmCirculares(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmCirculares"), TMarcoPantalla(3).ConImpresion().ConCierre("dxButton21"), parent)
{
    setWindowTitle(QStringLiteral("FrmCirculares"));
    JvgLabel1->setText(QStringLiteral("Circulares"));
    resize(688, 453);

    QWidget* cuerpo = Cuerpo();
    // design places less the 41-pixel header; the body ends above the close button's row
    auto* anclas = new veq::TAnclas(cuerpo, QSize(688, 372));

    Label1 = new QLabel(QStringLiteral("Mostrar las siguientes circulares"), cuerpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    anclas->Colocar(Label1, QRect(8, 15, 158, 14));

    cbFiltro = new QComboBox(cuerpo);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems({QStringLiteral("Todas"), QStringLiteral("Donde el TEMA contenga las siguientes palabras"),
                        QStringLiteral("Donde el TEXTO contenga las siguientes palabras")});
    cbFiltro->setCurrentIndex(0);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, [this] { veq::RunGuarded([&] { cbFiltroChange(); }); });
    anclas->Colocar(cbFiltro, QRect(168, 11, 361, 21));

    Label2 = new QLabel(QStringLiteral("Texto a buscar"), cuerpo);
    Label2->setObjectName(QStringLiteral("Label2"));
    anclas->Colocar(Label2, QRect(8, 38, 158, 14));

    edtFiltro = new QLineEdit(cuerpo);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setEnabled(false);
    edtFiltro->setMaxLength(std::numeric_limits<int>::max());
    anclas->Colocar(edtFiltro, QRect(168, 34, 513, 21), veq::akLeft | veq::akTop | veq::akRight);

    Label3 = new QLabel(QStringLiteral("Utilice asteriscos (*) antes y después de cada palabra a buscar"), cuerpo);
    Label3->setObjectName(QStringLiteral("Label3"));
    anclas->Colocar(Label3, QRect(168, 59, 420, 14));

    dxButtonBuscar = new veq::TdxButton2(cuerpo);
    dxButtonBuscar->setObjectName(QStringLiteral("dxButtonBuscar"));
    dxButtonBuscar->SetCaption(QStringLiteral("&Buscar"));
    dxButtonBuscar->OnClick = [this] { veq::RunGuarded([&] { dxButtonBuscarClick(); }); };
    anclas->Colocar(dxButtonBuscar, QRect(608, 63, 73, 25), veq::akTop | veq::akRight);

    lvCirculares = new QTreeWidget(cuerpo);
    lvCirculares->setObjectName(QStringLiteral("lvCirculares"));
    lvCirculares->setRootIsDecorated(false);
    lvCirculares->setItemsExpandable(false);
    lvCirculares->setUniformRowHeights(true);
    lvCirculares->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCirculares->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCirculares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCirculares->setHeaderLabels({QStringLiteral("Circular"), QStringLiteral("Fecha"), QStringLiteral("Resolución"),
                                   QStringLiteral("Fecha Res."), QStringLiteral("Tema")});
    // Only the first four columns get a width; Tema stretches over the rest.
    const int anchos[] = {60, 70, 70, 70};
    for (int i = 0; i < 4; ++i)
        lvCirculares->setColumnWidth(i, anchos[i]);
    for (int i = 1; i <= 3; ++i)
        lvCirculares->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    lvCirculares->header()->setStretchLastSection(true);
    // Double clicks land on the viewport and key presses on the tree itself, so both carry the
    // filter.
    lvCirculares->viewport()->installEventFilter(this);
    lvCirculares->installEventFilter(this);
    anclas->Colocar(lvCirculares, QRect(8, 95, 673, 273), veq::akLeft | veq::akTop | veq::akRight | veq::akBottom);

    setTabOrder(cbFiltro, edtFiltro);
    setTabOrder(edtFiltro, dxButtonBuscar);
    setTabOrder(dxButtonBuscar, lvCirculares);
    setTabOrder(lvCirculares, BotonCerrar);
}

TFrmCirculares::~TFrmCirculares() { delete FVisor; }

void TFrmCirculares::cbFiltroChange() { edtFiltro->setEnabled(cbFiltro->currentIndex() != 0); }

QString TFrmCirculares::Sentencia()
{
    const QString texto = edtFiltro->text();
    // A search with blank text lists all circulars, as the Todas choice does.
    if (cbFiltro->currentIndex() == 0 || veq::Trim(texto).isEmpty())
        return kTodas;
    const QString patron = LiteralPatron(texto);
    if (cbFiltro->currentIndex() == 1)
        return QStringLiteral("select * from circulares where TEMABUSQUEDA like ") + patron
            + QStringLiteral(" order by circular");

    QString condicion;
    {
        // The text search matches CONTENIDO in documentos and turns each matching document's
        // leading digits into a circular number. The braces end this result set before the
        // statement is built.
        auto documentos = Conexion().Execute(
            QStringLiteral("select documento from documentos where CONTENIDO like ") + patron
            + QStringLiteral(" order by documento"));
        bool conTermino = false;
        for (; !documentos->Eof(); documentos->Next()) {
            // An " or " is added before each row that follows a numbered row, and a row without a
            // number adds nothing itself. Example: 12.doc, x.doc and 15.doc give "circular = 12 or
            // circular = 15". With x.doc last, the result is "circular = 12 or ", and the trailing
            // "or" is cut below.
            if (conTermino)
                condicion += QStringLiteral(" or ");
            const QString numero = NumeroDocumento(documentos->FieldByName(QStringLiteral("documento")).AsString());
            conTermino = !numero.isEmpty();
            if (conTermino)
                condicion += QStringLiteral("circular = ") + numero;
        }
    }
    // rows without a number at the end leave a dangling "or"
    if (veq::Trim(condicion).endsWith(QLatin1String("or")))
        condicion.chop(3);
    if (!condicion.isEmpty())
        return QStringLiteral("select * from circulares where ") + condicion + QStringLiteral(" order by circular");
    // No matching document had a number, so the user is told and the whole list is shown.
    veq::MessageDlg(QStringLiteral("No se han encontrado documentos con dicho texto"), veq::TMsgDlgType::mtInformation,
                    veq::mbOK);
    return kTodas;
}

void TFrmCirculares::dxButtonBuscarClick() { Listar(Sentencia()); }

void TFrmCirculares::Listar(const QString& Sentencia)
{
    // The statement runs before the list is cleared, so a failing one leaves the previous rows in
    // place.
    auto filas = Conexion().Execute(Sentencia);
    veq::TActualizacion bracket(lvCirculares);
    lvCirculares->clear();
    // Rows are built apart and added to the tree in one call.
    QList<QTreeWidgetItem*> items;
    for (; !filas->Eof(); filas->Next()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, filas->FieldByName(QStringLiteral("CIRCULAR")).AsString());
        item->setText(1, TextoFecha(filas->FieldByName(QStringLiteral("FECHACIRCULAR")).AsString()));
        const QString resolucion = filas->FieldByName(QStringLiteral("RESOLUCION")).AsString();
        // A resolution that trims to "0" is shown as an empty cell.
        item->setText(2, veq::Trim(resolucion) == QLatin1String("0") ? QString() : resolucion);
        item->setText(3, TextoFecha(filas->FieldByName(QStringLiteral("FECHARESOLUCION")).AsString()));
        item->setText(4, filas->FieldByName(QStringLiteral("TEMA")).AsString());
        for (int i = 1; i <= 3; ++i)
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvCirculares->addTopLevelItems(items);
}

QString TFrmCirculares::NumeroDocumento(const QString& Documento)
{
    // Takes leading ASCII digits only: "0123.doc" gives "0123", and a name starting with a letter
    // gives an empty string.
    int n = 0;
    while (n < Documento.size() && Documento.at(n) >= QLatin1Char('0') && Documento.at(n) <= QLatin1Char('9'))
        ++n;
    return Documento.left(n);
}

void TFrmCirculares::lvCircularesDblClick()
{
    QTreeWidgetItem* item = lvCirculares->currentItem();
    // A current item that is not selected opens nothing.
    if (!item || !item->isSelected())
        return;
    // A viewer from an earlier opening is deleted before its replacement is made.
    delete FVisor;
    FVisor = new TFrmDocWordsInt(nullptr);
    FVisor->setObjectName(QStringLiteral("VisorCircular"));
    // its closing is VisorClose
    FVisor->installEventFilter(this);

    // The path joins Docs with the Circular column plus .doc through ProgramSubPath, so the file
    // is named after the circular's number.
    const QString ruta = veq::ProgramSubPath(QStringLiteral("Docs"), item->text(0) + QStringLiteral(".doc"));
    FVisor->JvGradient->SetStartColor(JvGradient->StartColor());
    FVisor->JvGradient->SetEndColor(JvGradient->EndColor());
    FVisor->JvgLabel1->setText(JvgLabel1->text());
    FVisor->setParent(parentWidget());
    // This screen is hidden and the viewer shown only when the file exists. Otherwise the viewer
    // stays made but unshown until the next opening or the close replaces or deletes it.
    if (QFileInfo(ruta).isFile()) {
        hide();
        FVisor->Show();
        FVisor->CargarDocumento(ruta, true);
    } else {
        veq::ShowMessage(QStringLiteral("El archivo ") + ruta + QStringLiteral(" no existe"));
    }
}

// Brings this screen back when the viewer closes, since opening a circular hid it.
void TFrmCirculares::VisorClose() { Show(); }

void TFrmCirculares::closeEvent(QCloseEvent* event)
{
    veq::RunGuarded([&] {
        // The viewer goes with this screen: it is closed, then deleted.
        if (FVisor) {
            FVisor->Close();
            delete FVisor;
        }
    });
    TFrmMarco::closeEvent(event);
}

bool TFrmCirculares::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvCirculares->viewport() && event->type() == QEvent::MouseButtonDblClick)
        veq::RunGuarded([&] { lvCircularesDblClick(); });
    else if (watched == lvCirculares && event->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(event))) {
        // Enter opens the circular as a double click does, once however long it is held
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            veq::RunGuarded([&] { lvCircularesDblClick(); });
        // The Enter press is consumed here, so the tree does not also act on it.
        return true;
    } else if (FVisor && watched == FVisor && event->type() == QEvent::Close)
        veq::RunGuarded([&] { VisorClose(); });
    return TFrmMarco::eventFilter(watched, event);
}

// No parameters are passed, so the host's default applies, which for report 4 means no company.
void TFrmCirculares::SpeedButton2Click() { Anfitrion().ImprimirReporte({4, this}); }
