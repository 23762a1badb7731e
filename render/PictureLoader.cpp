#include "render/PictureLoader.h"

#include "model/Log.h"
#include "render/CaseInsensitivePath.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>

namespace lumitag {
namespace {

namespace fs = std::filesystem;

// The resolved `path` when it names a regular file (a FIFO would block the
// reader, a device node never ends), else nullopt.
std::optional<fs::path> RegularFile(const fs::path& path)
{
    auto resolved = ResolveIgnoringCase(path);
    if (!resolved) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(*resolved, ec))) return std::nullopt;
    return resolved;
}

void SetAllocationLimitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); });
}

// Every picture ends up as 32-bit ARGB, so that is the size the limit is
// held against: a 1-bit or run-length file decodes small within the reader's
// own limit and would only grow on conversion.
bool SizeAcceptable(const QSize& size)
{
    constexpr std::int64_t kLimitBytes = std::int64_t{kPictureAllocationLimitMB} << 20;
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           std::int64_t{size.width()} * size.height() * 4 <= kLimitBytes;
}

std::uint32_t LittleEndian(const QByteArray& bytes, int at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Decodes what `reader` reads, within the limits and `allowanceBytes`.
DecodedPicture Decode(QImageReader& reader, std::int64_t allowanceBytes)
{
    SetAllocationLimitOnce();
    if (QIODevice* device = reader.device()) {
        constexpr int kHeaderBytes = 14 + 40;
        if (BmpClaimsMoreThanItHolds(device->peek(kHeaderBytes), device->size()))
            return {{}, PictureRefusal::Unreadable};
    }
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return {{}, PictureRefusal::Unreadable};
    // Before size(): a vector reader parses the whole drawing to answer it.
    if (!IsSignPictureFormat(reader.format())) return {{}, PictureRefusal::NotRaster};
    // The header's size is checked before any pixel is decoded.
    if (const QSize claimed = reader.size(); claimed.isValid()) {
        if (!SizeAcceptable(claimed)) return {{}, PictureRefusal::Unreadable};
        if (ArgbBytes(claimed) > allowanceBytes) return {{}, PictureRefusal::OverBudget};
    }
    QImage image = reader.read();
    if (image.isNull() || !SizeAcceptable(image.size())) return {{}, PictureRefusal::Unreadable};
    if (ArgbBytes(image.size()) > allowanceBytes) return {{}, PictureRefusal::OverBudget};
    return {image.convertToFormat(QImage::Format_ARGB32), PictureRefusal::None};
}

}  // namespace

bool IsSignPictureFormat(const QByteArray& format)
{
    const QByteArray name = format.toLower();
    return name == "bmp" || name == "dib" || name == "png" || name == "jpg" || name == "jpeg" || name == "gif";
}

std::int64_t ArgbBytes(QSize size)
{
    return std::int64_t{std::max(size.width(), 0)} * std::max(size.height(), 0) * 4;
}

// The last row may lack its padding, as some writers leave it out. Run-length
// files can legitimately be far smaller than their pixels, so they are left
// to the allocation limit. A 57-byte file can claim eight million pixels,
// which the reader would allocate and decode only to fill from nothing.
bool BmpClaimsMoreThanItHolds(const QByteArray& head, std::int64_t fileSize)
{
    constexpr int kCoreHeader = 12;
    constexpr int kInfoHeader = 40;
    if (head.size() < 14 + kCoreHeader || !head.startsWith("BM")) return false;
    const std::int64_t pixelOffset = LittleEndian(head, 10, 4);
    const std::uint32_t dibSize = LittleEndian(head, 14, 4);
    std::int64_t width = 0, height = 0, bpp = 0;
    std::uint32_t compression = 0;
    if (dibSize == kCoreHeader) {
        width = static_cast<std::int16_t>(LittleEndian(head, 18, 2));
        height = static_cast<std::int16_t>(LittleEndian(head, 20, 2));
        bpp = LittleEndian(head, 24, 2);
    } else if (dibSize >= kInfoHeader && head.size() >= 14 + kInfoHeader) {
        width = static_cast<std::int32_t>(LittleEndian(head, 18, 4));
        height = static_cast<std::int32_t>(LittleEndian(head, 22, 4));
        bpp = LittleEndian(head, 28, 2);
        compression = LittleEndian(head, 30, 4);
    } else {
        return false;  // the reader refuses it on its own
    }
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return false;
    if (width <= 0 || height == 0 || bpp <= 0 || bpp > 32) return false;
    // Each value below fits 64 bits (width < 2^31, bpp <= 32, rows <= 2^31),
    // but the bytes of all rows need not: the rows are counted against what
    // the file has room for instead of multiplied out.
    const std::int64_t rows = height < 0 ? -height : height;
    const std::int64_t rowBytes = (width * bpp + 7) / 8;
    const std::int64_t stride = (width * bpp + 31) / 32 * 4;
    const std::int64_t roomAfterLastRow = fileSize - pixelOffset - rowBytes;
    if (roomAfterLastRow < 0) return true;
    return rows - 1 > roomAfterLastRow / stride;
}

std::optional<fs::path> CanonicalPictureFile(const fs::path& path)
{
    const auto file = RegularFile(path);
    if (!file) return std::nullopt;
    std::error_code ec;
    fs::path canonical = fs::canonical(*file, ec);
    if (ec) return std::nullopt;
    return canonical;
}

DecodedPicture DecodePicture(const fs::path& path, std::int64_t allowanceBytes)
{
    const auto file = RegularFile(path);
    if (!file) return {{}, PictureRefusal::Unreadable};
    QFile device(QString::fromStdString(file->string()));
    if (!device.open(QIODevice::ReadOnly)) return {{}, PictureRefusal::Unreadable};
    QImageReader reader(&device);
    DecodedPicture decoded = Decode(reader, allowanceBytes);
    if (decoded.refusal != PictureRefusal::None) Log(LogLevel::Debug, "picture not loaded: " + file->string());
    return decoded;
}

QImage LoadPicture(const fs::path& path) { return DecodePicture(path).image; }

QImage LoadPictureData(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Decode(reader, std::numeric_limits<std::int64_t>::max()).image;
}

int PictureWidth(const fs::path& path)
{
    // Decoded rather than read from the header, so that a picture whose
    // header is fine but whose pixels are broken counts as 0 here too.
    return LoadPicture(path).width();
}

}  // namespace lumitag
