#include "platform/ui/Application.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTimer>
#include <QWidget>

namespace veq {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SetExceptionHandler(&ShowExceptionDialog);
    InstallQtTranslations(QLocale::system());
}

// No dialog without the application object.
TApplication::~TApplication() { SetExceptionHandler(nullptr); }

void InstallQtTranslations(const QLocale& locale)
{
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(qApp);
    // The C locale states no language: the program's own is Spanish.
    const bool ownLanguage = locale.language() != QLocale::C
        && translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    if (!ownLanguage && !translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator; // not installed: Qt's texts stay English
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

void InsertFontSubstitutes()
{
    // The forms name Windows fonts that do not exist here.
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

// The font database is shared by every thread and reads the system's list once.
TLecturaFuentes::TLecturaFuentes() : FHilo([] { QFontDatabase::families(); }) {}

TLecturaFuentes::~TLecturaFuentes() { FHilo.join(); }

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Reached only by an exception that a handler of ours let through Qt's frames.
    return RunGuarded(false, [&] { return QApplication::notify(receiver, event); });
}

namespace {

class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(QEventLoop& loop) : FLoop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        RunGuarded([&] {
            if (event->type() == QEvent::Paint)
                FLoop.quit(); // the loop returns once this paint is done
        });
        return false;
    }

private:
    QEventLoop& FLoop;
};

} // namespace

void ShowPainted(QWidget* window, int maxWaitMs)
{
    QEventLoop loop;
    TFirstPaint filter(loop);
    window->installEventFilter(&filter);
    QTimer::singleShot(maxWaitMs, &loop, &QEventLoop::quit);
    window->show();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window->removeEventFilter(&filter);
}

void ShowExceptionDialog(std::exception_ptr error)
{
    ShowException(ExceptionMessage(error));
}

} // namespace veq
