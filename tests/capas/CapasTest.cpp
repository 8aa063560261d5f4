// The program's folders use one another in one direction only: platform, then
// components, then screens, then shell. The linked-alone libraries catch a call
// into a later one; this catches a use of its headers (a struct, an inline
// function), which links.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include, by the folder of the included file.
const std::map<std::string, std::set<std::string>> kPermitidas = {
    {"platform", {"platform"}},
    {"driver", {"driver", "platform"}},
    {"components", {"platform", "components"}},
    {"screens", {"platform", "components", "screens"}},
    {"shell", {"platform", "components", "screens", "shell"}},
};

// The widget-free part of the platform includes none of its widgets.
const std::set<std::string> kSinWidgets = {"platform/core", "platform/sql", "platform/office"};

// "file:line: includes x": every include of ours that breaks the order under raiz.
std::vector<std::string> IncludesAlReves(const fs::path& raiz)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> malas;
    for (const auto& [carpeta, permitidas] : kPermitidas) {
        if (!fs::is_directory(raiz / carpeta))
            continue;
        for (const auto& entrada : fs::recursive_directory_iterator(raiz / carpeta)) {
            const std::string ext = entrada.path().extension().string();
            if (!entrada.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            const std::string propio = fs::relative(entrada.path(), raiz).generic_string();
            std::ifstream in(entrada.path());
            std::string linea;
            for (int n = 1; std::getline(in, linea); ++n) {
                std::smatch m;
                if (!std::regex_search(linea, m, include))
                    continue;
                // beside the file, or from the source root
                fs::path incluido = (entrada.path().parent_path() / m[1].str()).lexically_normal();
                if (!fs::exists(incluido))
                    incluido = (raiz / m[1].str()).lexically_normal();
                if (!fs::exists(incluido))
                    continue; // not ours: a generated or a system header
                const std::string relativo = fs::relative(incluido, raiz).generic_string();
                const std::string destino = relativo.substr(0, relativo.find('/'));
                const bool ordenada = permitidas.count(destino) != 0;
                const bool sinWidgets = std::none_of(kSinWidgets.begin(), kSinWidgets.end(), [&](const std::string& c) {
                    return propio.rfind(c + "/", 0) == 0 && relativo.rfind("platform/ui/", 0) == 0;
                });
                if (!ordenada || !sinWidgets)
                    malas.push_back(propio + ":" + std::to_string(n) + ": includes " + relativo);
            }
        }
    }
    return malas;
}

void Escribir(const fs::path& archivo, const std::string& texto)
{
    fs::create_directories(archivo.parent_path());
    std::ofstream(archivo) << texto;
}

} // namespace

TEST(Capas, NoFolderIncludesTheHeadersOfALaterOne)
{
    EXPECT_EQ(IncludesAlReves(VEQ_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Capas, AReverseIncludeIsFoundWhereverItIsWritten)
{
    QTemporaryDir dir;
    const fs::path raiz = dir.path().toStdString();
    Escribir(raiz / "screens/uVeqStruct.h", "struct TMenuApp {};\n");
    Escribir(raiz / "screens/uFrm.h", "#include \"uVeqStruct.h\"\n");
    Escribir(raiz / "shell/uMain.cpp", "#include \"screens/uFrm.h\"\n#include <QWidget>\n");
    Escribir(raiz / "platform/ui/Tree.h", "#include \"platform/core/Paths.h\"\n");
    Escribir(raiz / "platform/core/Paths.h", "// paths\n");
    EXPECT_EQ(IncludesAlReves(raiz), std::vector<std::string>{});

    Escribir(raiz / "platform/ui/Tree.h", "#include \"platform/core/Paths.h\"\n  #  include \"screens/uVeqStruct.h\"\n");
    Escribir(raiz / "components/Boton.cpp", "#include \"../shell/uMain.cpp\"\n");
    Escribir(raiz / "platform/core/Paths.h", "#include \"platform/ui/Tree.h\"\n");
    std::vector<std::string> malas = IncludesAlReves(raiz);
    std::sort(malas.begin(), malas.end());
    EXPECT_EQ(malas, (std::vector<std::string>{"components/Boton.cpp:1: includes shell/uMain.cpp",
                                               "platform/core/Paths.h:1: includes platform/ui/Tree.h",
                                               "platform/ui/Tree.h:2: includes screens/uVeqStruct.h"}));
}
