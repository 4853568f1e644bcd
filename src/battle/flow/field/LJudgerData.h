/// The digest of one battle frame, this client's or the peer's.
#pragma once

#include <cstdint>
#include <string>

namespace Zorlo {

struct LJudgerData {
    int32_t m_battleFrame = 0;
    std::string m_md5;  ///< Upper-case hexadecimal pairs joined by "-".
};

}  // namespace Zorlo
