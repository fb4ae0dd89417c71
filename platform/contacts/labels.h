// The address book's standard labels of labelled values, and the service
// names of messaging accounts and social profiles. Labels are plain texts: a
// value may carry one of these or any label of the user's own.
#pragma once

namespace platform {

// Labels shared by every kind of value.
inline constexpr char kABHomeLabel[] = "_$!<Home>!$_";
inline constexpr char kABWorkLabel[] = "_$!<Work>!$_";
inline constexpr char kABOtherLabel[] = "_$!<Other>!$_";

// Phone labels.
inline constexpr char kABPersonPhoneMobileLabel[] = "_$!<Mobile>!$_";
inline constexpr char kABPersonPhoneIPhoneLabel[] = "iPhone";
inline constexpr char kABPersonPhoneMainLabel[] = "_$!<Main>!$_";
inline constexpr char kABPersonPhoneHomeFAXLabel[] = "_$!<HomeFAX>!$_";
inline constexpr char kABPersonPhoneWorkFAXLabel[] = "_$!<WorkFAX>!$_";
inline constexpr char kABPersonPhoneOtherFAXLabel[] = "_$!<OtherFAX>!$_";
inline constexpr char kABPersonPhonePagerLabel[] = "_$!<Pager>!$_";

// Web address label.
inline constexpr char kABPersonHomePageLabel[] = "_$!<HomePage>!$_";

// Messaging services.
inline constexpr char kABPersonInstantMessageServiceQQ[] = "QQ";
inline constexpr char kABPersonInstantMessageServiceMSN[] = "MSN";
inline constexpr char kABPersonInstantMessageServiceGoogleTalk[] = "GoogleTalk";

// Social profile services.
inline constexpr char kABPersonSocialProfileServiceSinaWeibo[] = "SinaWeibo";

}  // namespace platform
