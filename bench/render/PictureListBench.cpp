// Image slots whose pictures are costly to draw: a vector drawing of 20 000
// circles, and one 4000 x 4000 PNG named under 150 spellings. Each iteration
// renders the slot for sending as a send does (the preview's pass, then the
// sending pass). Run under /usr/bin/time -v for the peak memory.

#include "render/CImageWnd.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "tests/support/GuiApplication.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace lumitag {
namespace {

namespace fs = std::filesystem;

using test::EnsureGuiApplication;

fs::path BenchFolder()
{
    const fs::path folder = fs::temp_directory_path() / "lumitag-picture-list-bench";
    fs::create_directories(folder / "sub");
    return folder;
}

fs::path WriteCircles(int count)
{
    const fs::path path = BenchFolder() / "circles.svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">\n";
    for (int i = 0; i < count; ++i)
        out << "<circle cx=\"" << (i * 37) % 4000 << "\" cy=\"" << (i * 91) % 4000 << "\" r=\"" << 50 + i % 200
            << "\" fill=\"#ff0000\" fill-opacity=\"0.5\"/>\n";
    out << "</svg>\n";
    return path;
}

fs::path WriteLargePng()
{
    const fs::path path = BenchFolder() / "large.png";
    QImage picture(4000, 4000, QImage::Format_Mono);
    picture.fill(0);
    picture.save(QString::fromStdString(path.string()), "PNG");
    return path;
}

// `count` (at most 150) names of one file: "./" and "sub/../" steps and
// repeated slashes.
std::string Spellings(const fs::path& file, int count)
{
    const std::string folder = file.parent_path().string();
    const std::string name = file.filename().string();
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::string path = folder;
        for (int step = 0; step < i % 5; ++step) path += "/.";
        for (int step = 0; step < i / 5 % 6; ++step) path += "/sub/..";
        path += std::string(1 + i / 30 % 5, '/');
        list += path + name + ";";
    }
    return list;
}

void RenderForSending(benchmark::State& state, const std::string& content)
{
    EnsureGuiApplication();
    for (auto _ : state) {
        CImageWnd window(20060);
        window.SetRows(16);
        window.SetContent(content);
        benchmark::DoNotOptimize(window.RenderFrame(0));
        state.counters["width"] = window.ContentWidth();
    }
}

void BM_VectorPictureSlot(benchmark::State& state)
{
    RenderForSending(state, WriteCircles(20000).string() + ";");
}
BENCHMARK(BM_VectorPictureSlot)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OnePictureManySpellings(benchmark::State& state)
{
    RenderForSending(state, Spellings(WriteLargePng(), 150));
}
BENCHMARK(BM_OnePictureManySpellings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumitag
