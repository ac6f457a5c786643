#pragma once

#include "chart/canvas.h"

#include <QImage>
#include <QPoint>

// The pictures of the help pages that show candles, drawn with the chart core's own
// routines in the default colour scheme "3" (black ground, red rising and white
// falling candles), so that the help shows what the program draws.

// Two candles, a rising and a falling one, with their parts named.
QImage candlePicture();
// Three patterns: morning star, evening star and bullish engulfing.
QImage patternsPicture();

// Points inside candle bodies, for checks of the shipped pictures: the first of each
// pair lies in a rising body, the second in a falling one.
struct BodyPoints {
    QPoint rising;
    QPoint falling;
};
BodyPoints candleBodies();
BodyPoints patternBodies();

// The scheme the pictures are drawn in.
inline constexpr Canvas::Color kPictureRise = 0xFF0000;
inline constexpr Canvas::Color kPictureFall = 0xFFFFFF;
inline constexpr Canvas::Color kPictureGround = 0x000000;
