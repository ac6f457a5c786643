#pragma once

#include <QByteArray>
#include <QString>

// Results a test must reproduce byte for byte, kept as files under tests/golden/.
// Running the test with QUORVIA_UPDATE_GOLDEN=1 writes the results there instead,
// for a change that is meant to alter them.
bool updatingGolden();
QByteArray readGolden(const QString& name);
void writeGolden(const QString& name, const QByteArray& bytes);

// Where two texts first differ, as "line N: expected | actual"; empty when equal.
QString firstDifference(const QByteArray& expected, const QByteArray& actual);
