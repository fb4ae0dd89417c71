// The page a web address's path ends in, read back to "index": the name a
// site's first page has, its first letters misread ("217dex.html",
// "rndex.html").
//
//   MendIndexPageName()   a page name ending in "dex" after thin strokes becomes "index"
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// In place on a web text t (small letters): when its path's last part is a
// page (".html" or ".htm") whose name is one to three units of thin strokes,
// arches or digits ('i', 'l', 'j', 't', 'f', 'r', 'n', 'm', 'u' or a digit)
// and then "dex", and not "index" already, the name becomes "index".
// Returns true when t changed; a null t gives false.
bool MendIndexPageName(std::vector<uint16_t>* t);

}  // namespace engine
