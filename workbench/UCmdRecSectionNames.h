#pragma once
// The headers of the sections of command and record files, in the order the
// files hold them: the saves write them, the loads look for them, and the
// verbose form names its lists after them. A command file holds the first two.

namespace SectionName {
inline constexpr char16_t Commands[] = u"Commands";
inline constexpr char16_t CommandResponses[] = u"CommandResponses";
inline constexpr char16_t Records[] = u"Records";
inline constexpr char16_t RecordResponses[] = u"RecordResponses";
inline constexpr char16_t RecordResponseStrings[] = u"RecordResponseStrings";
inline constexpr char16_t RecordDescriptions[] = u"RecordDescriptions";
inline constexpr char16_t RecordStrings[] = u"RecordStrings";
} // namespace SectionName
