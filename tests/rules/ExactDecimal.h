// Whole numbers of any size as strings of decimal digits, and a fraction as a percentage with
// six decimals: a second route, in base ten, to the exact figures that the strategy engine and
// its command work out in 64-bit words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace VantorTest {

// Most significant digit first, without leading zeros; "0" for zero.
using Decimal = std::string;

inline Decimal DecimalOf(std::uint64_t value)
{
    return std::to_string(value);
}

inline Decimal WithoutLeadingZeros(const Decimal& value)
{
    const std::size_t first = value.find_first_not_of('0');
    return first == std::string::npos ? "0" : value.substr(first);
}

inline Decimal Plus(const Decimal& left, const Decimal& right)
{
    Decimal sum;
    int carry = 0;
    for (std::size_t place = 0; place < std::max(left.size(), right.size()) || carry != 0; ++place) {
        const int leftDigit = place < left.size() ? left[left.size() - 1 - place] - '0' : 0;
        const int rightDigit = place < right.size() ? right[right.size() - 1 - place] - '0' : 0;
        const int digit = leftDigit + rightDigit + carry;
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return WithoutLeadingZeros(sum);
}

// Schoolbook multiplication by a factor below 2^32, so that a digit's product and the carry fit
// 64 bits.
inline Decimal Times(const Decimal& value, std::uint32_t factor)
{
    Decimal product;
    std::uint64_t carry = 0;
    for (std::size_t place = value.size(); place-- > 0;) {
        const std::uint64_t digit = static_cast<std::uint64_t>(value[place] - '0') * factor + carry;
        product += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    for (; carry != 0; carry /= 10) {
        product += static_cast<char>('0' + carry % 10);
    }
    std::reverse(product.begin(), product.end());
    return WithoutLeadingZeros(product);
}

// high * 2^64 + low.
inline Decimal DecimalOfWords(std::uint64_t high, std::uint64_t low)
{
    Decimal highPart = DecimalOf(high);
    for (int step = 0; step < 4; ++step) {
        highPart = Times(highPart, 65536); // four times 2^16 is 2^64
    }
    return Plus(highPart, DecimalOf(low));
}

// numerator / denominator as a percentage with six decimals, rounded to the nearest with a
// half up, by long division of the digits. The denominator is below 2^59, so that ten times a
// remainder fits 64 bits.
inline std::string PercentText(const Decimal& numerator, std::uint64_t denominator)
{
    const Decimal scaled = numerator + "00000000"; // 100 for the percentage, 10^6 for the decimals
    Decimal quotient;
    std::uint64_t remainder = 0;
    for (const char digit : scaled) {
        remainder = remainder * 10 + static_cast<std::uint64_t>(digit - '0');
        quotient += static_cast<char>('0' + remainder / denominator);
        remainder %= denominator;
    }
    if (remainder >= denominator - remainder) {
        quotient = Plus(quotient, "1");
    }
    quotient = WithoutLeadingZeros(quotient);
    if (quotient.size() < 7) {
        quotient.insert(0, 7 - quotient.size(), '0');
    }
    return quotient.insert(quotient.size() - 6, ".");
}

} // namespace VantorTest
