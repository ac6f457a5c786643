#pragma once

#include "calculators/beta_regression.h"
#include "platform/text_grid.h"
#include "store/stored_lists_form.h"

#include <QSize>

class CapmPage;
class QChart;
class QChartView;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class QCategoryAxis;
class RadioGroup;
class SpreadView;

// "資本市場定價理論": the Beta of a security against the weighted index. The
// closes of both by period become returns; the characteristic line of the
// security's returns on the market's is fitted by least squares, tested by its
// R-squared and the split of total risk, and its Beta goes to the pricing page.
class Tfrm301 : public StoredListsForm {
    Q_OBJECT
public:
    // The size the window is built at; it opens maximized.
    static constexpr QSize kBuiltSize{800, 572};

    explicit Tfrm301(QWidget* parent = nullptr);
    ~Tfrm301() override;

    QTabWidget* PageControl1;

    // "Beta風險值迴歸分析": the choices and the closes.
    QWidget* TabSheet1;
    QGroupBox* GroupBox1;  // 大盤
    QComboBox* cmbIndexBgDate;
    QComboBox* cmbIndexEndDate;
    QGroupBox* GroupBox2;  // 欲分析之個股
    QComboBox* cmbStk;
    QComboBox* cmbStkBgDate;
    QComboBox* cmbStkEndDate;
    RadioGroup* rdsDataType;  // 日收盤, 週收盤, 月收盤, 年收盤
    QLabel* lbIndexNote;      // shown while the index's table holds no day: how it is filled
    TextGrid closes;          // row heads the dates; column 1 the index, column 2 the security
    SpreadView* vaSpread2;
    QFrame* Panel1;
    QPushButton* btnOk;     // 計算
    QPushButton* btnAddSp;  // 加入分析, no action
    QPushButton* btnRPT;    // 清除, no action
    QPushButton* Button3;   // 離開

    // "分析結果檢視": the result labels and the characteristic line.
    QWidget* TabSheet5;
    QGroupBox* GroupBox3;
    QLabel* Label1;  // the characteristic line's equation
    QLabel* lbR2;
    QLabel* lbTv;  // total variation
    QLabel* lbV1;  // residual variation
    QLabel* lbV2;  // systematic variation
    QChart* Chart1;
    QChartView* chartView1;
    QLineSeries* Series1;     // 特徵線
    QScatterSeries* Series2;  // 預期報酬率, the observed returns

    // "Beta值分析試算過程": the worksheet, one row per period.
    QWidget* TabSheet3;
    QPlainTextEdit* Memo1;
    TextGrid worksheet;
    SpreadView* vaSpread1;

    // "R平方檢定": one row per return.
    QWidget* TabSheet4;
    QPlainTextEdit* Memo3;
    TextGrid rSquared;
    SpreadView* vaSpread3;

    // "資本定價理論".
    CapmPage* TabSheet2;

    double Beta = 0;
    double Alpha = 0;
    double MarketMeanReturn = 0;
    double StockMeanReturn = 0;

    // "計算": loads the closes of the chosen kind, fits the line, fills the pages
    // and writes the Beta into the pricing page, then shows the results.
    void btnOkClick();

protected:
    void FormActivate() override;
    // The index's dates, the security list and the chosen security's dates, with
    // the choices in them kept.
    QString refreshStoredLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The index's dates and the security list read again as every activation reads
    // them: at every activation, as the first page shows and as the window takes
    // the focus back from another one, so that the page never shows what the
    // database held before. The index's first and last dates are chosen again.
    void readListsAnew();
    // Whether the widget is this window or lies in it, its lists' pop-ups and its
    // message boxes included.
    bool holds(const QWidget* widget) const;
    void LoadIndexDates();
    void LoadStockCodes();
    void LoadStockDates(const QString& code);
    // The security's dates into its date lists; gives why they could not be read,
    // the lists keeping what they showed then.
    QString readStockDates(const QString& code);
    bool LoadPeriodCloses(const QString& code, const QString& begin, const QString& end);
    void CopyClosesToWorksheet();
    bool RegressBeta();
    void PlotCharacteristicLine();
    void TestRSquared();
    // Empties what a fit shows, so that no earlier result stands beside new closes.
    void clearResults();

    calc::BetaFit fit_;
    // The failure to read the index's dates that was shown last: each is said once,
    // however often the page reads again, until a reading succeeds.
    QString shownIndexError_;
    // The security whose dates the date lists show; empty until one is chosen.
    QString datedCode_;
    QMetaObject::Connection focusWatch_;
    QCategoryAxis* axisX;
    QCategoryAxis* axisY;
};

extern Tfrm301* frm301;
