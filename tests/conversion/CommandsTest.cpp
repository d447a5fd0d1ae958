/*
 * Checks how MkTime, LclTime and GmTime move values between the window's texts, a shared record
 * and a time library. A command reads its texts into the record or the time value, calls the
 * library, writes texts back and ends with the date serial. Most tests replace both ends:
 * FakeFields logs the writes, and FakeLibrary plays a scripted effect and result. The fake
 * library's state is static, so it outlives a test and the fixture's SetUp has to clear it. The
 * last fixture runs the default library with the zone set to UTC.
 */
#include "Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Exception.h"
#include "TestZone.h"

namespace {

using namespace conversion;

// The window's fields as a map, remembering the order of every write.
class FakeFields final : public FieldTexts {
public:
    // Every field needs an entry here, even an empty one, because Text() reads with at(), which
    // throws for a missing key.
    std::map<Field, std::string> texts{{Field::Mon, "1"},     {Field::Day, "1"},    {Field::Year, "1980"},
                                       {Field::Wday, ""},     {Field::Hour, "12"},  {Field::Min, "25"},
                                       {Field::Sec, "0"},     {Field::Isdst, "-1"}, {Field::Timet, ""},
                                       {Field::DateTime, ""}};
    std::vector<Field> writes;
    // Holds all the fields by default, so Keeps() refuses one only in a test that shortens this
    // list.
    std::vector<Field> kept{Field::Mon,  Field::Day, Field::Year,  Field::Wday,  Field::Hour,
                            Field::Min,  Field::Sec, Field::Isdst, Field::Timet, Field::DateTime};

    std::string Text(Field field) const override { return texts.at(field); }
    void SetText(Field field, const std::string &text) override {
        texts[field] = text;
        writes.push_back(field);
    }
    bool Keeps(Field field) const override { return std::find(kept.begin(), kept.end(), field) != kept.end(); }
};

// A time library whose every operation returns `result` after applying `effect`.
struct FakeLibrary {
    // The library table holds plain function pointers, which cannot carry an object, so the script
    // and the log are static.
    static inline std::int32_t result = 1;
    static inline std::function<void(TTimeRec &, std::int32_t &)> effect;
    static inline std::vector<char> calls;  // 'm', 'l' or 'g'

    // The letter makes three separate functions from one body, so the log tells which table entry
    // a command used. The effect runs whatever the result is, so a failing call can change the
    // record too.
    template <char Name>
    static std::int32_t Call(TTimeRec *rec, std::int32_t *timeVal) {
        calls.push_back(Name);
        if (effect) effect(*rec, *timeVal);
        return result;
    }
    static constexpr TimeLibrary table{&Call<'m'>, &Call<'l'>, &Call<'g'>};
};

class Commands : public ::testing::Test {
protected:
    // Also called by hand to start a new round within a test. It leaves fields, timeVal and
    // callResult alone, so a loop must reset those itself.
    void SetUp() override {
        FakeLibrary::result = 1;
        FakeLibrary::effect = nullptr;
        FakeLibrary::calls.clear();
        rec = TTimeRec{};
    }

    // The commands work on the fixture's own members through this, so a test can read afterwards
    // what was stored, even when the command raised an error.
    SharedValues Values() { return {rec, timeVal, callResult}; }
    // Catches EConvertError alone; another exception leaves the helper and fails the test.
    std::string RaisedBy(void (*command)(FieldTexts &, SharedValues, const TimeLibrary &)) {
        try {
            command(fields, Values(), FakeLibrary::table);
        } catch (const platform::EConvertError &e) {
            return e.Message();
        }
        return "no error";
    }

    FakeFields fields;
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    std::int32_t callResult = 0;
};

// Each round spoils one text and gives the others distinct numbers from 100 up. With bad = 2 the
// record must hold Mon 100 and MDay 101, and zero from Year on. A month of 100 passes here because
// reading checks just that the text is an integer.
TEST_F(Commands, MkTimeStoresEachFieldBeforeReadingTheNextAndStopsAtTheFirstBadOne) {
    // Reading order and the record field each text goes to.
    const std::vector<std::pair<Field, std::int32_t TTimeRec::*>> order{
        {Field::Mon, &TTimeRec::Mon},   {Field::Day, &TTimeRec::MDay}, {Field::Year, &TTimeRec::Year},
        {Field::Hour, &TTimeRec::Hour}, {Field::Min, &TTimeRec::Min},  {Field::Sec, &TTimeRec::Sec},
        {Field::Isdst, &TTimeRec::IsDst}};
    for (std::size_t bad = 0; bad < order.size(); ++bad) {
        SetUp();
        fields = FakeFields{};
        for (std::size_t i = 0; i < order.size(); ++i) fields.texts[order[i].first] = std::to_string(100 + i);
        fields.texts[order[bad].first] = "word";
        // A marker: it must survive, since the command stops before there is a result to store.
        callResult = 77;

        EXPECT_EQ(RaisedBy(MkTime), "'word' is not a valid integer value");
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(rec.*order[i].second, i < bad ? static_cast<std::int32_t>(100 + i) : 0)
                << "bad field " << bad << ", field " << i;
        EXPECT_TRUE(FakeLibrary::calls.empty());
        EXPECT_TRUE(fields.writes.empty());
        EXPECT_EQ(callResult, 77);
    }
}

// The serial comes from the record after the call, not from the typed texts: day 32 of January has
// become 1 February, and 29221 + 31 gives 29252. The weekday and day of the year are not read from
// any text, so they keep what the record held.
TEST_F(Commands, MkTimeWritesTheTimeValueThenTheSerialOfTheRecordAsTheCallLeftIt) {
    fields.texts[Field::Day] = "32";
    rec.WDay = 3;
    rec.YDay = 45;
    FakeLibrary::effect = [](TTimeRec &r, std::int32_t &t) {
        r.MDay = 1;  // carried into February
        r.Mon = 2;
        t = 318255900;
    };
    MkTime(fields, Values(), FakeLibrary::table);

    EXPECT_EQ(FakeLibrary::calls, std::vector<char>{'m'});
    EXPECT_EQ(fields.writes, (std::vector<Field>{Field::Timet, Field::DateTime}));
    EXPECT_EQ(fields.texts[Field::Timet], "318255900");
    EXPECT_EQ(fields.texts[Field::Day], "32");        // typed values stay
    EXPECT_EQ(fields.texts[Field::DateTime], "29252.52");  // 1 February 1980 12:25
    EXPECT_EQ(callResult, 1);
    EXPECT_EQ(rec.WDay, 3);
    EXPECT_EQ(rec.YDay, 45);
}

// Zero and negative results all count as failure. The effect is unset, so the record still holds
// the typed 1 January 1980 12:25, whose serial replaces "old".
TEST_F(Commands, MkTimeFailureKeepsTheTimeTextAndStillShowsTheSerial) {
    for (const std::int32_t result : {0, -1, INT32_MIN}) {
        fields.texts[Field::Timet] = "";
        fields.texts[Field::DateTime] = "old";
        FakeLibrary::result = result;
        MkTime(fields, Values(), FakeLibrary::table);
        EXPECT_EQ(fields.texts[Field::Timet], "") << result;
        EXPECT_EQ(fields.texts[Field::DateTime], "29221.52") << result;
        EXPECT_EQ(callResult, result);
    }
    // The empty first-run text is then rejected by LclTime and GmTime.
    EXPECT_EQ(RaisedBy(LclTime), "'' is not a valid integer value");
    EXPECT_EQ(RaisedBy(GmTime), "'' is not a valid integer value");
}

TEST_F(Commands, MostNegativeTimeValueIsWrittenButNotReadBack) {
    FakeLibrary::effect = [](TTimeRec &, std::int32_t &t) { t = INT32_MIN; };
    MkTime(fields, Values(), FakeLibrary::table);
    EXPECT_EQ(fields.texts[Field::Timet], "-2147483648");
    EXPECT_EQ(RaisedBy(LclTime), "'-2147483648' is not a valid integer value");
    // The refused text did not touch the time value, which still holds what MkTime's call stored.
    EXPECT_EQ(timeVal, INT32_MIN);
}

TEST_F(Commands, BreakDownWritesTheEightFieldsInOrderAndLeavesTheTypedTimeValue) {
    for (auto command : {LclTime, GmTime}) {
        fields = FakeFields{};
        fields.texts[Field::Timet] = "  +$1F";
        // SetUp runs once for the test, not for each command, so the log is cleared here. That is
        // why the check after the loop expects GmTime's single call, which also shows that the
        // refused text never reached the library.
        FakeLibrary::calls.clear();
        FakeLibrary::effect = [](TTimeRec &r, std::int32_t &t) {
            // Runs inside the library call: $1F is hexadecimal for 31, and leading blanks are
            // allowed.
            EXPECT_EQ(t, 31);
            r = TTimeRec{31, 0, 0, 1, 1, 1970, 1, 1, -1};
        };
        EXPECT_EQ(RaisedBy(command), "'  +$1F' is not a valid integer value");

        fields.texts[Field::Timet] = "  $1F";
        command(fields, Values(), FakeLibrary::table);
        EXPECT_EQ(fields.writes, (std::vector<Field>{Field::Mon, Field::Day, Field::Year, Field::Wday, Field::Hour,
                                                     Field::Min, Field::Sec, Field::Isdst, Field::DateTime}));
        EXPECT_EQ(fields.texts[Field::Wday], "1/ 1");
        EXPECT_EQ(fields.texts[Field::Isdst], "-1");
        EXPECT_EQ(fields.texts[Field::Year], "1970");
        EXPECT_EQ(fields.texts[Field::Timet], "  $1F");
        EXPECT_EQ(fields.texts[Field::DateTime], "25569.00");
    }
    EXPECT_EQ(FakeLibrary::calls, std::vector<char>{'g'});
}

// Fields whose texts are not kept are never written; the others are, with
// the same texts, and the date serial's errors are still raised.
TEST_F(Commands, WritesOnlyTheFieldsKept) {
    FakeLibrary::effect = [](TTimeRec &r, std::int32_t &t) {
        r = TTimeRec{31, 0, 0, 1, 1, 1970, 5, 1, 0};
        t = 31;
    };
    const std::vector<Field> keptSets[] = {{}, {Field::DateTime}, {Field::Wday, Field::Timet}, {Field::Sec}};
    for (const std::vector<Field> &kept : keptSets) {
        for (auto command : {MkTime, LclTime, GmTime}) {
            fields = FakeFields{};
            fields.texts[Field::Timet] = "31";
            // Copied before the list is shortened, so this copy keeps all fields and its run
            // supplies the writes and texts to expect.
            FakeFields all = fields;
            fields.kept = kept;
            command(fields, Values(), FakeLibrary::table);
            command(all, Values(), FakeLibrary::table);
            std::vector<Field> expected;
            for (const Field field : all.writes) {
                if (std::find(kept.begin(), kept.end(), field) == kept.end()) continue;
                expected.push_back(field);
                EXPECT_EQ(fields.texts[field], all.texts[field]);
            }
            EXPECT_EQ(fields.writes, expected);
        }
    }
    FakeLibrary::effect = nullptr;
    fields = FakeFields{};
    fields.kept = {};
    // 13 reads as an integer and fails only when the serial is encoded, so the error shows that
    // this step runs even with no field to show it.
    fields.texts[Field::Mon] = "13";
    EXPECT_EQ(RaisedBy(MkTime), "Invalid argument to date encode");
}

// The record is set to 30 December 1899, day zero of the serial, so "0.00" shows that the serial
// follows the record even after a failed call. Its 9s must not appear in any calendar text.
TEST_F(Commands, BreakDownFailureChangesNoCalendarFieldButShowsTheSerial) {
    fields.texts[Field::Timet] = "5";
    FakeLibrary::result = 0;
    FakeLibrary::effect = [](TTimeRec &r, std::int32_t &) { r = TTimeRec{0, 0, 0, 30, 12, 1899, 9, 9, 9}; };
    LclTime(fields, Values(), FakeLibrary::table);
    EXPECT_EQ(fields.writes, std::vector<Field>{Field::DateTime});
    EXPECT_EQ(fields.texts[Field::DateTime], "0.00");
    EXPECT_EQ(timeVal, 5);
    EXPECT_EQ(callResult, 0);
}

// Field texts and the call's result are in place before the serial is encoded, so an error there
// leaves them changed and the old serial text standing.
TEST_F(Commands, SerialErrorEndsTheCommandAfterTheFieldsAreWritten) {
    fields.texts[Field::Timet] = "0";
    fields.texts[Field::DateTime] = "previous";
    FakeLibrary::effect = [](TTimeRec &r, std::int32_t &) { r = TTimeRec{0, 0, 24, 1, 1, 1970, 5, 1, 0}; };
    EXPECT_EQ(RaisedBy(GmTime), "Invalid argument to time encode");
    EXPECT_EQ(fields.texts[Field::Hour], "24");
    EXPECT_EQ(fields.texts[Field::DateTime], "previous");
    EXPECT_EQ(callResult, 1);

    // Without an effect the record keeps the typed values, so the month of 13 reaches the encoder
    // along with the hour of 24 that GmTime wrote.
    FakeLibrary::effect = nullptr;
    fields.texts[Field::Mon] = "13";  // the date is checked before the hour of 24
    EXPECT_EQ(RaisedBy(MkTime), "Invalid argument to date encode");
    EXPECT_EQ(rec.Mon, 13);
    EXPECT_EQ(fields.texts[Field::DateTime], "previous");
}

// The commands over the real library, as the window runs them.
class CommandsWithQuilvex : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The time value expected below depends on the zone, so it is fixed before the first test
        // of this fixture.
        test::UseZone(test::kUtc);
    }
    FakeFields fields;
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    std::int32_t callResult = 0;
};

TEST_F(CommandsWithQuilvex, InitialTextsRoundTrip) {
    MkTime(fields, {rec, timeVal, callResult});
    // 3652 days from 1970 to 1980 make 315532800 seconds, and 12:25 adds 44700.
    EXPECT_EQ(fields.texts[Field::Timet], "315577500");
    EXPECT_EQ(fields.texts[Field::DateTime], "29221.52");

    fields.texts[Field::Timet] = "0";
    GmTime(fields, {rec, timeVal, callResult});
    EXPECT_EQ(fields.texts[Field::Year], "1970");
    // The weekday counts from Sunday as 1, and the day of the year after the slash also starts at
    // 1.
    EXPECT_EQ(fields.texts[Field::Wday], "5/ 1");  // Thursday
    EXPECT_EQ(fields.texts[Field::Isdst], "0");
    EXPECT_EQ(fields.texts[Field::DateTime], "25569.00");
}

}  // namespace
