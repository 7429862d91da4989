#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/qt/picture.h"

namespace {

using platform::Picture;

int inkInRow(const QImage& image, int row) {
    int ink = 0;
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, row)) < 128;
    return ink;
}

TEST(Graphics, DrawsLinesTextAndPicturesWhereAsked) {
    Picture picture(100, 60);
    auto& g = picture.Graphics();
    g.DrawingColor(0x010101);
    g.PenSize(1);
    g.DrawLine(10, 50, 10, 20);
    g.DrawLine(30, 40, 30, 40);  // zero length: a dot
    g.DrawingColor(0xFF0000);
    g.FillRectangle(60, 5, 10, 10);
    const QImage& image = picture.Image();
    EXPECT_EQ(qGray(image.pixel(10, 35)), 1);
    EXPECT_EQ(image.pixel(11, 35), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_LT(qGray(image.pixel(30, 40)), 128);
    EXPECT_EQ(image.pixel(65, 10), qRgb(255, 0, 0));

    // A picture scaled into a larger rectangle of another one.
    Picture target(80, 80);
    target.Graphics().DrawPicture(picture, 0, 0, 80, 80, 60, 5, 10, 10);
    EXPECT_EQ(target.Image().pixel(40, 40), qRgb(255, 0, 0));
    EXPECT_EQ(target.Image().pixel(2, 2), qRgb(255, 0, 0));
}

// Pixels, inclusive: left, top, right, bottom.
using Box = std::array<int, 4>;

// The smallest box around every pixel that is not white; all -1 when there is none.
Box inkBox(const QImage& image) {
    Box box{-1, -1, -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (box[0] < 0) box = {x, y, x, y};
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                   std::max(box[3], y)};
        }
    }
    return box;
}

// On a picture, as on the screen, a segment of any length inks the pen's stroke: as wide as
// the pen, and reaching half the pen's width past each end (a square cap). A segment of no
// length inks the pen's square. The dot that a printed short segment gets is for the printer
// alone. Drawn without smoothing, the stroke inks the pixels whose centres lie inside it;
// every edge here falls a quarter pixel off the centres, so no rounding decides.
TEST(Graphics, ShortSegmentsInkThePensSquareCappedStrokeOnAPicture) {
    constexpr double x = 20.25, y = 30.25;
    for (const double pen : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        for (const double length : {0.0, 0.4, 1.0, 1.7, pen - 0.5, pen, 2 * pen}) {
            SCOPED_TRACE(testing::Message() << "pen " << pen << ", length " << length);
            Picture picture(40, 40);
            auto& g = picture.Graphics();
            g.DrawingColor(0x010101);
            g.PenSize(pen);
            g.DrawLine(x, y, x, y - length);

            const double left = x - pen / 2, right = x + pen / 2;
            const double top = y - length - pen / 2, bottom = y + pen / 2;
            const auto inside = [&](int px, int py) {
                const double cx = px + 0.5, cy = py + 0.5;
                return cx > left && cx < right && cy > top && cy < bottom;
            };
            const QImage& image = picture.Image();
            int wrong = 0;
            for (int py = 0; py < image.height(); ++py) {
                for (int px = 0; px < image.width(); ++px) {
                    const QRgb expected = inside(px, py) ? qRgb(1, 1, 1) : qRgb(255, 255, 255);
                    wrong += image.pixel(px, py) != expected;
                }
            }
            const auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
            const auto last = [](double edge) { return static_cast<int>(std::floor(edge - 0.5)); };
            EXPECT_EQ(inkBox(image), (Box{first(left), first(top), last(right), last(bottom)}));
            EXPECT_EQ(wrong, 0) << "pixels other than the stroke's";
        }
    }
}

TEST(Graphics, TextIsMeasuredWithTrailingBlanksAndDrawnOnItsBaseline) {
    Picture picture(200, 100);
    auto& g = picture.Graphics();
    g.DrawingColor(0x010101);
    g.FontSize(24.0f);
    const double ppm = g.TextWidth("ppm");
    EXPECT_GT(ppm, 10.0) << "no font renders here";
    EXPECT_GT(g.TextWidth("ppm "), ppm);
    g.FontSize(48.0f);
    EXPECT_GT(g.TextWidth("ppm"), 1.8 * ppm);

    g.FontSize(24.0f);
    g.DrawText("H", 20, 60);
    const QImage& image = picture.Image();
    EXPECT_GT(inkInRow(image, 55), 0);  // above the baseline
    EXPECT_EQ(inkInRow(image, 63), 0);  // below it: "H" has no descender
}

}  // namespace
