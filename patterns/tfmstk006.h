#pragma once

#include "patterns/kline_readings.h"
#include "platform/form.h"

#include <QString>
#include <array>

class QLabel;
class QTabWidget;
class QTextEdit;
class RadioGroup;

// "K線分析": one window for the whole program that keeps the result of the last
// one-day candle analysis of any analysis window: the five pattern codes that
// name the explanation files of its first five pages, and the reading texts. It
// stays on top when shown; closing it only hides it.
class Tfmstk006 : public Form, public KLineReadingTarget {
    Q_OBJECT
public:
    explicit Tfmstk006(QWidget* parent = nullptr);

    // The candle class of each page, by CandlePage; empty before any analysis.
    std::array<QString, kCandlePageCount> PatternCode;

    void setPatternCode(CandlePage page, const QString& code) override;
    void setReading(KLineBox box, const QString& text) override;
    QTextEdit* readingBox(KLineBox box) const;

    // Clears the box and loads the explanation of the slot's code at the group's
    // position; a file that cannot be opened leaves the box empty and shows the
    // error box. Nothing happens while the group has no item chosen.
    static void ShowPatternDoc(const QString& slotCode, const RadioGroup& group, QTextEdit& box);

    QTabWidget* PageControl1;
    QTextEdit* RichEdit1;  // explanation of slot 1
    QTextEdit* RichEdit2;  // the selected candle's class
    QTextEdit* RichEdit3;  // two-bar pattern
    QTextEdit* RichEdit4;  // two-bar virtual candle
    QTextEdit* RichEdit5;  // three-bar pattern
    QTextEdit* RichEdit6;  // three-bar virtual candle
    QTextEdit* RichEdit7;
    QTextEdit* RichEdit8;  // four-bar virtual candle
    QTextEdit* RichEdit9;
    QTextEdit* RichEdit10;  // five-bar virtual candle
    QTextEdit* RichEdit11;  // user patterns
    QTextEdit* RichEdit12;
    QTextEdit* rhK2;
    QTextEdit* rhK3;
    QTextEdit* rhK4;
    QTextEdit* rhK5;
    QTextEdit* rhK6;
    RadioGroup* rdsKType;
    RadioGroup* rdsKType1;
    RadioGroup* rdsKType2;
    RadioGroup* rdsKType3;
    RadioGroup* rdsKType4;
    RadioGroup* rdsKType5;

    void rdsKTypeClick();
    void rdsKType1Click();
    void rdsKType2Click();
    void rdsKType3Click();
    void rdsKType4Click();
    // The user's patterns have no class code: the page's position loads the note of
    // that position alone.
    void rdsKType5Click();
};

extern Tfmstk006* fmstk006;
