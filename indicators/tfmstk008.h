#pragma once

#include "platform/form.h"
#include "platform/text_grid.h"

#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class SpreadView;

// "近12日超短線CDP": the CDP levels of the last twelve bars. It serves the active
// analysis window: its title names that window's stock, and its table is that
// stock's or none.
class Tfmstk008 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk008(QWidget* parent = nullptr);

    // Fills the grid from the quote table ("計算"), when it holds the bars of the
    // stock served; with no stock served, or another stock's bars, the grid is emptied.
    void CalcCDPTable();
    // The stock of the analysis window served, told by that window as it is
    // activated, queries or closes; empty when it shows none. While the window is
    // in use (computed since it was shown) the table is computed again for it;
    // otherwise a table of another stock is emptied.
    void followStock(const QString& code);

    TextGrid grid;
    QLabel* txtTitle;
    SpreadView* vaSpread1;
    QPushButton* Button1;  // "計算"
    QPushButton* Button2;  // "關閉"

protected:
    void FormClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void emptyTable();
    // The title and the title strip name the stock.
    void nameStock(const QString& code);
    // Sizes the columns to the headings and dates and keeps the window wide
    // enough to show all of them.
    void fitToTable();

    // The stock last told; none before an analysis window told one, and the table
    // is then that of whatever bars the quote table holds.
    std::optional<QString> served_;
    QString tableCode_;  // the stock whose levels the grid holds
};

extern Tfmstk008* fmstk008;
