#pragma once

#include <QRegularExpression>
#include <QString>

// Whether a failure is told to the user in Chinese: some Chinese and no English
// word, so that no text of a library (libcurl, SQLite, Qt) gets through. Protocol
// names, numbers, file names and paths, and what a message quotes between 「」 may
// stand in it.
inline bool saidInChinese(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    static const QRegularExpression quoted(QStringLiteral("「[^」]*」"));
    static const QRegularExpression path(QStringLiteral("[A-Za-z0-9_/-]*[./][A-Za-z0-9_./-]*"));
    static const QRegularExpression englishWord(QStringLiteral("(?<![A-Za-z])(?!HTTP\\b)[A-Za-z]{4,}"));
    QString words = text;
    words.remove(quoted).remove(path);
    return text.contains(han) && !words.contains(englishWord);
}
