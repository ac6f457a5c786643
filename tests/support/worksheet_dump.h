#pragma once

#include "indicators/quote_table.h"

#include <QByteArray>

// Every cell text of a quote table, a row per line and a tab between cells, then
// KDMax and KDMin in full precision: what two worksheets must share to be the same.
inline QByteArray worksheetDump(const QuoteTable& table)
{
    QByteArray out;
    for (int row = 0; row <= table.lastRow(); ++row) {
        for (int col = 0; col <= QuoteTable::kColumns; ++col) {
            if (col > 0) out += '\t';
            out += table.cell(col, row).toUtf8();
        }
        out += '\n';
    }
    out += QByteArray("KDMax=") + QByteArray::number(table.KDMax, 'g', 17) +
           " KDMin=" + QByteArray::number(table.KDMin, 'g', 17) + '\n';
    return out;
}
