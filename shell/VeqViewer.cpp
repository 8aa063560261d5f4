// Main routine.
#include "platform/ui/Application.h"

#include <QLabel>

int main(int argc, char** argv)
{
    veq::TApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("VeqViewer"));
    placeholder.show();
    return app.exec();
}
