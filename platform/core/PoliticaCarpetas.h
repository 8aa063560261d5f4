#pragma once
// What the driver and the platform take for a folder of the user's own, and how
// a folder a viewer made under a shared place names that viewer. Without Qt:
// the database driver uses it too.
//
// A folder is the user's own when it is no link, belongs to the user and
// nobody else may write in it; any other is not used. A viewer's folders carry
// its mark, "<pid>-<domain>": the domain stands for the processes that can see
// each other's pids (one pid namespace of one boot of one kernel), so a sweep
// removes a folder only when its viewer is of this domain and its pid is gone.
// A home folder shared by two machines, or a temporary folder shared with a
// container, holds folders of other domains: they are never taken for ended.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <string>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veq::carpetas {

// The user whose folders these are: the one what this program makes belongs to.
inline uid_t Usuario() { return ::geteuid(); }

// Why what `st` (from lstat) describes is no folder of the user's own; empty
// when it is one.
inline std::string NoPropia(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return "es un enlace simbólico";
    if (!S_ISDIR(st.st_mode))
        return "no es una carpeta";
    if (st.st_uid != Usuario())
        return "es de otro usuario (uid " + std::to_string(st.st_uid) + ")";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        char modo[8];
        std::snprintf(modo, sizeof modo, "%03o", unsigned(st.st_mode & 0777));
        return std::string("otros usuarios pueden escribir en ella (modo ") + modo + ")";
    }
    return {};
}

// The domain of this process: 16 hex digits of the kernel's boot id and its pid
// namespace. A namespace's number comes back only once every process of the
// old namespace has ended, so what an earlier one of that domain named has
// ended too. When either cannot be read, a random one, which no other process
// shares: nothing is then shared with nor swept for another viewer.
inline const std::string& Dominio()
{
    static const std::string dominio = [] {
        std::string arranque;
        std::ifstream("/proc/sys/kernel/random/boot_id") >> arranque;
        char espacio[64] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", espacio, sizeof espacio - 1);
        std::uint64_t h = 1469598103934665603ull;
        auto mezclar = [&h](const std::string& s) {
            for (const unsigned char c : s) {
                h ^= c;
                h *= 1099511628211ull;
            }
        };
        if (arranque.size() >= 32 && n > 0) {
            mezclar(arranque);
            mezclar("\n" + std::string(espacio, size_t(n)));
        } else {
            std::uint64_t azar = 0;
            if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
                if (std::fread(&azar, sizeof azar, 1, f) != 1)
                    azar = 0;
                std::fclose(f);
            }
            mezclar(std::to_string(azar) + "/" + std::to_string(::getpid()) + "/" + std::to_string(std::time(nullptr)));
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        return std::string(hex);
    }();
    return dominio;
}

// This viewer's mark, the beginning of the names of what it makes for itself.
inline std::string Marca() { return std::to_string(::getpid()) + "-" + Dominio(); }

// `nombre` begins with the mark of a viewer of this domain that no longer
// runs (the mark ends the name or is followed by '-'). A pid another program
// took since keeps the folder: a leak, never a loss.
inline bool DeVisorTerminado(const std::string& nombre)
{
    size_t i = 0;
    while (i < nombre.size() && nombre[i] >= '0' && nombre[i] <= '9')
        ++i;
    if (i == 0 || i > 9 || nombre.compare(i, 1, "-") != 0)
        return false;
    const std::string dominio = nombre.substr(i + 1, 16);
    if (dominio != Dominio() || (nombre.size() > i + 17 && nombre[i + 17] != '-'))
        return false;
    const long pid = std::strtol(nombre.c_str(), nullptr, 10);
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace veq::carpetas
