/*
 * Wraps a std::string in a printf-style interface. Both formatting methods go through Format,
 * which builds a separate string first, so an argument may point into this object's own text.
 */
#pragma once
// Stand-in for WDL's growable text buffer: just what display texts and labels need.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

class WDL_String
{
public:
  WDL_String() = default;
  explicit WDL_String(const char* text) { Set(text); }

  // Null empties the text, whereas Append ignores it.
  void Set(const char* text) { mText = text ? text : ""; }
  void Append(const char* text) { if (text) mText += text; }

  void SetFormatted(int maxLength, const char* format, ...)
  {
    va_list args;
    va_start(args, format);
    mText = Format(maxLength, format, args);
    va_end(args);
  }

  void AppendFormatted(int maxLength, const char* format, ...)
  {
    va_list args;
    va_start(args, format);
    mText += Format(maxLength, format, args);
    va_end(args);
  }

  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }

private:
  static std::string Format(int maxLength, const char* format, va_list args)
  {
    // maxLength counts the terminating zero, and a limit of 0 or less leaves room for that alone,
    // giving an empty text.
    std::string out(static_cast<size_t>(maxLength > 0 ? maxLength : 1), '\0');
    const int n = std::vsnprintf(out.data(), out.size(), format, args);
    // vsnprintf returns the untruncated length, hence the cap: "12345" with maxLength 4 returns 5
    // and is cut to "123".
    out.resize(n < 0 ? 0 : std::min(static_cast<size_t>(n), out.size() - 1));
    return out;
  }

  std::string mText;
};
