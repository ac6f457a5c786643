/*
 * Shared input and output helpers of the calculator windows: the radio buttons disable the field
 * to be solved, the checks skip disabled fields, the first empty or unreadable field takes the
 * focus with a message, and analysis rows are appended under a caption row.
 */
#include "calculators/calculator_fields.h"

#include "platform/messages.h"
#include "platform/text_grid.h"

#include <QLineEdit>
#include <QRadioButton>

QString CheckEmptyFields(const std::vector<CalcField>& fields)
{
    // Disabled fields are skipped: they are the ones chosen to be solved.
    for (const CalcField& f : fields)
        if (f.edit->isEnabled() && f.edit->text().trimmed().isEmpty()) {
            f.edit->setFocus();
            return f.emptyMessage;
        }
    return {};
}

std::optional<std::vector<double>> readFields(const std::vector<CalcField>& fields, calc::EntryStyle style,
                                              QWidget* window)
{
    std::vector<double> values;
    for (const CalcField& f : fields) {
        const calc::Entry entry = calc::readEntry(f.edit->text(), style);
        // Reading stops at the first faulty field; `nullopt` means its message has already been
        // shown.
        if (!entry.ok()) {
            f.edit->setFocus();
            const QString message = calc::entryFaultMessage(entry, f.name + QStringLiteral("欄位"), f.edit->text());
            if (entry.fault == calc::EntryFault::NotANumber)
                messages::error(message, window);
            else
                messages::show(message, window);
            return std::nullopt;
        }
        values.push_back(entry.value);
    }
    return values;
}

void showUndefined(const calc::Solved& solved, QLineEdit* field, QWidget* window)
{
    if (field) field->setFocus();
    messages::show(solved.fault, window);
}

void connectFieldChoice(const std::vector<std::pair<QRadioButton*, QLineEdit*>>& choice)
{
    for (const auto& [radio, edit] : choice)
        QObject::connect(radio, &QRadioButton::toggled, edit, [choice, radio = radio](bool on) {
            if (!on) return;
            // Every edit is enabled except the one paired with the radio just checked.
            for (const auto& [other, otherEdit] : choice) otherEdit->setEnabled(other != radio);
        });
}

void appendAnalysisRow(TextGrid& table, int& rowCount, const QStringList& captions, const QStringList& texts)
{
    ++rowCount;
    table.setMaxRows(rowCount);
    // Row 0 holds the captions and is rewritten on each call; columns start at 1, and entries past
    // `maxCols` are dropped.
    for (int c = 0; c < captions.size() && c < table.maxCols(); ++c) table.setCell(c + 1, 0, captions[c]);
    for (int c = 0; c < texts.size() && c < table.maxCols(); ++c) table.setCell(c + 1, rowCount, texts[c]);
}
