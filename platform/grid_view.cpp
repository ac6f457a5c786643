#include "grid_view.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>

GridModel::GridModel(TextGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    grid_->setObserver(this);
}

GridModel::~GridModel()
{
    grid_->setObserver(nullptr);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->maxRows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->maxCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const bool check = grid_->isCheckCell(col, row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return check ? QVariant() : QVariant(grid_->cell(col, row));
    case Qt::CheckStateRole:
        return check ? QVariant(grid_->isChecked(col, row) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        return QBrush(QColor::fromRgb(grid_->backColor(col, row)));
    case Qt::TextAlignmentRole:
        return check ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (role == Qt::CheckStateRole && grid_->isCheckCell(col, row)) {
        grid_->setCheckCell(col, row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && editable_) {
        grid_->setCell(col, row, value.toString());
        return true;
    }
    return false;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return grid_->cell(section + 1, 0);
    const QString heading = grid_->cell(0, section + 1);
    return heading.isEmpty() ? QString::number(section + 1) : heading;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->isCheckCell(index.column() + 1, index.row() + 1)) f |= Qt::ItemIsUserCheckable;
    else if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::gridReshaped()
{
    beginResetModel();
    endResetModel();
}

void GridModel::cellsChanged(int col1, int row1, int col2, int row2)
{
    if (row1 == 0 || col1 == 0) {
        if (row1 == 0) emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, std::max(col2, 1) - 1);
        if (col1 == 0) emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, std::max(row2, 1) - 1);
    }
    if (col2 < 1 || row2 < 1) return;
    emit dataChanged(index(std::max(row1, 1) - 1, std::max(col1, 1) - 1), index(row2 - 1, col2 - 1));
}

SpreadView::SpreadView(TextGrid* grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this))
{
    setModel(model_);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { grid_->setActiveCell(i.column() + 1, i.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) grid_->setActiveCell(i.column() + 1, i.row() + 1);
    });
}

void SpreadView::applyColumnWidths()
{
    const int charWidth = fontMetrics().averageCharWidth();
    for (int c = 1; c <= grid_->maxCols(); ++c) setColumnWidth(c - 1, grid_->colWidth(c) * charWidth + 8);
    verticalHeader()->setFixedWidth(grid_->colWidth(0) * charWidth + 8);
}
