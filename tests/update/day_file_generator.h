#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

// Big5 (CP950) bytes of a text, for writing day files as the data server does.
QByteArray toBig5(const QString& text);

// Day files of the shape the data server publishes, CR LF line ends: the index
// "1000" and `count` securities with Big5 names (some with the trail bytes "\" and
// "^"), random-walk prices on a tick of 0.05, and now and then a security other than
// the index without trades (all prices 0): every file is a whole day for the update.
class DayFileGenerator {
public:
    explicit DayFileGenerator(int count, unsigned seed = 2002);

    // The next trading day's file for `date`; week and month numbers count on from
    // the first call.
    QByteArray next(const QDate& date);
    const QStringList& codes() const { return codes_; }
    // The number of stock-days the last file stores (lines with a nonzero price).
    int lastStored() const { return lastStored_; }

private:
    struct Security {
        QString code;
        QByteArray name;
        double price;
    };
    std::vector<Security> securities_;
    QStringList codes_;
    std::mt19937 random_;
    QDate previous_;
    int week_ = 0;
    int month_ = 0;
    int lastStored_ = 0;
};
