// The narrow text helpers that carry the score, the bet and card codes.
#include "Rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

namespace {

using namespace MyGame;
using Pieces = std::vector<std::string>;

// The table sets the splitting rules: empty text or an empty delimiter gives no pieces, a leading
// or doubled delimiter gives an empty piece, a trailing one adds none, and matches never overlap,
// so "aaa" on "aa" gives "" then "a".
TEST(SplitString, PiecesForEachRule)
{
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    };
    const Case cases[] = {
        {"Punteggio: 100", ":", {"Punteggio", " 100"}},
        {"Puntata: 10", ":", {"Puntata", " 10"}},
        {"", ":", {}},
        {"abc", "", {}},
        {"", "", {}},
        {"abc", ":", {"abc"}},
        {":abc", ":", {"", "abc"}},
        {"a::b", ":", {"a", "", "b"}},
        {"a:b:", ":", {"a", "b"}},
        {":", ":", {""}},
        {"::", ":", {"", ""}},
        {"a, b, c", ", ", {"a", "b", "c"}},
        {"aaa", "aa", {"", "a"}},
        {"x", "xyz", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" on \"" + c.delimiter + "\"");
        EXPECT_EQ(SplitString(c.text, c.delimiter), c.pieces);
    }
}

// Both ends of the 32-bit range are checked, so the minus sign and all ten digits of INT_MIN must
// come out.
TEST(IntToString, DecimalWithMinusSign)
{
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {100, "100"},
        {1000000, "1000000"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntToString(c.value), c.text);
    }
}

// Values past 32 bits, such as 4294967296, and both 64-bit ends must print in full.
TEST(FormatInt64, DecimalOverTheWholeRange)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {52, "52"},
        {-1, "-1"},
        {4294967296, "4294967296"},
        {-4294967296, "-4294967296"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatInt64(c.value), c.text);
    }
}

TEST(StringToDouble, ReadsLikeAStream)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue a number, so "3,5" gives 3 and "12
    // 34" gives 12; leading blanks are skipped, and text with no number, even a lone "-", gives 0.
    const Case cases[] = {
        {" 42abc", 42.0},
        {"-7", -7.0},
        {"abc", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {" 100", 100.0},
        {"3.5", 3.5},
        {"  -0.25", -0.25},
        {"+8", 8.0},
        {"1e3", 1000.0},
        {"3,5", 3.0},
        {"12 34", 12.0},
        {"-", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StringToDouble(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(StringToDouble, AgreesWithStreamExtraction)
{
    const char* const texts[] = {
        "1e", "1e+", "1E-2x", ".5", "5.", ".", "-.", "+.e3", "0x10", "inf", "-nan", "1e400",
        "-1e400", "1e-400", "\t\n\v\f\r 7", "00012", "1.2.3", "--1", "+-1", "9999999999999999999",
        "123456789.987654321e-5", " 2 e3", "e5", "0.000001",
    };
    for (const char* text : texts) {
        std::istringstream stream(text);
        // The classic locale fixes the decimal point to '.', so the expected reading cannot change
        // with the global locale.
        stream.imbue(std::locale::classic());
        // Starting at 0.0 keeps the expectation defined for texts the stream cannot read; whatever
        // the stream leaves becomes the value to match.
        double expected = 0.0;
        stream >> expected;
        EXPECT_DOUBLE_EQ(StringToDouble(text), expected) << '"' << text << '"';
    }
}

// The score and bet labels are built with the formatters and split at the colon; the second piece
// keeps its leading space, which StringToDouble skips.
TEST(TextHelpers, NumberAfterTheColonOfALabel)
{
    struct Case {
        std::string label;
        double number;
    };
    const Case cases[] = {
        {"Punteggio: " + IntToString(100), 100.0},
        {"Punteggio: " + IntToString(-4), -4.0},
        {"Puntata: " + FormatInt64(10), 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Pieces pieces = SplitString(c.label, ":");
        // ASSERT ends the test before pieces[1] is read from a vector that is too short.
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_DOUBLE_EQ(StringToDouble(pieces[1]), c.number);
    }
}

TEST(StringToInt, ReadsLeadingDigitsAndHoldsTheRange)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks are skipped, trailing text is ignored, no digits give 0, and values past
    // either end clamp, so "2147483648" gives INT_MAX.
    const Case cases[] = {
        {" 10", 10},
        {"7 punti", 7},
        {"-42", -42},
        {"+3", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TruncateToInt32, TowardZeroInsideTheRange)
{
    struct Case {
        double value;
        std::int32_t truncated;
    };
    // Fractions drop toward zero, so -4.7 gives -4; values outside the 32-bit range clamp to its
    // ends, and NaN gives 0.
    const Case cases[] = {
        {100.9, 100},
        {-4.7, -4},
        {0.0, 0},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483647.5, INT_MAX},
        {-2147483648.9, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToInt32(c.value), c.truncated) << c.value;
    // One past each end of the 32-bit range must clamp, and an in-range value passes unchanged.
    EXPECT_EQ(ClampToInt32(std::int64_t{INT_MAX} + 1), INT_MAX);
    EXPECT_EQ(ClampToInt32(std::int64_t{INT_MIN} - 1), INT_MIN);
    EXPECT_EQ(ClampToInt32(-7), -7);
}

} // namespace
