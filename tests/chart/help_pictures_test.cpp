#include "tests/chart/help_pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The shipped help pictures of candles are the chart core's drawing: the same
// picture drawn now, with the scheme's candle colours where the bodies stand.
TEST(HelpPictures, TheShippedCandlePicturesAreTheChartsOwnDrawing)
{
    struct Case {
        const char* file;
        QImage drawn;
        BodyPoints bodies;
    };
    const Case cases[] = {{"fig_candle.png", candlePicture(), candleBodies()},
                          {"fig_patterns.png", patternsPicture(), patternBodies()}};
    for (const Case& c : cases) {
        const QImage drawn = c.drawn.convertToFormat(QImage::Format_RGB32);
        for (const QImage& image : {drawn, QImage(QStringLiteral(QUORVIA_DATA_DIR "/htm/") + QLatin1String(c.file))
                                               .convertToFormat(QImage::Format_RGB32)}) {
            ASSERT_EQ(image.size(), drawn.size()) << c.file;
            EXPECT_EQ(image.pixel(c.bodies.rising) & 0xFFFFFF, kPictureRise) << c.file;
            EXPECT_EQ(image.pixel(c.bodies.falling) & 0xFFFFFF, kPictureFall) << c.file;
            EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, kPictureGround) << c.file;
        }
        // Only the lettering may come out differently with other fonts.
        const QImage shipped = QImage(QStringLiteral(QUORVIA_DATA_DIR "/htm/") + QLatin1String(c.file))
                                   .convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != shipped.pixel(x, y);
        EXPECT_LT(differing, drawn.width() * drawn.height() / 100) << c.file;
    }
}

}  // namespace
