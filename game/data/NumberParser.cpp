/*
 * Reads numbers in two styles with one scanner. A Scanner walks the text once, through leading
 * marks, digits, exponent and trailing marks, and collects the sign and the bare digits in a
 * ScannedNumber; the text counts as a number only if nothing is left over. The public methods then
 * convert those digits, by integer arithmetic or through ToFloat, and write `out` only on success.
 */
#include "game/data/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

struct NumberStyle {
  bool thousands = false;
  bool parentheses = false;
  bool trailingSign = false;
  bool currencySymbol = false;
  bool exponent = false;
};

// The values follow the field order of NumberStyle, so a flag inserted there shifts them: currency
// takes everything but an exponent, decimal takes only the exponent.
constexpr NumberStyle kCurrencyStyle{true, true, true, true, false};
constexpr NumberStyle kDecimalStyle{false, false, false, false, true};

// The invariant currency sign U+00A4 in UTF-8.
constexpr std::string_view kCurrencySign = "\xC2\xA4";

// The number as read: sign, the digits without separators, and the exponent.
struct ScannedNumber {
  bool negative = false;
  std::string integerDigits;
  std::string fractionDigits;
  int exponent = 0;
};

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Holds the state of one pass: the position and the seen flags are never reset, so each text needs
// a new Scanner. The sign and currency flags span both ends of the number, so a mark before the
// digits rules out a second one after them: "-5-" fails.
class Scanner {
 public:
  Scanner(std::string_view text, NumberStyle style) : text_(text), style_(style) {}

  bool Scan(ScannedNumber& number) {
    ScanLeading(number);
    if (!ScanDigits(number)) return false;
    if (style_.exponent && !ScanExponent(number)) return false;
    ScanTrailing(number);
    return !parens_ && pos_ == text_.size();
  }

 private:
  // The '\0' given at the end matches nothing tested for here, so a caller can look ahead without
  // a bounds check.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Match(std::string_view token) {
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  bool MatchSign(ScannedNumber& number) {
    if (Match("+")) return true;
    if (Match("-")) {
      number.negative = true;
      return true;
    }
    return false;
  }

  void ScanLeading(ScannedNumber& number) {
    while (pos_ < text_.size()) {
      // White space may not follow a bare sign ("- 5" is not a number, "-¤ 5" is).
      bool whiteAllowed = !signSeen_ || currencySeen_;
      if (IsWhite(Peek()) && whiteAllowed) {
        ++pos_;
      } else if (!signSeen_ && MatchSign(number)) {
        signSeen_ = true;
      } else if (style_.parentheses && !signSeen_ && Peek() == '(') {
        ++pos_;
        // An opening parenthesis counts as the sign, so "(5)" reads as -5 and "(-5)" fails.
        // `parens_` stays set until the closing one is found, and Scan rejects the text if it
        // never is.
        signSeen_ = parens_ = true;
        number.negative = true;
      } else if (style_.currencySymbol && !currencySeen_ && Match(kCurrencySign)) {
        currencySeen_ = true;
      } else {
        return;
      }
    }
  }

  // Group sizes are not checked: "1,2,3" collects 123 in the currency style. A ',' before the
  // first digit or after the point ends the digits. One digit on either side of the point is
  // enough, so "5." and ".5" both read.
  bool ScanDigits(ScannedNumber& number) {
    bool digitSeen = false, pointSeen = false;
    while (pos_ < text_.size()) {
      char c = Peek();
      if (IsDigit(c)) {
        digitSeen = true;
        (pointSeen ? number.fractionDigits : number.integerDigits) += c;
      } else if (c == '.' && !pointSeen) {
        pointSeen = true;
      } else if (c == ',' && style_.thousands && digitSeen && !pointSeen) {
        // A thousands separator is only a separator: it carries no value.
      } else {
        break;
      }
      ++pos_;
    }
    return digitSeen;
  }

  // An 'e' not followed by digits is left in place, so the whole text then fails.
  bool ScanExponent(ScannedNumber& number) {
    char c = Peek();
    if (c != 'e' && c != 'E') return true;
    size_t start = pos_++;
    bool negative = false;
    if (Peek() == '+' || Peek() == '-') negative = text_[pos_++] == '-';
    size_t digitsStart = pos_;
    constexpr int kExponentCap = 100000;  // far beyond any float; keeps the sum from overflowing
    int value = 0;
    while (IsDigit(Peek())) value = std::min(kExponentCap, value * 10 + (text_[pos_++] - '0'));
    if (pos_ == digitsStart) {
      pos_ = start;
      return true;
    }
    number.exponent = negative ? -value : value;
    return true;
  }

  void ScanTrailing(ScannedNumber& number) {
    while (pos_ < text_.size()) {
      if (IsWhite(Peek())) {
        // Unlike a leading sign, a trailing one may stand apart from the digits: "5 -" reads as
        // -5.
        ++pos_;
      } else if (style_.trailingSign && !signSeen_ && MatchSign(number)) {
        signSeen_ = true;
      } else if (parens_ && Peek() == ')') {
        ++pos_;
        parens_ = false;
      } else if (style_.currencySymbol && !currencySeen_ && Match(kCurrencySign)) {
        currencySeen_ = true;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  NumberStyle style_;
  size_t pos_ = 0;
  bool signSeen_ = false;
  bool parens_ = false;
  bool currencySeen_ = false;
};

bool ScanNumber(std::string_view text, NumberStyle style, ScannedNumber& number) {
  return Scanner(text, style).Scan(number);
}

// Position of the first significant digit relative to the decimal point: 1 for "5", 0 for
// "0.5", -1 for "0.05" (exponent included).
int DecimalMagnitude(const ScannedNumber& number) {
  // Leading zeros add no magnitude: "007" has size 3 and its first significant digit at index 2,
  // giving 1.
  size_t firstInteger = number.integerDigits.find_first_not_of('0');
  if (firstInteger != std::string::npos) {
    return static_cast<int>(number.integerDigits.size() - firstInteger) + number.exponent;
  }
  size_t firstFraction = number.fractionDigits.find_first_not_of('0');
  if (firstFraction == std::string::npos) return 0;
  return -static_cast<int>(firstFraction) + number.exponent;
}

bool ToFloat(const ScannedNumber& number, float& out) {
  // from_chars accepts no separators or currency sign, so the text is rebuilt from the digits
  // alone: "(1,234.5)" becomes "1234.5" and ".5" becomes "0.5".
  std::string canonical = number.integerDigits.empty() ? "0" : number.integerDigits;
  if (!number.fractionDigits.empty()) canonical += "." + number.fractionDigits;
  if (number.exponent != 0) canonical += "e" + std::to_string(number.exponent);
  float value = 0;
  auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  // For example, "1e39" has magnitude 40 and becomes infinity, while "1e-50" has magnitude -49 and
  // becomes 0.
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when out of range: tell overflow from underflow by the
    // decimal magnitude of the first significant digit.
    value = DecimalMagnitude(number) > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (ec != std::errc() || end != canonical.data() + canonical.size()) {
    return false;
  }
  // The sign is applied last, so a negative number that overflows gives negative infinity.
  out = number.negative ? -value : value;
  return true;
}

}  // namespace

bool NumberParser::ParseCurrencyInt(std::string_view text, int32_t& out) {
  ScannedNumber number;
  if (!ScanNumber(text, kCurrencyStyle, number)) return false;
  if (number.fractionDigits.find_first_not_of('0') != std::string::npos) return false;
  int64_t value = 0;
  // One above the int32 maximum, because the digits are summed without their sign: 2147483648 must
  // pass here for -2147483648 to be read. Testing after each digit also keeps a long text from
  // overflowing `value`.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (char c : number.integerDigits) {
    value = value * 10 + (c - '0');
    if (value > kLimit) return false;
  }
  if (number.negative) value = -value;
  // Rejects the one magnitude the loop lets through that does not fit when positive, 2147483648.
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

bool NumberParser::ParseCurrencyFloat(std::string_view text, float& out) {
  ScannedNumber number;
  return ScanNumber(text, kCurrencyStyle, number) && ToFloat(number, out);
}

bool NumberParser::ParseDecimalFloat(std::string_view text, float& out) {
  ScannedNumber number;
  float value = 0;
  // ToFloat reports infinity as a success, so the result goes to a local first and `out` stays
  // unchanged for "1e39".
  if (!ScanNumber(text, kDecimalStyle, number) || !ToFloat(number, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace game
