#pragma once

#include "chart/canvas.h"
#include "patterns/pattern_sketch.h"
#include "patterns/user_patterns.h"
#include "platform/form.h"
#include "platform/text_grid.h"

#include <QString>
#include <array>

class ChartImage;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadView;

// "K線自訂型態資料維護": the user composes a three-bar pattern by carrying candle
// shapes from the palette onto the gridded canvas, one per day column, names it
// and stores it in MyKType; the list loads a stored pattern back onto the canvas.
// A click on a palette shape picks it up, the shape follows the mouse over the
// canvas, and the next click on it drops it onto the grid.
class Tfmstk304 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk304(QWidget* parent = nullptr);
    ~Tfmstk304() override;

    QLabel* txtTitle;
    Canvas Image1Canvas;
    ChartImage* Image1;
    std::array<QWidget*, sketch::kShapeCount> Shapes{};  // in the order of sketch::paletteShapes()
    QLabel* Label1;
    QLineEdit* txtKTypeName;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    TextGrid vaSpread1Grid;
    SpreadView* vaSpread1;
    QFrame* Panel1;
    QLabel* lbMsg;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnUpdate;
    QPushButton* btnCancel;
    QPushButton* Button3;

    // The palette shape of that name ("DSP1" … "ESP1b").
    QWidget* shape(const QString& name) const;
    bool isCarried(const QString& name) const;

    void shapeMouseDown(int shape);
    void Image1MouseMove(int x, int y);
    void vaSpread1DblClick(int col, int row);
    void btnAddClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnCancelClick();

    void SnapToGrid(QWidget* shape);
    void CollectBars();
    void ListMyKType();
    void PlaceBarsFromKTypeId(const QString& key, double K1Top, double K2Top, double K3Top);
    void ResetPatternCanvas();

    // What the last add or change measured on the canvas.
    const sketch::PatternSketch& measured() const { return sketch_; }
    QString SelectedKMId;

protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawCanvas();
    // The key of the canvas after checking it and the name; empty when a box
    // told the user what is missing.
    QString checkedKey();
    UserPatternRow typedRow(const QString& key) const;
    // Says once per window that stored keys were skipped in choosing a new key.
    void tellOfSkippedKeys(int skipped);
    bool toldOfSkippedKeys_ = false;
    sketch::PatternSketch sketch_;
    std::array<bool, sketch::kShapeCount> CarryFlag{};
};

extern Tfmstk304* fmstk304;
