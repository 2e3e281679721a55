#pragma once
#include <string>

namespace webservice {

// A small real JPEG avatar whose colours follow the account id.
std::string makeAvatarJpeg(int accountId);

// Decodes an uploaded picture (any format the decoder knows, at most maxSide pixels a side)
// and writes it again as JPEG, so only a clean JPEG is ever served. False when it does not decode.
bool reencodeAsJpeg(const std::string& picture, int maxSide, std::string& jpeg);

}  // namespace webservice
