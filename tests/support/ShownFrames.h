#pragma once
// Checks that a preview draws what goes to the sign: both pictures are
// compared pixel by pixel on a black background.

#include <QImage>
#include <QtTest>

namespace lumitag::test {

inline constexpr QRgb kUnlit = 0xFF000000u;

// An unlit picture the size of `frame`, for a preview to draw into.
inline QImage UnlitLike(const QImage& frame)
{
    QImage shown(frame.width(), frame.height(), QImage::Format_ARGB32);
    shown.fill(kUnlit);
    return shown;
}

// Fails the test at the first pixel where `shown` differs from `frame`, and
// unless more than `minimumLit` pixels are lit (an empty frame proves nothing).
inline void CompareShownWithSent(const QImage& shown, const QImage& frame, int minimumLit = 20)
{
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            QCOMPARE(shown.pixel(x, y), frame.pixel(x, y));
            lit += frame.pixel(x, y) != kUnlit;
        }
    QVERIFY(lit > minimumLit);
}

}  // namespace lumitag::test
