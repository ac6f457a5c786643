#pragma once

#include "platform/form.h"

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "fmstk301": the fractions by which candles are graded, shown for reading. The
// window keeps its record to itself: nothing is stored, and the candle classes
// grade with their own fixed fractions.
class Tfmstk301 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk301(QWidget* parent = nullptr);
    ~Tfmstk301() override;

    // The long and medium fractions of each kind of candle, empty until filled.
    struct tKType1 {
        QString BodyLong, BodyMedium;
        QString UpperShadowLong, UpperShadowMedium;
        QString LowerShadowLong, LowerShadowMedium;
        QString TombstoneLong, TombstoneMedium;
        QString TLong, TMedium;
        QString DojiLong, DojiMedium;
    };
    tKType1 KType1;

    QGroupBox* GroupBody;    // "有實體K線"
    QGroupBox* GroupNoBody;  // "無實體K線"
    // Long, medium and short of each inner group.
    QLineEdit *txt001, *txt002, *txt003;
    QLineEdit *txt011, *txt012, *txt013;
    QLineEdit *txt021, *txt022, *txt023;
    QLineEdit *txt101, *txt102, *txt103;
    QLineEdit *txt111, *txt112, *txt113;
    QLineEdit *txt121, *txt122, *txt123;
    QPushButton* Button1;

    void Button1Click();
    // The defaults into the record and the long and medium edits; the short ones
    // stay as they are.
    void FillKType1Defaults();
};

// The threshold window created last; cleared when that window goes.
extern Tfmstk301* fmstk301;
