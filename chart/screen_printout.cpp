#include "screen_printout.h"

#include "chart_view.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>

std::array<QString, 4> pictureFiles()
{
    std::array<QString, 4> files;
    for (int i = 0; i < 4; ++i)
        files[static_cast<std::size_t>(i)] = QStringLiteral("%1/img%2.bmp").arg(QLatin1String(kPictureFolder)).arg(i);
    return files;
}

QString SaveScreenPictures(const ChartView& view)
{
    const std::array<const Canvas*, 4> canvases{&view.PaintBox1, &view.Image1, &view.Image2, &view.Image3};
    const std::array<QString, 4> files = pictureFiles();
    // The folder belongs to the installation; a missing one is reported, not made.
    if (!QDir(QLatin1String(kPictureFolder)).exists())
        return QStringLiteral("找不到圖檔資料夾 %1").arg(QDir::current().absoluteFilePath(QLatin1String(kPictureFolder)));
    for (std::size_t i = 0; i < 4; ++i) {
        QSaveFile file(files[i]);
        if (!file.open(QIODevice::WriteOnly) || !canvases[i]->image().save(&file, "BMP") || !file.commit())
            return QStringLiteral("無法寫入 %1: %2").arg(files[i], file.errorString());
    }
    return {};
}

QString LoadScreenPictures(std::array<QImage, 4>& pictures)
{
    const std::array<QString, 4> files = pictureFiles();
    for (std::size_t i = 0; i < 4; ++i) {
        QImage image;
        if (!image.load(files[i], "BMP")) return QStringLiteral("無法讀取 %1").arg(files[i]);
        pictures[i] = image;
    }
    return {};
}

void PaintScreenReport(QPainter& painter, double dotsPerMm, const std::array<QImage, 4>& pictures)
{
    const auto mm = [dotsPerMm](double v) { return v * dotsPerMm; };
    painter.save();
    for (std::size_t i = 0; i < 4; ++i) {
        const ReportFrame& f = kReportFrames[i];
        const QRectF frame(mm(f.left), mm(f.top), mm(f.width), mm(f.height));
        const QImage& picture = pictures[i];
        if (picture.isNull()) continue;
        if (f.stretch) {
            painter.drawImage(frame, picture);
            continue;
        }
        const QSizeF own(mm(picture.width() * kScreenPixelMm), mm(picture.height() * kScreenPixelMm));
        painter.setClipRect(frame);
        painter.drawImage(QRectF(frame.topLeft(), own), picture);
        painter.setClipping(false);
    }
    painter.restore();
}
