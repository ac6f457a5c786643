#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps to a new row where the width ends,
// so that a strip narrower than its texts grows taller instead of cutting them.
// An item that expands horizontally takes the rest of its row. Hidden widgets
// take no room.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    // Puts a widget before the item at `index`.
    void insertWidget(int index, QWidget* widget);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle (or only measures) and gives the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
};
