// The "/en/" page of a web address read with its closing slash run into the
// n: "acme.com/erv", "acme.com/l/v".
//
//   MendEnPathReadWithVee()  "/erv", "/ezv", "/nv", "/l/v" at a web text's end is "/en/"
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// In place on a web text t (lower case): when its path (from the first '/'
// after any scheme and a host of two labels or more) is a '/', one or two
// units opening with an e, n or l and holding only e, n, l, r, z or '/', and
// a closing v, the path becomes "/en/"; so does such a folder whose v runs on
// into a page's file ("/ervindex.html" is "/en/index.html"). Returns true
// when t changed; a null t gives false.
bool MendEnPathReadWithVee(std::vector<uint16_t>* t);

}  // namespace engine
