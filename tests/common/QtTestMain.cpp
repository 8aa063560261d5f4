// GoogleTest main with the program's application object, so widget tests can
// create forms; tests run on the offscreen platform.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    veq::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
