// Reading configuration documents with long chains (menu entries, actions) and a
// tree as deep as the reader takes: time grows with the document, not its square.
#include "platform/core/SimpleXML.h"
#include "shell/uLectorVeq.h"
#include "screens/uManejoPunteros.h"

#include <benchmark/benchmark.h>

namespace {

// Two flat chains of n siblings each: menu entries Id 0 to n-1 and one action per entry, whose
// IdItem names that entry.
QByteArray Ancho(int n)
{
    QByteArray menu, acciones;
    for (int i = 0; i < n; ++i) {
        menu += "<E Descripcion=\"Entrada\" Icono=\"x.ico\" Id=\"" + QByteArray::number(i) + "\"/>";
        acciones += "<A IdItem=\"" + QByteArray::number(i) + "\" TipoAccion=\"4\"/>";
    }
    return "<VeqBuilder><Aplicacion><DatosAplicacion><MenuDeAplicacion>" + menu + "</MenuDeAplicacion><AccionesMenu>" +
           acciones + "</AccionesMenu></DatosAplicacion></Aplicacion></VeqBuilder>";
}

// n nested entries, each opening a SubMenu, then all closed in reverse, giving a tree n levels
// deep.
QByteArray Hondo(int n)
{
    QByteArray b = "<VeqBuilder><Aplicacion><DatosAplicacion><MenuDeAplicacion>";
    for (int i = 0; i < n; ++i)
        b += "<E Descripcion=\"N\" Id=\"" + QByteArray::number(i) + "\"><SubMenu>";
    for (int i = 0; i < n; ++i)
        b += "</SubMenu></E>";
    return b + "</MenuDeAplicacion></DatosAplicacion></Aplicacion></VeqBuilder>";
}

// Each iteration parses into a fresh document and a fresh TMemoriasVeq and frees that memory
// before the next. Setting bytes processed gives a throughput figure to compare across sizes.
void Leer(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        veq::TXmlDocument doc;
        doc.LoadFromBytes(bytes);
        TMemoriasVeq m;
        LeerDocumentoVeq(doc, m);
        LiberarMemorias(m);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_LeerAncho(benchmark::State& state) { Leer(state, Ancho(int(state.range(0)))); }
// The depth is NivelesMaximosVeq itself, the deepest the reader takes.
void BM_LeerHondo(benchmark::State& state) { Leer(state, Hondo(NivelesMaximosVeq)); }

} // namespace

// From 1,000 to 50,000 entries the input grows about fifty-fold, so linear reading should take
// about fifty times as long.
BENCHMARK(BM_LeerAncho)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerHondo)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
