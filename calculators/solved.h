#pragma once

#include <QString>

namespace calc {

// What a solver gives: the value it computed, or, when the entered values leave
// the formula undefined, the message that names the field to blame. Fields are
// numbered as each solver's header lists its inputs; 0 is a solver's table.
struct [[nodiscard]] Solved {
    double value = 0;
    int field = 0;
    QString fault;

    bool ok() const { return fault.isEmpty(); }
    static Solved of(double value) { return {value, 0, {}}; }
    static Solved undefined(int field, const QString& message) { return {0, field, message}; }
};

// "現值欄位不得為0!"
QString mustNotBeZero(const QString& fieldName);
// "利率欄位的值使現值無法計算!": the field's value leaves the result undefined.
QString leavesUndefined(const QString& fieldName, const QString& resultName);

// A computed result, or, when it overflowed the arithmetic (it is no finite
// number), the message that names it: "未來值的計算結果超出可計算的範圍!".
Solved resultOf(double value, const QString& resultName);

}  // namespace calc
