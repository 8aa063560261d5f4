// The engine's search for ICU through this program's dlopen.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>

namespace {

std::string RealPath(const char* path)
{
    char buf[PATH_MAX];
    return realpath(path, buf) ? std::string(buf) : std::string();
}

// Bare file name of the ICU common library this process already has (Qt's), or "".
std::string LoadedIcuName()
{
    std::string name;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* slash = std::strrchr(info->dlpi_name, '/');
            const char* base = slash ? slash + 1 : info->dlpi_name;
            if (std::strncmp(base, "libicuuc.so.", 12) == 0)
                *static_cast<std::string*>(data) = base;
            return 0;
        },
        &name);
    return name;
}

} // namespace

extern "C" void* VeqOpenBesideCaller(const char* name);

TEST(IcuProbes, LibrariesLoadedLaterReachThisProgramsDlopen)
{
    // What a library loaded later (the engine) binds its dlopen calls to.
    Dl_info info = {};
    ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "dlopen"), &info), 0);
    EXPECT_EQ(RealPath(info.dli_fname), RealPath("/proc/self/exe"));
}

TEST(IcuProbes, TheLoaderSeesTheLibraryThatCalled)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer runtime's own dlopen calls the loader itself, so the loader sees the runtime";
#else
    // Already loaded, so found only when $ORIGIN is the caller library's folder
    // and not this program's (where the pass-through's frame would point).
    Dl_info info = {};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&VeqOpenBesideCaller), &info), 0);
    const char* slash = std::strrchr(info.dli_fname, '/');
    ASSERT_NE(slash, nullptr);
    void* handle = VeqOpenBesideCaller(slash + 1);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (handle)
        dlclose(handle);
#endif
}

TEST(IcuProbes, MissingVersionsFailWithTheLoadersMessageAndPresentOnesLoad)
{
    for (const char* missing : {"libicuuc.so.4_19", "libicui18n.so.519", "libicuuc.so.7"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(dlopen(missing, RTLD_LAZY), nullptr);
        const char* why = dlerror();
        ASSERT_NE(why, nullptr);
        EXPECT_NE(std::strstr(why, missing), nullptr) << why;
    }
    const std::string present = LoadedIcuName();
    if (present.empty())
        GTEST_SKIP() << "no ICU library loaded in this process";
    void* handle = dlopen(present.c_str(), RTLD_LAZY);
    EXPECT_NE(handle, nullptr) << dlerror();
    const std::string i18n = "libicui18n.so." + present.substr(12);
    void* i18nHandle = dlopen(i18n.c_str(), RTLD_LAZY);
    EXPECT_NE(i18nHandle, nullptr) << dlerror();
    if (handle)
        dlclose(handle);
    if (i18nHandle)
        dlclose(i18nHandle);
}

// Answered without the loader, a missing version still reads as the loader
// reports errors: once, and never over a later error of the loader's own.
TEST(IcuProbes, TheAnsweredFailureReadsAsTheLoadersError)
{
    dlerror(); // nothing pending
    EXPECT_EQ(dlopen("libicuuc.so.4_19", RTLD_LAZY), nullptr);
    const char* why = dlerror();
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, "libicuuc.so.4_19: cannot open shared object file: No such file or directory");
    EXPECT_EQ(dlerror(), nullptr) << "given once";

    // A failed lookup after it is the newer error.
    EXPECT_EQ(dlopen("libicuuc.so.4_19", RTLD_LAZY), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "veq_no_such_symbol"), nullptr);
    why = dlerror();
    ASSERT_NE(why, nullptr);
    EXPECT_NE(std::strstr(why, "veq_no_such_symbol"), nullptr) << why;
    EXPECT_EQ(dlerror(), nullptr);

    // A call that reaches the loader and succeeds leaves no error behind.
    EXPECT_EQ(dlopen("libicuuc.so.4_19", RTLD_LAZY), nullptr);
    void* self = dlopen(nullptr, RTLD_LAZY);
    EXPECT_NE(self, nullptr);
    EXPECT_EQ(dlerror(), nullptr);
    dlclose(self);

    // An older error of the loader's is not what the answered failure reports.
    EXPECT_EQ(dlopen("/nonexistent/libveq.so", RTLD_LAZY), nullptr);
    EXPECT_EQ(dlopen("libicui18n.so.519", RTLD_LAZY), nullptr);
    why = dlerror();
    ASSERT_NE(why, nullptr);
    EXPECT_NE(std::strstr(why, "libicui18n.so.519"), nullptr) << why;
}
