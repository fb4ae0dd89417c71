// The contact store's standard label and service texts, as the kit writes
// them on contacts it saves.
#pragma once

namespace kit {

// The _$!<...>!$_ wrapper marks a built-in label, which the platform's contacts translate for
// display. The text must match exactly; otherwise it counts as a custom label and is shown as
// written.
inline constexpr const char* kABPersonPhoneMobileLabel = "_$!<Mobile>!$_";
inline constexpr const char* kABPersonPhoneIPhoneLabel = "iPhone";
inline constexpr const char* kABPersonPhoneMainLabel = "_$!<Main>!$_";
inline constexpr const char* kABPersonPhoneHomeFAXLabel = "_$!<HomeFAX>!$_";
inline constexpr const char* kABPersonPhoneWorkFAXLabel = "_$!<WorkFAX>!$_";
inline constexpr const char* kABPersonPhoneOtherFAXLabel = "_$!<OtherFAX>!$_";
inline constexpr const char* kABPersonPhonePagerLabel = "_$!<Pager>!$_";
// Home, Work and Other are not tied to phone numbers and serve other multi-value fields too.
inline constexpr const char* kABHomeLabel = "_$!<Home>!$_";
inline constexpr const char* kABWorkLabel = "_$!<Work>!$_";
inline constexpr const char* kABOtherLabel = "_$!<Other>!$_";
inline constexpr const char* kABPersonHomePageLabel = "_$!<HomePage>!$_";

// Service names are plain text without the label wrapper.
inline constexpr const char* kABPersonInstantMessageServiceQQ = "QQ";
inline constexpr const char* kABPersonInstantMessageServiceMSN = "MSN";
inline constexpr const char* kABPersonInstantMessageServiceGoogleTalk = "GoogleTalk";
inline constexpr const char* kABPersonSocialProfileServiceSinaWeibo = "SinaWeibo";

}  // namespace kit
