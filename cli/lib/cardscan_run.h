// cardscan's main job, callable from tests: options, photo, recognition,
// JSON on out, messages on err, the exit status as the result.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cardscan {

inline constexpr int kExitRecognised = 0;
inline constexpr int kExitNotRecognised = 1;
inline constexpr int kExitUsage = 2;

// Runs cardscan with args (without the program name). Returns 0 with the
// fields' JSON on out; 1 with JSON holding an "error" member when no card
// was recognised; 2 with a message on err (nothing on out) for a usage error
// or a photo that cannot be read.
int RunCardscan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cardscan
