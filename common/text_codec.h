#pragma once

#include <string>
#include <string_view>

namespace common {

// Chinese text on disk is in the GBK family (GB18030 is its superset and maps
// every Unicode character, so a round trip never loses text). In memory all
// text is UTF-8.

// Bytes that are not valid GB18030 become U+FFFD.
std::string gbkToUtf8(std::string_view gbk);
// Bytes that are not valid UTF-8 become '?'.
std::string utf8ToGbk(std::string_view utf8);

}  // namespace common
