#include "driver/FbClient.h"

#include "platform/core/PoliticaCarpetas.h"

#include <firebird/Interface.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VEQ_FIREBIRD_ROOT
#define VEQ_FIREBIRD_ROOT "/usr/lib/x86_64-linux-gnu/firebird/3.0"
#endif

namespace veq::fb {

namespace {

// SuperClassic lets several processes (two viewers, parallel tests) share one
// file; only the embedded engine is asked, never a server. Nothing traces the
// engine here, so its trace plugin is not loaded at each attach.
const char kFirebirdConf[] =
    "# Written by the VeqViewer database driver.\n"
    "ServerMode = SuperClassic\n"
    "Providers = Engine12\n"
    "UdfAccess = None\n"
    "TracePlugin = \n";

// A folder that only this user can change: no link, ours, nobody else may
// write in it. Otherwise `why` says what is wrong with it.
bool isOwnDir(const std::string& path, std::string& why)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        why = std::strerror(errno);
    else
        why = carpetas::NoPropia(st);
    return why.empty();
}

bool makeOwnDir(const std::string& path, std::string& why)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return false;
    }
    return isOwnDir(path, why);
}

// Why the engine's folder could not be had, for the error that follows.
std::string runtimeFolderProblem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaced by rename so a process starting beside us never reads half a file.
bool writeFileAtomically(const std::string& path, const std::string& text)
{
    if (readFile(path) == text)
        return true;
    const std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    return rename(tmp.c_str(), path.c_str()) == 0;
}

void linkInto(const std::string& folder, const char* name)
{
    const std::string target = std::string(VEQ_FIREBIRD_ROOT) + "/" + name;
    const std::string link = folder + "/" + name;
    char buf[4096];
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    if (n >= 0 && std::string(buf, size_t(n)) == target)
        return;
    // Made aside and renamed over, so a process starting beside us never misses it.
    const std::string tmp = link + "." + std::to_string(getpid()) + ".tmp";
    unlink(tmp.c_str());
    if (symlink(target.c_str(), tmp.c_str()) == 0 && rename(tmp.c_str(), link.c_str()) != 0)
        unlink(tmp.c_str());
}

bool prepareEnvironment(std::string& error)
{
    const std::string base = RuntimeFolder();
    const std::string lock = base + "/lock";
    const std::string root = base + "/firebird";
    if (base.empty()) {
        error = "no se puede crear la carpeta del motor " + runtimeFolderProblem;
        return false;
    }
    std::string why;
    for (const std::string& folder : {lock, root})
        if (!makeOwnDir(folder, why)) {
            error = "no se puede crear la carpeta del motor " + folder + " (" + why + ")";
            return false;
        }
    if (!writeFileAtomically(root + "/firebird.conf", kFirebirdConf)) {
        error = "no se puede escribir " + root + "/firebird.conf";
        return false;
    }
    for (const char* name : {"plugins", "intl", "firebird.msg", "plugins.conf"})
        linkInto(root, name);
    setenv("FIREBIRD", root.c_str(), 1);
    setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    return true;
}

// Removes the folders "<prefix><mark>-XXXXXX" of the user's own in `place`
// whose viewer, one of this host's, has ended: they were taken in place of a
// blocked name.
void removeEndedViewersFolders(const std::string& place, const std::string& prefix)
{
    DIR* dir = opendir(place.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = place + "/" + name;
        std::string why;
        if (carpetas::DeVisorTerminado(name.substr(prefix.size())) && isOwnDir(path, why)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    closedir(dir);
}

} // namespace

namespace {

// The user's folder for the engine, or one of the user's own beside it.
std::string UsersFolder()
{
    std::string why;
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg && isOwnDir(xdg, why) && access(xdg, W_OK) == 0) {
        const std::string base = std::string(xdg) + "/veqviewer";
        if (makeOwnDir(base, why))
            return base;
    }
    const char* tmpdir = getenv("TMPDIR");
    const std::string tmp = tmpdir && *tmpdir ? tmpdir : "/tmp";
    const std::string name = "veqviewer-" + std::to_string(carpetas::Usuario());
    const std::string base = tmp + "/" + name;
    removeEndedViewersFolders(tmp, name + "-");
    if (makeOwnDir(base, why))
        return base;
    // Another user may have made that name first: a folder of our own under
    // a name nobody can take ahead of us, named after this viewer so that
    // a later start removes it once the viewer has ended.
    std::string unique = base + "-" + carpetas::Marca() + "-XXXXXX";
    if (mkdtemp(unique.data())) {
        std::fprintf(stderr, "VeqViewer: %s no puede ser la carpeta del motor (%s); se usa %s\n", base.c_str(),
                     why.c_str(), unique.c_str());
        return unique;
    }
    runtimeFolderProblem = base + " (" + why + "), ni otra de nombre único a su lado (" + std::strerror(errno) + ")";
    return std::string();
}

} // namespace

std::string RuntimeFolder()
{
    // The engine takes a lock owner whose pid it cannot see for dead: its lock
    // tables are shared only by the processes of one pid namespace of one boot.
    static const std::string folder = [] {
        const std::string base = UsersFolder();
        if (base.empty())
            return base;
        const std::string own = base + "/" + carpetas::Dominio();
        std::string why;
        if (makeOwnDir(own, why))
            return own;
        runtimeFolderProblem = own + " (" + why + ")";
        return std::string();
    }();
    return folder;
}

namespace {

struct Loaded {
    void* Handle;
    Firebird::IMaster* Master;
};

std::mutex loadedMutex;
std::map<std::string, Loaded> loaded;

} // namespace

Firebird::IMaster* LoadClient(const std::string& libraryName, std::string& error)
{
    std::lock_guard<std::mutex> guard(loadedMutex);
    if (auto it = loaded.find(libraryName); it != loaded.end())
        return it->second.Master;
    if (!prepareEnvironment(error))
        return nullptr;
    void* handle = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "no se puede cargar la biblioteca cliente " + libraryName
                + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    using MasterFunc = Firebird::IMaster* (*)();
    auto entry = reinterpret_cast<MasterFunc>(dlsym(handle, "fb_get_master_interface"));
    Firebird::IMaster* master = entry ? entry() : nullptr;
    if (!master) {
        error = "la biblioteca " + libraryName + " no es un cliente de Firebird 3 (le falta fb_get_master_interface)";
        return nullptr;
    }
    loaded[libraryName] = {handle, master};
    return master;
}

void* ClientSymbol(const std::string& libraryName, const char* symbol)
{
    std::lock_guard<std::mutex> guard(loadedMutex);
    const auto it = loaded.find(libraryName);
    return it == loaded.end() ? nullptr : dlsym(it->second.Handle, symbol);
}

} // namespace veq::fb
