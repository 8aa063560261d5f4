// Qt's own dialogs speak the user's language when Qt has it, Spanish otherwise.
#include "platform/ui/Application.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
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

const QStringList kEspanol{"&Abrir", "Cancelar", QString::fromUtf8("Página siguiente")};

} // namespace

TEST(QtTranslations, DialogsSpeakTheGivenLanguageOrElseSpanish)
{
    const struct { QLocale local; QStringList textos; } casos[] = {
        {QLocale(QLocale::French, QLocale::France), {"&Ouvrir", "Annuler", "Page suivante"}},
        // the C locale names no language; Qt has no texts in Swahili
        {QLocale::c(), kEspanol},
        {QLocale(QLocale::Swahili, QLocale::Kenya), kEspanol},
        {QLocale(QLocale::Spanish, QLocale::Argentina), kEspanol},
        {QLocale(QLocale::French, QLocale::Canada), {"&Ouvrir", "Annuler", "Page suivante"}},
    };
    for (const auto& c : casos) {
        veq::InstallQtTranslations(c.local);
        EXPECT_EQ(Textos(), c.textos) << c.local.name().toStdString();
    }
    veq::InstallQtTranslations(QLocale::system());
}

// The application object installs them for the user's own locale: this test
// program runs itself again under each and reads what its dialogs say.
TEST(QtTranslations, TheApplicationFollowsTheUsersLocale)
{
    if (qEnvironmentVariableIsSet("VEQ_PRUEBA_TEXTOS")) {
        std::printf("TEXTOS=%s\n", Textos().join(QLatin1Char('|')).toUtf8().constData());
        return;
    }
    const struct { const char* local; QStringList textos; } casos[] = {
        {"fr_FR.UTF-8", {"&Ouvrir", "Annuler", "Page suivante"}},
        {"en_US.UTF-8", {"&Open", "Cancel", "Next page"}},
        {"es_AR.UTF-8", kEspanol},
        {"C.UTF-8", kEspanol},
        {"sw_KE.UTF-8", kEspanol},
    };
    for (const auto& c : casos) {
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("VEQ_PRUEBA_LOCAL", c.local);
        entorno.insert("VEQ_PRUEBA_TEXTOS", "1");
        hijo.setProcessEnvironment(entorno);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=QtTranslations.TheApplicationFollowsTheUsersLocale"});
        ASSERT_TRUE(hijo.waitForFinished(60000)) << c.local;
        const QString salida = QString::fromUtf8(hijo.readAllStandardOutput());
        const int desde = salida.indexOf("TEXTOS=");
        ASSERT_GE(desde, 0) << c.local << ": " << salida.toStdString();
        const QString linea = salida.mid(desde + 7).section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(linea.split(QLatin1Char('|')), c.textos) << c.local;
    }
}
