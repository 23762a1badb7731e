#pragma once
// Loading of every picture the renderer reads: glyph and animation bitmaps of
// the Data folder and the user's image lists. Any of them may be damaged or
// hostile, so only regular files are read, names are matched ignoring case,
// only the raster formats sign pictures come in are decoded, and decoding
// runs under an allocation limit.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace lumitag {

// Decoding larger than this (in megabytes) is refused, counted both as the
// reader decodes and as the 32-bit ARGB picture the renderer keeps.
inline constexpr int kPictureAllocationLimitMB = 64;
// Neither side of a loaded picture may exceed this many pixels.
inline constexpr int kMaxPictureSide = 32768;

// Why a picture was not decoded.
enum class PictureRefusal {
    None,
    Unreadable,  // missing, not a regular file, damaged, or too large
    NotRaster,   // not BMP, PNG, JPEG or GIF: a vector drawing (SVG, PDF) or another format
    OverBudget,  // its pixels would pass what the caller allowed
};

struct DecodedPicture {
    QImage image;  // 32-bit ARGB; null unless refusal is None
    PictureRefusal refusal = PictureRefusal::None;
};

// Whether QImageReader's name for a file's format is one sign pictures come
// in (BMP, PNG, JPEG, GIF). Everything else is refused before decoding: a
// vector drawing's cost grows with its content, not with its size on disk.
bool IsSignPictureFormat(const QByteArray& format);

// The bytes a picture of `size` takes as 32-bit ARGB.
std::int64_t ArgbBytes(QSize size);

// The regular file that `path` names, with letter case resolved and links,
// "." and ".." taken out, so that every spelling of one file gives the same
// path; nullopt when there is none.
std::optional<std::filesystem::path> CanonicalPictureFile(const std::filesystem::path& path);

// Decodes the picture at `path` when it loads and its 32-bit ARGB form takes
// at most `allowanceBytes` (checked from the header before any pixel is
// decoded), with the reason when it does not.
DecodedPicture DecodePicture(const std::filesystem::path& path,
                             std::int64_t allowanceBytes = std::numeric_limits<std::int64_t>::max());

// The picture at `path` as 32-bit ARGB, or a null image when it cannot be
// loaded (missing, not a regular file, not a sign picture format,
// undecodable, or too large).
QImage LoadPicture(const std::filesystem::path& path);

// The same for a picture held in memory.
QImage LoadPictureData(const QByteArray& bytes);

// The width LoadPicture would give, 0 when the picture cannot be loaded.
int PictureWidth(const std::filesystem::path& path);

// True for an uncompressed BMP whose header (`head`, the file's first 54
// bytes) claims more rows of pixels than a file of `fileSize` bytes holds.
bool BmpClaimsMoreThanItHolds(const QByteArray& head, std::int64_t fileSize);

}  // namespace lumitag
