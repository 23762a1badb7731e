/*
 * Turns the slot windows into the packed frame tables a send uses, and finds pictures a send would
 * not draw. SlotWindows keeps its own copy of the model, settings and parameters, so Load must run
 * before Build. Load configures each window through ConfigureSlotWindow and gives it its content.
 * Build hands the windows to SlotImageBuilder, which either packs each window's glyph payload as
 * codes or renders frames with SaveFrameImage and packs them into frame0 and frame1.
 * FindUnloadablePictures does not use any window: it parses the program's contents again.
 */
#include "render/SlotImageBuilder.h"

#include <algorithm>

#include "model/SignProgram.h"
#include "render/GlyphCodePacker.h"
#include "render/ImagePacker.h"
#include "render/LayoutFlag.h"
#include "render/PicturePass.h"

namespace lumitag {
namespace {

// Row count for plane-mode packing, used in place of settings.rows.
constexpr int kPlaneRows = 12;
// A slot whose kind parameter equals this gets dateFlag set when it is packed.
constexpr int kDateKind = 3;

// The bytes of one rendered frame, as PackImageFile would read them back from
// its file (32-bit BMP keeps every opaque pixel as it is).
void Pack(const QImage& frame, PackedImage& record, const PackSettings& settings)
{
    // Cleared first so that nothing from an earlier build stays in the record; size is then taken
    // from the new data so the two agree.
    record.Clear();
    record.data = PackPixels(frame, settings);
    record.size = static_cast<int>(record.data.size());
}

}  // namespace

void ConfigureSlotWindow(CImageWnd& window, std::string_view model, const ModelSettings& settings,
                         const SlotParamTable& params, int slot)
{
    window.SetRows(settings.rows);
    window.SetHeightOverride(PreviewHeightOverride(model));
    window.SetPaging(settings.pageWidth, settings.pagePitch);
    // The layout flag depends on the model and on both the slot's time and effect parameters.
    window.SetLayoutFlag(
        LayoutFlagFor(model, params.at(SlotField::time, slot), params.at(SlotField::effect, slot)));
    window.SetArabic(params.at(SlotField::arabic, slot));
    window.SetVerticalOffset(params.at(SlotField::offset, slot));
}

std::string_view GlyphCodePayload(const CImageWnd& window)
{
    const ContentParse& parse = window.Parse();
    switch (parse.form) {
    case ContentForm::GlyphText:
    case ContentForm::GlyphCodes: return parse.payload;
    // A date item gives its payload only when its text is not rich; an RTF text part yields "".
    case ContentForm::DateItem: return parse.dateTextIsRich == 0 ? std::string_view(parse.payload) : "";
    default: return "";
    }
}

void SlotImageBuilder(std::string_view model, const ModelSettings& settings, const SlotParamTable& params,
                      std::span<CImageWnd* const, kSlotCount> windows, PackedTables& tables)
{
    const PackingParams packing = PackingOf(model);
    // Glyph-code models render no frames: only frame0 is filled, one entry per slot, and frame1 is
    // left as it was.
    if (packing.glyphCodes) {
        for (int i = 0; i < kSlotCount; ++i) PackGlyphCodes(GlyphCodePayload(*windows[i]), tables.frame0[i]);
        return;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        CImageWnd& window = *windows[i];
        PackSettings pack;
        pack.protocol = settings.protocol;
        pack.bitsPerPixel = packing.bitsPerPixel;
        pack.pageWidth = packing.width;
        QImage frame;
        // Plane mode renders frame 0 once and packs it twice, the red plane into frame0 and the
        // green plane into frame1; the window's frame 1 is never rendered and dateFlag keeps its
        // default.
        if (packing.planeMode == 1) {
            window.SaveFrameImage(0, &frame);
            pack.rows = kPlaneRows;
            pack.plane = Plane::Red;
            Pack(frame, tables.frame0[i], pack);
            pack.plane = Plane::Green;
            Pack(frame, tables.frame1[i], pack);
            continue;
        }
        // Other modes pack both rendered frames with the model's row count; the same QImage is
        // reused and SaveFrameImage refills it for frame 1.
        pack.rows = settings.rows;
        pack.dateFlag = params.at(SlotField::kind, i) == kDateKind;
        window.SaveFrameImage(0, &frame);
        Pack(frame, tables.frame0[i], pack);
        window.SaveFrameImage(1, &frame);
        Pack(frame, tables.frame1[i], pack);
    }
}

SlotWindows::SlotWindows(const GlyphCache* cache)
{
    for (int i = 0; i < kSlotCount; ++i) {
        // Window ids run upward from kFirstPreviewId, so slot 3 gets 20063.
        windows_[i] = CImageWnd(kFirstPreviewId + i);
        windows_[i].SetGlyphCache(cache);
    }
}

void SlotWindows::SetProgramFolder(const std::filesystem::path& folder)
{
    for (auto& window : windows_) window.SetProgramFolder(folder);
}

void SlotWindows::SetDataFolder(const std::filesystem::path& folder)
{
    for (auto& window : windows_) window.SetDataFolder(folder);
}

void SlotWindows::SetClientSize(QSize size)
{
    for (auto& window : windows_) window.SetClientSize(size);
}

void SlotWindows::Load(std::string_view model, const ModelSettings& settings, const SlotParamTable& params,
                       const std::array<std::string, kSlotCount>& contents)
{
    // Stored as copies because Build reads them later, after the caller's string_view and
    // references may be gone.
    model_ = std::string(model);
    settings_ = settings;
    params_ = params;
    for (int i = 0; i < kSlotCount; ++i) {
        // The stored copies are passed, so each window is configured from exactly what Build will
        // use.
        ConfigureSlotWindow(windows_[i], model_, settings_, params_, i);
        windows_[i].SetContent(contents[i]);
    }
}

void SlotWindows::Load(std::string_view model, const ModelSettings& settings, SignProgram& program)
{
    std::array<std::string, kSlotCount> contents;
    for (int i = 0; i < kSlotCount; ++i) contents[i] = program.GetContent(i);
    Load(model, settings, program.Params(), contents);
}

void SlotWindows::Build(PackedTables& tables)
{
    std::array<CImageWnd*, kSlotCount> windows;
    for (int i = 0; i < kSlotCount; ++i) windows[i] = &windows_[i];
    SlotImageBuilder(model_, settings_, params_, windows, tables);
}

std::vector<UnloadablePicture> FindUnloadablePictures(std::string_view model, const ModelSettings& settings,
                                                      SignProgram& program, bool sentOnly)
{
    std::vector<UnloadablePicture> found;
    // Glyph-code models send no pictures, so the list stays empty.
    if (PackingOf(model).glyphCodes) return found;
    // Clamped so a negative or oversized slot count cannot index past the table; for example, a
    // count larger than kSlotCount checks every slot, and a negative count checks none.
    const int slotCount = std::clamp(settings.slotCount, 0, kSlotCount);
    for (int slot = 0; slot < slotCount; ++slot) {
        // With sentOnly, slots whose send parameter is 0 are skipped.
        if (sentOnly && program.Params().at(SlotField::send, slot) == 0) continue;
        const std::string content = program.GetContent(slot);
        if (DetectContentForm(content) != ContentForm::ImageList) continue;
        ContentParse parse;
        ParseContent(content, parse);
        // One pass per slot, so the memory budget adds up over that slot's list in the same way a
        // drawing pass adds it up.
        PicturePass pass;
        for (const auto& path : parse.imagePaths) {
            // Picture lists can hold empty entries; these are not pictures and are skipped.
            if (path.empty()) continue;
            const PictureRefusal reason = pass.Load(path).refusal;
            if (reason != PictureRefusal::None) found.push_back(UnloadablePicture{slot, path, reason});
            // Once the budget is passed, the rest of this slot's list is not checked, matching
            // what is not drawn.
            if (pass.OverBudget()) break;
        }
    }
    return found;
}

std::optional<UnloadablePicture> FindUnloadablePicture(std::string_view model, const ModelSettings& settings,
                                                       SignProgram& program)
{
    // Uses the default sentOnly and keeps only the first finding in slot and list order.
    auto found = FindUnloadablePictures(model, settings, program);
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace lumitag
