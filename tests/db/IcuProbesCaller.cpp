// A library in a folder of its own that opens a file beside itself: the
// loader expands $ORIGIN from the library that called dlopen.
#include <dlfcn.h>
#include <string>

extern "C" __attribute__((visibility("default"))) void* VeqOpenBesideCaller(const char* name)
{
    return dlopen(("$ORIGIN/" + std::string(name)).c_str(), RTLD_LAZY | RTLD_NOLOAD);
}
