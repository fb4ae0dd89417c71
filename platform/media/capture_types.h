// Shared names of the camera stand-in: errors, media types and the session's
// notifications.
#pragma once

#include <string>

namespace platform {

// An error of the camera: a code and texts for the user.
struct CaptureError {
  int code = 0;
  std::string localizedDescription;
  std::string localizedFailureReason;
};

enum class CaptureMediaType { kVideo, kAudio };

// Notifications of a capture session (object: the session's address as a
// `const CaptureSession*`). The runtime-error notification carries the error
// (a CaptureError object value) under kCaptureSessionErrorKey.
inline constexpr char kCaptureSessionDidStartRunningNotification[] = "CaptureSessionDidStartRunningNotification";
inline constexpr char kCaptureSessionDidStopRunningNotification[] = "CaptureSessionDidStopRunningNotification";
inline constexpr char kCaptureSessionRuntimeErrorNotification[] = "CaptureSessionRuntimeErrorNotification";
inline constexpr char kCaptureSessionWasInterruptedNotification[] = "CaptureSessionWasInterruptedNotification";
inline constexpr char kCaptureSessionInterruptionEndedNotification[] = "CaptureSessionInterruptionEndedNotification";
inline constexpr char kCaptureSessionErrorKey[] = "CaptureSessionErrorKey";

inline constexpr char kCaptureSessionPresetPhoto[] = "CaptureSessionPresetPhoto";
inline constexpr char kCaptureSessionPresetHigh[] = "CaptureSessionPresetHigh";

}  // namespace platform
