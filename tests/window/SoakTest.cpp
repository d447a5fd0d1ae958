// A long run through the window: ten thousand clicks on the three buttons in a
// seeded pseudo-random mix, with the fields holding valid and invalid texts of
// every kind. After each click the reports and all ten fields are compared
// with an expectation worked out here, from Qt's calendar in UTC and the field
// text rules written out again; and memory stays flat over the run.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <unistd.h>

#include "Main.h"
#include "TestEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifndef SOAK_UNDER_ASAN
#define SOAK_UNDER_ASAN 0
#endif

namespace {

constexpr int kCommands = 10000;
constexpr int kWarmUp = 1000;
constexpr std::uint32_t kSeed = 20261216;
// A run that keeps nothing per command stays within a few pages of its
// warm-up size; over the 9000 clicks after it, a leak of some 120 bytes a
// click or more goes past this.
constexpr long kRssGrowthLimit = 1 << 20;

// The fields in the order the window's table lists them.
enum F { Mon, Day, Year, Wday, Hour, Min, Sec, Isdst, Timet, DateTime, kFields };
const char *const kFieldNames[kFields] = {"edMon", "edDay",   "edYear",  "edWday",  "edHour",
                                          "edMin", "edSec",   "edIsdst", "edTimet", "edDateTime"};

enum Command { MkTime, LclTime, GmTime };

// The field text rules, written out again: leading spaces, then digits, a
// sign and digits, or "$" and hex digits, to the end; 32 bits at most.
std::optional<std::int32_t> ReadInteger(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    const auto decimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (i < text.size() && text[i] == u'$') {
        if (++i == text.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            const int digit = decimal(c)                 ? c.unicode() - u'0'
                              : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                              : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!decimal(text[i])) return std::nullopt;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The record as the time library reports an instant in UTC: weekday 1 is Sunday.
TTimeRec RecordOf(std::int64_t seconds) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    const QDate date = when.date();
    const QTime time = when.time();
    return {time.second(), time.minute(), time.hour(), date.day(), date.month(), date.year(),
            date.dayOfWeek() % 7 + 1, date.dayOfYear(), 0};
}

// The instant of a calendar record in UTC, fields out of range carried as
// mktime carries them; none when no 32-bit time value holds it.
std::optional<std::int64_t> InstantOf(const TTimeRec &rec) {
    const std::int64_t months = std::int64_t{rec.Year} * 12 + (std::int64_t{rec.Mon} - 1);
    const std::int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    // Beyond these years no carry of the other fields comes back to 1901-2038.
    if (year < -10'000'000 || year > 10'000'000) return std::nullopt;
    // Qt's calendar has no year 0: 1 BC, the C library's year 0, is its -1.
    const QDate first(static_cast<int>(year > 0 ? year : year - 1),
                      static_cast<int>(months - year * 12 + 1), 1);
    const std::int64_t days =
        first.toJulianDay() - QDate(1970, 1, 1).toJulianDay() + (std::int64_t{rec.MDay} - 1);
    // A positive daylight-saving flag says the time typed is summer time, an
    // hour ahead of the zone's standard time, even in a zone without summer.
    const std::int64_t summer = rec.IsDst > 0 ? 3600 : 0;
    const std::int64_t seconds =
        days * 86400 + std::int64_t{rec.Hour} * 3600 + std::int64_t{rec.Min} * 60 + rec.Sec - summer;
    if (seconds < std::numeric_limits<std::int32_t>::min() ||
        seconds > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return seconds;
}

// The "%f" text of a serial: rounded to 18 significant digits, then half up
// at the hundredths, from those digits alone.
QString SerialText(double serial) {
    if (serial == 0) return QStringLiteral("0.00");
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(serial));
    const QByteArray form(buffer);  // d.ddddddddddddddddde±XX
    const QByteArray digits = form.left(1) + form.mid(2, 17);
    const int exponent = form.mid(form.indexOf('e') + 1).toInt();
    // Digits down to the hundredths: those of the integer part and two more.
    const int kept = exponent + 3;
    std::int64_t hundredths = 0;
    for (int i = 0; i < kept; ++i) hundredths = hundredths * 10 + (digits[i] - '0');
    if (kept >= 0 && digits[kept] >= '5') ++hundredths;
    const bool sign = serial < 0 && exponent >= -3;
    return QStringLiteral("%1%2.%3")
        .arg(sign ? "-" : "")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// What showing the date serial of rec gives: the text, or the error message.
struct Serial {
    QString text;
    QString error;
};
Serial SerialOf(const TTimeRec &rec) {
    const auto low16 = [](std::int32_t field) { return static_cast<int>(field & 0xFFFF); };
    const int year = low16(rec.Year), month = low16(rec.Mon), day = low16(rec.MDay);
    const int hour = low16(rec.Hour), minute = low16(rec.Min), second = low16(rec.Sec);
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return {{}, QStringLiteral("Invalid argument to date encode")};
    if (hour > 23 || minute > 59 || second > 59)
        return {{}, QStringLiteral("Invalid argument to time encode")};
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
    const double fraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0) / 86400000.0;
    return {SerialText(days + fraction), {}};
}

QString IntegerText(std::int32_t value) { return QString::number(value); }

// What the window should hold and have stored, step by step.
struct Model {
    std::array<QString, kFields> texts;
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    std::int32_t callResult = 0;

    // Runs the command on the model; returns the message it should report, if any.
    std::optional<QString> Run(Command command) {
        if (command == MkTime) {
            for (auto [field, member] : {std::pair{Mon, &TTimeRec::Mon}, {Day, &TTimeRec::MDay},
                                         {Year, &TTimeRec::Year}, {Hour, &TTimeRec::Hour},
                                         {Min, &TTimeRec::Min}, {Sec, &TTimeRec::Sec},
                                         {Isdst, &TTimeRec::IsDst}}) {
                const auto value = ReadInteger(texts[field]);
                if (!value) return NotAnInteger(field);
                rec.*member = *value;
            }
            if (const auto instant = InstantOf(rec)) {
                rec = RecordOf(*instant);
                timeVal = static_cast<std::int32_t>(*instant);
                callResult = 1;
                texts[Timet] = IntegerText(timeVal);
            } else {
                callResult = 0;
            }
        } else {
            const auto value = ReadInteger(texts[Timet]);
            if (!value) return NotAnInteger(Timet);
            timeVal = *value;
            rec = RecordOf(timeVal);  // in UTC local time is GMT
            callResult = 1;
            texts[Mon] = IntegerText(rec.Mon);
            texts[Day] = IntegerText(rec.MDay);
            texts[Year] = IntegerText(rec.Year);
            texts[Wday] = IntegerText(rec.WDay) + "/ " + IntegerText(rec.YDay);
            texts[Hour] = IntegerText(rec.Hour);
            texts[Min] = IntegerText(rec.Min);
            texts[Sec] = IntegerText(rec.Sec);
            texts[Isdst] = IntegerText(rec.IsDst);
        }
        const Serial serial = SerialOf(rec);
        if (!serial.error.isEmpty()) return serial.error;
        texts[DateTime] = serial.text;
        return std::nullopt;
    }

    QString NotAnInteger(F field) const {
        return QStringLiteral("'%1' is not a valid integer value").arg(texts[field]);
    }
};

// Texts a user might type, valid and not.
class Texts {
public:
    explicit Texts(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QString Calendar(F field) {
        static const std::map<F, std::pair<int, int>> ranges = {
            {Mon, {1, 12}}, {Day, {1, 31}}, {Year, {1895, 2045}}, {Hour, {0, 23}},
            {Min, {0, 59}}, {Sec, {0, 59}}, {Isdst, {-1, 1}},  {Wday, {1, 7}}};
        const auto [low, high] = ranges.at(field);
        const int value = std::uniform_int_distribution<int>(low, high)(random_);
        return Styled(value);
    }

    QString TimeValue() {
        const auto value = std::uniform_int_distribution<std::int32_t>(
            std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max())(random_);
        return Styled(value);
    }

    QString Any() {
        static const QStringList odd = {
            // extremes and values only the date serial or the library rejects
            "2147483647", "-2147483647", "$80000000", "$7FFFFFFF", "$FFFFFFFF", "$ffffffff",
            "0", "-0", "13", "24", "60", "32", "-1", "67516", "-63556", "65548", "-65536",
            "0000000000000001980",
            // just past the rules
            "2147483648", "-2147483648", "$100000000", "$", "-$1", "+", "-", "0x1F", "- 1",
            "1 ", "\t1", "1\t", "1.5", "1e3", "1,000",
            // blank
            "", " ", "   ",
            // garbage, markup and format directives, to be shown as typed
            "abc", "<b>1</b>", "%s%n", "%d%%%x", "&amp;", "\\n", "'", "''", "|",
            // multi-byte: not digits by the rules
            "\u00e9", "\u65e5\u672c", "12\u20ac", "\uff11\uff12", "\U0001F600", "1\u0301",
            "\u0661\u0662"};
        return odd[Below(static_cast<int>(odd.size()))];
    }

private:
    // One of the forms the rules accept for value.
    QString Styled(std::int64_t value) {
        switch (Below(8)) {
        case 0: return QStringLiteral("  ") + QString::number(value);
        case 1: return value >= 0 ? "+" + QString::number(value) : QString::number(value);
        case 2: return "$" + QString::number(static_cast<std::uint32_t>(value), 16).toUpper();
        case 3: return "$" + QString::number(static_cast<std::uint32_t>(value), 16);
        case 4: return value >= 0 ? "000" + QString::number(value) : QString::number(value);
        default: return QString::number(value);
        }
    }

    std::mt19937 random_;
};

long ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLong() * sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    platform::TEdit *Edit(int field) const { return form->findChild<platform::TEdit *>(kFieldNames[field]); }
    platform::TBitBtn *Button(Command command) const {
        return command == MkTime ? form->bMkTime : command == LclTime ? form->bLocalTime : form->bGmTime;
    }

private slots:
    void initTestCase() {
        form = std::make_unique<TMainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(Reports().empty());
        // The program file is SoakTest: the caption every report must carry.
        QCOMPARE(platform::Application->Title(), std::string("Soaktest"));
    }
    void cleanupTestCase() { form.reset(); }

    void tenThousandCommands() {
        Model model;
        for (int field = 0; field < kFields; ++field) model.texts[field] = Edit(field)->Text();
        model.rec = TimeRec;
        model.timeVal = TimeVal;
        model.callResult = CallResult;

        Texts texts(kSeed);
        std::map<QString, int> outcomes;  // each kind of ending, counted
        long warmRss = 0;
        QElapsedTimer clock;
        clock.start();
        for (int step = 1; step <= kCommands; ++step) {
            // Up to three fields get new texts, each as the user types it.
            for (int changes = texts.Below(4); changes > 0; --changes) {
                const auto field = static_cast<F>(texts.Below(kFields));
                const int kind = texts.Below(10);
                const QString text = kind < 3   ? texts.Any()
                                     : field == Timet ? texts.TimeValue()
                                     : field == DateTime ? texts.Any()
                                                         : texts.Calendar(field);
                Edit(field)->SetText(text);
                model.texts[field] = text;
            }
            const int pick = texts.Below(10);
            const Command command = pick < 4 ? MkTime : pick < 7 ? LclTime : GmTime;
            const std::optional<QString> expected = model.Run(command);

            Reports().clear();
            QTest::mouseClick(Button(command), Qt::LeftButton);

            const QByteArray where = "command " + QByteArray::number(step);
            if (expected) {
                QVERIFY2(Reports().size() == 1, where);
                const Report &report = Reports().front();
                const QString text = QString::fromStdString(report.text);
                if (text != *expected + ".")
                    QFAIL(where + ": reported \"" + text.toUtf8() + "\", expected \"" +
                          expected->toUtf8() + ".\"");
                if (report.caption != platform::Application->Title() || report.flags != 0x10u)
                    QFAIL(where + ": caption \"" + QByteArray(report.caption.c_str()) + "\", flags " +
                          QByteArray::number(report.flags, 16));
                ++outcomes[expected->startsWith(u'\'') ? "not an integer" : *expected];
            } else {
                if (!Reports().empty())
                    QFAIL(where + ": reported " + QByteArray(Reports().front().text.c_str()));
                ++outcomes[(command == MkTime ? "MkTime" : "LclTime/GmTime") +
                           QString(model.callResult > 0 ? " succeeded" : " found no time value")];
            }
            for (int field = 0; field < kFields; ++field)
                if (Edit(field)->Text() != model.texts[field])
                    QFAIL(where + ", " + kFieldNames[field] + ": \"" + Edit(field)->Text().toUtf8() +
                          "\", expected \"" + model.texts[field].toUtf8() + "\"");
            QVERIFY2(std::memcmp(&TimeRec, &model.rec, sizeof TimeRec) == 0, where + ": TimeRec");
            QVERIFY2(TimeVal == model.timeVal, where + ": TimeVal");
            QVERIFY2(CallResult == model.callResult, where + ": CallResult");

            // Let the loop run now and then, as it would between a user's clicks.
            if (step % 100 == 0) QCoreApplication::processEvents();
            if (step == kWarmUp) warmRss = ResidentBytes();
        }
        const qint64 elapsed = clock.elapsed();
        const long endRss = ResidentBytes();

        int reports = 0;
        for (const auto &[outcome, count] : outcomes) {
            qInfo("%6d  %s", count, qPrintable(outcome));
            if (!outcome.contains(u"succeeded") && !outcome.contains(u"no time value")) reports += count;
        }
        qInfo("%d commands, %d reports, %lld ms; RSS %ld KiB after %d, %ld KiB at the end", kCommands,
              reports, elapsed, warmRss / 1024, kWarmUp, endRss / 1024);

        // Every kind of ending came up, so the run proved each of them.
        for (const char *outcome : {"not an integer", "Invalid argument to date encode",
                                    "Invalid argument to time encode", "MkTime succeeded",
                                    "MkTime found no time value", "LclTime/GmTime succeeded"})
            QVERIFY2(outcomes[outcome] >= 10, outcome);

        if (SOAK_UNDER_ASAN) {
            qInfo("RSS not compared: AddressSanitizer's quarantine grows it; LSan checks leaks");
        } else {
            QVERIFY(warmRss > 0 && endRss > 0);
            QVERIFY2(endRss - warmRss <= kRssGrowthLimit,
                     qPrintable(QStringLiteral("RSS grew by %1 KiB").arg((endRss - warmRss) / 1024)));
        }
    }
};

int main(int argc, char **argv) { return RunWindowTest<SoakTest>(argc, argv, "C.UTF-8"); }

#include "SoakTest.moc"
