#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>

// A drawing surface with the platform's raster rules, so that chart pixels land
// where the chart geometry says: a rectangle covers its left and top edge but not
// its right and bottom one, a line leaves out its end pixel, and a text is placed
// by its top-left corner. Pen, brush and font colour stay set between calls, as a
// window's canvas keeps them; coordinates are whole pixels (callers truncate).
class Canvas {
public:
    using Color = std::uint32_t;  // 0xRRGGBB
    // Patterned pens run their pattern on from one line to the next: dotted three
    // on, three off; dashed eighteen on, six off; dash-dot-dot nine on, then two dots.
    enum class PenStyle { Solid, Dotted, Dash, DashDotDot };
    // An XOR pen combines its colour with the picture, so that drawing the same
    // figure twice gives the picture back.
    enum class PenMode { Copy, Xor };
    enum class BrushStyle { Solid, Clear };

    // Everything a drawing routine may change: pen, brush and font. A routine that
    // changes them takes the state first and restores it (see StateSaver), so that
    // a later layer never inherits a dashed pen or a bold font.
    struct State {
        Color penColor = 0;
        PenStyle penStyle = PenStyle::Solid;
        PenMode penMode = PenMode::Copy;
        Color brushColor = 0xFFFFFF;
        BrushStyle brushStyle = BrushStyle::Solid;
        Color fontColor = 0;
        QFont font;
        int dashPhase = 0;
    };
    class StateSaver {
    public:
        explicit StateSaver(Canvas& canvas) : canvas_(canvas), saved_(canvas.state()) {}
        ~StateSaver() { canvas_.restore(saved_); }
        StateSaver(const StateSaver&) = delete;
        StateSaver& operator=(const StateSaver&) = delete;

    private:
        Canvas& canvas_;
        State saved_;
    };

    // The chart labels' font: small, without smoothing.
    static QFont labelFont();
    // The bold Ming (serif) CJK face of the pattern names, at a size in points on
    // a 96-dpi screen.
    static QFont boldMingFont(int pointSize);

    Canvas() = default;
    Canvas(int width, int height);

    // A new size keeps nothing of the old picture.
    void resize(int width, int height);
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    // The pixel's colour; 0 outside the image.
    Color pixel(int x, int y) const;
    // Counts the times the whole picture was replaced (a new size, or a solid fill
    // of the whole image in copy mode): a mark drawn in XOR is still on the
    // picture only while this count is the one it was drawn under.
    std::uint64_t generation() const { return generation_; }

    void setPen(Color color, PenStyle style = PenStyle::Solid);
    void setPenColor(Color color) { penColor_ = color; }
    void setPenMode(PenMode mode) { penMode_ = mode; }
    PenMode penMode() const { return penMode_; }
    void setBrush(Color color, BrushStyle style = BrushStyle::Solid);
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void setFontColor(Color color) { fontColor_ = color; }
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    State state() const;
    void restore(const State& state);

    // Filled with the brush (unless clear) and outlined with the pen; covers
    // x1..x2-1 and y1..y2-1 after ordering the corners; empty when either side is 0.
    void rectangle(int x1, int y1, int x2, int y2);
    // From (x1, y1) up to, not including, (x2, y2).
    void line(int x1, int y1, int x2, int y2);
    // The text's top-left at (x, y) in the font colour and the canvas's font; a
    // solid brush fills the text's cell behind it first, a clear brush leaves the
    // background.
    void textOut(int x, int y, const QString& text);
    // The width in pixels that textOut covers with the text, in the canvas's font.
    int textWidth(const QString& text) const;
    // The height of one line of text in the canvas's font.
    int lineHeight() const;
    // Every pixel textOut at (0, 0) may ink with the text: its cell of the text's
    // width and one line's height, widened where a glyph reaches past it (a bold
    // face drawn from a regular one inks past its advance).
    QRect textCell(const QString& text) const;
    // The picture's pixels copied in as they are, its top-left at (x, y).
    void paste(int x, int y, const QImage& picture);

private:
    void plot(int x, int y, Color color);
    // Copy or XOR by the pen mode, for pen and brush alike.
    void fillSpan(int x1, int x2, int y, Color color);
    void penPlot(int x, int y);
    bool penOnAtPhase() const;

    QImage image_;
    Color penColor_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    Color brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Color fontColor_ = 0;
    QFont font_ = labelFont();
    int dashPhase_ = 0;  // a patterned pen's pattern runs on from one line to the next
    std::uint64_t generation_ = 0;
};
