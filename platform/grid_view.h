#pragma once

#include "platform/text_grid.h"

#include <QAbstractTableModel>
#include <QTableView>

// Shows a TextGrid: row 0 as the column headings, column 0 as the row headings,
// check cells as check boxes, cell colours as backgrounds.
class GridModel : public QAbstractTableModel, public TextGrid::Observer {
    Q_OBJECT
public:
    explicit GridModel(TextGrid* grid, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setEditable(bool editable) { editable_ = editable; }

    void gridReshaped() override;
    void cellsChanged(int col1, int row1, int col2, int row2) override;
    // The model then shows an empty grid of its own.
    void gridDestroyed() override;
    // The grid shown.
    TextGrid& grid() const { return *grid_; }

private:
    TextGrid* grid_;
    bool editable_ = false;
};

// The grid control of a window: a table view over the window's TextGrid. A click
// on a cell makes it the grid's active cell.
class SpreadView : public QTableView {
    Q_OBJECT
public:
    explicit SpreadView(TextGrid* grid, QWidget* parent = nullptr);
    TextGrid& grid() { return model_->grid(); }
    GridModel* gridModel() { return model_; }
    // Applies the grid's column widths (in characters) to the view.
    void applyColumnWidths();
    // Widens the columns and the row headings where their headings or cells need
    // more than the grid's widths. With `fillWidth` the columns take the width their
    // headings and cells need and then share out the room the view has left, so
    // that they use the window's width.
    void fitColumns(bool fillWidth = false);
    // Where the room a grid's columns leave goes: nowhere, shared out among the
    // columns, or to the last column.
    enum class ColumnRoom { Kept, Shared, Last };
    // Each column as wide as its heading and cells need, and the room left given
    // out; again whenever the grid's cells, headings or shape change, once the
    // events of the change are handled, and at once whenever the view is resized.
    void keepColumnsFitted(ColumnRoom room);
    // Fits at once the columns whose fit waits for the events of a change: for a
    // caller that keeps the event loop and has the view painted meanwhile.
    void fitWaitingColumns();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int unitWidth(int col) const;
    void fit(ColumnRoom room);
    void scheduleFit();

    bool keepFitted_ = false;
    ColumnRoom room_ = ColumnRoom::Kept;
    bool fitPending_ = false;

    GridModel* model_;
};
