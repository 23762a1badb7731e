#pragma once
// The pictures of one drawing pass. A pass decodes each file once however
// its name is spelled ("./a.png", "x/../a.png", "A.PNG"), and the pictures it
// decodes share one memory budget: a list of large pictures stops at the
// budget, and says so, instead of taking the machine's memory.

#include "render/PictureLoader.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace lumitag {

// What the pictures of one pass may take as 32-bit ARGB: sixteen 2048 x 2048
// photos, far beyond any sign's slot.
inline constexpr std::int64_t kPicturePassBudgetBytes = std::int64_t{256} << 20;
inline constexpr int kPicturePassBudgetMB = static_cast<int>(kPicturePassBudgetBytes >> 20);

class PicturePass {
public:
    explicit PicturePass(std::int64_t budgetBytes = kPicturePassBudgetBytes) : budget_(budgetBytes) {}

    // The picture `path` names. Its file is decoded on first use; once a
    // picture would pass the budget the pass is over budget and decodes
    // nothing more (refusal OverBudget). The reference lives as long as the
    // pass.
    const DecodedPicture& Load(const std::string& path);

    bool OverBudget() const { return overBudget_; }
    // The 32-bit ARGB bytes of every picture decoded so far.
    std::int64_t DecodedBytes() const { return used_; }
    // Files decoded so far (each once).
    int DecodedFiles() const { return decodedFiles_; }

private:
    const DecodedPicture& LoadFile(const std::filesystem::path& file);

    std::int64_t budget_;
    std::int64_t used_ = 0;
    int decodedFiles_ = 0;
    bool overBudget_ = false;
    std::map<std::string, const DecodedPicture*> byName_;
    std::map<std::filesystem::path, DecodedPicture> byFile_;
};

}  // namespace lumitag
