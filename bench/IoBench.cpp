// Speed of the file layer's readers: INI lookups (the refrigerant database and the units file
// are read this way at start), the extended-float conversion and the data file envelope.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/DataFile.h"
#include "io/IniFile.h"
#include "io/ValueStream.h"

namespace {

// 200 sections of 40 keys, like a large refrigerant database (about 0.3 MB).
std::string LargeIni() {
    std::string text;
    for (int s = 0; s < 200; ++s) {
        text.append("[R").append(std::to_string(s)).append("]\r\n");
        for (int k = 0; k < 40; ++k)
            text.append("Key").append(std::to_string(k)).append("=0.123456789, 1.23456789e-3, 2.5, 7\r\n");
        text += "\r\n";
    }
    return text;
}

void BM_IniParse(benchmark::State& state) {
    const std::string text = LargeIni();
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::TMemIniFile::FromText(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IniParse)->Unit(benchmark::kMillisecond);

// A lookup in the last section of the large INI held in memory.
void BM_MemIniReadString(benchmark::State& state) {
    auto ini = ovrel::TMemIniFile::FromText(LargeIni());
    for (auto _ : state) benchmark::DoNotOptimize(ini->ReadString("r199", "KEY39", ""));
}
BENCHMARK(BM_MemIniReadString)->Unit(benchmark::kMicrosecond);

// The file kind reads the file at every call.
void BM_FileIniReadString(benchmark::State& state) {
    const std::string name = (std::filesystem::temp_directory_path() / "ovrel-bench.ini").string();
    std::ofstream(name, std::ios::binary) << LargeIni();
    ovrel::TIniFile ini(name);
    for (auto _ : state) benchmark::DoNotOptimize(ini.ReadString("r199", "KEY39", ""));
    std::remove(name.c_str());
}
BENCHMARK(BM_FileIniReadString)->Unit(benchmark::kMillisecond);

void BM_MemIniReadSectionValues(benchmark::State& state) {
    auto ini = ovrel::TMemIniFile::FromText(LargeIni());
    for (auto _ : state) benchmark::DoNotOptimize(ini->ReadSectionValues("R100"));
}
BENCHMARK(BM_MemIniReadSectionValues)->Unit(benchmark::kMicrosecond);

void BM_ExtendedToDouble(benchmark::State& state) {
    auto b = ovrel::DoubleToExtended(101.325);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(ovrel::ExtendedToDouble(b));
    }
}
BENCHMARK(BM_ExtendedToDouble);

void BM_OpenDataFile(benchmark::State& state) {
    ovrel::TXMLFile out;
    ovrel::XmlNode root;
    out.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
    ovrel::TFileProps props;
    props.Description = {"one", "two"};
    props.SaveXml(out, root);
    ovrel::XmlNode coil;
    out.FindChild(root, "ovrel", coil, true);
    for (int i = 0; i < 60; ++i) out.WriteFloat(coil, std::string("v").append(std::to_string(i)), true, "%0.3f", i * 1.5);
    const std::string text = out.Text();
    ovrel::SilentNotifier quiet;
    for (auto _ : state) {
        ovrel::TDataFile file(&quiet);
        ovrel::TFileProps p;
        benchmark::DoNotOptimize(file.OpenBytes(text, "ovrel", p));
    }
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace
