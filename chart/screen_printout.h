#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

class QPainter;
struct ChartView;

// The screen printout: an analysis window saves its four chart pictures as bitmap
// files, and a one-page A4 report lays them out like the window's chart column.

// The picture files in the working folder, in the order price chart, date strip,
// upper sub-pane, lower sub-pane. The folder is expected to exist.
inline constexpr const char* kPictureFolder = "doc1";
std::array<QString, 4> pictureFiles();

// Writes the four pictures at their own pixel sizes, each file whole or not at all.
// An empty result on success, otherwise what failed.
QString saveScreenPictures(const ChartView& view);

// Reads the four pictures back; an empty result on success, otherwise what failed.
QString loadScreenPictures(std::array<QImage, 4>& pictures);

// What the page's text area says of the pictures: the stock's code and name and
// the first and last dates of the chart they show.
struct ReportCaption {
    QString Code;
    QString Name;
    QString FirstDate;
    QString LastDate;
};
// The caption of what a chart shows now; `name` is its stock's name.
ReportCaption reportCaptionOf(const ChartView& view, const QString& name);
// Its lines as the page prints them.
QStringList reportCaptionLines(const ReportCaption& caption);

// How the pictures' pixels go onto the page: sharp-edged on paper, where each
// pixel becomes many; smoothed for a screen that shows the page smaller than the
// pictures' pixels, where dropping whole rows and columns of pixels would garble
// the digits of the labels.
enum class PictureScaling { Sharp, Smooth };

// The report page: A4 portrait with 10 mm margins; the painter's origin is the top
// left corner inside the margins and `dotsPerMm` its resolution. Every picture is
// stretched to its frame, so that the page shows each whole and the date strip and
// sub-panes stand under the candles as in the window, whatever size the window drew
// them at. The caption's lines stand in the text area under the pictures.
void paintScreenReport(QPainter& painter, double dotsPerMm, const std::array<QImage, 4>& pictures,
                       const ReportCaption& caption, PictureScaling scaling);

// The frames in millimetres from the band's top left corner, in file order.
struct ReportFrame {
    double left, top, width, height;
};
inline constexpr std::array<ReportFrame, 4> kReportFrames{{
    {2.1, 8.5, 185.2, 100.0},   // price chart
    {2.1, 2.1, 185.2, 6.6},     // date strip
    {2.1, 108.5, 185.2, 21.2},  // upper sub-pane
    {2.1, 129.6, 185.2, 21.2},  // lower sub-pane
}};
// The text area under the pictures.
inline constexpr ReportFrame kReportTextFrame{4.2, 154.5, 182.3, 57.4};
inline constexpr double kReportMarginMm = 10.0;
