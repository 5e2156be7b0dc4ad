#pragma once

#include <QDateTime>
#include <QString>

namespace vireon {

// The file finder's date texts, in the format codes users of its date getters
// know: "m/d/yy h:nn:ss AM/PM" gives "3/7/24 2:05:09 PM".
//   d dd      day, without / with a leading zero
//   m mm      month; after an hour code they mean minutes, as n nn do
//   yy yyyy   year in two or four digits
//   h hh      hour; 12-hour when an AM/PM, am/pm, A/P or a/p code is present
//   n nn      minutes      s ss   seconds
// Any other character stands for itself.
QString FormatDateText(const QDateTime &when, const QString &format);

inline constexpr char16_t DefaultDateFormat[] = u"m/d/yy h:nn:ss AM/PM";
inline constexpr char16_t DefaultUnknownDateText[] = u"Unknown";

} // namespace vireon
