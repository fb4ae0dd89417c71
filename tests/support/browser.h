// The browser harness: loads pages into headless Chromium, where their
// scripts really run, and gives back the document after the scripts ran
// (--dump-dom) or a screenshot. Chromium runs without its sandbox, GPU,
// background networking, extensions or first-run work, and with every host
// name unresolvable, so a page reaches nothing but local files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// The Chromium program: $CARD_CHROMIUM when set, else chromium or
// chromium-browser on the PATH; empty when there is none (the browser
// tests skip then).
std::string FindChromium();

// The document of `url` after its scripts ran, as HTML; nullopt when the
// browser could not be started or failed.
std::optional<std::string> DumpDom(const std::string& url);

// Writes a PNG of `url` in a `width` x `height`-point window, `scale` pixels
// a point, to `png`; false when the browser failed or wrote nothing.
bool Screenshot(const std::string& url, int width, int height, const std::filesystem::path& png, int scale = 1);

}  // namespace testsupport
