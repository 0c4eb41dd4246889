#pragma once
// The four encodings, numbered as the programs pass and receive them.

namespace codec {

enum class Encoding { None = 0, Uue = 1, Base64 = 2, BinHex = 3, Xxe = 4 };

} // namespace codec
