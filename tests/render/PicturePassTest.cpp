// Pictures of image slots that cost more than they look: vector drawings,
// one large picture under many names, lists past the memory budget of a
// drawing pass, and BMP headers whose sizes overflow 64-bit arithmetic.

#include "render/CImageWnd.h"
#include "render/PictureLoader.h"
#include "render/PicturePass.h"
#include "tests/render/RenderTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// Writes `bytes` to `path` as they are, truncating any earlier file.
void WriteBytes(const fs::path& path, const QByteArray& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// Encodes `image` in `format` in memory. A failed save is recorded as a test failure, yet whatever
// bytes were written, possibly none, are still returned.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A drawing whose cost grows with its content: 20 000 large, translucent
// circles, about 1.8 MB.
QByteArray CirclesSvg(int count)
{
    // Centres walk the canvas in steps of 37 and 91 modulo 4000, and radii cycle through 50 to
    // 249. For example, i = 200 gives cx 3400, cy 2200 and r 50.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">\n";
    for (int i = 0; i < count; ++i)
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#ff0000\" stroke=\"#00ff00\" fill-opacity=\"0.5\"/>\n")
                   .arg(i * 37 % 4000)
                   .arg(i * 91 % 4000)
                   .arg(50 + i % 200)
                   .toUtf8();
    return svg + "</svg>\n";
}

// 4000 x 4000 pixels in a couple of kilobytes: 64 000 000 bytes decoded.
QByteArray LargePng() { return Encoded(QImage(4000, 4000, QImage::Format_Mono), "PNG"); }
// Four bytes a pixel once decoded, whatever the one-bit encoding on disk: 4000 * 4000 * 4 = 64 000
// 000.
constexpr std::int64_t kLargePngBytes = std::int64_t{4000} * 4000 * 4;

class PicturePassTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApplication(); }
    fs::path Write(const std::string& name, const QByteArray& bytes)
    {
        const fs::path path = folder.path() / name;
        fs::create_directories(path.parent_path());
        WriteBytes(path, bytes);
        return path;
    }
    test::TempFolder folder;
};

TEST_F(PicturePassTest, OnlyTheFormatsSignPicturesComeInAreDecoded)
{
    const QImage red = test::Solid(3, 2, test::kRed);
    // GIF89a, 1 x 1, two colours: Qt reads GIF but does not write it.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\">"
                           "<rect width=\"3\" height=\"2\" fill=\"red\"/></svg>";
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureRefusal refusal;
    } cases[] = {
        {"a.bmp", Encoded(red, "BMP"), PictureRefusal::None},
        {"a.png", Encoded(red, "PNG"), PictureRefusal::None},
        {"a.jpg", Encoded(red, "JPEG"), PictureRefusal::None},
        {"a.gif", gif, PictureRefusal::None},
        {"a.svg", svg, PictureRefusal::NotRaster},
        {"svg-named.png", svg, PictureRefusal::NotRaster},  // the content decides, not the name
        {"png-named.svg", Encoded(red, "PNG"), PictureRefusal::None},
        {"a.svgz", qCompress(svg), PictureRefusal::Unreadable},  // zlib, not gzip: no reader takes it
        {"a.xpm", Encoded(red, "XPM"), PictureRefusal::NotRaster},
        {"a.ppm", Encoded(red, "PPM"), PictureRefusal::NotRaster},
        {"a.txt", "not a picture", PictureRefusal::Unreadable},
    };
    // The file path through `DecodePicture` and the raw bytes through `LoadPictureData` must
    // agree: the image is null exactly when the case expects a refusal.
    for (const auto& c : cases) {
        const DecodedPicture decoded = DecodePicture(Write(c.name, c.bytes));
        EXPECT_EQ(decoded.refusal, c.refusal) << c.name;
        EXPECT_EQ(decoded.image.isNull(), c.refusal != PictureRefusal::None) << c.name;
        EXPECT_EQ(LoadPictureData(c.bytes).isNull(), c.refusal != PictureRefusal::None) << c.name;
    }
}

TEST_F(PicturePassTest, AVectorDrawingInAnImageSlotIsRefusedUndrawn)
{
    const QByteArray svg = CirclesSvg(20000);
    // Guards that the drawing really is large, so a refusal cannot be put down to a trivial file.
    ASSERT_GT(svg.size(), 1'700'000);
    const fs::path path = Write("circles.svg", svg);
    EXPECT_EQ(DecodePicture(path).refusal, PictureRefusal::NotRaster);

    CImageWnd window(20060);
    window.SetRows(16);
    window.SetContent(path.string() + ";");
    // The refused drawing adds no width, so the frame is empty. It also does not count against the
    // pass budget.
    EXPECT_TRUE(window.RenderFrame(0).isNull());  // nothing to send: it takes no width
    EXPECT_EQ(window.ContentWidth(), 0);
    EXPECT_FALSE(window.PicturesOverBudget());
}

TEST_F(PicturePassTest, OneFileUnderManySpellingsIsDecodedOnce)
{
    const fs::path file = Write("pictures/large.png", LargePng());
    fs::create_directories(folder.path() / "pictures" / "sub");
    fs::create_symlink(file, folder.path() / "link.png");
    // Starts with a symlink and a case-changed spelling. The loop then adds i % 5 "/." steps, i /
    // 5 % 6 "/sub/.." pairs and 1 to 5 slashes before the name. For example, i = 37 gives two
    // "/.", one "/sub/.." and two slashes.
    std::vector<std::string> spellings = {(folder.path() / "link.png").string(),
                                          (folder.path() / "PICTURES" / "Large.PNG").string()};
    for (int i = 0; spellings.size() < 150; ++i) {
        std::string path = folder.path().string() + "/pictures";
        for (int step = 0; step < i % 5; ++step) path += "/.";
        for (int step = 0; step < i / 5 % 6; ++step) path += "/sub/..";
        spellings.push_back(path + std::string(1 + i / 30 % 5, '/') + "large.png");
    }

    PicturePass pass;
    for (const auto& path : spellings) {
        const DecodedPicture& decoded = pass.Load(path);
        ASSERT_EQ(decoded.refusal, PictureRefusal::None) << path;
        EXPECT_EQ(decoded.image.size(), QSize(4000, 4000));
    }
    // All 150 loads must share a single decode of 64 000 000 bytes, so the pass keys its pictures
    // by file, not by spelling.
    EXPECT_EQ(pass.DecodedFiles(), 1);
    EXPECT_EQ(pass.DecodedBytes(), kLargePngBytes);
    EXPECT_FALSE(pass.OverBudget());

    // A slot naming them all is drawn whole: 150 pictures side by side.
    std::string content;
    for (const auto& path : spellings) content += path + ";";
    CImageWnd window(20060);
    window.SetRows(16);
    window.SetContent(content);
    const QImage frame = window.RenderFrame(0);
    EXPECT_FALSE(window.PicturesOverBudget());
    // Width counts every occurrence even though only one decode happened: 150 * 4000 = 600 000
    // columns.
    EXPECT_EQ(window.ContentWidth(), 150 * 4000);
    EXPECT_EQ(frame.height(), 16);
}

TEST_F(PicturePassTest, APassStopsAtItsBudget)
{
    // Five distinct 10 x 10 pictures of 400 bytes each against 1000 bytes.
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(Write("p" + std::to_string(i) + ".png", Encoded(test::Solid(10, 10, test::kRed), "PNG")).string());
    // Each 10 x 10 picture decodes to 400 bytes. Two make 800; a third would make 1200 against
    // 1000, so it is refused and the pass is marked over budget.
    PicturePass pass(1000);
    EXPECT_EQ(pass.Load(paths[0]).refusal, PictureRefusal::None);
    EXPECT_EQ(pass.Load(paths[1]).refusal, PictureRefusal::None);
    EXPECT_FALSE(pass.OverBudget());
    EXPECT_EQ(pass.Load(paths[2]).refusal, PictureRefusal::OverBudget);
    EXPECT_TRUE(pass.OverBudget());
    EXPECT_EQ(pass.Load(paths[3]).refusal, PictureRefusal::OverBudget);
    // Once over budget, new files are refused while a file already decoded is still served.
    EXPECT_EQ(pass.Load(paths[0]).refusal, PictureRefusal::None);  // already decoded
    EXPECT_EQ(pass.DecodedFiles(), 2);
    EXPECT_EQ(pass.DecodedBytes(), 800);
    // A missing file is reported as unreadable, not as over budget, even after the budget is
    // spent.
    EXPECT_EQ(pass.Load(folder.path().string() + "/missing.png").refusal, PictureRefusal::Unreadable);
}

TEST_F(PicturePassTest, ASlotPastTheBudgetStopsItsPass)
{
    // Five distinct files of 64 000 000 decoded bytes: the fifth passes the
    // 256 MB of a pass, and neither it nor what follows is decoded.
    const QByteArray png = LargePng();
    std::string content;
    for (int i = 0; i < 6; ++i) content += Write("large" + std::to_string(i) + ".png", png).string() + ";";
    // These two asserts pin the budget between four and five large pictures: 256 000 000 bytes or
    // more, but less than 320 000 000.
    ASSERT_GT(5 * kLargePngBytes, kPicturePassBudgetBytes);
    ASSERT_LE(4 * kLargePngBytes, kPicturePassBudgetBytes);

    CImageWnd window(20060);
    window.SetRows(16);
    window.SetContent(content);
    window.RenderFrame(0);
    EXPECT_TRUE(window.PicturesOverBudget());
    // Only the first four pictures give width, 4 * 4000 = 16 000 columns; the fifth and sixth are
    // not decoded.
    EXPECT_EQ(window.ContentWidth(), 4 * 4000);

    // New content renders with a fresh pass, so one small picture clears the over-budget state.
    window.SetContent(Write("small.png", Encoded(test::Solid(5, 16, test::kRed), "PNG")).string() + ";");
    window.RenderFrame(0);
    EXPECT_FALSE(window.PicturesOverBudget());
}

// The widest and tallest header an uncompressed BMP can hold: its bytes of
// all rows pass 2^63, so they are compared, never multiplied out.
TEST(BmpHeaderTest, RowsBeyondAnyFileAreCountedWithoutOverflow)
{
    // Builds the 54-byte file and info headers: "BM", pixel offset 54 at byte 10, info size 40 at
    // 14, width at 18, height at 22, one plane at 26 and bits per pixel at 28. Values are
    // little-endian and every other byte is zero. Negative heights are stored in two's complement.
    auto header = [](std::int32_t width, std::int32_t height, int bpp) {
        QByteArray head(54, '\0');
        auto put = [&](int at, std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) head[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        head[0] = 'B';
        head[1] = 'M';
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, static_cast<std::uint32_t>(width), 4);
        put(22, static_cast<std::uint32_t>(height), 4);
        put(26, 1, 2);
        put(28, static_cast<std::uint32_t>(bpp), 2);
        return head;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // 2^31 - 1 columns by 2^31 rows at 4 bytes a pixel is close to 2^64 bytes, beyond a signed
    // 64-bit product.
    EXPECT_TRUE(BmpClaimsMoreThanItHolds(header(kMax, kMin, 32), 100));
    EXPECT_TRUE(BmpClaimsMoreThanItHolds(header(kMax, kMax, 32), std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(BmpClaimsMoreThanItHolds(header(kMax, -2, 32), 100));
    // Two rows of two 32-bit pixels need 16 bytes after the 54-byte header, so 70 bytes are enough
    // and 69 are not.
    EXPECT_FALSE(BmpClaimsMoreThanItHolds(header(2, -2, 32), 54 + 16));
    EXPECT_TRUE(BmpClaimsMoreThanItHolds(header(2, -2, 32), 54 + 15));
    // Each 24-bit row has 6 bytes padded to 8, but the last row needs only its 6, so 54 + 8 + 6
    // suffice.
    EXPECT_FALSE(BmpClaimsMoreThanItHolds(header(2, 2, 24), 54 + 8 + 6));  // last row without padding
    // Loading the raw bytes refuses the overflowing header as well.
    EXPECT_TRUE(LoadPictureData(header(kMax, kMin, 32)).isNull());
}

}  // namespace
}  // namespace lumitag
