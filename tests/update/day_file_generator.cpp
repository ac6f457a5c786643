/*
 * Builds repeatable synthetic day files for the import tests. The constructor fixes the index and
 * the securities, with Big5 names and starting prices. Each next call moves every price one step
 * and writes that day's lines. All randomness comes from one seeded engine drawn in a fixed order,
 * so a seed repeats its files.
 */
#include "tests/update/day_file_generator.h"

#include <cerrno>
#include <cmath>
#include <iconv.h>

QByteArray toBig5(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP950", "UTF-8");
    QByteArray out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char* dst = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // Keeps only the bytes written: "加權指數" is 12 UTF-8 bytes and the buffer 28, and its 8 Big5
    // bytes leave 20 unused.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

namespace {

// Characters whose second Big5 byte is "\" (許 功 蓋) or "^" (回 吾 奉), mixed with
// common ones.
const QString kNameChars = QStringLiteral("許功蓋回吾奉台泥亞遠東新世紀華中鋼航運電子金控");

}  // namespace

DayFileGenerator::DayFileGenerator(int count, unsigned seed) : random_(seed)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kNameChars.size()) - 1);
    std::uniform_real_distribution<double> start(8, 300);
    securities_.push_back({QStringLiteral("1000"), toBig5(QStringLiteral("加權指數")), 5000});
    for (int i = 0; i < count; ++i) {
        QString name;
        // Name lengths run 2, 3, 4 characters as i cycles.
        for (int k = 0; k < 2 + i % 3; ++k) name += kNameChars[pick(random_)];
        const QString code = QString::number(1101 + i);
        // Prices sit on a 0.05 tick: 123.456 times 20 rounds to 2469, giving 123.45.
        securities_.push_back({code, toBig5(name), std::round(start(random_) * 20) / 20});
    }
    for (const Security& s : securities_) codes_ << s.code;
}

QByteArray DayFileGenerator::next(const QDate& date)
{
    // Both header counters become 1 on the first call, then step whenever the week number or the
    // month differs from the previous date's.
    if (!previous_.isValid() || date.weekNumber() != previous_.weekNumber()) ++week_;
    if (!previous_.isValid() || date.month() != previous_.month()) ++month_;
    previous_ = date;

    std::normal_distribution<double> step(0, 0.015);
    std::uniform_int_distribution<int> volume(0, 20000);
    std::uniform_int_distribution<int> idle(0, 99);
    QByteArray file = date.toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + '#' + QByteArray::number(week_) + '$' +
                      QByteArray::number(month_) + "\r\n";
    lastStored_ = 0;
    for (Security& s : securities_) {
        file += s.code.toLatin1() + '#';
        // The index trades every day: the update refuses a day without it.
        const bool isIndex = &s == &securities_.front();
        // About one security in 100 gets an all-zero line; its price stays where it was and it is
        // not counted in lastStored_.
        if (idle(random_) == 0 && !isIndex) {
            file += "0%0^0&0,0*" + s.name + "!\r\n";
            continue;
        }
        const double open = s.price;
        // The close moves by a normal step with a 1.5% spread, rounded to the tick and never below
        // 1. High and low widen by 0 to 3 ticks, and low never goes below 0.05.
        const double close = std::max(1.0, std::round(open * (1 + step(random_)) * 20) / 20);
        const double high = std::max(open, close) + 0.05 * (volume(random_) % 4);
        const double low = std::max(0.05, std::min(open, close) - 0.05 * (volume(random_) % 4));
        s.price = close;
        const auto num = [](double v) { return QByteArray::number(v, 'f', 2); };
        file += num(open) + '%' + num(close) + '^' + num(high) + '&' + num(low) + ',' +
                QByteArray::number(volume(random_)) + '*' + s.name + "!\r\n";
        ++lastStored_;
    }
    return file;
}
