// At its first attach the embedded engine looks for the ICU libraries by
// trying some 470 versioned names (libicuuc.so.4, libicuuc.so.4_19, ...) with
// dlopen until one loads. Each failing bare name makes the loader map and
// unmap its cache, which is slow where unmapping is costly (virtual machines):
// about half a millisecond each, most of the attach. Linked into every
// program of ours and exported, this dlopen answers such a name at once when
// no library folder holds a file of that name, without entering the loader
// (whose lock the rest of start-up loads its libraries under), and dlerror
// then gives the loader's message for it; every other call, and every ICU
// name that does exist, goes to the system's dlopen unchanged.
#include <dirent.h>
#include <dlfcn.h>
#include <glob.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using DlopenFunc = void* (*)(const char*, int);

bool IsIcuName(const char* file)
{
    return std::strchr(file, '/') == nullptr &&
           (std::strncmp(file, "libicuuc.so.", 12) == 0 || std::strncmp(file, "libicui18n.so.", 14) == 0);
}

void AddConfFolders(const std::string& conf, std::vector<std::string>& folders, int depth)
{
    std::ifstream in(conf);
    std::string line;
    while (depth < 8 && std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        line = line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
        if (line.compare(0, 8, "include ") == 0 || line.compare(0, 8, "include\t") == 0) {
            std::string pattern = line.substr(8);
            pattern = pattern.substr(pattern.find_first_not_of(" \t"));
            if (pattern[0] != '/')
                pattern = conf.substr(0, conf.rfind('/') + 1) + pattern;
            glob_t found = {};
            if (glob(pattern.c_str(), 0, nullptr, &found) == 0)
                for (size_t i = 0; i < found.gl_pathc; ++i)
                    AddConfFolders(found.gl_pathv[i], folders, depth + 1);
            globfree(&found);
        } else if (line[0] == '/') {
            folders.push_back(line);
        }
    }
}

// The folders the loader searches for a bare name from a library without a
// search path of its own: LD_LIBRARY_PATH, those of its cache, the defaults,
// each with its hardware-specific subfolders.
std::vector<std::string> LibraryFolders()
{
    std::vector<std::string> folders;
    if (const char* env = std::getenv("LD_LIBRARY_PATH")) {
        std::string list = env;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = list.find_first_of(":;", start);
            const std::string folder = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            folders.push_back(folder.empty() ? std::string(".") : folder);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    AddConfFolders("/etc/ld.so.conf", folders, 0);
    for (const char* folder : {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib",
                               "/usr/lib"})
        folders.push_back(folder);
    const size_t plain = folders.size();
    for (size_t i = 0; i < plain; ++i) {
        glob_t found = {};
        if (glob((folders[i] + "/glibc-hwcaps/*").c_str(), GLOB_ONLYDIR, nullptr, &found) == 0)
            for (size_t j = 0; j < found.gl_pathc; ++j)
                folders.push_back(found.gl_pathv[j]);
        globfree(&found);
    }
    return folders;
}

// Names of the ICU files in the library folders, read once.
const std::set<std::string>& IcuFiles()
{
    static const std::set<std::string> files = [] {
        std::set<std::string> names;
        // A folder reached under several names (/lib is /usr/lib on merged
        // systems) is read once: the largest hold some 1,500 files.
        std::set<std::pair<dev_t, ino_t>> read;
        for (const std::string& folder : LibraryFolders()) {
            struct stat st;
            if (stat(folder.c_str(), &st) != 0 || !read.insert({st.st_dev, st.st_ino}).second)
                continue;
            DIR* dir = opendir(folder.c_str());
            if (!dir)
                continue;
            while (const dirent* entry = readdir(dir))
                if (std::strncmp(entry->d_name, "libicu", 6) == 0)
                    names.insert(entry->d_name);
            closedir(dir);
        }
        return names;
    }();
    return files;
}

using DlerrorFunc = char* (*)();

DlerrorFunc RealDlerror()
{
    static const DlerrorFunc real = reinterpret_cast<DlerrorFunc>(dlsym(RTLD_NEXT, "dlerror"));
    return real;
}

// The message of this thread's last failure answered here, until dlerror
// gives it or a call reaches the loader.
thread_local bool failed = false;
thread_local char failure[320];

// Fails as the loader would, with its message for a missing file.
__attribute__((noinline)) void* FailAtOnce(const char* file)
{
    RealDlerror()(); // an older error is not the one dlerror should give now
    std::snprintf(failure, sizeof failure, "%s: cannot open shared object file: No such file or directory", file);
    failed = true;
    return nullptr;
}

// Out of line, so that dlopen itself keeps no object on its stack: one would
// need clean-up after the call (an instrumented build's stack redzones among
// them) and so forbid the tail call.
__attribute__((noinline)) bool AnswerAtOnce(const char* file)
{
    if (file && IsIcuName(file) && IcuFiles().count(file) == 0)
        return true;
    failed = false; // the loader's own result follows
    return false;
}

} // namespace

// The system's dlopen takes the calling library from its return address (for
// that library's search path and $ORIGIN): every pass-through is a tail call,
// so it sees the true caller. GCC makes tail calls only when optimising, so
// the build compiles this file optimised whatever the build type.
#if defined(__clang__)
#define VEQ_TAIL_CALL [[clang::musttail]] return
#else
#define VEQ_TAIL_CALL return
#endif

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode)
{
    static const DlopenFunc real = reinterpret_cast<DlopenFunc>(dlsym(RTLD_NEXT, "dlopen"));
    if (AnswerAtOnce(file))
        return FailAtOnce(file);
    VEQ_TAIL_CALL real(file, mode);
}

// The loader's error if one came since (a failed dlsym), else ours.
extern "C" __attribute__((visibility("default"))) char* dlerror()
{
    char* error = RealDlerror()();
    if (error || !failed) {
        failed = false;
        return error;
    }
    failed = false;
    return failure;
}
