/*
 * Tests that a chart view's four canvases are saved as bitmaps and loaded back, and the one-page
 * report printed from them. paintedView fills each canvas with one flat colour at a known size, so
 * a pixel read back from a bitmap or from the rendered report shows which picture lies there. The
 * report test writes an A4 PDF at 300 dpi and rasterises it with pdftoppm at 100 dpi. It then
 * samples points given in millimetres and reads the caption back with pdftotext, so both tools
 * must be on the path. The last test checks reportCaptionOf and reportCaptionLines alone, with no
 * bars and then with three.
 */
#include "chart/chart_view.h"
#include "chart/screen_printout.h"
#include "tests/support/test_workdir.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One colour per picture, in the order PaintBox1, Image1, Image2, Image3. This is also the order
// of the saved files and of the loaded array, so index i ties a picture to its colour.
constexpr Canvas::Color kColors[4] = {0xFF0000, 0x00A000, 0x0000FF, 0xFFA000};

void paint(Canvas& canvas, int w, int h, Canvas::Color color)
{
    // Resizing comes first so the rectangle covers the whole new canvas; pen and brush share the
    // colour so the outline cannot differ from the fill.
    canvas.resize(w, h);
    canvas.setPen(color);
    canvas.setBrush(color);
    canvas.rectangle(0, 0, w, h);
}

ChartView paintedView()
{
    ChartView v;
    paint(v.PaintBox1, 600, 300, kColors[0]);
    paint(v.Image1, 600, 20, kColors[1]);
    paint(v.Image2, 300, 60, kColors[2]);   // narrower than its frame: it is widened to it
    paint(v.Image3, 600, 100, kColors[3]);  // taller than its frame: it is shrunk into it
    return v;
}

TEST(ScreenPictures, FourBitmapsAtTheirOwnSizes)
{
    TestWorkdir dir(false);
    const ChartView v = paintedView();
    ASSERT_EQ(saveScreenPictures(v), QString());
    std::array<QImage, 4> pictures;
    ASSERT_EQ(loadScreenPictures(pictures), QString());
    const QSize sizes[] = {{600, 300}, {600, 20}, {300, 60}, {600, 100}};
    // The sizes read back equal those painted, so saving keeps each picture's own size and any
    // fitting into frames happens only when the report is painted. Pixel (10, 10) lies inside even
    // the 600 by 20 strip, and the mask drops the alpha byte before comparing.
    for (int i = 0; i < 4; ++i) {
        const QString file = dir.file(QStringLiteral("doc1/img%1.bmp").arg(i));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
        // "BM" is the signature that opens a Windows bitmap file.
        EXPECT_EQ(f.read(2), QByteArray("BM"));
        EXPECT_EQ(pictures[i].size(), sizes[i]);
        EXPECT_EQ(pictures[i].pixel(10, 10) & 0xFFFFFF, kColors[i]);
    }
}

TEST(ScreenPictures, MissingFolderIsReportedAndNothingWritten)
{
    TestWorkdir dir(false);
    // QDir::rmdir removes only an empty folder, so this also asserts that the work folder came
    // with an empty doc1.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("doc1")));
    const QString error = saveScreenPictures(paintedView());
    EXPECT_TRUE(error.contains(QStringLiteral("doc1"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("doc1/img0.bmp"))));
    std::array<QImage, 4> pictures;
    // Loading fails as well, which shows that saving left no partial set of files behind.
    EXPECT_NE(loadScreenPictures(pictures), QString());
}

// The page rendered at 100 dpi, as a PNG beside the PDF.
QImage renderPage(const QString& pdf, const QString& pngStem)
{
    // The exit code is ignored; if the tool is missing or fails, no PNG is written and the null
    // image is caught by the caller's assertion. With -singlefile the output is pngStem.png, with
    // no page-number suffix.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   QStringLiteral("-singlefile"), pdf, pngStem});
    return QImage(pngStem + QStringLiteral(".png"));
}

TEST(ScreenReport, OneA4PageWithThePicturesInTheirFrames)
{
    TestWorkdir dir(false);
    ASSERT_EQ(saveScreenPictures(paintedView()), QString());
    std::array<QImage, 4> pictures;
    ASSERT_EQ(loadScreenPictures(pictures), QString());

    const QString pdf = dir.file(QStringLiteral("report.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        // Device pixels per millimetre: 300 / 25.4 ≈ 11.81, so the report can lay itself out in
        // millimetres.
        paintScreenReport(painter, writer.resolution() / 25.4, pictures,
                          {QStringLiteral("2330"), QStringLiteral("台積電"), QStringLiteral("2002/10/01"),
                           QStringLiteral("2002/12/31")},
                          PictureScaling::Sharp);
    }
    // The painter and writer went out of scope above, which ends the page and writes the PDF
    // before it is rendered.
    const QImage page = renderPage(pdf, dir.file(QStringLiteral("report")));
    ASSERT_FALSE(page.isNull());
    // 210 mm × 100 / 25.4 ≈ 826.8 and 297 mm ≈ 1169.3 round to 827 by 1170 pixels.
    EXPECT_EQ(page.size(), QSize(827, 1170));  // A4 at 100 dpi

    // Turns a point in millimetres from the paper's corner into a pixel at 100 dpi, truncating;
    // for example 25.4 mm gives pixel 100. Callers add the margin themselves.
    const auto at = [&](double xMm, double yMm) {
        return page.pixel(static_cast<int>(xMm * 100 / 25.4), static_cast<int>(yMm * 100 / 25.4)) & 0xFFFFFF;
    };
    // A tolerance of 40 per channel absorbs anti-aliasing and the resampling done when the page is
    // rasterised.
    const auto near = [](QRgb a, Canvas::Color b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    // Frames start 2.1 mm inside the page margin.
    const double left = kReportMarginMm + 2.1;
    // The price chart fills its frame 185.2 by 100.0 mm from (2.1, 8.5).
    EXPECT_TRUE(near(at(left + 1, kReportMarginMm + 9.5), kColors[0]));
    // Still inside the chart frame, which ends at 2.1 + 185.2 mm across and 8.5 + 100 = 108.5 mm
    // down.
    EXPECT_TRUE(near(at(left + 184, kReportMarginMm + 107.5), kColors[0]));
    // Every other picture fills its frame as well, whatever its own size: the date
    // strip 185.2 by 6.6 mm from (2.1, 2.1), the sub-panes 21.2 mm high from 108.5
    // and 129.6 mm down, so that their columns stand under the chart's.
    for (double x : {1.0, 92.0, 184.0}) {
        // Each pair of rows probes just inside the top and bottom of one frame, at its left side,
        // middle and right end. Blue reaching 184 mm shows the 300-pixel picture was widened, and
        // orange ending above 150.8 mm shows the 100-pixel one was shrunk.
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 2.6), kColors[1])) << x;
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 8.2), kColors[1])) << x;
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 109), kColors[2])) << x;
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 129.1), kColors[2])) << x;
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 130.1), kColors[3])) << x;
        EXPECT_TRUE(near(at(left + x, kReportMarginMm + 150.3), kColors[3])) << x;
    }
    // 186 mm lies past the frames' 185.2 mm width, and 152.5 mm lies below the last frame's end at
    // 129.6 + 21.2 = 150.8 mm, so both points must be bare paper.
    EXPECT_TRUE(near(at(left + 186, kReportMarginMm + 115), 0xFFFFFF));
    EXPECT_TRUE(near(at(left + 20, kReportMarginMm + 152.5), 0xFFFFFF));
    // The text area below says what the pictures show, in three lines at its top.
    const auto inkBetween = [&](double topMm, double bottomMm) {
        // Counts dark samples on a 0.25 mm grid across the text area's width; a grey value under
        // 128 counts as ink.
        int ink = 0;
        for (double y = topMm; y < bottomMm; y += 0.25)
            for (double x = kReportMarginMm + 4.2; x < kReportMarginMm + 186.5; x += 0.25) ink += qGray(at(x, y)) < 128;
        return ink;
    };
    const double text = kReportMarginMm + 154.5;
    EXPECT_GT(inkBetween(text, text + 20), 100);
    // The caption takes the first 20 mm, and the rest of the area down to 57.4 mm must stay blank.
    EXPECT_EQ(inkBetween(text + 21, text + 57.4), 0);
    QProcess words;
    // Reading the PDF as text checks that the Chinese caption was written as text and not only as
    // drawn shapes.
    words.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(words.waitForFinished());
    const QString printed = QString::fromUtf8(words.readAllStandardOutput());
    for (const char* line : {"股票代號: 2330", "股票名稱: 台積電", "圖表期間: 2002/10/01 ~ 2002/12/31"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line << "\n" << printed.toStdString();
}

TEST(ScreenReport, TheCaptionIsTheStockAndTheChartsFirstAndLastDates)
{
    ChartView view;
    view.Code = QStringLiteral("2330");
    // Without bars the dates are empty but the labels and the " ~ " separator remain, and the name
    // is the one passed in.
    EXPECT_EQ(reportCaptionLines(reportCaptionOf(view, QString())),
              (QStringList{"股票代號: 2330", "股票名稱: ", "圖表期間:  ~ "}));
    view.Bars.push_back({QStringLiteral("2330"), QStringLiteral("2002/10/01")});
    view.Bars.push_back({QStringLiteral("2330"), QStringLiteral("2002/10/02")});
    view.Bars.push_back({QStringLiteral("2330"), QStringLiteral("2002/12/31")});
    // Only the first and last bars give the period; the middle bar is ignored.
    const ReportCaption caption = reportCaptionOf(view, QStringLiteral("台積電"));
    EXPECT_EQ(reportCaptionLines(caption),
              (QStringList{"股票代號: 2330", "股票名稱: 台積電", "圖表期間: 2002/10/01 ~ 2002/12/31"}));
}

}  // namespace
