/*
 * Stores the main window's geometry in the session's settings as one comma-separated string, reads
 * it back, and fits a rectangle onto the screens it is given. Stored rejects any string that does
 * not give five integers within bounds, so a damaged setting yields no placement rather than an
 * unusable window.
 */
#include "service/WindowPlacement.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "service/FileMessages.h"
#include "service/Session.h"

namespace lumitag::service {
namespace {

// Small enough to be a mistake, large enough to hold any window we make.
constexpr int kMinSide = 50;
constexpr int kMaxSide = 100000;

long long Overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // The area is taken in 64 bits because two sides of up to kMaxSide overflow int: 100000 ×
    // 100000 is 10^10.
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

WindowPlacement::WindowPlacement(Session& session) : session_(session) {}

std::optional<Placement> WindowPlacement::Stored()
{
    // "x,y,width,height,maximised"
    const QStringList fields = QString::fromStdString(session_.Settings().GetWindowGeometry()).split(u',');
    if (fields.size() != 5) return std::nullopt;
    int values[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // Width and height must lie in [50, 100000] and the corner within 100000 of the origin either
    // way; any other value drops the whole record.
    const auto side = [](int value) { return value >= kMinSide && value <= kMaxSide; };
    if (!side(values[2]) || !side(values[3]) || std::abs(values[0]) > kMaxSide || std::abs(values[1]) > kMaxSide)
        return std::nullopt;
    // Only a stored 1 means maximised; any other integer reads as not maximised.
    return Placement{QRect(values[0], values[1], values[2], values[3]), values[4] == 1};
}

Status WindowPlacement::Store(const Placement& placement)
{
    const QRect& g = placement.geometry;
    const QString text =
        QStringLiteral("%1,%2,%3,%4,%5").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(placement.maximized);
    SettingsStore& settings = session_.Settings();
    if (!settings.SetWindowGeometry(text.toStdString())) return WriteFailure(settings.WriteResult(), settings.Path());
    return {};
}

QRect KeptOnScreen(const QRect& geometry, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return geometry;
    // On a tie max_element keeps the first screen, so the earliest of equally covered screens
    // wins.
    const auto best = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return Overlap(geometry, a) < Overlap(geometry, b);
    });
    const bool onAScreen = Overlap(geometry, *best) > 0;
    const QRect screen = onAScreen ? *best : screens.front();
    // The size is cut to the screen's before the corner is clamped. Example: a 400×300 window at x
    // 1800 on a 1920×1080 screen at the origin moves to x 1520, because right() is left + width −
    // 1.
    QRect kept(geometry.topLeft(), geometry.size().boundedTo(screen.size()));
    // A window that overlaps no screen is centred on the first screen before clamping.
    if (!onAScreen) kept.moveCenter(screen.center());
    kept.moveLeft(std::clamp(kept.left(), screen.left(), screen.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), screen.top(), screen.bottom() - kept.height() + 1));
    return kept;
}

}  // namespace lumitag::service
