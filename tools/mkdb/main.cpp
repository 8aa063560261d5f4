// mkdb: creates a dialect-1 Firebird database from SQL script files.
#include "platform/core/QuitSignals.h"
#include "tools/mkdb/MkDb.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Ended at once by a signal, also once the engine has loaded.
    veq::TakeQuitSignals(veq::TQuitSignals::Default);
    veq::mkdb::Options options;
    std::string out;
    std::vector<std::string> files;
    // The first argument that is not an option names the output file, and every later one is a
    // script. A "--page-size" with no value after it falls through and is taken as a path.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--read-only") == 0)
            options.ReadOnly = true;
        else if (std::strcmp(argv[i], "--page-size") == 0 && i + 1 < argc)
            options.PageSize = std::atoi(argv[++i]);
        else if (out.empty())
            out = argv[i];
        else
            files.push_back(argv[i]);
    }
    // Exits with status 2 on a usage error, and with status 1 on any failure below.
    if (out.empty() || files.empty()) {
        std::fprintf(stderr, "usage: mkdb [--read-only] [--page-size N] OUT.fdb SCRIPT.sql...\n");
        return 2;
    }
    try {
        std::vector<std::string> scripts;
        // Every script is read before the database is created, so an unreadable file leaves no
        // database behind.
        for (const std::string& f : files)
            scripts.push_back(veq::mkdb::ReadScript(f));
        veq::mkdb::CreateDatabase(out, scripts, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
