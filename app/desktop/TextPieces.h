#pragma once

#include <string_view>
#include <vector>

namespace orv::desktop {

// Cuts text into pieces of at most maxBytes bytes (the size of one text event), each ending
// on a UTF-8 character boundary so no character is split between two events. A run of
// stray continuation bytes longer than a piece is cut where it must be.
inline std::vector<std::string_view> TextPieces(std::string_view text, std::size_t maxBytes) {
  std::vector<std::string_view> out;
  if (maxBytes == 0) return out;
  auto continuation = [&](std::size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.size(), start + maxBytes);
    if (end < text.size()) {
      std::size_t cut = end;
      while (cut > start && continuation(cut)) --cut;
      if (cut > start) end = cut;
    }
    out.push_back(text.substr(start, end - start));
    start = end;
  }
  return out;
}

}  // namespace orv::desktop
