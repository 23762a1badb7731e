/*
 * Load maps each spelling of a name to its canonical file once, and LoadFile decodes each file
 * once and charges its ARGB bytes to the pass budget; after the first over-budget refusal, every
 * new file is refused without being decoded.
 */
#include "render/PicturePass.h"

namespace lumitag {

const DecodedPicture& PicturePass::Load(const std::string& path)
{
    // Names are resolved once: a glyph text repeats its letters' names.
    auto [named, inserted] = byName_.try_emplace(path, nullptr);
    if (!inserted) return *named->second;
    static const DecodedPicture kUnreadable{{}, PictureRefusal::Unreadable};
    const auto file = CanonicalPictureFile(path);
    named->second = file ? &LoadFile(*file) : &kUnreadable;
    return *named->second;
}

const DecodedPicture& PicturePass::LoadFile(const std::filesystem::path& file)
{
    auto [entry, inserted] = byFile_.try_emplace(file);
    DecodedPicture& picture = entry->second;
    if (!inserted) return picture;
    if (overBudget_) {
        picture.refusal = PictureRefusal::OverBudget;
        return picture;
    }
    // Passing only the remaining allowance lets DecodePicture refuse a picture whose header claims
    // more before any pixel is decoded.
    picture = DecodePicture(file, budget_ - used_);
    if (picture.refusal == PictureRefusal::OverBudget) overBudget_ = true;
    if (picture.refusal != PictureRefusal::None) return picture;
    ++decodedFiles_;
    used_ += ArgbBytes(picture.image.size());
    return picture;
}

}  // namespace lumitag
