/*
 * Fills an argument list from script objects and moves it to a vector when the inline places run
 * out.
 */
#include "script/values/LRVRun.h"

namespace Zorlo {

LRVRun::LRVRun(std::span<const std::shared_ptr<IXData>> values) : LRVRun() {
    for (const std::shared_ptr<IXData>& value : values) {
        // The delegated constructor has finished by now, so a throw still runs the destructor,
        // which gives back the slots taken so far.
        if (!value)
            Detail::ThrowNoValue(typeid(LRV));
        Adopt(LRV::ParseFrom_Dangerous(*value));
    }
}

void LRVRun::Overflow(LRV value) {
    if (m_overflow.empty())
        m_overflow.assign(m_inline, m_inline + kInlineCapacity);
    m_overflow.push_back(value);
}

}  // namespace Zorlo
