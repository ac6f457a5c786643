/*
 * Saves the four chart canvases as bitmap files, reads them back, and paints them with a caption
 * on one report page. Saving and loading both take their names from pictureFiles, so they agree on
 * the order: price chart, date strip, upper sub-pane, lower sub-pane. That is also the order of
 * kReportFrames, which paintScreenReport pairs with the pictures by index.
 */
#include "chart/screen_printout.h"

#include "chart/chart_view.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

std::array<QString, 4> pictureFiles()
{
    std::array<QString, 4> files;
    for (int i = 0; i < 4; ++i)
        files[static_cast<std::size_t>(i)] = QStringLiteral("%1/img%2.bmp").arg(QLatin1String(kPictureFolder)).arg(i);
    return files;
}

QString saveScreenPictures(const ChartView& view)
{
    const std::array<const Canvas*, 4> canvases{&view.PaintBox1, &view.Image1, &view.Image2, &view.Image3};
    const std::array<QString, 4> files = pictureFiles();
    // The folder belongs to the installation; a missing one is reported, not made.
    if (!QDir(QLatin1String(kPictureFolder)).exists())
        return QStringLiteral("找不到圖檔資料夾 %1")
            .arg(QDir::current().absoluteFilePath(QLatin1String(kPictureFolder)));
    for (std::size_t i = 0; i < 4; ++i) {
        // QSaveFile replaces the target only on commit, so a failed write leaves that file's
        // previous picture in place; the loop stops at the first failure, after any earlier files
        // were already replaced.
        QSaveFile file(files[i]);
        if (!file.open(QIODevice::WriteOnly) || !canvases[i]->image().save(&file, "BMP") || !file.commit())
            return QStringLiteral("無法寫入 %1: %2").arg(files[i], file.errorString());
    }
    return {};
}

QString loadScreenPictures(std::array<QImage, 4>& pictures)
{
    const std::array<QString, 4> files = pictureFiles();
    for (std::size_t i = 0; i < 4; ++i) {
        QImage image;
        // Stops at the first unreadable file, after the earlier slots of `pictures` have already
        // been overwritten.
        if (!image.load(files[i], "BMP")) return QStringLiteral("無法讀取 %1").arg(files[i]);
        pictures[i] = image;
    }
    return {};
}

ReportCaption reportCaptionOf(const ChartView& view, const QString& name)
{
    // The dates stay empty when the view has no bars.
    ReportCaption caption{view.Code, name, {}, {}};
    if (!view.Bars.empty()) {
        caption.FirstDate = view.Bars.front().Date;
        caption.LastDate = view.Bars.back().Date;
    }
    return caption;
}

QStringList reportCaptionLines(const ReportCaption& caption)
{
    return {QStringLiteral("股票代號: ") + caption.Code, QStringLiteral("股票名稱: ") + caption.Name,
            QStringLiteral("圖表期間: %1 ~ %2").arg(caption.FirstDate, caption.LastDate)};
}

void paintScreenReport(QPainter& painter, double dotsPerMm, const std::array<QImage, 4>& pictures,
                       const ReportCaption& caption, PictureScaling scaling)
{
    // Millimetres to device dots: 10 mm at 47.2 dots per mm is 472 dots.
    const auto mm = [dotsPerMm](double v) { return v * dotsPerMm; };
    // Saved and restored so that the smoothing hint, font, pen and clip set here do not carry over
    // to the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaling == PictureScaling::Smooth);
    for (std::size_t i = 0; i < 4; ++i) {
        const ReportFrame& f = kReportFrames[i];
        const QRectF frame(mm(f.left), mm(f.top), mm(f.width), mm(f.height));
        // A null picture leaves its frame blank instead of failing the page.
        if (!pictures[i].isNull()) painter.drawImage(frame, pictures[i]);
    }
    // Lines 6 mm apart in black, sized in millimetres so that any printer gives the same page.
    const ReportFrame& t = kReportTextFrame;
    const QRectF text(mm(t.left), mm(t.top), mm(t.width), mm(t.height));
    QFont font = painter.font();
    // Text 4 mm high in device pixels, at least 1: at 47.24 dots per mm that is 188 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(mm(4.0))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Lines too long for the text area are cut off at its edge.
    painter.setClipRect(text);
    const QStringList lines = reportCaptionLines(caption);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(text.left() + mm(2), text.top() + mm(2 + 6.0 * i), text.width() - mm(4), mm(6)),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    painter.restore();
}
