#pragma once
// The unique identifier of a book.
#include <string>

namespace rezirezu::epub {

// A new random (version 4) UUID in upper-case hexadecimal with hyphens and
// without braces: 36 characters, e.g. "0F8FAD5B-D9CB-469F-A165-70867728950E".
std::string NewBookId();

}  // namespace rezirezu::epub
