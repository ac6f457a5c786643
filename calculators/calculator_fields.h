#pragma once

#include "calculators/number_entry.h"
#include "calculators/solved.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QWidget;
class TextGrid;

// One quantity of a calculator window: its edit, the name its messages give it,
// and the message of the empty-field check.
struct CalcField {
    QLineEdit* edit = nullptr;
    QString name;
    QString emptyMessage;
};

// The first enabled field, in the order given, whose trimmed text is empty: it
// gets the focus and its message is the result. Empty when every enabled field
// holds text; whether the text is a number is not tested here.
[[nodiscard]] QString CheckEmptyFields(const std::vector<CalcField>& fields);

// The fields' values, an empty text counting as 0. A text that is no number ends
// the reading with the error box; a fraction over 0, or one whose quotient is past
// the largest double, with the field's message; in each case the field gets the
// focus and nothing comes back.
[[nodiscard]] std::optional<std::vector<double>> readFields(const std::vector<CalcField>& fields,
                                                            calc::EntryStyle style, QWidget* window);

// A formula left undefined: its message in a box, the focus on the field to blame.
// Nothing is written.
void showUndefined(const calc::Solved& solved, QLineEdit* field, QWidget* window);

// The field choice: selecting a radio button disables its own edit and enables
// the others (the edit keeps its text; the next result is written into it).
void connectFieldChoice(const std::vector<std::pair<QRadioButton*, QLineEdit*>>& choice);

// Appends a recorded computation to an analysis table: one more row, the column
// captions rewritten into row 0 and the texts into the new row, each up to the
// table's last column.
void appendAnalysisRow(TextGrid& table, int& rowCount, const QStringList& captions, const QStringList& texts);
