// Which values of --tz a system's C run-time can read as a time zone, by
// their text alone. Whether a zone name is in the system's zone data is the
// system's part to find out (System.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace cli {

// No zone name or rule is longer; a longer value is refused unread.
inline constexpr std::size_t kMaxZoneText = 255;

// A rule of POSIX's TZ form: std offset [dst [offset] [,start[/time],end[/time]]],
// each name three or more letters or <...> of letters, digits, + and -,
// offsets [+-]hh[:mm[:ss]] up to 24 hours, times up to 167 hours, dates
// Jn (1 to 365), n (0 to 365) or Mm.w.d.
bool IsPosixZoneRule(std::string_view text);

// The Windows C run-time's TZ form: a name of three letters, an offset
// [+-]h[h][:mm[:ss]], and a daylight saving name of three letters or none.
bool IsRunTimeZoneRule(std::string_view text);

// A name that can mean only a file inside the zone data, as
// America/New_York does: parts parted by "/", each of letters, digits, ".",
// "_", "+" and "-", none empty, "." or "..", and nothing before the first.
bool IsZoneDataName(std::string_view name);

}  // namespace cli
