/*
 * Animates the slot previews while playing is on. One QTimer calls Tick every kTickMs, and the
 * elapsed-time clock gives each tick a steady "now". For each row, Tick builds a key from the
 * model, the link settings, the slot's parameter fields and its preview window's parsed content,
 * rows, height override and layout flag. When that key differs from the one the row's animation
 * started from, the player starts a new timeline for the row. Turning playing off stops the timer
 * and passes each preview an empty image.
 */
#include "app/PreviewPlayback.h"

#include <QElapsedTimer>

#include "ui/SignPreview.h"
#include "render/ProgramPlayback.h"
#include "service/Session.h"

namespace lumitag::app {

PreviewPlayback::PreviewPlayback(service::Session& session, std::array<ui::SignPreview*, kSlotCount> previews,
                                 QObject* parent)
    : QObject(parent), session_(session), previews_(previews)
{
    // The shared pointer keeps the elapsed timer alive for as long as the clock that captures it.
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    clock_ = [steady] { return Millis(steady->elapsed()); };
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewPlayback::Tick);
}

void PreviewPlayback::SetPlaying(bool on)
{
    // Repeating the current state does nothing, so running animations are not restarted.
    if (on == playing_) return;
    playing_ = on;
    if (!on) {
        timer_.stop();
        for (ui::SignPreview* preview : previews_) preview->ShowPlaying(QImage());
        return;
    }
    // Tick runs before the timer starts so the first frame shows at once instead of one kTickMs
    // later.
    keys_.fill(std::nullopt);  // every row starts from its beginning
    Tick();
    timer_.start();
}

PreviewPlayback::RowKey PreviewPlayback::KeyOf(int slot) const
{
    RowKey key;
    key.model = session_.ModelName();
    key.settings = session_.Worker().Settings();
    const SlotParamTable& params = session_.Program().Params();
    for (int field = 0; field < kSlotFieldCount; ++field)
        key.fields[static_cast<std::size_t>(field)] = params.at(static_cast<SlotField>(field), slot);
    const CImageWnd& window = previews_[static_cast<std::size_t>(slot)]->Window();
    key.content = window.Parse().content;
    key.rows = window.Rows();
    key.heightOverride = window.HeightOverride();
    key.layoutFlag = window.LayoutFlag();
    return key;
}

void PreviewPlayback::Tick()
{
    if (!playing_) return;
    const Millis now = clock_();
    const ModelSettings settings = session_.Worker().Settings();
    const int shown = ShownRows(settings);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto& key = keys_[static_cast<std::size_t>(slot)];
        const RowKey current = KeyOf(slot);
        // An unchanged row keeps its running timeline. Any edit, model change or settings change
        // restarts only that row.
        if (key && *key == current) continue;
        // Rows at or beyond ShownRows get no timeline, and the player's state for them is cleared.
        if (slot < shown) {
            CImageWnd& window = previews_[static_cast<std::size_t>(slot)]->Window();
            player_.Start(slot,
                          SlotTimeline(window, current.model, settings, session_.Program().Params(), slot), now);
        } else {
            player_.Clear(slot);
        }
        // Rendering may tidy the stored content (trimming): key what it left.
        key = KeyOf(slot);
    }
    // Only the rows that Advance returns are handed a new picture.
    for (int row : player_.Advance(now))
        previews_[static_cast<std::size_t>(row)]->ShowPlaying(player_.Picture(row));
}

}  // namespace lumitag::app
