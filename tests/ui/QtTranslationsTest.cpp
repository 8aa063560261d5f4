// Qt's own dialogs speak the user's language when Qt has it, Spanish otherwise.
#include "platform/ui/Application.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The texts of the file dialog's buttons and of the print preview's actions.
QStringList Textos()
{
    QStringList out;
    QFileDialog archivo;
    archivo.setOption(QFileDialog::DontUseNativeDialog);
    archivo.setAcceptMode(QFileDialog::AcceptOpen);
    for (QAbstractButton* b : archivo.findChild<QDialogButtonBox*>()->buttons())
        out << b->text();
    QPrintPreviewDialog vista;
    for (QAction* a : vista.findChildren<QAction*>())
        if (QStringList({QString::fromUtf8("Página siguiente"), "Next page", "Page suivante"}).contains(a->text()))
            out << a->text();
    return out;
}

} // namespace

TEST(QtTranslations, DialogsSpeakTheUsersLanguageOrElseSpanish)
{
    // the application object installed them for this run's locale, which names no language
    EXPECT_EQ(Textos(), QStringList({"&Abrir", "Cancelar", QString::fromUtf8("Página siguiente")}));

    veq::InstallQtTranslations(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(Textos(), QStringList({"&Ouvrir", "Annuler", "Page suivante"}));
    // a language Qt has no texts in
    veq::InstallQtTranslations(QLocale(QLocale::Swahili, QLocale::Kenya));
    EXPECT_EQ(Textos(), QStringList({"&Abrir", "Cancelar", QString::fromUtf8("Página siguiente")}));
    veq::InstallQtTranslations(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(Textos(), QStringList({"&Abrir", "Cancelar", QString::fromUtf8("Página siguiente")}));
    veq::InstallQtTranslations(QLocale::system());
}
