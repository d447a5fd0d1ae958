/*
 * Pins down the conversion between 32-bit integers and field text in both directions. One table
 * drives the reader: a row holds either the expected number or nullopt, and a rejected row must
 * throw EConvertError with the input quoted unchanged. The writer is checked on fixed values, and
 * then its output is fed back to the reader in steps across the range. The two are not full
 * inverses, since the lowest integer can be written but not read as decimal.
 */
#include "IntegerText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "Exception.h"

namespace {

using conversion::FieldTextToInt;
using conversion::IntToFieldText;

struct ReadCase {
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: the text is rejected
};

// Lets the test framework show a failing row as its quoted text.
std::ostream &operator<<(std::ostream &out, const ReadCase &c) { return out << '"' << c.text << '"'; }

class FieldTextToIntTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldTextToIntTest, ReadsOrRejectsWithTheWholeTextQuoted) {
    const ReadCase &c = GetParam();
    if (c.value) {
        EXPECT_EQ(FieldTextToInt(c.text), *c.value);
        return;
    }
    try {
        const std::int32_t value = FieldTextToInt(c.text);
        // Reached only when the reader accepts text it should reject; an exception of another type
        // is not caught below and fails the test too.
        ADD_FAILURE() << "read as " << value;
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
    }
}

// Hexadecimal gives the 32-bit pattern, so $80000000 is INT32_MIN although decimal -2147483648 is
// rejected. Literals are split after an escape so that it does not swallow the digits that follow,
// and the row with a zero byte passes its length 3, without which the string would end at "1".
INSTANTIATE_TEST_SUITE_P(
    Table, FieldTextToIntTest,
    ::testing::Values(
        // plain decimal, leading spaces, signs and zeros
        ReadCase{"12", 12}, ReadCase{" 12", 12}, ReadCase{"   12", 12}, ReadCase{"+12", 12},
        ReadCase{"0012", 12}, ReadCase{"-12", -12}, ReadCase{"0", 0}, ReadCase{"-0", 0},
        ReadCase{"+000", 0}, ReadCase{"00000000000000000000001", 1},
        // blanks are not skipped anywhere else
        ReadCase{"12 ", std::nullopt}, ReadCase{"\t12", std::nullopt}, ReadCase{"- 12", std::nullopt},
        ReadCase{"1 2", std::nullopt}, ReadCase{"\xC2\xA0" "12", std::nullopt},
        // decimal range edges
        ReadCase{"2147483647", INT32_MAX}, ReadCase{"-2147483647", -INT32_MAX},
        ReadCase{"2147483648", std::nullopt}, ReadCase{"-2147483648", std::nullopt},
        ReadCase{"99999999999999999999", std::nullopt}, ReadCase{"+2147483647", INT32_MAX},
        // hexadecimal
        ReadCase{"$0", 0}, ReadCase{"$1F", 31}, ReadCase{"$1f", 31}, ReadCase{"  $7FFFFFFF", INT32_MAX},
        ReadCase{"$80000000", INT32_MIN}, ReadCase{"$ffffffff", -1}, ReadCase{"$FFFFFFFF", -1},
        ReadCase{"$0000000000ffffffff", -1}, ReadCase{"$100000000", std::nullopt},
        ReadCase{"$", std::nullopt}, ReadCase{"-$1", std::nullopt}, ReadCase{"+$1", std::nullopt},
        ReadCase{"$-1", std::nullopt}, ReadCase{"$ 1", std::nullopt}, ReadCase{"$1G", std::nullopt},
        ReadCase{"0x1F", std::nullopt}, ReadCase{"$$1", std::nullopt},
        // no digits
        ReadCase{"", std::nullopt}, ReadCase{"   ", std::nullopt}, ReadCase{"+", std::nullopt},
        ReadCase{"-", std::nullopt}, ReadCase{"abc", std::nullopt}, ReadCase{"1e3", std::nullopt},
        ReadCase{"12.0", std::nullopt},
        // text that means something elsewhere is still only text in the message
        ReadCase{"%s%n", std::nullopt}, ReadCase{"<b>1</b>", std::nullopt},
        ReadCase{std::string("1\0" "2", 3), std::nullopt},
        // other scripts' digits are not digits
        ReadCase{"\xD9\xA1\xD9\xA2", std::nullopt}, ReadCase{"\xEF\xBC\x91", std::nullopt}));

TEST(IntToFieldText, WritesPlainDecimal) {
    EXPECT_EQ(IntToFieldText(0), "0");
    EXPECT_EQ(IntToFieldText(7), "7");
    EXPECT_EQ(IntToFieldText(-1), "-1");
    EXPECT_EQ(IntToFieldText(1980), "1980");
    EXPECT_EQ(IntToFieldText(INT32_MAX), "2147483647");
    EXPECT_EQ(IntToFieldText(INT32_MIN), "-2147483648");
}

TEST(IntToFieldText, ReadsBackExceptTheMostNegative) {
    // The counter is 64-bit because the last value tested is 2147483423, and one more step would
    // overflow 32 bits.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521) {  // a prime step over the range
        const auto value = static_cast<std::int32_t>(v);
        // True on the first pass only, as the loop starts there.
        if (value == INT32_MIN) {
            EXPECT_THROW(FieldTextToInt(IntToFieldText(value)), platform::EConvertError);
        } else {
            EXPECT_EQ(FieldTextToInt(IntToFieldText(value)), value);
        }
    }
}

}  // namespace
